// Draft night on the screen: both drafting methods driven by keys, the pick taken back with F2,
// a new player added with Insert and drafted, and the lists the user sees.
#include <gtest/gtest.h>

#include <string>

#include "base/league_state.h"
#include "data/file_access.h"
#include "machine/keys.h"
#include "roster/roster_records.h"
#include "roster/roster_transactions.h"
#include "ui/windows.h"
#include "testkit/league_fixture.h"
#include "ui/toolkit.h"

namespace {

using testkit::AddPlayer;
using testkit::Player;

class DraftNightTest : public testkit::LeagueTest {
 protected:
  void SetUp() override {
    LeagueTest::SetUp();
    ASSERT_TRUE(testkit::CreateTableWithIndexes(PlayersFile));
    testkit::SetFranchises({"Bears", "Lions", "Packers"});
    TheLeague.DraftLimit.fill(9);
    TheLeague.SuppressWarnings = "1";
    TheLeague.DraftOrder = "2";
    for (const char* name : {"AIKMAN, Troy", "BROWN, Tim", "CARTER, Cris", "DAWKINS, Sean", "ELWAY, John"})
      AddPlayer(Player(name).Position(1).Team("Dallas"));
    for (int i = 1; i <= FileDefinitions[PlayersFile].indexCount; ++i) (void)CloseIndex(PlayersFile, i);
    (void)CloseTable(PlayersFile);
  }
  void Key(int extended) { keys().Extended(extended); }
  void Enter() { keys().Plain(KeyEnter); }
  void Escape() { keys().Plain(KeyEscape); }
  // The franchise holding the player in the current week, 0 when none.
  int HeldBy(const std::string& name) {
    std::string r;
    int32_t no = 0;
    if (!FindPlayerRecord("01", name, "01", r, no)) return 0;
    return std::stoi(GetField(r, PlayersFile, PlayerFranchiseField));
  }
  std::string BaseStatus(const std::string& name) {
    std::string r;
    int32_t no = 0;
    if (!FindPlayerRecord("00", name, "01", r, no)) return "";
    return GetField(r, PlayersFile, PlayerStatusField);
  }
};

TEST_F(DraftNightTest, ByRoundFollowsTheSnakeAndF2GivesThePickBack) {
  keys().recordScreens_ = true;
  keys().Type("A");
  Enter();                 // Method 1
  Enter();                 // round 1, pick 1: AIKMAN to the Bears
  Key(KeyF1);
  Enter();                 // pick 2: BROWN to the Lions
  Key(KeyF2);              // ... taken back: the Lions pick again
  Key(KeyDown);
  Enter();                 // CARTER to the Lions
  Key(KeyF1);
  Enter();                 // pick 3: the list stands where CARTER was, on DAWKINS
  Key(KeyF1);              // round 2 starts with the Packers again
  Enter();                 // ELWAY to the Packers
  Key(KeyF1);
  Escape();                // back to the method menu
  Escape();                // and out
  RosterTransactions(DraftNightMode);
  EXPECT_EQ(HeldBy("AIKMAN, Troy"), 1);
  EXPECT_EQ(HeldBy("CARTER, Cris"), 2);
  EXPECT_EQ(HeldBy("DAWKINS, Sean"), 3);
  EXPECT_EQ(HeldBy("ELWAY, John"), 3);
  EXPECT_EQ(HeldBy("BROWN, Tim"), 0);
  EXPECT_EQ(BaseStatus("BROWN, Tim"), "0");
  EXPECT_EQ(BaseStatus("ELWAY, John"), "1");
  EXPECT_TRUE(keys().ScreenShowed("CURRENT ROUND 2"));
  EXPECT_TRUE(keys().ScreenShowed("Fran:  Packers"));
  EXPECT_TRUE(keys().ScreenShowed("F1=Next Pick"));
  EXPECT_EQ(TheToolkit.HighestWindow, 0);
}

TEST_F(DraftNightTest, APickTakenBackNoLongerCountsAgainstTheFranchise) {
  TheLeague.DraftLimit.fill(1);
  TheLeague.SuppressWarnings = "0";
  auto bearsHold = [&] {
    int n = 0;
    for (const char* name : {"AIKMAN, Troy", "BROWN, Tim", "CARTER, Cris", "DAWKINS, Sean", "ELWAY, John"})
      n += HeldBy(name) == 1;
    return n;
  };
  keys().recordScreens_ = true;
  keys().Type("A");
  Enter();      // Method 1
  Enter();      // AIKMAN to the Bears
  Key(KeyF2);   // taken back: he is highlighted again
  Enter();      // AIKMAN to the Bears once more: their one quarterback, no warning
  Key(KeyF1);
  Escape();
  Escape();
  RosterTransactions(DraftNightMode);
  EXPECT_EQ(HeldBy("AIKMAN, Troy"), 1);
  EXPECT_EQ(bearsHold(), 1);
  EXPECT_FALSE(keys().ScreenShowed("more than Allowed"));

  // By franchise: a player de-selected leaves room for the next one too.
  keys().screens_.clear();
  keys().Type("B");
  Enter();          // Method 2, the Bears
  Enter();
  Key(KeyRight);
  Enter();          // AIKMAN off the Bears
  Key(KeyLeft);
  Enter();          // the highlighted player: again their one quarterback
  Escape();
  Escape();
  Escape();
  RosterTransactions(DraftNightMode);
  EXPECT_EQ(bearsHold(), 1);
  EXPECT_FALSE(keys().ScreenShowed("more than Allowed"));
}

TEST_F(DraftNightTest, F5OnAnAvailablePlayerEditsAnAvailablePlayer) {
  keys().recordScreens_ = true;
  keys().Type("A");
  Enter();
  Key(KeyF5);   // on AIKMAN, nobody's player
  Escape();     // nothing changed: the form closes
  Escape();
  Escape();
  RosterTransactions(DraftNightMode);
  EXPECT_TRUE(keys().ScreenShowed("EDIT AVAILABLE PLAYER"));
  EXPECT_FALSE(keys().ScreenShowed("EDIT DRAFTED PLAYER"));
}

TEST_F(DraftNightTest, ResumingByRoundStartsAtThePickTheRostersGive) {
  AddPlayer(Player("AIKMAN, Troy").Position(1).OnRoster(1, 1));
  AddPlayer(Player("BROWN, Tim").Position(1).OnRoster(2, 1));
  keys().recordScreens_ = true;
  keys().Type("A");
  Enter();
  Escape();
  Escape();
  RosterTransactions(DraftNightMode);
  EXPECT_TRUE(keys().ScreenShowed("CURRENT PICK 3"));
  EXPECT_TRUE(keys().ScreenShowed("Fran:  Packers"));
}

TEST_F(DraftNightTest, UnbalancedRostersSayWhyAndStartAtRoundOnePickOne) {
  TheLeague.DraftOrder = "1";
  AddPlayer(Player("AIKMAN, Troy").Position(1).OnRoster(1, 1));
  AddPlayer(Player("BROWN, Tim").Position(1).OnRoster(1, 1));
  keys().recordScreens_ = true;
  keys().Type("A");
  Enter();
  Key(KeyF10);  // the imbalance message
  Escape();
  Escape();
  RosterTransactions(DraftNightMode);
  EXPECT_TRUE(keys().ScreenShowed("There is an Imbalance of Drafted Players Amoung the Franchises."));
  EXPECT_TRUE(keys().ScreenShowed("CURRENT ROUND 1"));
  EXPECT_TRUE(keys().ScreenShowed("CURRENT PICK 1"));
}

TEST_F(DraftNightTest, ByFranchiseDraftsAndDeselectsAndWalksThroughTheFranchises) {
  keys().recordScreens_ = true;
  keys().Type("B");
  Enter();          // Method 2
  Enter();          // Select Franchise: the Bears
  Enter();          // AIKMAN
  Enter();          // BROWN
  Key(KeyRight);
  Enter();          // de-select the first of the Bears: AIKMAN
  Escape();         // Select Franchise, now on the Lions
  Enter();
  Enter();          // AIKMAN again, to the Lions
  Escape();
  Escape();         // method menu
  Escape();
  RosterTransactions(DraftNightMode);
  EXPECT_EQ(HeldBy("AIKMAN, Troy"), 2);
  EXPECT_EQ(HeldBy("BROWN, Tim"), 1);
  EXPECT_TRUE(keys().ScreenShowed("Fran:  Lions"));
}

TEST_F(DraftNightTest, InsertAddsAPlayerTheListShowsAndDraftsNext) {
  keys().Type("B");
  Enter();
  Enter();                     // the Bears
  Key(KeyIns);
  testkit::TypeEach(keys(), "zorn\rjim\r1\rseattle\r\r");
  Key(KeyEnd);
  Enter();                     // the list stands on the new player: draft him
  Escape();
  Escape();
  Escape();
  RosterTransactions(DraftNightMode);
  EXPECT_EQ(HeldBy("ZORN, Jim"), 1);
  EXPECT_EQ(BaseStatus("ZORN, Jim"), "1");
}

TEST_F(DraftNightTest, DeleteRefusesAPlayerEverOnARosterAndAsksForTheOthers) {
  AddPlayer(Player("AIKMAN, Troy").Position(1).OnRoster(1, 1));
  keys().recordScreens_ = true;
  keys().Type("B");
  Enter();
  Enter();
  Key(KeyDel);                 // AIKMAN was on a roster in week 1: refused
  Key(KeyF10);
  Key(KeyDown);
  Key(KeyDel);                 // BROWN: never on a roster
  keys().Type("Y");
  Enter();
  Key(KeyDel);                 // CARTER now highlighted: No
  Enter();
  Escape();
  Escape();
  Escape();
  RosterTransactions(DraftNightMode);
  EXPECT_EQ(BaseStatus("BROWN, Tim"), "");
  EXPECT_EQ(BaseStatus("CARTER, Cris"), "0");
  EXPECT_EQ(BaseStatus("AIKMAN, Troy"), "0");
  EXPECT_TRUE(keys().ScreenShowed("Can't Delete This Player"));
  EXPECT_TRUE(keys().ScreenShowed("Delete BROWN, Tim"));
}

TEST_F(DraftNightTest, DraftedPlayersWindowShowsEveryFranchisesPlayers) {
  AddPlayer(Player("AIKMAN, Troy").Position(1).Team("Dallas").OnRoster(2, 1));
  keys().recordScreens_ = true;
  keys().Type("B");
  Enter();
  Enter();
  Key(KeyF4);
  Escape();
  Escape();
  Escape();
  Escape();
  RosterTransactions(DraftNightMode);
  EXPECT_TRUE(keys().ScreenShowed("Drafted Players"));
  EXPECT_TRUE(keys().ScreenShowed("Lions"));
}

}  // namespace
