// The season simulator: a whole season through the program's procedures, the same files from
// the same seed, and tables whose indexes agree with them at the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "season_sim.h"
#include "testkit/command.h"
#include "testkit/scripted.h"
#include "ui/toolkit.h"

namespace {

namespace fs = std::filesystem;

int RunSeasonTool(const std::string& dir, const std::string& args, std::string& out) {
  return testkit::RunCommand(std::string(ZORVALE_BINARY_DIR) + "/zorvale-season '" + dir + "' " + args + " 2>&1", out);
}

TEST(Season, TheSameSeedMakesTheSameFilesByteForByte) {
  testkit::TempDirectory dir;
  std::string first, second;
  ASSERT_EQ(RunSeasonTool(dir.path() + "/a", "--seed 7 --plays 120", first), 0) << first;
  ASSERT_EQ(RunSeasonTool(dir.path() + "/b", "--seed 7 --plays 120", second), 0) << second;
  EXPECT_EQ(first, second);
  EXPECT_NE(first.find("Final standings"), std::string::npos) << first;
  EXPECT_NE(first.find("Playoff pairings"), std::string::npos) << first;
  EXPECT_NE(first.find("Points leader: "), std::string::npos) << first;
  EXPECT_NE(first.find("2040 plays in the season."), std::string::npos) << first;
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path() + "/a")) names.insert(e.path().filename().string());
  for (const char* f : {"PLAYERS.DAT", "PLAYS.DAT", "PLAY17.DAT", "FRANSTAN.PRN", "PLAYOFFS.PRN", "STANDING.PNG"})
    EXPECT_EQ(names.count(f), 1u) << f;
  for (const std::string& name : names)
    EXPECT_EQ(testkit::ReadFile(dir.path() + "/a/" + name), testkit::ReadFile(dir.path() + "/b/" + name)) << name;
}

TEST(Season, AnotherSeedAnotherSeason) {
  testkit::TempDirectory dir;
  std::string first, second;
  ASSERT_EQ(RunSeasonTool(dir.path() + "/a", "--seed 1 --plays 60 --no-reports", first), 0) << first;
  ASSERT_EQ(RunSeasonTool(dir.path() + "/b", "--seed 2 --plays 60 --no-reports", second), 0) << second;
  EXPECT_NE(first, second);
}

// The report files of seed 1 as kept in tests/tools/season_seed1: a change in any report, in the
// draft, the moves or the scoring shows here as a difference of text. After a change meant to
// alter them, ZORVALE_SEASON_UPDATE=1 writes the new set (then read the difference before
// committing it).
TEST(Season, TheReportsOfSeedOneAreAsKept) {
  testkit::TempDirectory dir;
  std::string summary;
  ASSERT_EQ(RunSeasonTool(dir.path() + "/s", "--seed 1", summary), 0) << summary;
  const fs::path kept = fs::path(ZORVALE_SOURCE_DIR) / "tests/tools/season_seed1";
  std::set<std::string> made;
  for (const auto& e : fs::directory_iterator(dir.path() + "/s"))
    if (e.path().extension() == ".PRN") made.insert(e.path().filename().string());
  if (std::getenv("ZORVALE_SEASON_UPDATE")) {
    fs::create_directories(kept);
    for (const auto& e : fs::directory_iterator(kept)) fs::remove(e.path());
    for (const std::string& name : made) fs::copy_file(dir.path() + "/s/" + name, kept / name);
    std::ofstream(kept / "summary.txt", std::ios::binary) << summary;
    GTEST_SKIP() << "the kept set was written anew";
  }
  EXPECT_EQ(summary, testkit::ReadFile((kept / "summary.txt").string()));
  std::set<std::string> expected;
  for (const auto& e : fs::directory_iterator(kept))
    if (e.path().extension() == ".PRN") expected.insert(e.path().filename().string());
  EXPECT_EQ(made, expected);
  for (const std::string& name : expected)
    EXPECT_EQ(testkit::ReadFile(dir.path() + "/s/" + name), testkit::ReadFile((kept / name).string())) << name;
}

// Seasons run one after another in one process (as a benchmark repeats them): each leaves no
// window open, so the next finds every window free, and each comes out the same.
TEST(Season, SeasonsInOneProcessLeaveNoWindowOpen) {
  testkit::TempDirectory dir;
  const fs::path previous = fs::current_path();
  std::string first;
  for (int run = 0; run < 2; ++run) {
    SeasonOptions o;
    o.dir = dir.path() + "/s" + std::to_string(run);
    o.delivered = std::string(ZORVALE_BINARY_DIR) + "/share/zorvale";
    o.playsPerWeek = 30;
    SeasonSummary summary;
    std::string error;
    const bool done = RunSeason(o, summary, error);
    fs::current_path(previous);
    ASSERT_TRUE(done) << error;
    EXPECT_EQ(TheToolkit.HighestWindow, 0) << "after season " << run + 1;
    if (run == 0) first = summary.text;
    EXPECT_EQ(summary.text, first);
  }
}

}  // namespace
