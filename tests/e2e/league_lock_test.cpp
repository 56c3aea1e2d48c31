// Two copies of the real program on one league: the second is refused before it touches a file and
// told who holds the league; readers share it; a killed holder leaves no lock behind.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <map>

#include "testkit/e2e_league.h"

namespace {

namespace fs = std::filesystem;

// Every file of the league but the lock file, name to bytes and time.
std::map<std::string, std::pair<std::string, fs::file_time_type>> LeagueFiles(const std::string& league) {
  // Sorted by name, so two snapshots compare equal whatever order the directory is read in. The
  // write time also shows up a file rewritten with the same bytes.
  std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
  for (const auto& e : fs::directory_iterator(league))
    if (e.path().filename() != "ZORVALE.LCK")
      files[e.path().filename().string()] = {testkit::ReadFile(e.path().string()), fs::last_write_time(e.path())};
  return files;
}

// Gives each test its own league with a roster. The current directory belongs to the whole test
// process, so it is put back even when a test stops at a failed assertion.
class LeagueLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testkit::NewLeagueWithRoster(dir, "Lock League", league));
    previous = fs::current_path();
  }
  void TearDown() override { fs::current_path(previous); }
  // A command of the real binary run in the league directory.
  int Run(const std::vector<std::string>& args, std::string& out) {
    // The child inherits this directory, which is how it finds its league and where relative
    // arguments such as out and site land.
    fs::current_path(league);
    const int status = testkit::RunZorvale(args, out);
    fs::current_path(previous);
    return status;
  }

  testkit::TempDirectory dir;
  std::string league;
  fs::path previous;
};

TEST_F(LeagueLockTest, ASecondCopyIsRefusedNamingTheFirstAndChangesNothing) {
  testkit::PtyRig first(testkit::InLeague(league, {"S"}));
  // The menu must be up before the snapshot is taken, or files the first copy writes while
  // starting would count as changes by the refused ones.
  ASSERT_TRUE(first.WaitForText("Select Option"));
  const auto before = LeagueFiles(league);
  // Stops before the time, which differs from run to run.
  const std::string holder = "process " + std::to_string(first.Pid()) + ", since ";

  struct Refused {
    std::vector<std::string> args;
  };
  // This test makes no none.csv, so a refusal that names the holder, not the absent file, shows
  // that the lock comes first.
  for (const Refused& r : {Refused{{"S"}}, Refused{{}}, Refused{{"--export", "out"}}, Refused{{"--png", "graph.png"}},
                           Refused{{"--publish", "site"}}, Refused{{"--import-roster", "none.csv"}}}) {
    std::string out;
    EXPECT_EQ(Run(r.args, out), 1) << out;
    EXPECT_NE(out.find("in use by another copy of zorvale (" + holder), std::string::npos) << out;
    EXPECT_NE(out.find("nothing was changed"), std::string::npos) << out;
  }
  EXPECT_FALSE(fs::exists(league + "/out"));
  EXPECT_FALSE(fs::exists(league + "/site"));
  EXPECT_EQ(LeagueFiles(league), before);

  // The first copy goes on as if nothing happened.
  first.Type("X");
  first.Key(VTERM_KEY_ENTER);
  int status = -1;
  ASSERT_TRUE(first.WaitForExit(&status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(LeagueLockTest, AKilledHolderLeavesTheLeagueFree) {
  {
    testkit::PtyRig first(testkit::InLeague(league, {"S"}));
    ASSERT_TRUE(first.WaitForText("Select Option"));
    // SIGKILL cannot be caught, so the program gets no chance to clean up after itself.
    first.Signal(SIGKILL);
    ASSERT_TRUE(first.WaitForExit());
  }
  std::string out;
  // The export can share the league while the S session needs it alone; both must get in.
  EXPECT_EQ(Run({"--export", "out"}, out), 0) << out;
  testkit::PtyRig second(testkit::InLeague(league, {"S"}));
  ASSERT_TRUE(second.WaitForText("Select Option")) << second.Dump();
  second.Type("X");
  second.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(second.WaitForExit());
}

TEST_F(LeagueLockTest, ReadersShareTheLeagueButKeepAChangingCopyOut) {
  testkit::TempDirectory report;
  report.Write("REPORT.PRN", "A REPORT\r\n");
  testkit::PtyRig viewer(testkit::InLeague(league, {"--view", report.path() + "/REPORT.PRN"}));
  ASSERT_TRUE(viewer.WaitForText("A REPORT"));

  std::string out;
  EXPECT_EQ(Run({"--export", "out"}, out), 0) << out;
  EXPECT_TRUE(fs::exists(league + "/out/players.csv"));
  EXPECT_EQ(Run({"S"}, out), 1) << out;
  // A reading holder is named in other words than a changing one.
  EXPECT_NE(out.find("(process " + std::to_string(viewer.Pid()) + " reading it, since "), std::string::npos) << out;

  viewer.Key(VTERM_KEY_ESCAPE);
  // The viewer must be gone before the next start, which would otherwise be refused as above.
  ASSERT_TRUE(viewer.WaitForExit());
  testkit::PtyRig run(testkit::InLeague(league, {"S"}));
  ASSERT_TRUE(run.WaitForText("Select Option")) << run.Dump();
  run.Type("X");
  run.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(run.WaitForExit());
}

}  // namespace
