// Plays brought in from a CSV file score as the same plays typed into the play form: the update
// file it makes goes through the weekly update to the same points.
#include <gtest/gtest.h>

#include "data/plays_csv.h"
#include "data/tables_csv.h"
#include "data/keys.h"
#include "scoring/play_import.h"
#include "scoring/point_lookup.h"
#include "scoring_fixture.h"

namespace {

using scoringtest::ScoringTest;

TEST_F(ScoringTest, PlaysFromACsvFileScoreAsTheSamePlaysTypedIn) {
  MakeRules({{1, 2, "0", "19", "3"}, {1, 2, "20", "99", "6"}, {3, 3, "0", "99", "6"}, {3, 15, "50", "999", "2"}});
  dir.Write("week.csv",
            "jersey,name,position,team,play_type,yards\n"
            "0101,\"MILLER, Chris\",QB,Atlanta,Pass/TD,25\n"
            "0101,\"MILLER, Chris\",QB,Atlanta,2,7\n"
            "2501,\"RICE, Jerry\",WR,San Francisco,Reception/TD,40\n"
            "2501,\"RICE, Jerry\",WR,San Francisco,Receiving Yards,112\n"
            "2501,\"RICE, Jerry\",WR,San Francisco,Receiving Yards,30\n");
  PlaysImport result;
  std::string error;
  ASSERT_TRUE(ImportPlays(dir.path() + "/week.csv", 1, false, result, error)) << error;
  const int plays = result.plays;
  ASSERT_EQ(plays, 5);
  const std::string update = dir.Read("PLAY.1");
  ASSERT_EQ(update.size(), 5u * UpdateRecordLength);
  const int expected[] = {6, 3, 6, 2, 0};
  for (int k = 0; k < plays; ++k) {
    UpdatePlay play;
    ASSERT_TRUE(ParseUpdateRecord(update.substr(size_t(k) * UpdateRecordLength, UpdateRecordLength), play));
    const std::string record = PlayFromUpdate(play);
    const int typed = LookUpPoints(play.positionNo, play.playTypeNo, WholeNumber(play.yards));
    EXPECT_EQ(WholeNumber(Field(record, WeekPlaysFile, PlayPointsField)), typed) << k;
    EXPECT_EQ(typed, expected[k]) << k;
  }
}

// A week's plays taken out by --export come back in as the same update file, byte for byte, and
// every cell of the export is text a spreadsheet shows (the random suffix a number).
TEST_F(ScoringTest, AnExportedWeekImportsAsTheUpdateFileItCameFrom) {
  MakeRules({{1, 2, "0", "99", "4"}});
  dir.Write("week.csv",
            "jersey,name,position,team,play_type,yards\n"
            "0101,\"MILLER, Chris\",QB,Atlanta,Pass/TD,25\n"
            ",\"M\xC3\x9CLLER, Ed\",RB,Dallas,1,-3\n"
            "2501,\"RICE, Jerry\",WR,San Francisco,Receiving Yards,112\n"
            "0901,\"BEARS DT\",DT,Chicago,Safety,0\n");
  PlaysImport result;
  std::string error;
  ASSERT_TRUE(ImportPlays(dir.path() + "/week.csv", 1, false, result, error)) << error;
  TheLeague.CurrentWeek = Week{1};
  DefineWeekPlaysFile(Week{1});
  SeedRandomSuffix(7);  // suffixes below 8192: their high byte is a control byte
  {
    ASSERT_TRUE(VerifyPlayFile("PLAY.1"));
    std::vector<std::string> written;
    ASSERT_TRUE(ExportLeague(dir.path() + "/out", written, error)) << error;
    const std::string exported = dir.Read("out/play01.csv");
    for (unsigned char c : exported) ASSERT_TRUE(c >= 0x20 || c == '\r' || c == '\n') << int(c);
    CsvTable csv;
    ASSERT_TRUE(ParseCsv(exported, "play01.csv", csv, error)) << error;
    ASSERT_EQ(csv.rows.size(), 4u);
    const int suffix = csv.Column("randomSuffix");
    for (const CsvRow& row : csv.rows) {
      const std::string& n = row.fields[size_t(suffix)];
      EXPECT_TRUE(!n.empty() && n.size() <= 4 && n.find_first_not_of("0123456789") == std::string::npos) << n;
    }
    ASSERT_TRUE(ImportPlays(dir.path() + "/out/play01.csv", 2, true, result, error)) << error;
    ASSERT_EQ(dir.Read("PLAY.2"), dir.Read("PLAY.1"));
  }
}

}  // namespace
