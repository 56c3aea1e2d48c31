// The real program in a terminal: a new league directory, the first start with its title and
// roster creation, the main menu, File Indexing, and the end with the terminal as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "ui/colours.h"
#include "testkit/e2e_league.h"
#include "ui/toolkit.h"

namespace {

using testkit::CreateRosterAndShowMenu;
using testkit::InLeague;
using testkit::NewLeague;

TEST(Startup, DecliningTheFirstReIndexSaysTheRosterWasNotBuiltAndFails) {
  testkit::TempDirectory dir;
  const std::string league = NewLeague(dir);
  testkit::PtyOptions o = InLeague(league);
  o.args = {"S"};
  testkit::PtyRig rig(o);
  ASSERT_TRUE(rig.WaitForText("The ZOR Will Now Create Your ZOR Roster"));
  rig.FunctionKey(10);
  ASSERT_TRUE(rig.WaitForText("Ready To Re-Index PLAYER FILE"));
  rig.Key(VTERM_KEY_ENTER);  // the default, No
  int status = -1;
  ASSERT_TRUE(rig.WaitForExit(&status));
  rig.Pump(50);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_TRUE(rig.ScreenHas("the player roster was not built")) << rig.Dump();
  EXPECT_TRUE(rig.ScreenHas("Start again and answer Yes")) << rig.Dump();
  EXPECT_FALSE(std::filesystem::exists(league + "/PLAYERS.I01"));
}

TEST(Startup, FirstStartBuildsTheRosterThenShowsTheMainMenuAndEndsCleanly) {
  testkit::TempDirectory dir;
  const std::string league = NewLeague(dir);
  testkit::PtyRig rig(InLeague(league));
  ASSERT_TRUE(rig.Started());
  // The title picture, then the roster notice once the title's five seconds are cut short.
  ASSERT_TRUE(rig.WaitFor(
      [&] {
        int blocks = 0;
        for (int r = 1; r <= 25; ++r)
          for (int c = 1; c <= 80; ++c) blocks += rig.CharAt(r, c) == 223 || rig.CharAt(r, c) == 220;
        return blocks > 200;
      },
      "the title picture in half-block cells"));
  rig.Char(' ');
  ASSERT_TRUE(rig.WaitForText("The ZOR Will Now Create Your ZOR Roster"));
  EXPECT_TRUE(rig.ScreenHas("Press F10 to Continue"));
  rig.FunctionKey(10);
  ASSERT_TRUE(rig.WaitForText("Ready To Re-Index PLAYER FILE"));
  rig.Type("Y");
  rig.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(rig.WaitForText("Select Option"));
  EXPECT_TRUE(rig.ScreenHas("LEAGUE NOT SET UP"));
  EXPECT_TRUE(rig.ScreenHas("A  League Set Up"));
  EXPECT_TRUE(rig.ScreenHas("X  END ZOR PROGRAM"));
  EXPECT_TRUE(rig.ScreenHas("F2=Change Week"));
  EXPECT_TRUE(std::filesystem::exists(league + "/PLAYERS.I09"));
  // The header frame is double-lined.
  EXPECT_EQ(rig.CharAt(1, 1), 201);
  EXPECT_EQ(rig.CharAt(1, 80), 187);

  // A choice the league is not ready for.
  rig.Type("B");
  rig.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(rig.WaitForText("PLEASE SET UP YOUR LEAGUE FIRST"));
  ASSERT_TRUE(rig.WaitFor([&] { return !rig.ScreenHas("PLEASE SET UP"); }, "the error box closes by itself", 5000));

  rig.Type("X");
  rig.Key(VTERM_KEY_ENTER);
  int status = -1;
  ASSERT_TRUE(rig.WaitForExit(&status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_FALSE(rig.ScreenHas("Select Option")) << "the screen the program found is back";
}

TEST(Startup, FileIndexingRebuildsEachTable) {
  testkit::TempDirectory dir;
  const std::string league = NewLeague(dir, "Pty League");
  testkit::PtyRig rig(InLeague(league, {"S"}));
  ASSERT_TRUE(CreateRosterAndShowMenu(rig));
  EXPECT_TRUE(rig.ScreenHas("Pty League"));

  rig.Type("I");
  rig.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(rig.WaitForText("FILE INDEXING"));
  struct Choice { const char* key; const char* title; const char* file; };
  const Choice choices[] = {{"A", "POINT FILE", "POINTS.I01"}, {"B", "PLAYER FILE", "PLAYERS.I01"},
                            {"C", "PLAY FILE", "PLAYS.I02"}};
  for (const auto& c : choices) {
    rig.Type(c.key);
    rig.Key(VTERM_KEY_ENTER);
    ASSERT_TRUE(rig.WaitForText(std::string("Ready To Re-Index ") + c.title)) << c.key;
    rig.Type("Y");
    rig.Key(VTERM_KEY_ENTER);
    ASSERT_TRUE(rig.WaitFor([&] { return rig.ScreenHas("Point Assignment File") && !rig.ScreenHas("Ready To Re-Index"); },
                            "back at the File Indexing menu"))
        << c.key;
    EXPECT_TRUE(std::filesystem::exists(league + "/" + c.file)) << c.file;
  }
  rig.Type("X");
  rig.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(rig.WaitForText("MAIN MENU"));
  rig.Type("X");
  rig.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(rig.WaitForExit());
  EXPECT_GT(std::filesystem::file_size(league + "/POINTS.DAT"), 0u) << "a missing point file is created";
}

// The screen furniture in a real terminal, colours included: the header, the key legend and the
// error box.
TEST(Startup, HeaderLegendAndMessageBoxLookRightInATerminal) {
  testkit::TempDirectory dir;
  const std::string league = NewLeague(dir);
  testkit::PtyRig rig(InLeague(league, {"S"}));
  ASSERT_TRUE(CreateRosterAndShowMenu(rig));
  ASSERT_TRUE(rig.WaitForQuiet());

  // Header: a double frame on rows 1-5 in the background colours, the texts in the header's.
  EXPECT_EQ(rig.CharAt(1, 1), 201);
  EXPECT_EQ(rig.CharAt(5, 80), 188);
  EXPECT_EQ(rig.Attr(1, 1), BackgroundAttr);
  EXPECT_EQ(rig.RowText(2).substr(2, 7), " Week 1") << "a new league begins in week 1";
  const size_t season = rig.RowText(2).find("1992 Season");
  ASSERT_NE(season, std::string::npos);
  EXPECT_EQ(rig.Attr(2, static_cast<int>(season) + 1), HeaderTextAttr);
  EXPECT_NE(rig.RowText(4).find("MAIN MENU"), std::string::npos);
  EXPECT_NE(rig.RowText(4).find("V5.02"), std::string::npos);
  // The shaded background below it.
  EXPECT_EQ(rig.CharAt(6, 1), BackgroundChar);

  // Legend on row 25: bars at 2, 27, 54 and 79, items from 4, the key and its text in their colours.
  for (int col : {2, 27, 54, 79}) EXPECT_EQ(rig.CharAt(25, col), 179) << col;
  EXPECT_EQ(rig.RowText(25).substr(3, 7), "F1=Help");
  EXPECT_EQ(rig.RowText(25).substr(28, 14), "F2=Change Week");
  EXPECT_EQ(rig.Attr(25, 4), TheToolkit.LegendKeyAttr);
  EXPECT_EQ(rig.Attr(25, 6), TheToolkit.LegendTextAttr);

  // The error box: the alert colours, centred, closing by itself and leaving the menu as it was.
  std::vector<std::string> before;
  for (int r = 1; r <= 25; ++r) before.push_back(rig.RowText(r));
  rig.Type("C");
  rig.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(rig.WaitForText("PLEASE SET UP YOUR LEAGUE FIRST"));
  int row = 0;
  for (int r = 1; r <= 25; ++r)
    if (rig.RowText(r).find("PLEASE SET UP") != std::string::npos) row = r;
  ASSERT_GT(row, 0);
  const int col = static_cast<int>(rig.RowText(row).find("PLEASE")) + 1;
  EXPECT_EQ(rig.Attr(row, col), TheToolkit.AlertTextAttr);
  EXPECT_NE(rig.RowText(row - 2).find("- ERROR -"), std::string::npos);
  int left = col, right = col;
  while (left > 1 && rig.CharAt(row, left) != 186) --left;
  while (right < 80 && rig.CharAt(row, right) != 186) ++right;
  // 31 characters make a box 34 wide at column 22 (half of 45 rounded to even), frame at 21 and 57.
  EXPECT_EQ(left, 21) << rig.Dump();
  EXPECT_EQ(right, 57) << rig.Dump();
  EXPECT_EQ(rig.Attr(row, left), TheToolkit.AlertFrameAttr);
  ASSERT_TRUE(rig.WaitFor([&] { return !rig.ScreenHas("PLEASE SET UP"); }, "the box closes by itself", 5000));
  ASSERT_TRUE(rig.WaitForQuiet());
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(rig.RowText(r), before[static_cast<size_t>(r - 1)]) << r;

  rig.Type("X");
  rig.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(rig.WaitForExit());
}

// A terminal forced to report a Hercules card shows its picture and never restarts through
// XZOR.BAT: frames need no resident driver here.
TEST(Startup, ForcedHerculesAdapterNeverRestarts) {
  testkit::TempDirectory dir;
  const std::string league = NewLeague(dir);
  testkit::PtyOptions options = InLeague(league);
  options.env = {{"ZORVALE_ADAPTER", "2"}};
  testkit::PtyRig rig(options);
  rig.Pump(300);
  rig.Char(' ');
  ASSERT_TRUE(rig.WaitForText("The ZOR Will Now Create Your ZOR Roster"));
  EXPECT_FALSE(std::filesystem::exists(league + "/XZOR.BAT"));
  EXPECT_FALSE(rig.ScreenHas("MSHERC"));
}

}  // namespace
