/*
 * Trades players between franchises and checks the stored records and the index listings together,
 * since a trade has to change both. Each test adds a week 0 base record and weekly records, trades
 * through the record number of one weekly record, then reads the results back by week and name.
 * The tests go from a single week, through a range of weeks and repeated trades, to a trade that
 * fails part way and must be undone.
 */
#include "roster/trades.h"

#include <sys/resource.h>

#include <csignal>

#include "roster_moves.h"
#include "machine/keys.h"
#include "testkit/league_fixture.h"

namespace {

using rostertest::Names;
using testkit::AddPlayer;
using testkit::Player;

class TradeTest : public rostertest::RosterMovesTest {};

TEST_F(TradeTest, AStarterTradedAwayArrivesBenchedOnTheOtherFranchise) {
  AddPlayer(Player("ELWAY, John").Status('1'));
  const int32_t elway = AddPlayer(Player("ELWAY, John").OnRoster(1, 1).Starter().Points("12"));
  AddPlayer(Player("KELLY, Jim").OnRoster(2, 1));

  ASSERT_TRUE(TradePlayer(elway, 2));

  const std::string r = RecordOf(1, "ELWAY, John");
  EXPECT_EQ(Field(r, PlayerFranchiseField), "02");
  EXPECT_EQ(Field(r, PlayerStarterField), "0");
  EXPECT_EQ(Field(r, PlayerStatusField), "1");
  EXPECT_EQ(Field(r, PlayerPointsField), "12");  // the week's points stay with the week's record
  EXPECT_EQ(NamesUnder(PlayersByLineUp, LineUpPrefix(1, 1, true)), Names{});
  // KELLY was added without a start, so both men are on franchise 2's bench in week 1, listed in
  // name order.
  EXPECT_EQ(NamesUnder(PlayersByLineUp, LineUpPrefix(1, 2, false)), (Names{"ELWAY, John", "KELLY, Jim"}));
  EXPECT_EQ(NamesUnder(PlayersByRosterName, RosterPrefix(1, '1', 1)), Names{});
  EXPECT_EQ(Field(RecordOf(0, "ELWAY, John"), PlayerStatusField), "1");
}

// With the current week set back, the later weeks follow the trade too; a later week he has no
// record of gets a new one; the weeks before keep their history.
TEST_F(TradeTest, ATradeRewritesTheWeeksFromTheCurrentToTheLatest) {
  Weeks(3, 5);
  AddPlayer(Player("RICE, Jerry").Position(3).Status('1'));
  // Week 4 is left out so that the trade has to add a record there; week 2 lies before the current
  // week 3.
  for (int w : {2, 3, 5}) AddPlayer(Player("RICE, Jerry").Position(3).OnRoster(1, w).Starter().Points("6"));
  const int32_t week3 = FindRecordNo(3, "RICE, Jerry", 3);

  ASSERT_TRUE(TradePlayer(week3, 3));

  EXPECT_EQ(Field(RecordOf(2, "RICE, Jerry", 3), PlayerFranchiseField), "01");
  EXPECT_EQ(Field(RecordOf(2, "RICE, Jerry", 3), PlayerStarterField), "1");
  for (int w : {3, 4, 5}) {
    const std::string r = RecordOf(w, "RICE, Jerry", 3);
    ASSERT_FALSE(r.empty()) << "week " << w;
    EXPECT_EQ(Field(r, PlayerFranchiseField), "03") << w;
    EXPECT_EQ(Field(r, PlayerStarterField), "0") << w;
    EXPECT_EQ(Field(r, PlayerStatusField), "1") << w;
    EXPECT_EQ(NamesUnder(PlayersByLineUp, LineUpPrefix(w, 3, false)), Names{"RICE, Jerry"}) << w;
  }
  const std::string made = RecordOf(4, "RICE, Jerry", 3);
  // Weeks 3 and 5 were given 6 points, so a 0 here shows that the new record does not take over a
  // neighbouring week's points.
  EXPECT_EQ(Field(made, PlayerPointsField), "0");
  EXPECT_EQ(Field(made, PlayerCodeField), "WR");
}

TEST_F(TradeTest, TradingBackAndForthLeavesHimBenchedOnTheLastFranchise) {
  Weeks(1, 2);
  AddPlayer(Player("SMITH, Emmitt").Position(2).Status('1'));
  for (int w : {1, 2}) AddPlayer(Player("SMITH, Emmitt").Position(2).OnRoster(1, w).Starter());

  // The record number is looked up again before each trade, so the test does not rely on it
  // staying the same.
  ASSERT_TRUE(TradePlayer(FindRecordNo(1, "SMITH, Emmitt", 2), 2));
  ASSERT_TRUE(TradePlayer(FindRecordNo(1, "SMITH, Emmitt", 2), 1));
  ASSERT_TRUE(TradePlayer(FindRecordNo(1, "SMITH, Emmitt", 2), 3));

  for (int w : {1, 2}) {
    EXPECT_EQ(Field(RecordOf(w, "SMITH, Emmitt", 2), PlayerFranchiseField), "03");
    EXPECT_EQ(Field(RecordOf(w, "SMITH, Emmitt", 2), PlayerStarterField), "0");
    for (int f : {1, 2}) EXPECT_EQ(NamesUnder(PlayersByRosterName, RosterPrefix(w, '1', f)), Names{}) << w << "/" << f;
  }
  // One base record plus weeks 1 and 2 makes 3.
  EXPECT_EQ(testkit::CountOf(PlayersFile), 3);  // no week got a second record
}

// A disk that fills up during a trade: the week that needed a new record says so, the weeks
// before it are taken back, and every week's record still agrees with its index entries.
TEST_F(TradeTest, AFullDiskTakesTheTradeBack) {
  Weeks(1, 3);
  AddPlayer(Player("AIKMAN, Troy").Status('1'));
  for (int w : {1, 2}) AddPlayer(Player("AIKMAN, Troy").OnRoster(1, w).Starter());
  ASSERT_EQ(FlushAllIndexes(), 0);
  ASSERT_TRUE(CloseTable(PlayersFile));
  // The limit becomes the file's present size: weeks 1 and 2 can be rewritten in place, but week 3
  // has no record and adding one would pass the end.
  const auto size = static_cast<rlim_t>(testkit::ReadFile(dir.path() + "/PLAYERS.DAT").size());
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process; when it is ignored, the oversized write returns an error
  // instead.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit full = saved;
  full.rlim_cur = size;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  keys().recordScreens_ = true;
  keys().Extended(KeyF10);
  const bool traded = TradePlayer(FindRecordNo(1, "AIKMAN, Troy"), 2);
  // Restored before the first check, because the limit covers every file the process writes.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_FALSE(traded);
  EXPECT_TRUE(keys().ScreenShowed("ERROR ADDING NEW PLAYER RECORD 108"));
  for (int w : {1, 2}) {
    EXPECT_EQ(Field(RecordOf(w, "AIKMAN, Troy"), PlayerFranchiseField), "01") << w;
    EXPECT_EQ(Field(RecordOf(w, "AIKMAN, Troy"), PlayerStarterField), "1") << w;
    EXPECT_EQ(NamesUnder(PlayersByLineUp, LineUpPrefix(w, 1, true)), Names{"AIKMAN, Troy"}) << w;
    EXPECT_EQ(NamesUnder(PlayersByRosterName, RosterPrefix(w, '1', 2)), Names{}) << w;
  }
  EXPECT_EQ(RecordOf(3, "AIKMAN, Troy"), "");
}

}  // namespace
