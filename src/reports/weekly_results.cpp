// The weekly winning report and the scoring plays report: the week's points and plays by
// franchise.
#include <algorithm>
#include <string>

#include "base/text.h"
#include "reports/print_framework.h"
#include "reports/weekly_reports.h"
#include "ui/report_output.h"
#include "base/league_state.h"

namespace {

// Prints the weekly winning report and the scoring plays report from tables already gathered in
// the report context. The first writes two tables with the same layout, the week's points and then
// the season's, and sorts the shared totals in place before each. The second takes the franchises
// two at a time and sets their plays side by side, each side placed by its own set of columns.
// Both watch the shared abort flag and return false when it was raised.
constexpr int WinningWidth = 85;
constexpr int PlaysWidth = 132;

void WinningHeadings(const char* title, int titleColumn) {
  const std::string rule(61, '-');
  // The caller gives the column that centres the title over the rule, which fills columns 10 to
  // 70: a title of 21 characters starts at 10 + (61 - 21) / 2 = 30, one of 23 at 29.
  ReportWrite(titleColumn, title, 1);
  ReportWrite(10, rule, 1);
  ReportWrite(10, "Franchise", 0);
  ReportWrite(31, "Starting Points", 0);
  ReportWrite(50, "Non-Starting Points", 1);
  ReportWrite(10, rule, 1);
}

// One line per franchise in the table's order; false when the report was stopped.
bool WinningLines(const FranchiseTotals& totals, bool season, const char* progressTitle) {
  const int week = TheReports.week.number;
  ReportProgress progress(progressTitle, static_cast<long>(totals.size()) - 1);
  for (size_t k = 1; k < totals.size(); ++k) {
    progress.Step();
    const FranchiseTotal& t = totals[k];
    ReportWrite(10, FranchiseName(t.franchiseNo), 0);
    // Season figures are single values, while the weekly ones are kept per week and indexed by the
    // report week's number.
    ReportWrite(37, RightIn(season ? t.seasonStarting : t.weekStarting[size_t(week)], 6), 0);
    ReportWrite(57, RightIn(season ? t.seasonNonStarting : t.weekNonStarting[size_t(week)], 6), 1);
    if (TheReport.ReportAborted) return false;
  }
  return true;
}

}  // namespace

bool PrintWeeklyWinning(ReportContext& report) {
  StartReportOutput(report.channel, WinningWidth);
  SortTotals(report.totals, TotalsKey::WeekStarting, true);
  SetPrintPitch(report.output.printerKind, NormalPitch);
  for (int i = 0; i < 3; ++i) ReportWrite(1, "", 1);
  int page = 0;
  PrintPageHeader("", page, WinningWidth, TheReports.week);
  for (int i = 0; i < 2; ++i) ReportWrite(1, "", 1);
  WinningHeadings("WEEKLY WINNING REPORT", 30);
  if (!WinningLines(report.totals, false, "Printing Weekly Winning Report")) return false;
  for (int i = 0; i < 5; ++i) ReportWrite(1, "", 1);
  // This sort reorders the same table the weekly lines were read from, so it must wait until they
  // are printed. The table stays in season order afterwards.
  SortTotals(report.totals, TotalsKey::SeasonStarting, true);
  WinningHeadings("SEASON STANDINGS REPORT", 29);
  if (!WinningLines(report.totals, true, "Printing Season Standings Report")) return false;
  SetPrintPitch(report.output.printerKind, NormalPitch);
  EndReportPage();
  return true;
}

