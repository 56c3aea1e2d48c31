// The season standings and the division standings.
#include <string>

#include "base/text.h"
#include "data/divisions.h"
#include "data/schedule.h"
#include "reports/league_reports.h"
#include "reports/print_framework.h"
#include "reports/standings.h"
#include "ui/report_output.h"
#include "base/league_state.h"

namespace {

// Prints two 80-column reports from the totals in the report context: one row per franchise, and
// the same figures grouped under division headings. Both open the output, set the wide pitch, let
// the standings calculation fill report.totals from the schedule, write each row by column, then
// restore the pitch and end the page. Rows start at index 1 of the table. The shared abort flag
// ends the loops early and decides the return value, but the closing steps still run.
constexpr int StandingsWidth = 80;

WeekPairings Schedule() {
  WeekPairings weeks;
  ReadSchedule(TheLeague.FranchiseNames, weeks);
  return weeks;
}

// The percentage in thousandths: three quarters prints as 750.
std::string Thousandths(float percentage) { return RightIn(StandingsThousandths(percentage), 4); }

}  // namespace

bool PrintFranchiseStandings(ReportContext& report) {
  StartReportOutput(report.channel, StandingsWidth);
  StartWidePitch(report);
  int page = 0;
  PrintPageHeader("FRANCHISE STANDINGS REPORT", page, StandingsWidth, TheReports.week);
  // The rows below come out in whatever order the table has after this call, since nothing here
  // sorts it.
  ComputeStandings(report.totals, Schedule(), TheReports.week.number);
  {
    ReportProgress progress("Printing Franchise Standings Report", TheLeague.FranchiseCount);
    BlankLines(2);
    ReportWrite(64, "--- Points ---", 1);
    ReportWrite(1, "Franchise              Wins     Losses     Ties       Pct      For   Against", 1);
    for (size_t k = 1; k < report.totals.size() && !TheReport.ReportAborted; ++k) {
      progress.Step();
      const FranchiseTotal& t = report.totals[k];
      ReportWrite(1, FranchiseName(t.franchiseNo), 0);
      ReportWrite(25, RightIn(t.wins, 2), 0);
      ReportWrite(35, RightIn(t.losses, 2), 0);
      ReportWrite(45, RightIn(t.ties, 2), 0);
      // The four places, columns 54 to 57, leave room for 1000, a franchise that won every game.
      ReportWrite(54, Thousandths(t.percentage), 0);
      ReportWrite(63, RightIn(t.seasonStarting, 4), 0);
      ReportWrite(72, RightIn(t.pointsAgainst, 4), 1);
    }
  }
  EndWidePitch(report);
  EndReportPage();
  return !TheReport.ReportAborted;
}

bool PrintDivisionStandings(ReportContext& report) {
  StartReportOutput(report.channel, StandingsWidth);
  StartWidePitch(report);
  FranchiseTotals& totals = report.totals;
  ComputeDivisionStandings(totals, Schedule(), TheReports.week.number);
  {
    ReportProgress progress("Printing Division Win Loss Record", DivisionCount);
    int page = 0;
    PrintPageHeader("DIVISION STANDINGS", page, StandingsWidth, TheReports.week);
    // The abort flag is looked at between divisions, so a division once begun is printed to its
    // last row.
    for (int d = 1; d <= DivisionCount && !TheReport.ReportAborted; ++d) {
      progress.Step();
      bool heading = false;
      for (size_t k = 1; k < totals.size(); ++k) {
        const FranchiseTotal& t = totals[k];
        // The whole table is gone through once per division, which keeps the table's order inside
        // each group.
        if (t.division != d) continue;
        // The heading waits for the first member found, so a division without franchises prints
        // neither a heading nor a blank line.
        if (!heading) {
          ReportWrite(50, "----Points----", 1);
          ReportWrite(1, TrimText(TheLeague.DivisionNames[size_t(d)]), 0);
          ReportWrite(25, "W     L     T    Pct      For    Against", 1);
          heading = true;
        }
        ReportWrite(1, FranchiseName(t.franchiseNo), 0);
        ReportWrite(24, RightIn(t.wins, 2), 0);
        ReportWrite(30, RightIn(t.losses, 2), 0);
        ReportWrite(36, RightIn(t.ties, 2), 0);
        ReportWrite(41, Thousandths(t.percentage), 0);
        ReportWrite(50, RightIn(t.seasonStarting, 4), 0);
        ReportWrite(61, RightIn(t.pointsAgainst, 4), 1);
      }
      if (heading) BlankLines(1);
    }
  }
  EndWidePitch(report);
  EndReportPage();
  return !TheReport.ReportAborted;
}
