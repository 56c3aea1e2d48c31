#include "roster/line_ups.h"

#include "roster/roster_counts.h"
#include "roster_moves.h"

namespace {

using rostertest::Names;
using testkit::AddPlayer;
using testkit::Player;

constexpr int F10 = 68;

TEST(LimitWarning, FirstAndSecondPartsFollowTheLimitAndTheExcess) {
  SetUpReferenceTables();
  struct Case {
    std::string_view kind;
    int limit;
    int held;
    const char* text;
  };
  const Case cases[] = {
      {StartLimitKind, 0, 0,
       "No Quarterbacks may Start in Accordance with League Rules.!You Have Started 1 Quarterback more than Allowed."},
      {StartLimitKind, 1, 1,
       "Only 1 Quarterback may Start in Accordance with League Rules.!You Have Started 1 Quarterback more than "
       "Allowed."},
      {StartLimitKind, 2, 3,
       "Only 2 Quarterbacks may Start in Accordance with League Rules.!You Have Started 2 Quarterbacks more than "
       "Allowed."},
      {DraftedLimit, 3, 3,
       "Only 3 Quarterbacks may be Drafted in Accordance with League Rules.!You have Drafted 1 Quarterback more "
       "than Allowed."},
  };
  for (const Case& c : cases) {
    RosterCounts = {};
    StartLimit[1] = DraftLimit[1] = c.limit;
    RosterCounts.count[1][2] = c.held;
    EXPECT_EQ(LimitWarning(c.kind, 1, 2), c.text) << c.limit << "/" << c.held;
  }
}

class LineUpTest : public rostertest::RosterMovesTest {
 protected:
  void SetUp() override {
    RosterMovesTest::SetUp();
    RosterCounts = {};
    SuppressWarnings.assign(1, '2');
    StartLimit[1] = 1;
    StartLimit[2] = 2;
    keys().recordScreens_ = true;
  }
  void TearDown() override {
    SuppressWarnings.clear();
    RosterMovesTest::TearDown();
  }
  bool Warned() { return keys().ScreenShowed("You Have Started"); }
};

TEST_F(LineUpTest, CountStartersCountsOnlyTheFranchisesActiveStartersOfTheWeek) {
  Weeks(2, 2);
  AddPlayer(Player("ESIASON, Boomer").OnRoster(1, 2).Starter());
  AddPlayer(Player("THOMAS, Thurman").Position(2).OnRoster(1, 2).Starter());
  AddPlayer(Player("WOODS, Ickey").Position(2).OnRoster(1, 2));                      // benched
  AddPlayer(Player("BROOKS, James").Position(2).OnRoster(1, 2).Starter().Status('3'));  // injured
  AddPlayer(Player("ESIASON, Boomer").OnRoster(1, 1).Starter());                     // another week
  AddPlayer(Player("KOSAR, Bernie").OnRoster(2, 2).Starter());                       // another franchise
  RosterCounts.count[5][1] = 9;

  CountStarters(1);

  EXPECT_EQ(RosterCounts.count[1][1], 1);
  EXPECT_EQ(RosterCounts.count[2][1], 1);
  EXPECT_EQ(RosterCounts.count[5][1], 0);
  EXPECT_EQ(RosterCounts.total[1], 2);
  EXPECT_EQ(RosterCounts.total[2], 0);  // only the chosen franchise is counted
}

TEST_F(LineUpTest, SetUpFranchiseTeamsCountsEveryRecordOfTheWeekWhateverItsStatus) {
  AddPlayer(Player("ESIASON, Boomer").OnRoster(1, 1).Starter());
  AddPlayer(Player("BROOKS, James").Position(2).OnRoster(1, 1).Status('3'));
  AddPlayer(Player("KOSAR, Bernie").OnRoster(3, 1));
  AddPlayer(Player("KOSAR, Bernie").Week(99).Status('2').WaivedBy(2));

  SetUpFranchiseTeams();

  EXPECT_EQ(RosterCounts.total[1], 2);
  EXPECT_EQ(RosterCounts.count[2][1], 1);
  EXPECT_EQ(RosterCounts.total[2], 0);
  EXPECT_EQ(RosterCounts.count[1][3], 1);
}

// One start past the limit warns and still starts him; benching a starter makes room, so the
// next start of that position does not warn.
TEST_F(LineUpTest, StartingPastTheLimitWarnsAndBenchingMakesRoom) {
  const int32_t moon = AddPlayer(Player("MOON, Warren").OnRoster(1, 1));
  const int32_t kelly = AddPlayer(Player("KELLY, Jim").OnRoster(1, 1));
  CountStarters(1);

  ASSERT_TRUE(StartPlayer(moon, 1));
  EXPECT_FALSE(Warned());
  keys().Extended(F10);
  ASSERT_TRUE(StartPlayer(kelly, 1));
  EXPECT_TRUE(keys().ScreenShowed(
      "Only 1 Quarterback may Start in Accordance with League Rules."));
  EXPECT_TRUE(keys().ScreenShowed("You Have Started 1 Quarterback more than Allowed."));
  EXPECT_EQ(NamesUnder(LineUpIndex, LineUpPrefix(1, 1, true)), (Names{"KELLY, Jim", "MOON, Warren"}));
  EXPECT_EQ(RosterCounts.count[1][1], 2);

  ASSERT_TRUE(BenchPlayer(moon, 1));
  ASSERT_TRUE(BenchPlayer(kelly, 1));
  keys().screens_.clear();
  ASSERT_TRUE(StartPlayer(kelly, 1));
  EXPECT_FALSE(Warned());
  EXPECT_EQ(NamesUnder(LineUpIndex, LineUpPrefix(1, 1, false)), Names{"MOON, Warren"});
  EXPECT_EQ(NamesUnder(LineUpIndex, LineUpPrefix(1, 1, true)), Names{"KELLY, Jim"});
  EXPECT_EQ(RosterCounts.count[1][1], 1);
}

TEST_F(LineUpTest, SuppressedWarningsNeverShow) {
  SuppressWarnings.assign(1, '1');
  StartLimit[1] = 0;
  const int32_t moon = AddPlayer(Player("MOON, Warren").OnRoster(1, 1));
  CountStarters(1);
  ASSERT_TRUE(StartPlayer(moon, 1));
  EXPECT_FALSE(Warned());
  EXPECT_EQ(Field(RecordOf(1, "MOON, Warren"), StarterField), "1");
}

// With the current week set back below the latest, the line-up changes only that week.
TEST_F(LineUpTest, ALineUpChangeStaysInTheCurrentWeek) {
  Weeks(3, 4);
  for (int w : {3, 4}) AddPlayer(Player("MOON, Warren").OnRoster(1, w));
  CountStarters(1);
  ASSERT_TRUE(StartPlayer(FindRecordNo(3, "MOON, Warren"), 1));
  EXPECT_EQ(Field(RecordOf(3, "MOON, Warren"), StarterField), "1");
  EXPECT_EQ(Field(RecordOf(4, "MOON, Warren"), StarterField), "0");
}

}  // namespace
