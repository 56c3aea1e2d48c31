// The real program in a terminal: a new league directory, the first start with its title and
// roster creation, the main menu, File Indexing, and the end with the terminal as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "testkit/pty_rig.h"
#include "testkit/scripted.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// zorvale --init into a fresh directory; the league is named so that every menu choice is open.
std::string NewLeague(const testkit::TempDirectory& dir, bool named) {
  const std::string league = dir.path() + "/league";
  const std::string command = std::string(ZORVALE_BINARY_DIR) + "/zorvale --init " + league + " >/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0);
  if (named) {
    std::fstream sys(league + "/SYSTEMP.DAT", std::ios::in | std::ios::out | std::ios::binary);
    sys.write("Pty League", 10);
  }
  return league;
}

TEST(Startup, FirstStartBuildsTheRosterThenShowsTheMainMenuAndEndsCleanly) {
  testkit::TempDirectory dir;
  const std::string league = NewLeague(dir, false);
  testkit::PtyRig rig({.directory = league});
  ASSERT_TRUE(rig.Started());
  // The title picture, then the roster notice once the title's five seconds are cut short.
  rig.Pump(500);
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
  const std::string league = NewLeague(dir, true);
  testkit::PtyRig rig({.args = {"S"}, .directory = league});
  ASSERT_TRUE(rig.WaitForText("The ZOR Will Now Create Your ZOR Roster"));
  rig.FunctionKey(10);
  ASSERT_TRUE(rig.WaitForText("Ready To Re-Index PLAYER FILE"));
  rig.Type("Y");
  rig.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(rig.WaitForText("Select Option"));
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
  EXPECT_FALSE(ReadFile(league + "/POINTS.DAT").empty()) << "a missing point file is created";
}

}  // namespace
