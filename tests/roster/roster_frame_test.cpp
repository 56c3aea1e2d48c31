// The roster screen's frame: position counts, limit warnings, the start and end of the program,
// and the lists' search.
#include <gtest/gtest.h>

#include <string>

#include "base/league_state.h"
#include "data/file_access.h"
#include "machine/keys.h"
#include "roster/position_counts.h"
#include "roster/roster_records.h"
#include "roster/roster_screen.h"
#include "roster/roster_transactions.h"
#include "ui/windows.h"
#include "testkit/league_fixture.h"
#include "ui/toolkit.h"

namespace {

using testkit::AddPlayer;
using testkit::Player;

// Checks the roster screen's frame by queuing keys on the scripted console, calling the roster
// code, and then looking at the recorded screens, the window count and the index flags. The keys
// must be queued before the call, because the call runs the whole dialogue before it returns. The
// base fixture gives three franchises and an empty PLAYERS table for the tests of warnings,
// counts, start and end; the fixture derived from it adds five players for the lists and their
// search.
class RosterFrameTest : public testkit::LeagueTest {
 protected:
  void SetUp() override {
    LeagueTest::SetUp();
    ASSERT_TRUE(testkit::CreateTableWithIndexes(PlayersFile));
    testkit::SetFranchises({"Bears", "Lions", "Packers"});
    // The limits live in the shared league state, so they are zeroed for every position here and a
    // test sets just the ones it needs.
    TheLeague.DraftLimit.fill(0);
    TheLeague.StartLimit.fill(0);
    // With "2" the limit warnings are shown; "1" suppresses them.
    TheLeague.SuppressWarnings = "2";
  }
  // The table and its indexes closed, as the main menu leaves them.
  static void ClosePlayers() {
    // Index numbers start at 1, and the count comes from the file's definition.
    for (int i = 1; i <= FileDefinitions[PlayersFile].indexCount; ++i) (void)CloseIndex(PlayersFile, i);
    (void)CloseTable(PlayersFile);
  }
};

// ---------------------------------------------------------------------------------------------
// Limit warnings

TEST_F(RosterFrameTest, LimitWarningTexts) {
  // held is the number of players the franchise has before the one now being added.
  struct Case {
    LimitKind kind;
    int limit;
    int held;
    const char* text;
  };
  // The excess is held + 1 - limit: a limit of 2 with 3 held gives 2 and the plural, while 1 with
  // 1 held gives 1 and the singular. A limit of 0 reads "No" with the plural.
  const Case cases[] = {
      {LimitKind::Drafted, 0, 0,
       "No Quarterbacks may be Drafted in Accordance with League Rules.!You have Drafted 1 Quarterback more than "
       "Allowed."},
      {LimitKind::Drafted, 1, 1,
       "Only 1 Quarterback may be Drafted in Accordance with League Rules.!You have Drafted 1 Quarterback more than "
       "Allowed."},
      {LimitKind::Drafted, 2, 3,
       "Only 2 Quarterbacks may be Drafted in Accordance with League Rules.!You have Drafted 2 Quarterbacks more "
       "than Allowed."},
      {LimitKind::Start, 1, 1,
       "Only 1 Quarterback may Start in Accordance with League Rules.!You Have Started 1 Quarterback more than "
       "Allowed."},
  };
  for (const Case& c : cases) {
    // Fresh counts for each case, so the players held in one do not carry into the next. Add takes
    // the position first, then the franchise.
    FranchiseCounts counts;
    for (int i = 0; i < c.held; ++i) counts.Add(1, 2);
    (c.kind == LimitKind::Drafted ? TheLeague.DraftLimit : TheLeague.StartLimit)[1] = c.limit;
    EXPECT_EQ(LimitWarning(counts, c.kind, 1, 2), c.text) << c.limit << "/" << c.held;
  }
}

TEST_F(RosterFrameTest, UserPositionWithoutSingularNameUsesItsOneName) {
  TheLeague.PositionCodes[10] = "PK";
  // Only this one title is set for the position, so it also stands where the singular would: "Only
  // 1 Punters" is the expected text.
  TheLeague.PositionTitles[10] = "Punters";
  TheLeague.DraftLimit[10] = 1;
  FranchiseCounts counts;
  counts.Add(10, 1);
  EXPECT_EQ(LimitWarning(counts, LimitKind::Drafted, 10, 1),
            "Only 1 Punters may be Drafted in Accordance with League Rules.!You have Drafted 1 Punters more than "
            "Allowed.");
}

TEST_F(RosterFrameTest, WarningShownOnlyOverTheLimitAndUnlessSuppressed) {
  TheLeague.DraftLimit[2] = 1;
  FranchiseCounts counts;
  EXPECT_FALSE(WarnOverLimit(counts, LimitKind::Drafted, 2, 1));  // the first one is allowed
  counts.Add(2, 1);
  // One back is held now, so a second would be over the limit, yet the answer is still false. A
  // false result therefore does not prove that the franchise is within its limit.
  TheLeague.SuppressWarnings = "1";
  EXPECT_FALSE(WarnOverLimit(counts, LimitKind::Drafted, 2, 1));
  TheLeague.SuppressWarnings = "2";
  // The key that answers the warning has to be waiting before the warning comes up.
  keys().Extended(KeyF10);
  keys().recordScreens_ = true;
  EXPECT_TRUE(WarnOverLimit(counts, LimitKind::Drafted, 2, 1));
  EXPECT_TRUE(keys().ScreenShowed("Only 1 Running Back may be Drafted"));
}

// ---------------------------------------------------------------------------------------------
// Position counts

TEST_F(RosterFrameTest, FranchiseTeamsCountEveryRecordOfTheCurrentWeek) {
  TheLeague.CurrentWeek = TheLeague.LatestWeek = Week{2};
  AddPlayer(Player("ELWAY, John").Position(1).OnRoster(1, 2));
  AddPlayer(Player("SANDERS, Barry").Position(2).OnRoster(1, 2).Starter());
  AddPlayer(Player("SMITH, Emmitt").Position(2).OnRoster(1, 2).Status('3'));  // injured reserve counts too
  AddPlayer(Player("RICE, Jerry").Position(3).OnRoster(1, 1));                // another week
  AddPlayer(Player("MOON, Warren").Position(1).OnRoster(3, 2));
  AddPlayer(Player("KELLY, Jim").Position(1));                                 // base record
  // The same with the indexes held open (as the roster programs hold them) and closed.
  for (bool open : {true, false}) {
    SCOPED_TRACE(open ? "indexes open" : "indexes closed");
    if (!open) ClosePlayers();
    FranchiseCounts counts;
    counts.Add(5, 2);  // stale counts of an earlier choice are cleared
    ASSERT_TRUE(SetUpFranchiseTeams(counts));
    EXPECT_EQ(counts.At(1, 1), 1);
    EXPECT_EQ(counts.At(2, 1), 2);
    // Elway, Sanders and Smith; Rice is left out because his record is of week 1.
    EXPECT_EQ(counts.total[1], 3);
    EXPECT_EQ(counts.total[2], 0);
    EXPECT_EQ(counts.At(5, 2), 0);
    EXPECT_EQ(counts.At(1, 3), 1);
    EXPECT_EQ(counts.total[3], 1);

    // The starters replace the franchise's earlier counts instead of adding to them: running backs
    // go from 2 to 1, as only Sanders starts.
    ASSERT_TRUE(CountStarters(counts, 1));
    EXPECT_EQ(counts.At(2, 1), 1);
    EXPECT_EQ(counts.At(1, 1), 0);
    EXPECT_EQ(counts.total[1], 1);
    EXPECT_EQ(counts.total[3], 1);  // other franchises untouched
    // Both calls must put the indexes back as they found them, so one opened just for counting is
    // closed again.
    for (int i = 1; i <= FileDefinitions[PlayersFile].indexCount; ++i)
      EXPECT_EQ(FileDefinitions[PlayersFile].indexOpen[size_t(i)], open) << "index " << i << " as it was";
  }
}

// ---------------------------------------------------------------------------------------------
// Start and end

TEST_F(RosterFrameTest, NoFranchisesSaysSoAndOpensNoIndex) {
  testkit::SetFranchises({});
  ClosePlayers();
  keys().recordScreens_ = true;
  RosterTransactions(DraftNightMode);
  EXPECT_TRUE(keys().ScreenShowed("No Franchises Have Been Set Up."));
  EXPECT_EQ(TheLeague.HelpContext, "DSTWFM");
  // All indexes were closed before the run, so an open one here could only have been left by it.
  for (int i = 1; i <= FileDefinitions[PlayersFile].indexCount; ++i)
    EXPECT_FALSE(FileDefinitions[PlayersFile].indexOpen[size_t(i)]) << i;
  EXPECT_EQ(TheToolkit.HighestWindow, 0);
}

TEST_F(RosterFrameTest, LeavingClosesTheIndexesItOpened) {
  ClosePlayers();
  // Escape at the first menu ends the run before any franchise or player is chosen.
  keys().Plain(KeyEscape);  // "Select Drafting Method"
  RosterTransactions(DraftNightMode);
  for (int i = 1; i <= FileDefinitions[PlayersFile].indexCount; ++i)
    EXPECT_FALSE(FileDefinitions[PlayersFile].indexOpen[size_t(i)]) << i;
  EXPECT_EQ(TheToolkit.HighestWindow, 0);
}

// ---------------------------------------------------------------------------------------------
// Lists and search

class RosterListTest : public RosterFrameTest {
 protected:
  // The base SetUp has to run first, as it creates the table these players go into. Four of them
  // are available; Rice is on a roster and so falls under another key prefix.
  void SetUp() override {
    RosterFrameTest::SetUp();
    AddPlayer(Player("AIKMAN, Troy").Position(1).Team("Dallas"));
    AddPlayer(Player("SMITH, Emmitt").Position(2).Team("Dallas"));
    AddPlayer(Player("SMITH, Bruce").Position(7).Team("Buffalo"));
    AddPlayer(Player("YOUNG, Steve").Position(1).Team("San Franci"));
    AddPlayer(Player("RICE, Jerry").Position(3).Team("San Franci").OnRoster(1, 1));
  }
  RosterList Available(PromptWording wording = PromptWording::Capitalised) {
    // Week 0, status '0' and no franchise form the start of the key that the available players
    // share.
    return MakeRosterList(ListSide::Left, "Available Players", RosterPrefix(Week{0}, '0', 0), RosterOrders(), wording);
  }
  // Reads the name from column 2 of the highlighted row, so it tells what the screen shows, not
  // what the file holds.
  std::string Highlighted(const RosterList& list) { return GetListCell(list.look.current.line, 2, list.look.win); }
};

TEST_F(RosterListTest, ListShowsItsPrefixOnlyAndEntersOnAPlayer) {
  RosterList list = Available();
  // In name order Aikman comes first, so one step down lands on Bruce Smith, ahead of Emmitt.
  keys().Extended(KeyDown);
  keys().Plain(KeyEnter);
  EXPECT_EQ(RunRosterList(list).outcome, Outcome::Chosen);
  EXPECT_EQ(LookupLinesFilled(list.look.win), 4);  // the rostered player is not available
  EXPECT_EQ(Highlighted(list), "SMITH, Bruce");
  std::string record;
  // Follows the row back to its record, to show that the highlighted line and the record number
  // belong together.
  ASSERT_TRUE(ReadRecord(PlayersFile, HighlightedRecord(list), record));
  EXPECT_EQ(GetField(record, PlayersFile, PlayerNameField), "SMITH, Bruce");
  // The arrow to the other list ends it too; the returned place brings it back.
  keys().Extended(KeyRight);
  EXPECT_EQ(RunRosterList(list).key, KeyRight);
  EXPECT_EQ(Highlighted(list), "SMITH, Bruce");
  // The window outlives each run, which is why the list can be run twice and read in between; it
  // has to be closed by the caller.
  CloseRosterList(list);
}

TEST_F(RosterListTest, SearchPromptsInTheListsWordingAndFindsWhatWasMeant) {
  struct Case {
    PromptWording wording;
    const char* prompt;
  };
  const Case cases[] = {{PromptWording::Capitalised, "Enter Player Name To Find"},
                        {PromptWording::Capitals, "ENTER Player Name TO FIND"},
                        {PromptWording::LowerTo, "Enter Player Name to Find"}};
  for (const Case& c : cases) {
    RosterList list = Available(c.wording);
    keys().recordScreens_ = true;
    // Drops the screens of the case before, so that an earlier prompt cannot satisfy this case's
    // check.
    keys().screens_.clear();
    keys().Extended(KeyF10);
    // The return ends the typed name and the Enter after it chooses the player found. Small
    // letters must find the name in capitals.
    testkit::TypeEach(keys(), "young\r");
    keys().Plain(KeyEnter);
    EXPECT_EQ(RunRosterList(list).outcome, Outcome::Chosen);
    EXPECT_TRUE(keys().ScreenShowed(c.prompt)) << c.prompt;
    EXPECT_EQ(Highlighted(list), "YOUNG, Steve");
    CloseRosterList(list);
  }
}

TEST_F(RosterListTest, SearchInTeamAndPositionOrder) {
  RosterList list = Available();
  // Switching the index changes what the search looks for: "san" is now matched against the team.
  // Rice has the same team but lies outside the list's prefix, so Young is found.
  list.look.indexNo = PlayersByRosterTeam;
  keys().Extended(KeyF10);
  testkit::TypeEach(keys(), "san\r");
  keys().Plain(KeyEnter);
  EXPECT_EQ(RunRosterList(list).outcome, Outcome::Chosen);
  EXPECT_EQ(Highlighted(list), "YOUNG, Steve");

  list.look.indexNo = PlayersByRosterPosition;
  // The start key still holds a place in team order, which means nothing in the position index, so
  // the list goes back to the start of its prefix.
  list.look.startKey = list.prefix;
  keys().Extended(KeyF10);
  keys().Extended(KeyDown);  // "Select Position": Running Backs
  // The first Enter takes the position from the menu, the second the player it led to: Emmitt
  // Smith, the only running back available.
  keys().Plain(KeyEnter);
  keys().Plain(KeyEnter);
  EXPECT_EQ(RunRosterList(list).outcome, Outcome::Chosen);
  EXPECT_EQ(Highlighted(list), "SMITH, Emmitt");
  CloseRosterList(list);
}

}  // namespace
