// The CSV commands of the real binary, run in a new league directory: what each writes, what it
// says, and its exit status.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "testkit/e2e_league.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own league and works from inside it, so the relative file names in the tests
// and the commands resolve there.
class CsvCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    league = testkit::NewLeague(dir);
    previous = fs::current_path();
    fs::current_path(league);
  }
  // Runs before the members are destroyed, so the process has left the league directory by the
  // time dir goes away.
  void TearDown() override { fs::current_path(previous); }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before a command reads it.
  static void Write(const std::string& name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

  testkit::TempDirectory dir;
  std::string league;
  fs::path previous;
};

TEST_F(CsvCommands, PlaysRosterAndExport) {
  std::string out;
  Write("week.csv", "jersey,name,position,team,play_type,yards\n0101,\"MILLER, Chris\",QB,Atlanta,Pass/TD,25\n");
  EXPECT_EQ(testkit::RunZorvale({"--import-plays", "week.csv", "2"}, out), 0) << out;
  EXPECT_NE(out.find("1 plays written to PLAY.2"), std::string::npos) << out;
  EXPECT_EQ(fs::file_size("PLAY.2"), 96u);

  Write("bad.csv", "jersey,name,position,team,play_type,yards\n0101,\"MILLER, Chris\",QB,Atlanta,Pass/TD,far\n");
  EXPECT_EQ(testkit::RunZorvale({"--import-plays", "bad.csv", "3"}, out), 1);
  EXPECT_NE(out.find("bad.csv:2: yards:"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists("PLAY.3"));
  // A week of 0 fails with status 1, while a missing week gives 2.
  EXPECT_EQ(testkit::RunZorvale({"--import-plays", "week.csv", "0"}, out), 1);
  EXPECT_EQ(testkit::RunZorvale({"--import-plays", "week.csv"}, out), 2);

  // A skipped duplicate is no failure: Newman is added, Miller is reported in upper case, and the
  // status stays 0.
  Write("roster.csv", "team,position,last,first\nDallas,QB,Newman,Ann\nAtlanta,QB,Miller,Chris\n");
  EXPECT_EQ(testkit::RunZorvale({"--import-roster", "roster.csv"}, out), 0) << out;
  EXPECT_NE(out.find("already in the league, skipped: MILLER, Chris (QB)"), std::string::npos) << out;
  EXPECT_NE(out.find("1 players added, 1 skipped"), std::string::npos) << out;

  EXPECT_EQ(testkit::RunZorvale({"--export", "out"}, out), 0) << out;
  for (const char* f : {"players.csv", "helpfile.csv", "league.csv", "franchises.csv", "positions.csv", "playtypes.csv"})
    EXPECT_TRUE(fs::exists(fs::path("out") / f)) << f;

  // The league is found through the working directory, so the same export fails from here.
  fs::current_path(dir.path());
  EXPECT_EQ(testkit::RunZorvale({"--export", "out"}, out), 1);
  EXPECT_NE(out.find("this directory holds no league"), std::string::npos) << out;
}

}  // namespace
