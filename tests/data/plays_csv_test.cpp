// A week's plays from CSV into the update file: each field at its place in the 96-byte record,
// and every fault named by file, line and column with nothing written.
#include "data/plays_csv.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/league_state.h"
#include "base/text.h"
#include "data/update_file.h"
#include "machine/dos.h"
#include "data/file_access.h"
#include "testkit/league_fixture.h"

namespace {

// The fixture's base supplies the league tables that team, position and play type names are looked
// up in, and the scratch directory dir that the import tests write their files to.
class PlaysCsvTest : public testkit::LeagueTest {
 protected:
  // Runs both steps under the name "week.csv", so the expected messages below begin with it. The
  // && stops at a CSV that does not parse: PlaysFromCsv is then not called and error keeps the
  // parser's message. The count in plays is dropped; tests that need it go through ImportPlays.
  bool Convert(const std::string& text, std::string& update, std::string& error) {
    CsvTable csv;
    int plays = 0;
    return ParseCsv(text, "week.csv", csv, error) && PlaysFromCsv(csv, "week.csv", update, plays, error);
  }
};

TEST_F(PlaysCsvTest, EachPlayBecomesARecordTheWeeklyUpdateReads) {
  std::string update, error;
  // The header shows what the reader puts up with: columns in another order and in mixed case,
  // Play_Type with an underscore, and a Notes column that has no place in the record. The names
  // are quoted because of their comma. The second row leaves the jersey empty, which is no fault.
  ASSERT_TRUE(Convert("Yards,Team,Play_Type,Position,Name,Jersey,Notes\n"
                      "25,atlanta,Pass/TD,qb,\"MILLER, Chris\",101,first quarter\n"
                      "-3,San Francisco,14,WR,\"RICE, Jerry\",,\n",
                      update, error))
      << error;
  // Records follow one another with no line end between them, so the second play starts at byte
  // 96.
  ASSERT_EQ(update.size(), 2u * UpdateRecordLength);
  UpdatePlay play;
  ASSERT_TRUE(ParseUpdateRecord(update.substr(0, UpdateRecordLength), play));
  EXPECT_EQ(play.jerseyNumber, "101 ");
  EXPECT_EQ(TrimText(play.playerName), "MILLER, Chris");
  // The file gives just "qb"; the number 01 and the upper-case code both come from the league's
  // position table.
  EXPECT_EQ(play.positionNo, "01");
  EXPECT_EQ(play.positionCode, "QB");
  EXPECT_EQ(TrimText(play.nflTeam), "Atlanta");
  EXPECT_EQ(play.playTypeNo, "02") << "the play type by its name";
  EXPECT_EQ(TrimText(play.yards), "25");
  ASSERT_TRUE(ParseUpdateRecord(update.substr(UpdateRecordLength), play));
  EXPECT_EQ(TrimText(play.nflTeam), "San Franci") << "a long team name by its first ten characters";
  EXPECT_EQ(play.playTypeNo, "14");
  EXPECT_EQ(TrimText(play.yards), "-3");
}

// The yards an update file holds, both ends included: -99 to 999.
TEST_F(PlaysCsvTest, TheYardsReachFromMinus99To999BothEndsIncluded) {
  const std::string header = "jersey,name,position,team,play_type,yards\n";
  for (const char* yards : {"-99", "999", "0"}) {
    std::string update, error;
    ASSERT_TRUE(Convert(header + "1,A,QB,Dallas,1," + yards + "\n", update, error)) << yards << ": " << error;
    UpdatePlay play;
    // With a single play the whole update string is one record, so it can be parsed without
    // cutting.
    ASSERT_TRUE(ParseUpdateRecord(update, play));
    EXPECT_EQ(TrimText(play.yards), yards);
  }
  // These are the nearest values outside the range. Both take four characters, one more than the
  // yards field of the record holds.
  for (const char* yards : {"-100", "1000"}) {
    std::string update, error;
    EXPECT_FALSE(Convert(header + "1,A,QB,Dallas,1," + yards + "\n", update, error)) << yards;
    EXPECT_EQ(error, std::string("week.csv:2: yards: '") + yards + "' is not a whole number from -99 to 999");
  }
}

TEST_F(PlaysCsvTest, AFaultNamesItsLineAndColumn) {
  const std::string header = "jersey,name,position,team,play_type,yards\n";
  struct Case {
    std::string text, error;
  };
  const Case cases[] = {
      {"jersey,name,position,team,yards\n", "week.csv:1: the column 'playTypeNo' is missing"},
      {header, "week.csv: no plays"},
      {header + "1,\"NEW\x01MAN, Ann\",QB,Dallas,1,2\n", "week.csv:2: name: holds a control character"},
      {header + "1,\"NEW" + '\0' + "MAN, Ann\",QB,Dallas,1,2\n", "week.csv:2: name: holds a control character"},
      {"JerseyNumber,playerName,positionCode,nflTeam,playTypeNo,yards\n1,A,QB,Dalas,1,ten\n",
       "week.csv:2: nflTeam: 'Dalas' is not an NFL team\nweek.csv:2: yards: 'ten' is not a whole number from -99 to 999"},
      {header + "1,A,QB,Dallas,1,x\n1,A,QB,Dallas,1,2\n1,,QB,Dallas,1,2\n",
       "week.csv:2: yards: 'x' is not a whole number from -99 to 999\nweek.csv:4: name: the player's name is missing"},
      {header + "1,A,QB,Dallas,1,2\n1,B,ZZ,Dallas,1,2\n", "week.csv:3: position: the position 'ZZ' is not set up"},
      {header + "1,A,QB,Dallas,19,2\n", "week.csv:2: play_type: the play type '19' is not set up"},
      {header + "1,A,QB,Dallas,Punt Return,2\n", "week.csv:2: play_type: the play type 'Punt Return' is not set up"},
      {header + "1,A,QB,Dallas,1,ten\n", "week.csv:2: yards: 'ten' is not a whole number from -99 to 999"},
      {header + "1,A,QB,Dallas,1,1000\n", "week.csv:2: yards: '1000' is not a whole number from -99 to 999"},
      {header + "1,ABCDEFGHIJKLMNOPQRSTU,QB,Dallas,1,2\n",
       "week.csv:2: name: 'ABCDEFGHIJKLMNOPQRSTU' is longer than 20 characters"},
      {header + "1,A,QB,Dalas,1,2\n", "week.csv:2: team: 'Dalas' is not an NFL team"},
      {header + "12345,A,QB,Dallas,1,2\n", "week.csv:2: jersey: '12345' is longer than 4 characters"},
      // the update file's reader would pass such a play over as deleted
      {header + "~201,A,QB,Dallas,1,2\n", "week.csv:2: jersey: '~201' begins with '~', the mark of a deleted play"},
  };
  for (const Case& c : cases) {
    std::string update, error;
    EXPECT_FALSE(Convert(c.text, update, error)) << c.text;
    // The whole text is compared, so an extra fault or a different order of faults fails the case
    // too.
    EXPECT_EQ(error, c.error);
  }
}

TEST_F(PlaysCsvTest, ABadLineLeavesNoUpdateFile) {
  dir.Write("good.csv", "jersey,name,position,team,play_type,yards\n1,\"SMITH, Al\",RB,Dallas,Run/TD,4\n");
  dir.Write("two.csv", "jersey,name,position,team,play_type,yards\n1,\"SMITH, Al\",RB,Dallas,Run/TD,4\n1,\"SMITH, Al\",RB,Dallas,1,9\n");
  dir.Write("bad.csv", "jersey,name,position,team,play_type,yards\n1,\"SMITH, Al\",RB,Dallas,Run/TD,4\n2,X,RB,Nowhere,1,1\n");
  dir.Write("empty.csv", "jersey,name,position,team,play_type,yards\n");
  PlaysImport result;
  std::string error;
  // The 4 is the week and gives the file name PLAY.4; the flag after it is the leave to replace a
  // file already there.
  EXPECT_FALSE(ImportPlays(dir.path() + "/bad.csv", 4, false, result, error));
  EXPECT_NE(error.find("bad.csv:3: team"), std::string::npos) << error;
  EXPECT_FALSE(FileExists("PLAY.4"));
  ASSERT_TRUE(ImportPlays(dir.path() + "/good.csv", 4, false, result, error)) << error;
  EXPECT_EQ(result.plays, 1);
  EXPECT_EQ(dir.Read("PLAY.4").size(), size_t(UpdateRecordLength));
  // A later bad or empty file, even with leave to replace, leaves the update file as it was.
  EXPECT_FALSE(ImportPlays(dir.path() + "/bad.csv", 4, true, result, error));
  EXPECT_FALSE(ImportPlays(dir.path() + "/empty.csv", 4, true, result, error));
  EXPECT_EQ(error, dir.path() + "/empty.csv: no plays");
  EXPECT_EQ(dir.Read("PLAY.4").size(), size_t(UpdateRecordLength));
  // The update file there (its plays perhaps edited since) is replaced only when asked.
  EXPECT_FALSE(ImportPlays(dir.path() + "/two.csv", 4, false, result, error));
  EXPECT_EQ(error, "PLAY.4 is already there (1 plays); --replace replaces it");
  EXPECT_EQ(dir.Read("PLAY.4").size(), size_t(UpdateRecordLength));
  // Two records, not three: the old play is replaced, not added to.
  ASSERT_TRUE(ImportPlays(dir.path() + "/two.csv", 4, true, result, error)) << error;
  EXPECT_EQ(dir.Read("PLAY.4").size(), 2u * UpdateRecordLength);
  // The same good.csv went through for week 4, so it is the week number 18 that is refused here.
  EXPECT_FALSE(ImportPlays(dir.path() + "/good.csv", 18, false, result, error));
}

TEST_F(PlaysCsvTest, PlaysOfPlayersTheLeagueLacksAreListedAndWritten) {
  ASSERT_TRUE(testkit::CreateTableWithIndexes(PlayersFile));
  testkit::AddPlayer(testkit::Player("SMITH, Al").Position(2).Team("Dallas").Jersey("0601"));
  testkit::AddPlayer(testkit::Player("RICE, Jerry").Position(3).Team("San Franci").Jersey("2501"));
  // The league's tables are shut before the import, which has to open the players table for
  // itself.
  testkit::StopLeagueData();
  dir.Write("week.csv",
            "jersey,name,position,team,play_type,yards\n"
            ",\"SMITH, Al\",RB,Dallas,1,4\n"          // by name and position
            "2501,\"RICE, J.\",WR,San Francisco,3,9\n"  // by jersey
            ",\"SMITH, Al\",QB,Dallas,2,4\n"          // the name, but at another position
            ",\"NOBODY, Joe\",QB,Atlanta,2,12\n");
  PlaysImport result;
  std::string error;
  ASSERT_TRUE(ImportPlays(dir.path() + "/week.csv", 2, false, result, error)) << error;
  EXPECT_EQ(result.plays, 4);
  const std::string name = dir.path() + "/week.csv";
  EXPECT_EQ(result.notFound, (std::vector<std::string>{name + ":4: SMITH, Al (QB, Dallas)", name + ":5: NOBODY, Joe (QB, Atlanta)"}));
  // A player who is not found is a notice and no fault: all four plays are written.
  EXPECT_EQ(dir.Read("PLAY.2").size(), 4u * UpdateRecordLength);
}

TEST_F(PlaysCsvTest, OnlyARegularFileOfBoundedSizeIsRead) {
  struct Case {
    std::string path, error;
  };
  const std::string fifo = dir.path() + "/fifo.csv";
  // Opening a pipe that has no writer blocks, and /dev/zero has no end, so the kind of file has to
  // be known before any reading starts. Otherwise this test would hang instead of failing.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const Case cases[] = {
      {dir.path(), dir.path() + ": is a directory, not a file"},
      {"/dev/zero", "/dev/zero: is a device, not a file"},
      {fifo, fifo + ": is a pipe, not a file"},
      {dir.path() + "/none.csv", dir.path() + "/none.csv: does not exist"},
  };
  for (const Case& c : cases) {
    PlaysImport result;
    std::string error;
    EXPECT_FALSE(ImportPlays(c.path, 3, false, result, error)) << c.path;
    EXPECT_EQ(error, c.error);
  }
  CsvTable csv;
  std::string error;
  // The third line is 2,097,152 characters long, twice the limit. ParseCsv is called directly
  // because the limit on a row is its own and needs no file on disk.
  EXPECT_FALSE(ParseCsv("a,b\n1,2\n" + std::string(size_t(1) << 21, 'x') + "\n", "long.csv", csv, error));
  EXPECT_EQ(error, "long.csv:3: a row longer than 1 MB");
}

}  // namespace
