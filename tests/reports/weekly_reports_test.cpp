#include "reports/weekly_reports.h"

#include <gtest/gtest.h>

#include "reports/season_tables.h"
#include "reports/small_league.h"

namespace {

using reportstest::ReportTest;

class WeeklyReportsTest : public ReportTest {};

TEST_F(WeeklyReportsTest, Smoke) {
  ASSERT_TRUE(LoadSeasonTotals(totals));
  LoadWeekPlays(weekPlays);
  for (auto p : {PrintWeeklyWinning, PrintPlayerScoring, PrintScoringPlays, PrintStartingWorksheets,
                 PrintWaiversAndReserve, PrintNonDraftedScoring, PrintTopTwenty}) {
    std::string t = RunToFile(p);
    std::printf("=====\n%s", reportstest::ReportLines(t, 80).c_str());
  }
}

}  // namespace
