// The CSV commands of the real binary, run in a new league directory: what each writes, what it
// says, and its exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "testkit/e2e_league.h"

namespace {

namespace fs = std::filesystem;

// Runs the real binary against a fresh league for each test and judges it by exit status, printed
// text and the files left behind. SetUp makes the league directory the current one, so the tests
// name their CSV files, PLAY files and export directory by relative paths. Within a test the runs
// build on each other: a PLAY file written by one command is still there for the next.
class CsvCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    league = testkit::NewLeague(dir);
    // Must be read before the move into the league, since TearDown returns the whole test process
    // to it.
    previous = fs::current_path();
    fs::current_path(league);
  }
  void TearDown() override { fs::current_path(previous); }
  // The stream is a temporary, destroyed at the end of the statement, so the text is flushed and
  // closed before the next command reads it. Binary mode keeps the line ends as given.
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
  // One play is one 96-byte record with nothing around it; two plays make 192 bytes in a later
  // test.
  EXPECT_EQ(fs::file_size("PLAY.2"), 96u);

  Write("bad.csv", "jersey,name,position,team,play_type,yards\n0101,\"MILLER, Chris\",QB,Atlanta,Pass/TD,far\n");
  EXPECT_EQ(testkit::RunZorvale({"--import-plays", "bad.csv", "3"}, out), 1);
  EXPECT_NE(out.find("bad.csv:2: yards:"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists("PLAY.3"));
  EXPECT_EQ(testkit::RunZorvale({"--import-plays", "week.csv", "0"}, out), 1);
  // A missing week is a usage error with status 2, while a week that is given but refused, such as
  // 0 above, ends with 1.
  EXPECT_EQ(testkit::RunZorvale({"--import-plays", "week.csv"}, out), 2);

  // Miller is matched to the league's MILLER despite the different case, so only Newman is added.
  Write("roster.csv", "team,position,last,first\nDallas,QB,Newman,Ann\nAtlanta,QB,Miller,Chris\n");
  EXPECT_EQ(testkit::RunZorvale({"--import-roster", "roster.csv"}, out), 0) << out;
  EXPECT_NE(out.find("already in the league, skipped: MILLER, Chris (QB)"), std::string::npos) << out;
  EXPECT_NE(out.find("1 players added, 1 skipped"), std::string::npos) << out;

  EXPECT_EQ(testkit::RunZorvale({"--export", "out"}, out), 0) << out;
  for (const char* f : {"players.csv", "helpfile.csv", "league.csv", "franchises.csv", "positions.csv", "playtypes.csv"})
    EXPECT_TRUE(fs::exists(fs::path("out") / f)) << f;

  // The league lies elsewhere than dir.path() itself, so this directory holds none. TearDown still
  // goes back to the saved directory.
  fs::current_path(dir.path());
  EXPECT_EQ(testkit::RunZorvale({"--export", "out"}, out), 1);
  EXPECT_NE(out.find("this directory holds no league"), std::string::npos) << out;
}

// Files that are not files are named and refused; nothing waits, reads without end or aborts.
TEST_F(CsvCommands, WhatIsNotARegularFileIsRefusedWithItsReason) {
  // Nobody ever opens the pipe for writing, so a plain blocking open for reading would hang the
  // test.
  ASSERT_EQ(mkfifo("pipe.csv", 0600), 0);
  fs::create_directory("dir.csv");
  struct Case {
    std::vector<std::string> args;
    std::string said;
  };
  const Case cases[] = {
      {{"--import-plays", "dir.csv", "3"}, "dir.csv: is a directory, not a file"},
      {{"--import-roster", "dir.csv"}, "dir.csv: is a directory, not a file"},
      {{"--import-plays", "/dev/zero", "3"}, "/dev/zero: is a device, not a file"},
      {{"--import-roster", "/dev/zero"}, "/dev/zero: is a device, not a file"},
      {{"--import-plays", "pipe.csv", "3"}, "pipe.csv: is a pipe, not a file"},
      {{"--import-roster", "pipe.csv"}, "pipe.csv: is a pipe, not a file"},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(testkit::RunZorvale(c.args, out), 1) << c.args[1];
    EXPECT_NE(out.find(c.said), std::string::npos) << out;
  }
  // Every --import-plays case above asks for week 3, so this one check covers them all.
  EXPECT_FALSE(fs::exists("PLAY.3"));
}

