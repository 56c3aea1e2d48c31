// A week's plays from CSV into the update file: each field at its place in the 96-byte record,
// and every fault named by file, line and column with nothing written.
#include "data/plays_csv.h"

#include <gtest/gtest.h>

#include "base/league_state.h"
#include "base/text.h"
#include "data/update_file.h"
#include "machine/dos.h"
#include "testkit/league_fixture.h"

namespace {

class PlaysCsvTest : public testkit::LeagueTest {
 protected:
  bool Convert(const std::string& text, std::string& update, std::string& error) {
    CsvTable csv;
    int plays = 0;
    return ParseCsv(text, "week.csv", csv, error) && PlaysFromCsv(csv, "week.csv", update, plays, error);
  }
};

TEST_F(PlaysCsvTest, EachPlayBecomesARecordTheWeeklyUpdateReads) {
  std::string update, error;
  ASSERT_TRUE(Convert("Yards,Team,Play_Type,Position,Name,Jersey,Notes\n"
                      "25,atlanta,Pass/TD,qb,\"MILLER, Chris\",101,first quarter\n"
                      "-3,San Francisco,14,WR,\"RICE, Jerry\",,\n",
                      update, error))
      << error;
  ASSERT_EQ(update.size(), 2u * UpdateRecordLength);
  UpdatePlay play;
  ASSERT_TRUE(ParseUpdateRecord(update.substr(0, UpdateRecordLength), play));
  EXPECT_EQ(play.jerseyNumber, "101 ");
  EXPECT_EQ(TrimText(play.playerName), "MILLER, Chris");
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
    ASSERT_TRUE(ParseUpdateRecord(update, play));
    EXPECT_EQ(TrimText(play.yards), yards);
  }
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
      {"jersey,name,position,team,yards\n", "week.csv:1: the column 'play_type' is missing"},
      {header + "1,A,QB,Dallas,1,2\n1,B,ZZ,Dallas,1,2\n", "week.csv:3: position: the position 'ZZ' is not set up"},
      {header + "1,A,QB,Dallas,19,2\n", "week.csv:2: play_type: the play type '19' is not set up"},
      {header + "1,A,QB,Dallas,Punt Return,2\n", "week.csv:2: play_type: the play type 'Punt Return' is not set up"},
      {header + "1,A,QB,Dallas,1,ten\n", "week.csv:2: yards: 'ten' is not a whole number from -99 to 999"},
      {header + "1,A,QB,Dallas,1,1000\n", "week.csv:2: yards: '1000' is not a whole number from -99 to 999"},
      {header + "1,ABCDEFGHIJKLMNOPQRSTU,QB,Dallas,1,2\n",
       "week.csv:2: name: 'ABCDEFGHIJKLMNOPQRSTU' is longer than 20 characters"},
      {header + "1,A,QB,Dalas,1,2\n", "week.csv:2: team: 'Dalas' is not an NFL team"},
      {header + "12345,A,QB,Dallas,1,2\n", "week.csv:2: jersey: '12345' is longer than 4 characters"},
  };
  for (const Case& c : cases) {
    std::string update, error;
    EXPECT_FALSE(Convert(c.text, update, error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

TEST_F(PlaysCsvTest, ABadLineLeavesNoUpdateFile) {
  dir.Write("good.csv", "jersey,name,position,team,play_type,yards\n1,\"SMITH, Al\",RB,Dallas,Run/TD,4\n");
  dir.Write("bad.csv", "jersey,name,position,team,play_type,yards\n1,\"SMITH, Al\",RB,Dallas,Run/TD,4\n2,X,RB,Nowhere,1,1\n");
  int plays = 0;
  std::string error;
  EXPECT_FALSE(ImportPlays(dir.path() + "/bad.csv", 4, plays, error));
  EXPECT_NE(error.find("bad.csv:3: team"), std::string::npos) << error;
  EXPECT_FALSE(FileExists("PLAY.4"));
  ASSERT_TRUE(ImportPlays(dir.path() + "/good.csv", 4, plays, error)) << error;
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(dir.Read("PLAY.4").size(), size_t(UpdateRecordLength));
  // A later bad file leaves the earlier update file as it was.
  EXPECT_FALSE(ImportPlays(dir.path() + "/bad.csv", 4, plays, error));
  EXPECT_EQ(dir.Read("PLAY.4").size(), size_t(UpdateRecordLength));
  EXPECT_FALSE(ImportPlays(dir.path() + "/good.csv", 18, plays, error));
}

}  // namespace
