// The division screen: refused counts, the windows of each division with its members, the names,
// the playoff weeks and the save.
#include "setup/division_setup.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/league_state.h"
#include "data/system_layout.h"
#include "machine/keys.h"
#include "setup/setup_fixture.h"
#include "testkit/screen_fixture.h"

namespace {

using testkit::Row;

// Fills slots 1 to n and leaves slot 0 and those above n as constructed. The zero before a single
// digit keeps each name three characters wide up to 99, which the three-column reads of the screen
// below rely on.
FranchiseNameFields Names(int n) {
  FranchiseNameFields names;
  for (int f = 1; f <= n; ++f) names[static_cast<size_t>(f)] = (f < 10 ? "F0" : "F") + std::to_string(f);
  return names;
}

using DivisionScreenTest = setuptest::SetUpTest;

// The league starts with divisions on and two playoff weeks, so a refusal that reset either value
// would show. The system file is compared whole, before and after.
TEST_F(DivisionScreenTest, NineFranchisesAreRefusedAndNothingChanges) {
  TheLeague.DivisionsInUse = true;
  TheLeague.PlayoffWeeks = 2;
  const std::string before = dir.Read("SYSTEMP.DAT");
  keys().recordScreens_ = true;
  DivisionSetUp(Names(9));
  EXPECT_TRUE(keys().ScreenShowed("You Don't Have the Correct Number of Franchises."));
  EXPECT_TRUE(keys().ScreenShowed("and Evenly Divisible by 2."));
  EXPECT_TRUE(TheLeague.DivisionsInUse);
  EXPECT_EQ(TheLeague.PlayoffWeeks, 2);
  EXPECT_EQ(dir.Read("SYSTEMP.DAT"), before);
}

// Franchises are dealt out in turn, 1 to 3 and round again, but the last goes to the third
// division: F13 falls to the first, and F14 to the third instead of the second, which gives 5, 4
// and 5.
TEST_F(DivisionScreenTest, FourteenFranchisesShowDivisionsOfFiveFourAndFive) {
  std::string window1, window2, window3;
  screentest::OnWait() = [&] {
    // Earlier waits, before F01 is on the screen, are passed over, and once the rows are taken
    // later waits add nothing to them.
    if (!window1.empty() || Row(9, 6, 3) != "F01") return;
    for (int r = 9; r <= 13; ++r) {
      window1 += Row(r, 6, 3) + " ";
      // The middle window sits eight rows lower, so its members start at row 17.
      window2 += Row(r + 8, 31, 3) + " ";
      window3 += Row(r, 56, 3) + " ";
    }
  };
  // The keys are queued before the call and must follow the order of the prompts: the question,
  // three names, the way out of the names, the playoff menu.
  Answer("");       // Yes, the default
  Answer("North");
  Answer("South");
  Answer("Central");
  Escape();
  Escape();         // no playoffs
  DivisionSetUp(Names(14));
  EXPECT_EQ(window1, "F01 F04 F07 F10 F13 ");
  // The fifth row is blank: three spaces read, plus the separator added after each row.
  EXPECT_EQ(window2, "F02 F05 F08 F11     ");
  EXPECT_EQ(window3, "F03 F06 F09 F12 F14 ");
  EXPECT_TRUE(TheLeague.DivisionsInUse);
  EXPECT_EQ(TheLeague.PlayoffWeeks, 0);
  EXPECT_EQ(TheLeague.DivisionNames[3], "Central");
  // The first character is the divisions switch, the second the number of playoff weeks.
  EXPECT_EQ(Stored(DivisionSettingPos, 2), "10");
  EXPECT_EQ(Stored(DivisionNamesPos + 2 * DivisionNameSlotSize, DivisionNameSlotSize), "Central        \r\n");
}

TEST_F(DivisionScreenTest, EightAndSixteenFranchisesHaveTwoAndFourWindows) {
  struct Case {
    int n;
    // The first member of each division, and where its window shows it.
    std::vector<std::pair<int, int>> places;
    std::vector<std::string> first;
  };
  const Case cases[] = {
      {8, {{12, 12}, {12, 45}}, {"F01", "F02"}},
      {16, {{9, 10}, {9, 51}, {19, 10}, {19, 51}}, {"F01", "F02", "F03", "F04"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> shown;
    screentest::OnWait() = [&] {
      if (!shown.empty() || Row(c.places[0].first, c.places[0].second, 3) != "F01") return;
      for (auto [row, col] : c.places) shown.push_back(Row(row, col, 3));
    };
    Answer("");  // Yes; the windows are looked at while the names wait
    Escape();    // names as they are
    Escape();    // no playoffs
    DivisionSetUp(Names(c.n));
    EXPECT_EQ(shown, c.first) << c.n;
  }
}

TEST_F(DivisionScreenTest, PlayoffWeeksFollowTheChoice) {
  struct Case {
    const char* letter;
    int weeks;
  };
  // A comes last, so its 0 has to replace the 1 that D left.
  for (const Case c : {Case{"B", 3}, Case{"C", 2}, Case{"D", 1}, Case{"A", 0}}) {
    Enter();         // Yes
    Escape();        // names as they are
    keys().Type(c.letter);
    Enter();
    DivisionSetUp(Names(16));
    EXPECT_TRUE(TheLeague.DivisionsInUse);
    EXPECT_EQ(TheLeague.PlayoffWeeks, c.weeks) << c.letter;
    EXPECT_EQ(Stored(DivisionSettingPos, 2), "1" + std::to_string(c.weeks)) << c.letter;
  }
}

TEST_F(DivisionScreenTest, ThePlayoffMenuShowsNoLegendOfTheNamesForm) {
  keys().recordScreens_ = true;
  Enter();    // Yes
  Escape();   // names as they are
  keys().Type("A");
  Enter();
  DivisionSetUp(Names(8));
  // Without this flag the test would pass if the menu never appeared, as the loop would skip every
  // screen.
  bool menuShown = false;
  for (const std::string& screen : keys().screens_) {
    if (screen.find("Select Number of Weeks of Playoffs") == std::string::npos) continue;
    menuShown = true;
    EXPECT_EQ(screen.find("ESC=Setup Menu"), std::string::npos);
    EXPECT_EQ(screen.find("F8=DELETE-FIELD"), std::string::npos);
  }
  EXPECT_TRUE(menuShown);
}

TEST_F(DivisionScreenTest, NoSwitchesDivisionsOffAndSaves) {
  TheLeague.DivisionsInUse = true;
  TheLeague.PlayoffWeeks = 3;
  // Yes is the default, so one step down selects No.
  keys().Extended(KeyDown);
  Enter();
  DivisionSetUp(Names(8));
  EXPECT_FALSE(TheLeague.DivisionsInUse);
  EXPECT_EQ(TheLeague.PlayoffWeeks, 0);
  EXPECT_EQ(Stored(DivisionSettingPos, 2), "00");
}

}  // namespace
