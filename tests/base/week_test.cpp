// The week as a value: read from its stored text, written as two digits or its bare number.
#include <gtest/gtest.h>

#include "base/week.h"

namespace {

// Checks that blanks around a digit are accepted while other stray characters or a third digit
// give week 0, which PlayWeek raises to 1; 99 passes through both readers, so neither caps at the
// season's end.
TEST(Week, StoredTextsReadAsTheirNumberAndAPlayWeekIsNeverBelowOne) {
  struct Case {
    const char* stored;
    int number;  // FromText
    int play;    // PlayWeek
  };
  const Case cases[] = {{"03", 3, 3}, {" 3", 3, 3}, {"3 ", 3, 3}, {"17", 17, 17}, {"00", 0, 1}, {"0", 0, 1},
                        {"", 0, 1},   {"  ", 0, 1}, {"x1", 0, 1}, {"-1", 0, 1},  {"123", 0, 1}, {"99", 99, 99}};
  for (const Case& c : cases) {
    EXPECT_EQ(Week::FromText(c.stored).number, c.number) << '"' << c.stored << '"';
    EXPECT_EQ(Week::PlayWeek(c.stored).number, c.play) << '"' << c.stored << '"';
  }
}

TEST(Week, TextsNeighboursAndOrder) {
  EXPECT_EQ(Week{3}.Text(), "03");
  EXPECT_EQ(Week{3}.Bare(), "3");
  EXPECT_EQ(Week{12}.Text(), "12");
  EXPECT_EQ(Week{0}.Text(), "00") << "the base records' week";
  // 16 + 1 makes the last season week 17, the same bound InSeason is tested against below.
  EXPECT_EQ(Week{16}.Next(), Week{LastSeasonWeek});
  EXPECT_EQ(Week{2}.Previous(), Week{1});
  EXPECT_LT(Week{9}, Week{10}) << "numbers, not texts, are compared";
  EXPECT_TRUE(Week{17}.InSeason());
  EXPECT_FALSE(Week{0}.InSeason());
  EXPECT_FALSE(Week{18}.InSeason());
}

}  // namespace
