// A week posted by the weekly update as the reports read it back: each franchise's starting points
// and plays come from its own players, also where two players share a name.
#include <gtest/gtest.h>

#include <string>

#include "base/league_state.h"
#include "data/file_access.h"
#include "data/table_fields.h"
#include "reports/report_tables.h"
#include "reports/season_tables.h"
#include "scoring/week_posting.h"
#include "testkit/league_fixture.h"

namespace {

using testkit::AddPlay;
using testkit::AddPlayer;
using testkit::Play;
using testkit::Player;

// Sets up a one-week league in which two names are each carried by two players on different
// franchises, then posts that week and compares what the report loaders return with hand-added
// totals. The set-up fills the player and week play tables, closes them and selects week 1 for the
// reports. The test body must post before it loads, because the totals it checks are those of the
// posted week.
class PostedWeekTest : public testkit::LeagueTest {
 protected:
  void SetUp() override {
    LeagueTest::SetUp();
    testkit::SetFranchises({"Aces", "Bears", "Colts", "Dukes"});
    ASSERT_TRUE(testkit::CreateTableWithIndexes(PlayersFile));
    // The special team and the defensive team of one NFL team, and two people of one name.
    AddPlayer(Player("BEARS").Position(6).Team("Chicago").Jersey("0341").OnRoster(2, 1).Starter());
    AddPlayer(Player("BEARS").Position(9).Team("Chicago").Jersey("0342").OnRoster(3, 1).Starter());
    AddPlayer(Player("CARRIER, Mark").Position(8).Team("Chicago").Jersey("0320").OnRoster(1, 1).Starter());
    AddPlayer(Player("CARRIER, Mark").Position(3).Team("Tampa Bay").Jersey("2705").OnRoster(4, 1).Starter());
    ASSERT_TRUE(testkit::CreateTableWithIndexes(WeekPlaysFile));
    // The two BEARS share name and team, so position, code and jersey tell them apart. Matching by
    // name alone would give 6 + 6 + 2 = 14 points over three plays, where franchise 2 should get 6
    // from one play and franchise 3 should get 8 from two.
    AddPlay(WeekPlaysFile, Play("BEARS").Position(6).Code("ST").Team("Chicago").Jersey("0341").Type(6).Yards("90").Points("6"));
    AddPlay(WeekPlaysFile, Play("BEARS").Position(9).Code("DT").Team("Chicago").Jersey("0342").Type(12).Yards("30").Points("6"));
    AddPlay(WeekPlaysFile, Play("BEARS").Position(9).Code("DT").Team("Chicago").Jersey("0342").Type(10).Yards("0").Points("2"));
    AddPlay(WeekPlaysFile, Play("CARRIER, Mark").Position(8).Code("DB").Team("Chicago").Jersey("0320").Type(7).Yards("40").Points("6"));
    AddPlay(WeekPlaysFile, Play("CARRIER, Mark").Position(3).Code("WR").Team("Tampa Bay").Jersey("2705").Type(3).Yards("12").Points("6"));
    AddPlay(WeekPlaysFile, Play("CARRIER, Mark").Position(3).Code("WR").Team("Tampa Bay").Jersey("2705").Type(15).Yards("105").Points("3"));
    CloseEveryTable();
    TheReports.week = Week{1};
  }
};

TEST_F(PostedWeekTest, EachFranchiseGetsThePointsAndPlaysOfItsOwnPlayer) {
  ASSERT_TRUE(PostWeek(Week{1}));
  FranchiseTotals totals;
  ASSERT_TRUE(LoadSeasonTotals(totals));
  // Both results are indexed by franchise number from 1, so four franchises need five slots. The
  // fatal checks stop the test before the loop could index past the end.
  ASSERT_GE(totals.size(), 5u);
  WeekPlayTable plays;
  LoadWeekPlays(plays);
  ASSERT_EQ(plays.plays.size(), 5u);
  struct Expected {
    int franchise, points;
    size_t plays;
  };
  for (const Expected& e : {Expected{1, 6, 1}, Expected{2, 6, 1}, Expected{3, 8, 2}, Expected{4, 9, 2}}) {
    SCOPED_TRACE("franchise " + std::to_string(e.franchise));
    EXPECT_EQ(totals[size_t(e.franchise)].weekStarting[1], e.points);
    EXPECT_EQ(plays.plays[size_t(e.franchise)].size(), e.plays);
  }
}

}  // namespace