TEST_F(CsvCommands, AnUpdateFileIsReplacedOnlyWhenAskedAndPlayersNotFoundAreListed) {
  std::string out;
  // The second row has no jersey and a player the league lacks. It is still written as a play, and
  // is reported by its line, 3.
  Write("week.csv",
        "jersey,name,position,team,play_type,yards\n0101,\"MILLER, Chris\",QB,Atlanta,Pass/TD,25\n"
        ",\"NOBODY, Joe\",QB,Atlanta,Pass/TD,3\n");
  EXPECT_EQ(testkit::RunZorvale({"--import-plays", "week.csv", "2"}, out), 0) << out;
  EXPECT_NE(out.find("not in the league: week.csv:3: NOBODY, Joe (QB, Atlanta)"), std::string::npos) << out;
  EXPECT_NE(out.find("2 plays written to PLAY.2, for Update Weekly Scoring in week 2 (1 of them for players the league does not have)"),
            std::string::npos)
      << out;
  // Only players not found are listed; one that matched is not mentioned.
  EXPECT_EQ(out.find("MILLER"), std::string::npos) << out;
  Write("other.csv", "jersey,name,position,team,play_type,yards\n0101,\"MILLER, Chris\",QB,Atlanta,Pass/TD,25\n");
  EXPECT_EQ(testkit::RunZorvale({"--import-plays", "other.csv", "2"}, out), 1);
  EXPECT_NE(out.find("PLAY.2 is already there (2 plays); --replace replaces it"), std::string::npos) << out;
  // The refused run left both earlier records in place: 2 * 96 = 192.
  EXPECT_EQ(fs::file_size("PLAY.2"), 192u);
  EXPECT_EQ(testkit::RunZorvale({"--import-plays", "other.csv", "2", "--replace"}, out), 0) << out;
  // Back to one record: --replace starts the file anew, where appending would give 288 bytes.
  EXPECT_EQ(fs::file_size("PLAY.2"), 96u);

  // Three faults in one row: a five-digit jersey, an unknown team and yards that are no number.
  // Each must be reported in the same run, not just the first.
  Write("bad.csv", "jersey,name,position,team,play_type,yards\n01011,\"MILLER, Chris\",QB,Atlantis,Pass/TD,far\n");
  EXPECT_EQ(testkit::RunZorvale({"--import-plays", "bad.csv", "4"}, out), 1);
  for (const char* said : {"zorvale: bad.csv:2: jersey:", "zorvale: bad.csv:2: team:", "zorvale: bad.csv:2: yards:",
                           "zorvale: no update file was written"})
    EXPECT_NE(out.find(said), std::string::npos) << said << "\n" << out;
}

// The tables --export writes come back in: the players as a roster, a week's plays as its update file.
TEST_F(CsvCommands, ExportedPlayersImportAsTheirRoster) {
  std::string out;
  ASSERT_EQ(testkit::RunZorvale({"--export", "out"}, out), 0) << out;
  const std::string players = testkit::ReadFile("out/players.csv");
  // Taken as unsigned char so that bytes from 0x80 up compare as large values and pass; only
  // control characters other than CR and LF fail.
  for (unsigned char c : players) ASSERT_TRUE(c >= 0x20 || c == '\r' || c == '\n') << int(c);
  // Finding every player already present is still a success, with status 0.
  EXPECT_EQ(testkit::RunZorvale({"--import-roster", "out/players.csv"}, out), 0) << out;
  EXPECT_NE(out.find("0 players added"), std::string::npos) << out;
}

}  // namespace
