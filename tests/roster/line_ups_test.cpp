#include "roster/line_ups.h"

#include <vector>

#include "roster_moves.h"
#include "base/league_state.h"
#include "machine/keys.h"

namespace {

using rostertest::Names;
using testkit::AddPlayer;
using testkit::Player;

class LineUpTest : public rostertest::RosterMovesTest {
 protected:
  void SetUp() override {
    RosterMovesTest::SetUp();
    // The value '2' leaves warnings on and '1' turns them off.
    TheLeague.SuppressWarnings.assign(1, '2');
    TheLeague.StartLimit[1] = 1;
    TheLeague.StartLimit[2] = 2;
    keys().recordScreens_ = true;
  }
  void TearDown() override {
    // TheLeague outlives the test, so the setting is cleared before the next one runs.
    TheLeague.SuppressWarnings.clear();
    RosterMovesTest::TearDown();
  }
  FranchiseCounts counts;
  // Looks through the screens recorded so far; clear screens_ first when an earlier warning must
  // not count.
  bool Warned() { return keys().ScreenShowed("You Have Started"); }
};

// One start past the limit warns and still starts him; benching a starter makes room, so the
// next start of that position does not warn.
TEST_F(LineUpTest, StartingPastTheLimitWarnsAndBenchingMakesRoom) {
  const int32_t moon = AddPlayer(Player("MOON, Warren").OnRoster(1, 1));
  const int32_t kelly = AddPlayer(Player("KELLY, Jim").OnRoster(1, 1));
  ASSERT_TRUE(CountStarters(counts, 1));

  ASSERT_TRUE(StartPlayer(counts, moon, 1));
  EXPECT_FALSE(Warned());
  keys().Extended(KeyF10);
  ASSERT_TRUE(StartPlayer(counts, kelly, 1));
  EXPECT_TRUE(keys().ScreenShowed(
      "Only 1 Quarterback may Start in Accordance with League Rules."));
  EXPECT_TRUE(keys().ScreenShowed("You Have Started 1 Quarterback more than Allowed."));
  EXPECT_EQ(NamesUnder(PlayersByLineUp, LineUpPrefix(1, 1, true)), (Names{"KELLY, Jim", "MOON, Warren"}));
  EXPECT_EQ(counts.At(1, 1), 2);

  ASSERT_TRUE(BenchPlayer(counts, moon, 1));
  ASSERT_TRUE(BenchPlayer(counts, kelly, 1));
  keys().screens_.clear();
  ASSERT_TRUE(StartPlayer(counts, kelly, 1));
  EXPECT_FALSE(Warned());
  EXPECT_EQ(NamesUnder(PlayersByLineUp, LineUpPrefix(1, 1, false)), Names{"MOON, Warren"});
  EXPECT_EQ(NamesUnder(PlayersByLineUp, LineUpPrefix(1, 1, true)), Names{"KELLY, Jim"});
  EXPECT_EQ(counts.At(1, 1), 1);
}

// Line-ups set with the player table and its line-up indexes held open give the same lists, and
// leave the files as they were: what it opened is closed again, what was open stays open.
TEST_F(LineUpTest, LineUpsWithTheirFilesHeldOpenLeaveThemAsTheyWere) {
  const int32_t moon = AddPlayer(Player("MOON, Warren").OnRoster(1, 1));
  const FileDefinition& d = FileDefinitions[size_t(PlayersFile)];
  auto state = [&] {
    return std::vector<bool>{d.dataOpen, d.indexOpen[size_t(PlayersByLineUp)], d.indexOpen[size_t(PlayersByLineUpPosition)]};
  };
  for (const bool closedBefore : {true, false}) {
    SCOPED_TRACE(closedBefore);
    if (closedBefore) {
      CloseEveryTable();
    } else {
      ASSERT_TRUE(OpenTable(PlayersFile, true));
    }
    const std::vector<bool> before = state();
    ASSERT_TRUE(CountStarters(counts, 1));
    {
      const LineUpFilesOpen files;
      EXPECT_EQ(state(), (std::vector<bool>{true, true, true}));
      ASSERT_TRUE(StartPlayer(counts, moon, 1));
      EXPECT_EQ(NamesUnder(PlayersByLineUp, LineUpPrefix(1, 1, true)), Names{"MOON, Warren"});
      ASSERT_TRUE(BenchPlayer(counts, moon, 1));
    }
    EXPECT_EQ(state(), before);
    EXPECT_EQ(NamesUnder(PlayersByLineUp, LineUpPrefix(1, 1, false)), Names{"MOON, Warren"});
  }
}

TEST_F(LineUpTest, SuppressedWarningsNeverShow) {
  TheLeague.SuppressWarnings.assign(1, '1');
  // With a limit of 0 even the first start is one too many, so only the setting can hold the
  // warning back.
  TheLeague.StartLimit[1] = 0;
  const int32_t moon = AddPlayer(Player("MOON, Warren").OnRoster(1, 1));
  ASSERT_TRUE(CountStarters(counts, 1));
  ASSERT_TRUE(StartPlayer(counts, moon, 1));
  EXPECT_FALSE(Warned());
  EXPECT_EQ(Field(RecordOf(1, "MOON, Warren"), PlayerStarterField), "1");
}

// With the current week set back below the latest, the line-up changes only that week.
TEST_F(LineUpTest, ALineUpChangeStaysInTheCurrentWeek) {
  Weeks(3, 4);
  for (int w : {3, 4}) AddPlayer(Player("MOON, Warren").OnRoster(1, w));
  ASSERT_TRUE(CountStarters(counts, 1));
  // The week 3 record is passed; week 4, the latest, must keep its own starter flag.
  ASSERT_TRUE(StartPlayer(counts, FindRecordNo(3, "MOON, Warren"), 1));
  EXPECT_EQ(Field(RecordOf(3, "MOON, Warren"), PlayerStarterField), "1");
  EXPECT_EQ(Field(RecordOf(4, "MOON, Warren"), PlayerStarterField), "0");
}

}  // namespace
