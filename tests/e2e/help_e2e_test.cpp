// Help screens in a real terminal: F1 on the main menu shows the help of the highlighted item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/e2e_league.h"

namespace {

TEST(HelpInTerminal, F1OnTheMainMenuShowsTheHelpOfTheHighlightedItem) {
  testkit::TempDirectory dir;
  testkit::PtyRig rig(testkit::InLeague(testkit::NewLeague(dir), {"S"}));
  ASSERT_TRUE(rig.Started());
  ASSERT_TRUE(testkit::CreateRosterAndShowMenu(rig));

  // Item A is highlighted after the roster was made.
  rig.FunctionKey(1);
  ASSERT_TRUE(rig.WaitForText("Sets up the league before the season"));
  EXPECT_TRUE(rig.ScreenHas("League Set Up"));
  EXPECT_TRUE(rig.ScreenHas("\xB3 Help"));
  // Seven rows at a time; Down scrolls on to the last line.
  EXPECT_FALSE(rig.ScreenHas("item and X can be chosen."));
  for (int i = 0; i < 24; ++i) rig.Key(VTERM_KEY_DOWN);
  EXPECT_TRUE(rig.WaitForText("item and X can be chosen."));
  rig.Key(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(rig.WaitFor([&] { return !rig.ScreenHas("Sets up the league"); }, "the help closed"));
  EXPECT_TRUE(rig.ScreenHas("Select Option"));

  // Item G, in the right column.
  rig.Type("G");
  ASSERT_TRUE(rig.WaitForQuiet());
  rig.FunctionKey(1);
  ASSERT_TRUE(rig.WaitForText("Closes the current week of the season."));
  EXPECT_TRUE(rig.ScreenHas("Update Weekly Scoring"));
  rig.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(rig.WaitFor([&] { return !rig.ScreenHas("Closes the current week"); }, "the help closed"));

  // X: the one title shown without the bar and "Help".
  rig.Type("X");
  ASSERT_TRUE(rig.WaitForQuiet());
  rig.FunctionKey(1);
  ASSERT_TRUE(rig.WaitForText("Ends the program"));
  EXPECT_TRUE(rig.ScreenHas("End Zor Program"));
  EXPECT_FALSE(rig.ScreenHas("\xB3 Help"));
  rig.Key(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(rig.WaitFor([&] { return !rig.ScreenHas("Ends the program"); }, "the help closed"));
  rig.Key(VTERM_KEY_ENTER);
  EXPECT_TRUE(rig.WaitForExit());
}

}  // namespace
