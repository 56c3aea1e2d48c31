/*
 * Runs the league report procedures on a small league of four franchises and checks the text they
 * write. SetUp stores the league's players, schedule and point rules, reads the season totals back
 * and keeps them in the fixture. Run hands those totals to one procedure, lets it write TEST.PRN
 * and returns the text of that file. The tests compare it with a stored report or search it for
 * parts, after changing TheLeague, TheReports or the totals where a case needs it. Keys that
 * answer a report's question must be queued before Run, because the question comes up while the
 * procedure is running.
 */
#include "reports/league_reports.h"

#include <gtest/gtest.h>

#include <string>

#include "data/keys.h"
#include "data/records.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "machine/keys.h"
#include "reports/season_tables.h"
#include "data/divisions.h"
#include "data/table_fields.h"
#include "reports/small_league.h"
#include "base/league_state.h"

namespace {

using reportstest::ReportLines;
using testkit::AddPlayer;
using testkit::Player;

// Four franchises, a schedule of three rotating weeks, two weeks of points.
class LeagueReportsTest : public testkit::LeagueTest {
 protected:
  void SetUp() override {
    testkit::LeagueTest::SetUp();
    TheLeague.LeagueName = "TEST LEAGUE";
    testkit::SetFranchises({"Aces", "Bears", "Colts", "Ducks"});
    // Week 3 is current and week 2 the latest, so the reports look back on week 2; points are
    // given below for weeks 1 and 2 alone.
    TheLeague.CurrentWeek = Week{3};
    TheLeague.LatestWeek = Week{2};
    TheReports.week = Week{2};
    const char* const rotation[] = {"01020304", "01030204", "01040203"};
    // The remainder repeats the three lines through the season: weeks 1, 4 and 7 take the first,
    // weeks 3 and 6 the third.
    for (int w = 1; w <= LastSeasonWeek; ++w)
      ASSERT_TRUE(WriteSystemText(ScheduleLinePosition(4, false, w), rotation[(w - 1) % 3]));
    ASSERT_TRUE(testkit::CreateTableWithIndexes(PlayersFile));
    AddPlayer(Player("Elway John").Position(1).Team("Denver"));
    AddPlayer(Player("Sanders Barry").Position(2).Team("Detroit"));
    AddPlayer(Player("Drafted Dan").Position(2).Team("Miami").Status('1'));
    // Bob is on the roster of franchise 1 in week 2 with 3 points but is no starter, unlike the
    // players of the loop below.
    AddPlayer(Player("Backup Bob").Position(4).Team("Dallas").OnRoster(1, 2).Points("3"));
    // One row a week and one column a franchise, counted from 0 while w and f count from 1:
    // franchise 2 gets 7 in week 1 and 15 in week 2. Equal scores and a zero are included on
    // purpose of coverage: 7 twice in week 1, 6 twice in week 2.
    const int points[2][4] = {{10, 7, 12, 7}, {6, 15, 0, 6}};
    for (int w = 1; w <= 2; ++w)
      for (int f = 1; f <= 4; ++f)
        AddPlayer(Player("Player F" + std::to_string(f)).Position(f).OnRoster(f, w).Starter().Points(std::to_string(points[w - 1][f - 1])));
    ASSERT_TRUE(testkit::CreateTableWithIndexes(PointsFile));
    AddRule(1, 2, "0", "99", "6");
    // Position 1 gets 3 points for play type 14 when the value lies between 100 and 199.
    AddRule(1, 14, "100", "199", "3");
    AddRule(2, 1, "0", "99", "6");
    AddRule(10, 5, "40", "60", "4");
    // The records have to be in their tables before this point, since the totals loaded below are
    // read from the stored league.
    testkit::StopLeagueData();
    ASSERT_TRUE(OpenSystemFile("SYSTEMP.DAT"));
    ASSERT_TRUE(LoadSeasonTotals(totals));
    TheLeague.DraftLimit[1] = 2;
    TheLeague.StartLimit[1] = 1;
    TheLeague.DraftLimit[2] = 4;
    TheLeague.StartLimit[2] = 2;
    // Position 10 has a point rule above, so it gets a code, a title and limits here under the
    // same number.
    TheLeague.PositionCodes[10] = "PK";
    TheLeague.PositionTitles[10] = "Punt Kicker";
    TheLeague.DraftLimit[10] = 1;
    TheLeague.StartLimit[10] = 1;
    TheLeague.PositionCodes[19] = "XX";
    TheLeague.PositionTitles[19] = "Extra";
    TheLeague.PlayTypeNames[19] = "Two Point Conv";
  }
  static void AddRule(int position, int playType, const char* lower, const char* upper, const char* points) {
    testkit::AddRecord(PointsFile, testkit::PointRuleRecord(position, playType, lower, upper, points));
  }
  // The procedure's own result is dropped, so a report given up at its question still returns
  // whatever reached the file, which may be nothing. The file is closed before it is read, so that
  // its text is complete.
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

TEST_F(LeagueReportsTest, EveryReportFileIsAsItsColumnsSay) {
  struct Case {
    bool (*procedure)(ReportContext&);
    const char* expected;
    int width;
    const char* answer;  // to the report's first question
  };
  const Case cases[] = {
      {PrintPointAssignments, "PONTASSN.txt", 80, ""},      {PrintPositions, "PLYRPOSN.txt", 80, ""},
      {PrintPlayTypes, "PLAYTYPE.txt", 80, ""},             {PrintFranchiseRosters, "FRANROST.txt", 132, ""},
      {PrintScheduleByFranchise, "FRANSCHD.txt", 132, ""},  {PrintScheduleByWeek, "WEEKSCHD.txt", 132, ""},
      {PrintFranchiseStandings, "FRANSTAN.txt", 80, ""},    {PrintPlayoffs, "PLAYOFFS.txt", 132, ""},
      {PrintNflRoster, "NFLROST.txt", 132, "Y\r"},          {PrintDraftList, "PLYRLIST.txt", 80, "A\r"},
  };
  for (const Case& c : cases) {
    // An empty answer means the report asks nothing, and no key is queued that a later case could
    // pick up.
    if (*c.answer) {
      keys().Delay(1);
      testkit::TypeEach(keys(), c.answer);
    }
    EXPECT_EQ(Run(c.procedure, c.width), reportstest::ExpectedReport(c.expected)) << c.expected;
  }
}

// A league of today's NFL prints its own season where the league of 1992 printed 1992.
TEST_F(LeagueReportsTest, ALeagueOfTodayPrintsItsSeason) {
  TheLeague.SeasonYear = "2026";
  struct Case {
    bool (*procedure)(ReportContext&);
    const char* title;
  };
  const Case cases[] = {{PrintPlayoffs, "2026 ZOR PLAYOFF REPORT"},
                        {PrintScheduleByWeek, "2026 ZOR SCHEDULE BY WEEK"},
                        {PrintScheduleByFranchise, "2026 ZOR SCHEDULE BY FRANCHISE"},
                        {PrintPositions, " 2026 Season"}};
  for (const Case& c : cases) {
    const std::string text = Run(c.procedure, 132);
    EXPECT_NE(text.find(c.title), std::string::npos) << c.title << "\n" << text;
    EXPECT_EQ(text.find("1992"), std::string::npos) << c.title;
  }
  // The checks above are EXPECTs, which do not leave the test, so the year is put back even after
  // a failed one.
  TheLeague.SeasonYear = "1992";
}

// Sanders and Drafted Dan share position 2 and differ in Dan's status '1', so Dan's absence shows
// the effect of the default answer.
TEST_F(LeagueReportsTest, TheNflRosterWithoutDraftedPlayersListsTheAvailableOnes) {
  keys().Delay(1);
  testkit::TypeEach(keys(), "\r");  // the default: No
  const std::string text = Run(PrintNflRoster, 132);
  EXPECT_NE(text.find("Running Backs\n\n      Sanders Barry         Detroit\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Drafted Dan"), std::string::npos) << text;
  // A position without players prints nothing, not even its heading.
  EXPECT_EQ(text.find("Wide Receivers"), std::string::npos) << text;
}

TEST_F(LeagueReportsTest, AFranchiseWithoutPlayersThatWeekShowsItsBannerAndCaptionOnly) {
  // SetUp puts players on rosters for weeks 1 and 2 only, so every roster of week 3 is empty.
  TheReports.week = Week{3};
  const std::string text = Run(PrintFranchiseRosters, 132);
  EXPECT_NE(text.find("** Ducks **"), std::string::npos) << text;
  EXPECT_NE(text.find("    Player                Posn     Player                Posn"), std::string::npos) << text;
  EXPECT_EQ(text.find("Player F"), std::string::npos) << text;
}

TEST_F(LeagueReportsTest, EscapeInTheFirstQuestionPrintsNothing) {
  for (auto procedure : {PrintNflRoster, PrintDraftList}) {
    keys().Delay(1);
    keys().Plain(KeyEscape);
    EXPECT_EQ(Run(procedure, 80), "");
  }
}

TEST_F(LeagueReportsTest, DivisionsAreListedAndRankedApart) {
  testkit::SetFranchises({"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8"});
  TheLeague.DivisionsInUse = true;
  TheLeague.PlayoffWeeks = 3;
  TheLeague.DivisionNames[1] = "East";
  TheLeague.DivisionNames[2] = "West";
  // No schedule table: every franchise that scores wins its weeks; points for decide.
  totals.assign(9, FranchiseTotal{});
  for (int f = 1; f <= 8; ++f) {
    // Entry 0 stays unused, as franchises count from 1. The season figure must equal the two weeks
    // together: F7 has 70 and 70, so 140 points for, and with two wins its Pct is 1000. F5 follows
    // with 100.
    totals[size_t(f)].franchiseNo = f;
    totals[size_t(f)].division = FranchiseDivision(f, 8);
    totals[size_t(f)].weekStarting[1] = totals[size_t(f)].weekStarting[2] = 10 * f;
    totals[size_t(f)].seasonStarting = 20 * f;
  }
  const std::string setup = Run(PrintDivisionSetup, 80);
  EXPECT_NE(setup.find("\n                  East                               West\n\n"
                       "          F1                                 F2\n"
                       "          F3                                 F4\n"
                       "          F5                                 F6\n"
                       "          F7                                 F8\n"),
            std::string::npos)
      << setup;
  const std::string standings = Run(PrintDivisionStandings, 80);
  EXPECT_NE(standings.find("                                                 ----Points----\n"
                           "East                    W     L     T    Pct      For    Against\n"
                           "F7                      2     0     0   1000      140          0\n"
                           "F5 "),
            std::string::npos)
      << standings;
  EXPECT_LT(standings.find("F1 "), standings.find("West"));
  EXPECT_GT(standings.find("F8 "), standings.find("West"));
}

}  // namespace