namespace {

// Where a franchise's block of the scoring plays report puts each thing.
struct PlayColumns {
  int banner;  // added to INT((63 - banner length) / 2)
  int name, code, yards, type, points, count;
};
constexpr PlayColumns LeftBlock{2, 3, 25, 31, 36, 63, 13};
// The right block is the left one moved 67 columns, except for the points (66) and the play count
// (69). A column moved in one block has to be moved in the other as well.
constexpr PlayColumns RightBlock{69, 70, 92, 98, 103, 129, 82};

// One side of a pair. An empty name marks a side with no franchise, and the printing steps pass
// over it.
struct PlayBlock {
  std::string name;
  // Points into the report's play table and owns nothing, so that table must outlive the block.
  const std::vector<WeekPlayEntry>* plays = nullptr;
  PlayColumns at;
  size_t Count() const { return plays ? plays->size() : 0; }
};

PlayBlock BlockOf(const WeekPlayTable& table, int franchise, const PlayColumns& at) {
  PlayBlock b;
  b.name = FranchiseName(franchise);
  b.at = at;
  // A number outside the table leaves the pointer null and the count 0. This happens with an odd
  // number of franchises, where the last pair asks for one past the end.
  if (franchise >= 1 && static_cast<size_t>(franchise) < table.plays.size()) b.plays = &table.plays[size_t(franchise)];
  return b;
}

std::string PlayTypeName(int type) {
  return type >= 1 && type <= PlayTypeCount ? TrimText(TheLeague.PlayTypeNames[size_t(type)]) : "";
}

void PrintPair(const PlayBlock (&pair)[2]) {
  for (const PlayBlock& b : pair) {
    if (b.name.empty()) continue;
    const std::string banner = "****** FRANCHISE: " + b.name + " ******";
    // A name of 10 characters makes a banner of 35, and (63 - 35) / 2 = 14, so it starts at column
    // 16 on the left and 83 on the right.
    ReportWrite((63 - static_cast<int>(banner.size())) / 2 + b.at.banner, banner, 0);
  }
  EndLine();
  BlankLines(1);
  for (const PlayBlock& b : pair)
    if (!b.name.empty()) ReportWrite(b.at.name, "Player               Posn   Yds  Play-Type                  Pts", 0);
  EndLine();
  // The longer side sets the number of lines: with 5 and 3 plays there are 5, and the shorter side
  // stays blank on the last two.
  const size_t lines = std::max(pair[0].Count(), pair[1].Count());
  for (size_t k = 0; k < lines; ++k) {
    for (const PlayBlock& b : pair) {
      if (k >= b.Count()) continue;
      const WeekPlayEntry& e = (*b.plays)[k];
      ReportWrite(b.at.name, e.playerName, 0);
      ReportWrite(b.at.code, e.positionCode, 0);
      ReportWrite(b.at.yards, RightIn(e.yards, 3), 0);
      ReportWrite(b.at.type, PlayTypeName(e.playTypeNo), 0);
      ReportWrite(b.at.points, RightIn(e.points, 3), 0);
    }
    EndLine();
  }
  for (const PlayBlock& b : pair)
    if (!b.name.empty()) ReportWrite(b.at.points, "---", 0);
  EndLine();
  for (const PlayBlock& b : pair) {
    if (b.name.empty()) continue;
    long total = 0;
    for (size_t k = 0; k < b.Count(); ++k) total += (*b.plays)[k].points;
    ReportWrite(b.at.count, "Total Plays = " + std::to_string(b.Count()), 0);
    ReportWrite(b.at.points, RightIn(total, 3), 0);
  }
  EndLine();
  BlankLines(2);
}

}  // namespace

bool PrintScoringPlays(ReportContext& report) {
  StartReportOutput(report.channel, PlaysWidth);
  StartWidePitch(report);
  int page = 0;
  PrintPageHeader("SCORING PLAYS REPORT", page, PlaysWidth, TheReports.week);
  const int n = TheLeague.FranchiseCount;
  bool completed = true;
  {
    // An odd count is rounded up, so 11 franchises make 6 steps.
    ReportProgress progress("Printing Scoring Plays Report", (n + 1) / 2);
    for (int f = 1; f <= n; f += 2) {
      progress.Step();
      if (TheReport.ReportAborted) {
        completed = false;
        break;
      }
      const PlayBlock pair[2] = {BlockOf(report.weekPlays, f, LeftBlock), BlockOf(report.weekPlays, f + 1, RightBlock)};
      // The play count of each side is tested before the pair starts, because a long list on
      // either side moves both to a new page. Once begun, a pair is printed without looking at the
      // page length again.
      if (TheReport.PrintedLines + static_cast<int>(pair[0].Count()) > PageLines ||
          TheReport.PrintedLines + static_cast<int>(pair[1].Count()) > PageLines)
        PrintPageHeader("SCORING PLAYS REPORT", page, PlaysWidth, TheReports.week);
      PrintPair(pair);
    }
  }
  EndWidePitch(report);
  EndReportPage();
  return completed && !TheReport.ReportAborted;
}
