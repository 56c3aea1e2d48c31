#include "reports/league_reports.h"

#include <gtest/gtest.h>

#include <string>

#include "data/system_file.h"
#include "data/system_layout.h"
#include "reports/season_tables.h"
#include "reports/small_league.h"

namespace {

using reportstest::ReportLines;
using testkit::AddPlayer;
using testkit::Player;

// Four franchises, a schedule of three rotating weeks, two weeks of points.
class LeagueReportsTest : public testkit::LeagueTest {
 protected:
  void SetUp() override {
    testkit::LeagueTest::SetUp();
    LeagueName = "TEST LEAGUE";
    testkit::SetFranchises({"Aces", "Bears", "Colts", "Ducks"});
    CurrentWeek = "03";
    LatestWeek = "02";
    ReportWeek = "02";
    const char* const rotation[] = {"01020304", "01030204", "01040203"};
    int error = 0;
    for (int w = 1; w <= LastSeasonWeek; ++w)
      ASSERT_TRUE(WriteSystemText(ScheduleLinePosition(4, false, w), rotation[(w - 1) % 3], error));
    ASSERT_TRUE(testkit::CreateTableWithIndexes(PlayersFile));
    AddPlayer(Player("Elway John").Position(1).Team("Denver"));
    AddPlayer(Player("Sanders Barry").Position(2).Team("Detroit"));
    const int points[2][4] = {{10, 7, 12, 7}, {6, 15, 0, 6}};
    for (int w = 1; w <= 2; ++w)
      for (int f = 1; f <= 4; ++f)
        AddPlayer(Player("Player F" + std::to_string(f)).Position(f).OnRoster(f, w).Starter().Points(std::to_string(points[w - 1][f - 1])));
    testkit::StopLeagueData();
    ASSERT_TRUE(OpenSystemFile("SYSTEMP.DAT", error));
    ASSERT_TRUE(LoadSeasonTotals(totals));
  }
  std::string Run(bool (*procedure)(ReportContext&), int width) {
    EXPECT_TRUE(OpenReportFile("", "TEST.PRN", ReportChannel));
    ReportContext report{totals, weekPlays, output, ReportChannel};
    procedure(report);
    EXPECT_TRUE(CloseReportFile(ReportChannel));
    return ReportLines(dir.Read("TEST.PRN"), width);
  }
  FranchiseTotals totals;
  WeekPlayTable weekPlays;
  ReportOutput output{ScreenTarget, 0, OrdinaryPrinter, ""};
};

TEST_F(LeagueReportsTest, Smoke) {
  for (auto [p, w] : {std::pair{&PrintPositions, 80}, {&PrintPlayTypes, 80}, {&PrintFranchiseRosters, 132},
                      {&PrintScheduleByFranchise, 132}, {&PrintScheduleByWeek, 132}, {&PrintFranchiseStandings, 80},
                      {&PrintDivisionSetup, 80}, {&PrintDivisionStandings, 80}, {&PrintPlayoffs, 132}}) {
    std::printf("=====\n%s", Run(p, w).c_str());
  }
}

}  // namespace
