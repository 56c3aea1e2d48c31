// The line-up, trade, waiver and injured-reserve modes of the roster program, driven by keys on
// the scripted console from "Select Franchise" to the end notice.
#include <algorithm>

#include "machine/keys.h"
#include "roster/roster_transactions.h"
#include "roster_moves.h"
#include "ui/windows.h"
#include "ui/toolkit.h"
#include "base/league_state.h"

namespace {

using rostertest::Names;
using testkit::AddPlayer;
using testkit::Player;

class RosterModeTest : public rostertest::RosterMovesTest {
 protected:
  void SetUp() override {
    RosterMovesTest::SetUp();
    TheLeague.FranchiseList = "Bears!Lions!Packers";
    TheLeague.SuppressWarnings.assign(1, '2');
    TheLeague.StartLimit.fill(1);
    keys().recordScreens_ = true;
  }
  void TearDown() override {
    TheLeague.FranchiseList.clear();
    TheLeague.SuppressWarnings.clear();
    RosterMovesTest::TearDown();
  }
  // Keys one at a time, each taken in the screen state it was typed at.
  void Enter() { Plain(KeyEnter); }
  void Esc() { Plain(KeyEscape); }
  void Plain(int code) {
    keys().Plain(code);
    keys().Delay(1);
  }
  void Key(int extended) { testkit::PressEach(keys(), extended); }
  // The first kept screen showing the text ("" when none did).
  std::string ScreenWith(const std::string& text) {
    for (const auto& s : keys().screens_)
      if (s.find(text) != std::string::npos) return s;
    return "";
  }
  void Run(int mode) {
    RosterTransactions(mode);
    EXPECT_EQ(TheToolkit.HighestWindow, 0) << "a window was left open";
  }
};

TEST_F(RosterModeTest, LineUpsStartPastTheLimitWithAWarningAndBenchMakesRoom) {
  AddPlayer(Player("KELLY, Jim").OnRoster(1, 1));
  AddPlayer(Player("MOON, Warren").OnRoster(1, 1));
  AddPlayer(Player("THOMAS, Thurman").Position(2).OnRoster(1, 1).Starter());
  AddPlayer(Player("ELWAY, John").OnRoster(1, 1).Status('3'));  // injured: in neither list
  Enter();                     // Bears
  Enter();                     // start Kelly
  Enter();                     // start Moon: one quarterback too many
  Key(KeyF10);                 //   the warning
  Key(KeyRight);               // the starting team
  Enter();                     // bench Kelly (first in name order)
  Key(KeyLeft);
  Enter();                     // start Kelly again: one too many again
  Key(KeyF10);
  Esc();
  Esc();
  Run(StartingPlayersMode);

  EXPECT_TRUE(keys().ScreenShowed("Fran:  Bears"));
  EXPECT_TRUE(keys().ScreenShowed("Starting Team"));
  EXPECT_TRUE(keys().ScreenShowed("You Have Started 1 Quarterback more than Allowed."));
  EXPECT_EQ(NamesUnder(PlayersByLineUp, LineUpPrefix(1, 1, true)), (Names{"KELLY, Jim", "MOON, Warren", "THOMAS, Thurman"}));
  EXPECT_FALSE(ScreenWith("ELWAY").size());
}

// The default franchise is the one after the last chosen; a franchise without active players
// shows two empty lists where Enter does nothing.
TEST_F(RosterModeTest, LineUpsOfAFranchiseWithoutPlayersAreEmptyAndEnterDoesNothing) {
  AddPlayer(Player("KELLY, Jim").OnRoster(1, 1));
  AddPlayer(Player("ELWAY, John").OnRoster(2, 1).Status('3'));  // Lions: only an injured player
  Enter();       // Bears (the first the first time)
  Esc();
  Enter();       // the default is now Lions
  Enter();       // nothing to start
  Key(KeyRight);
  Enter();       // nothing to bench
  Esc();
  Esc();
  Run(StartingPlayersMode);

  EXPECT_TRUE(keys().ScreenShowed("Fran:  Lions"));
  EXPECT_EQ(Field(RecordOf(1, "ELWAY, John"), PlayerStatusField), "3");
  EXPECT_EQ(Field(RecordOf(1, "ELWAY, John"), PlayerStarterField), "0");
  EXPECT_EQ(Field(RecordOf(1, "KELLY, Jim"), PlayerStarterField), "0");
}

// The second menu leaves out the first franchise; a trade goes either way and the player
// arrives benched; back and forth leaves him benched on the last franchise.
TEST_F(RosterModeTest, TradesBetweenTwoFranchisesEitherWay) {
  AddPlayer(Player("RICE, Jerry").Position(3).Status('1'));
  AddPlayer(Player("RICE, Jerry").Position(3).OnRoster(1, 1).Starter());
  AddPlayer(Player("SANDERS, Barry").Position(2).Status('1'));
  AddPlayer(Player("SANDERS, Barry").Position(2).OnRoster(3, 1).Starter());
  Enter();                    // first: Bears
  Key(KeyDown);               // second: Lions, Packers
  Enter();                    //   Packers
  Enter();                    // Rice to the Packers
  Key(KeyRight);
  Enter();                    // the Packers' first in name order: Rice, back to the Bears
  Enter();                    // then Sanders to the Bears
  Esc();
  Esc();
  Run(TradesMode);

  const std::string second = ScreenWith("Select Second Franchise");
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(second.find("Bears"), std::string::npos);
  EXPECT_NE(second.find("Packers"), std::string::npos);
  EXPECT_TRUE(keys().ScreenShowed("Fran:  Packers"));
  for (const char* name : {"RICE, Jerry", "SANDERS, Barry"}) {
    const std::string r = RecordOf(1, name, name[0] == 'R' ? 3 : 2);
    EXPECT_EQ(Field(r, PlayerFranchiseField), "01") << name;
    EXPECT_EQ(Field(r, PlayerStarterField), "0") << name;
  }
  EXPECT_EQ(NamesUnder(PlayersByRosterName, RosterPrefix(1, '1', 3)), Names{});
}

// The list a player moves into keeps its first row: YOUNG goes in below the seven shown.
TEST_F(RosterModeTest, TheListAPlayerMovesIntoKeepsItsFirstRow) {
  TheLeague.SuppressWarnings = "1";
  const char* seven[] = {"ADAMS, Al", "BAKER, Bo", "CLARK, Cy", "DAVIS, Di", "EVANS, Ed", "FOX, Flo", "GREEN, Gus"};
  struct Case {
    const char* name;
    int mode;
    int sevenHeldBy;   // franchise of the seven (0: on waivers)
    char sevenStatus;  // their status ('1' active, '2' waived, '3' injured)
    bool sevenStart;
    int youngHeldBy;
    std::vector<int> path;  // keys to the move (extended codes as negatives), then Esc twice
  };
  const Case cases[] = {
      {"start", StartingPlayersMode, 1, '1', true, 1, {KeyEnter, KeyEnter}},
      {"trade", TradesMode, 3, '1', false, 1, {KeyEnter, -KeyDown, KeyEnter, KeyEnter}},
      {"injured reserve", InjuredReserveMode, 1, '3', false, 1, {KeyEnter, KeyEnter}},
      {"waiver", WaiversMode, 0, '2', false, 1, {KeyEnter, KeyEnter}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(testkit::CreateTableWithIndexes(PlayersFile));
    for (const char* name : seven) {
      if (c.sevenHeldBy == 0) {  // on waivers
        AddPlayer(Player(name).Week(99).Status(c.sevenStatus).WaivedBy(3));
        continue;
      }
      auto p = Player(name).OnRoster(c.sevenHeldBy, 1).Status(c.sevenStatus);
      AddPlayer(c.sevenStart ? p.Starter() : p);
    }
    AddPlayer(Player("YOUNG, Steve").Status('1'));
    AddPlayer(Player("YOUNG, Steve").OnRoster(c.youngHeldBy, 1));
    keys().screens_.clear();
    for (int k : c.path) {
      if (k < 0) Key(-k);
      else Plain(k);
    }
    Esc();
    Esc();
    Run(c.mode);
    bool moved = false;
    for (const std::string& screen : keys().screens_) {
      // The right list's rows 9-20, columns 44-77 (a dump row starts with its number and a bar).
      std::string right;
      for (int r = 9; r <= 20; ++r) right += screen.substr(size_t(r - 1) * 85 + 3 + 43, 34) + "\n";
      if (right.find("YOUNG") == std::string::npos) continue;
      moved = true;
      EXPECT_EQ(right.substr(0, 13), " QB ADAMS, Al") << c.name << "\n" << right;
    }
    EXPECT_TRUE(moved) << c.name;
  }
}

// A waived player is at once on the waiver list beside the roster (with the waivers of every
// franchise) and among the available players of draft night.
TEST_F(RosterModeTest, WaiversListTheWaivedPlayerAtOnce) {
  AddPlayer(Player("MOON, Warren").Status('1'));
  AddPlayer(Player("MOON, Warren").OnRoster(2, 1).Starter());
  AddPlayer(Player("KELLY, Jim").OnRoster(2, 1));
  AddPlayer(Player("MARINO, Dan").Week(99).Status('2').WaivedBy(3));
  Key(KeyDown);               // Lions (the default is the first)
  Enter();
  Key(KeyDown);
  Enter();                    // waive Moon, no question asked
  Key(KeyRight);              // the waiver list is only to look at
  Enter();
  Esc();                      // back to the roster list
  Esc();
  Esc();
  Run(WaiversMode);

  EXPECT_TRUE(keys().ScreenShowed("Players on Waivers"));
  EXPECT_TRUE(keys().ScreenShowed("Fran:  " + std::string(21, ' ')));
  EXPECT_EQ(NamesUnder(PlayersByRosterName, RosterPrefix(99, '2', 0)), (Names{"MARINO, Dan", "MOON, Warren"}));
  EXPECT_EQ(NamesUnder(PlayersByRosterName, RosterPrefix(0, '0', 0)), Names{"MOON, Warren"});
  EXPECT_EQ(NamesUnder(PlayersByRosterName, RosterPrefix(1, '1', 2)), Names{"KELLY, Jim"});
}

// A mode holds PLAYERS, its data file and every index, from its start to its end, so that no
// change opens and closes a file of its own; at the end what it opened is closed again and what
// was open before stays open.
TEST_F(RosterModeTest, AModeHoldsPlayersThroughItsRunAndLeavesItAsItFoundIt) {
  const FileDefinition& d = FileDefinitions[size_t(PlayersFile)];
  auto opened = [&] {
    std::vector<bool> v{d.dataOpen};
    for (int i = 1; i <= d.indexCount; ++i) v.push_back(d.indexOpen[size_t(i)]);
    return v;
  };
  const std::vector<bool> closed(size_t(d.indexCount) + 1, false);
  CloseEveryTable();
  {
    const RosterFilesOpen files;
    EXPECT_EQ(opened(), std::vector<bool>(closed.size(), true));
  }
  EXPECT_EQ(opened(), closed);

  AddPlayer(Player("KELLY, Jim").OnRoster(1, 1));
  for (const bool dataOpenBefore : {false, true}) {
    SCOPED_TRACE(dataOpenBefore);
    CloseEveryTable();
    if (dataOpenBefore) {
      ASSERT_TRUE(OpenTable(PlayersFile, true));
    }
    Enter();  // Bears
    Enter();  // start Kelly, or nothing when he already starts
    Esc();
    Esc();
    Run(StartingPlayersMode);
    std::vector<bool> after = closed;
    after[0] = dataOpenBefore;
    EXPECT_EQ(opened(), after);
  }
  EXPECT_EQ(Field(RecordOf(1, "KELLY, Jim"), PlayerStarterField), "1");
}

// A starter put on injured reserve loses his start; activated he comes back benched.
TEST_F(RosterModeTest, InjuredReservePutOnAndActivate) {
  AddPlayer(Player("SMITH, Emmitt").Position(2).OnRoster(1, 1).Starter());
  AddPlayer(Player("AIKMAN, Troy").OnRoster(1, 1).Starter());
  Enter();                    // Bears
  Key(KeyDown);
  Enter();                    // Smith on injured reserve
  Key(KeyRight);
  Enter();                    // activate Smith
  Esc();
  Esc();
  Run(InjuredReserveMode);
  EXPECT_TRUE(keys().ScreenShowed("Players on Injured Reserve"));
  std::string r = RecordOf(1, "SMITH, Emmitt", 2);
  EXPECT_EQ(Field(r, PlayerStatusField), "1");  // activated again
  EXPECT_EQ(Field(r, PlayerStarterField), "0");
  EXPECT_EQ(Field(r, PlayerActionWeekField), "01");
  EXPECT_EQ(Field(RecordOf(1, "AIKMAN, Troy"), PlayerStarterField), "1");
  EXPECT_EQ(NamesUnder(PlayersByLineUp, LineUpPrefix(1, 1, false)), Names{"SMITH, Emmitt"});
}

}  // namespace
