// The points of a play from the point assignments.
#include "scoring/point_lookup.h"

#include "machine/dos.h"
#include "scoring/scoring_fixture.h"

namespace {

using scoringtest::Rule;

class PointLookupTest : public scoringtest::ScoringTest {
 protected:
  void SetUp() override {
    ScoringTest::SetUp();
    MakeRules({
        {1, 2, "0", "9", "3"},      // QB pass TD by yardage
        {1, 2, "40", "99", "6"},
        {1, 2, "10", "39", "4"},    // added after: the index still tries it second
        {2, 1, "20", "99", "9"},    // RB run TD: two overlapping ranges
        {2, 1, "0", "50", "6"},
        {5, 10, "-9", "-1", "2"},   // a range below zero
        {5, 5, "0", "99", "2.5"},   // a half point value rounds to even
        {3, 3, "0", "99", "3.5"},
        {1, 17, "-10", "0", "-1"},  // sacks: overlapping ranges below zero, the lowest first
        {1, 17, "-99", "-1", "-2"},
        {2, 13, "0", "99", "3"},    // rushing yards: a range from below zero before one from zero
        {2, 13, "-05", "5", "1"},
    });
  }
};

TEST_F(PointLookupTest, RangesIncludeBothBoundsAndTheLowerRangeWins) {
  struct Case {
    const char* position;
    const char* playType;
    int yards;
    int points;
  } cases[] = {
      {"01", "02", 0, 3},   {"01", "02", 9, 3},    {"01", "02", 10, 4}, {"01", "02", 39, 4},
      {"01", "02", 40, 6},  {"01", "02", 99, 6},   {"01", "02", 100, 0},  // past every range
      {"01", "02", -1, 0},  {"1", "2", 9, 3},      // numbers without their leading zero
      {"02", "01", 25, 6},  {"02", "01", 51, 9},   // overlap: the lower low bound first
      {"05", "10", -3, 2},  {"05", "10", -9, 2},   {"05", "10", -10, 0}, {"05", "10", 0, 0},
      {"05", "05", 30, 2},  {"03", "03", 30, 4},   // 2.5 and 3.5 to the even neighbour
      {"04", "02", 5, 0},   {"01", "13", 5, 0},    // no rules for the position or play type
      {"1x", "02", 5, 0},   {"", "", 0, 0},
      {"01", "17", -7, -2}, {"01", "17", -99, -2}, {"01", "17", 0, -1}, {"01", "17", -100, 0},
      {"02", "13", 2, 1},   {"02", "13", 6, 3},    {"02", "13", -5, 1},  {"02", "13", -6, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LookUpPoints(c.position, c.playType, c.yards), c.points)
        << c.position << "/" << c.playType << " yards " << c.yards;
}

TEST_F(PointLookupTest, WithoutAPointsTableEveryPlayScoresNothing) {
  ASSERT_TRUE(DeleteFile(DataFileName(PointsFile)));
  EXPECT_EQ(LookUpPoints("01", "02", 5), 0);
}

TEST(WholeNumberTest, FieldsRoundHalvesToEven) {
  EXPECT_EQ(WholeNumber("2.5"), 2);
  EXPECT_EQ(WholeNumber("3.5"), 4);
  EXPECT_EQ(WholeNumber("-2.5"), -2);
  EXPECT_EQ(WholeNumber(" 12 "), 12);
  EXPECT_EQ(WholeNumber("x1"), 0);
  EXPECT_EQ(WholeNumber(""), 0);
}

}  // namespace
