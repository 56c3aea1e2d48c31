// Plays brought in from a CSV file score as the same plays typed into the play form: the update
// file it makes goes through the weekly update to the same points.
#include <gtest/gtest.h>

#include "data/plays_csv.h"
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
  int plays = 0;
  std::string error;
  ASSERT_TRUE(ImportPlays(dir.path() + "/week.csv", 1, plays, error)) << error;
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

}  // namespace
