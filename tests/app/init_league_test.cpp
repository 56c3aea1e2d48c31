/*
 * Tests how a league directory is made from the delivered files, at two levels. The fixture's
 * tests call InitLeague directly on temporary directories and compare the result with the delivery
 * byte for byte; the command tests run the built program through a shell and check its exit
 * status, its output and what it left on disk. Both need the build tree, which holds the program
 * and its share/zorvale directory. Small tables and made-up directory trees check how the
 * delivered files are found and what counts as a league.
 */
#include "app/init_league.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "testkit/command.h"
#include "testkit/scripted.h"

namespace fs = std::filesystem;

namespace {

const std::string BuildTree = ZORVALE_BINARY_DIR;
const std::string Delivered = BuildTree + "/share/zorvale";

using testkit::ReadFile;
using testkit::RunCommand;

// Each test gets its own temporary directory. InitLeague fills message when it refuses, so the
// checks print it to show why a call went the wrong way.
class InitLeagueTest : public testing::Test {
 protected:
  testkit::TempDirectory dir;
  std::string message;
};

TEST_F(InitLeagueTest, CopiesEveryDeliveredFileIntoANewDirectory) {
  const std::string league = dir.path() + "/leagues/mine";  // parents are made too
  ASSERT_TRUE(InitLeague(league, Delivered, message)) << message;
  for (const std::string& name : DeliveredLeagueFiles()) {
    ASSERT_TRUE(fs::is_regular_file(league + "/" + name)) << name;
    EXPECT_EQ(ReadFile(league + "/" + name), ReadFile(Delivered + "/" + name)) << name;
    // The league's files are the commissioner's to change.
    EXPECT_NE(fs::status(league + "/" + name).permissions() & fs::perms::owner_write, fs::perms::none) << name;
  }
}

TEST_F(InitLeagueTest, AnEmptyExistingDirectoryIsFine) {
  fs::create_directory(dir.path() + "/empty");
  // "Empty" means free of delivered files: a file of the user's own neither stops the league from
  // being made nor is touched by it.
  std::ofstream(dir.path() + "/empty/NOTES.TXT") << "mine";
  EXPECT_TRUE(InitLeague(dir.path() + "/empty", Delivered, message)) << message;
  EXPECT_EQ(ReadFile(dir.path() + "/empty/NOTES.TXT"), "mine");
}

// Any delivered file already there, in any letter case, means a league lives there.
TEST_F(InitLeagueTest, RefusesAnExistingLeagueAndChangesNothing) {
  // One name as delivered, one in lower case, and one picture. A picture alone is enough to refuse
  // here, although HoldsLeague does not take a directory with only ZOREGA.PCX for a league.
  for (const char* present : {"SYSTEMP.DAT", "players.dat", "ZORHERC.PCX"}) {
    SCOPED_TRACE(present);
    const std::string league = dir.path() + "/" + present + ".league";
    fs::create_directory(league);
    std::ofstream(league + "/" + present) << "the league's own";
    EXPECT_FALSE(InitLeague(league, Delivered, message));
    EXPECT_NE(message.find("already holds a league"), std::string::npos) << message;
    EXPECT_EQ(ReadFile(league + "/" + present), "the league's own");
    // One entry is the file written above, so a refusal has copied nothing beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(league), fs::directory_iterator()), 1);
  }
}

TEST_F(InitLeagueTest, RefusesAnIncompleteDelivery) {
  const std::string partial = dir.path() + "/partial";
  fs::create_directory(partial);
  fs::copy_file(Delivered + "/SYSTEMP.DAT", partial + "/SYSTEMP.DAT");
  EXPECT_FALSE(InitLeague(dir.path() + "/league", partial, message));
  EXPECT_NE(message.find("lack"), std::string::npos) << message;
  // The delivery has to be checked before the directory is made; otherwise a refusal would leave
  // an empty or half-filled league behind.
  EXPECT_FALSE(fs::exists(dir.path() + "/league"));
}

TEST_F(InitLeagueTest, RefusesAFileWhereTheDirectoryShouldBe) {
  std::ofstream(dir.path() + "/plain") << "x";
  EXPECT_FALSE(InitLeague(dir.path() + "/plain", Delivered, message));
  EXPECT_NE(message.find("not a directory"), std::string::npos) << message;
}

TEST(FindDeliveredFiles, InTheBuildTreeAndWhenInstalled) {
  // The argument is the path of the program. The files are looked for in share/zorvale beside it,
  // as in the build tree, or beside its bin directory, as when installed. Canonical paths are
  // compared because the temporary directory may itself be reached through a link.
  EXPECT_EQ(FindDeliveredFiles(BuildTree + "/zorvale"), fs::canonical(Delivered).string());
  testkit::TempDirectory dir;
  fs::create_directories(dir.path() + "/usr/bin");
  fs::create_directories(dir.path() + "/usr/share/zorvale");
  std::ofstream(dir.path() + "/usr/share/zorvale/SYSTEMP.DAT") << "x";
  EXPECT_EQ(FindDeliveredFiles(dir.path() + "/usr/bin/zorvale"), fs::canonical(dir.path() + "/usr/share/zorvale").string());
  EXPECT_EQ(FindDeliveredFiles(dir.path() + "/elsewhere/zorvale"), "");
  EXPECT_EQ(FindDeliveredFiles(""), "");
}

// A league of today: the team table of the season, and the delivered roster's layout without the
// players of 1992; every other file as delivered.
TEST_F(InitLeagueTest, ALeagueOfTodayHasItsTeamTableAndNoPlayersOf1992) {
  const std::string league = dir.path() + "/today";
  ASSERT_TRUE(InitLeague(league, Delivered, message, 2026)) << message;
  const std::string teams = ReadFile(league + "/NFLTEAMS.CSV");
  // rfind with position 0 matches only at the very start, so this checks the header line and the
  // first team together.
  EXPECT_EQ(teams.rfind("season,number,name,abbreviation,nickname\r\n2026,1,Atlanta,ATL,Falcons\r\n", 0), 0u) << teams;
  EXPECT_NE(teams.find("2026,32,Jacksonvil,JAX,Jaguars\r\n"), std::string::npos) << teams;
  const std::string players = ReadFile(league + "/PLAYERS.DAT"), delivered = ReadFile(Delivered + "/PLAYERS.DAT");
  ASSERT_GT(players.size(), 32u);
  EXPECT_EQ(players.substr(4, 4), std::string(4, '\0')) << "no records";
  // The header length is stored low byte first. The casts to uint8_t matter where char is signed:
  // a byte of 0x80 or more would otherwise spread its sign over the high bits. Bytes 0x41 0x02
  // give 0x241, or 577.
  const size_t headerLength = size_t(uint8_t(delivered[8])) | size_t(uint8_t(delivered[9])) << 8;
  EXPECT_EQ(players.substr(8, 4), delivered.substr(8, 4)) << "the same header and record length";
  // The field descriptions run from byte 32 to the end of the header. Bytes before 32 are compared
  // only where they must agree, since the record count at byte 4 differs.
  EXPECT_EQ(players.substr(32, headerLength - 32), delivered.substr(32, headerLength - 32)) << "the same fields";
  for (const std::string& name : DeliveredLeagueFiles())
    if (name != "PLAYERS.DAT") {
      EXPECT_EQ(ReadFile(league + "/" + name), ReadFile(Delivered + "/" + name)) << name;
    }
  // A season the program has no team table for is refused, and no system file is written.
  EXPECT_FALSE(InitLeague(dir.path() + "/old", Delivered, message, 1999));
  EXPECT_FALSE(fs::exists(dir.path() + "/old/SYSTEMP.DAT"));
  // Without a season, nothing of it.
  ASSERT_TRUE(InitLeague(dir.path() + "/1992", Delivered, message)) << message;
  EXPECT_FALSE(fs::exists(dir.path() + "/1992/NFLTEAMS.CSV"));
}

// The command line as the user types it.
TEST(InitCommand, MakesALeagueThenRefusesToOverwriteIt) {
  testkit::TempDirectory dir;
  const std::string program = BuildTree + "/zorvale";
  std::string output;
  ASSERT_EQ(RunCommand(program + " --init " + dir.path() + "/league", output), 0) << output;
  EXPECT_TRUE(fs::is_regular_file(dir.path() + "/league/SYSTEMP.DAT"));
  // The added text makes the file differ from the delivered one, so a second copy over it would
  // show below.
  std::ofstream(dir.path() + "/league/SYSTEMP.DAT", std::ios::app) << "changed";
  const std::string changed = ReadFile(dir.path() + "/league/SYSTEMP.DAT");
  EXPECT_EQ(RunCommand(program + " --init " + dir.path() + "/league", output), 1);
  EXPECT_NE(output.find("already holds a league"), std::string::npos) << output;
  EXPECT_EQ(ReadFile(dir.path() + "/league/SYSTEMP.DAT"), changed);
  // Exit status 2 stands for a command line that cannot be used, 1 for a sound one that was
  // refused. The two failures on "today" must leave no delivered file there, or the correct
  // command after them would be refused as well.
  EXPECT_EQ(RunCommand(program + " --init", output), 2);
  EXPECT_EQ(RunCommand(program + " --init " + dir.path() + "/today --nfl", output), 2);
  EXPECT_EQ(RunCommand(program + " --init " + dir.path() + "/today --nfl 26", output), 2);
  ASSERT_EQ(RunCommand(program + " --init " + dir.path() + "/today --nfl 2026", output), 0) << output;
  EXPECT_NE(output.find("--import-roster roster_2026.csv"), std::string::npos) << output;
  EXPECT_TRUE(fs::is_regular_file(dir.path() + "/today/NFLTEAMS.CSV"));
}

TEST(HoldsLeague, AnyOfTheLeaguesOwnFilesInAnyCase) {
  struct Case {
    std::vector<std::string> files;
    bool league;
  } cases[] = {
      {{}, false},
      {{"notes.txt", "ZOREGA.PCX"}, false},
      {{"SYSTEMP.DAT"}, true},
      {{"players.dat"}, true},
      {{"HelpFile.Dat", "HELPFILE.I01"}, true},
  };
  for (const Case& c : cases) {
    // A fresh directory for each row, so that the files of one row cannot make the next one a
    // league.
    testkit::TempDirectory dir;
    for (const std::string& f : c.files) std::ofstream(dir.path() + "/" + f) << "x";
    EXPECT_EQ(HoldsLeague(dir.path()), c.league) << ::testing::PrintToString(c.files);
  }
}

// Started where there is no league, the program changes nothing and says how to make one; its
// own path is named, since the build tree is not on the search path.
TEST(StartCommand, WithoutALeagueSaysSoAndChangesNothing) {
  testkit::TempDirectory dir;
  const std::string program = BuildTree + "/zorvale";
  std::string output;
  // The short PATH keeps the program from being found by its bare name, so the advice has to give
  // the full path that was typed.
  EXPECT_EQ(RunCommand("cd " + dir.path() + " && PATH=/usr/bin:/bin " + program, output), 1);
  EXPECT_NE(output.find("this directory holds no league"), std::string::npos) << output;
  EXPECT_NE(output.find(program + " --init DIR"), std::string::npos) << output;
  EXPECT_TRUE(fs::is_empty(dir.path()));
  ASSERT_EQ(RunCommand("PATH=/usr/bin:/bin " + program + " --init " + dir.path() + "/league", output), 0);
  EXPECT_NE(output.find("&& " + program), std::string::npos) << output;
}

}  // namespace
