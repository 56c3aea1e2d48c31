// The player scoring report and the starting team worksheets: each franchise's players of the
// report week.
#include <string>
#include <vector>

#include "base/text.h"
#include "data/file_definitions.h"
#include "reports/print_framework.h"
#include "reports/report_records.h"
#include "data/table_in_use.h"
#include "reports/weekly_reports.h"
#include "ui/report_output.h"
#include "base/league_state.h"

namespace {

constexpr int ScoringWidth = 80;
constexpr int WorksheetWidth = 80;
const char* const ScoringTitle = "PLAYER SCORING REPORT";
const char* const WorksheetTitle = "STARTING TEAM WORKSHEETS";

std::string FranchiseCaption(int franchise) { return "Franchise: " + FranchiseName(franchise); }
// A text of 20 characters on a width of 80 goes to column 30.
int CentredColumn(const std::string& text, int width) { return (width - static_cast<int>(text.size())) / 2; }

void ScoringBlockHeading(int franchise) {
  BlankLines(2);
  const std::string caption = FranchiseCaption(franchise);
  ReportWrite(CentredColumn(caption, ScoringWidth), caption, 1);
  BlankLines(1);
  ReportWrite(1, "-------- Starting Players ---------", 0);
  ReportWrite(42, "------- Non-Starting Players -------", 1);
  ReportWrite(1, "Player", 0);
  ReportWrite(23, "Posn", 0);
  ReportWrite(30, "Points", 0);
  ReportWrite(42, "Player", 0);
  ReportWrite(64, "Posn", 0);
  ReportWrite(72, "Points", 1);
  ReportWrite(1, std::string(80, '-'), 1);
}

// A player of the scoring report: name, position code and points in 36 characters.
std::string ScoringEntry(const std::string& record) {
  // Offsets count from 0, so the points at 31..33 land in report columns 32..34 for starters and
  // 73..75 for the others. PrintFranchiseScoring writes its totals at 32 and 73 to stand under
  // them; move these together.
  std::string entry(36, ' ');
  entry.replace(0, 20, PadRight(Field(record, PlayersFile, PlayerNameField), 20));
  entry.replace(23, 2, PadRight(Field(record, PlayersFile, PlayerCodeField), 2));
  entry.replace(31, 3, RightIn(FieldNumber(record, PlayersFile, PlayerPointsField), 3));
  return entry;
}

// Carried through the whole report: the page runs on from franchise to franchise, while headingDue
// is set again for each franchise and after each page header.
struct ScoringState {
  int page = 0;
  bool headingDue = true;
};

// Places one entry at its column (1 starters, 42 non-starters), the page and block headings first
// when they are due.
void PlaceScoringEntry(ScoringState& state, int franchise, int column, const std::string& record) {
  // A block that runs over the page end gets its franchise heading again on the new page.
  if (PageFull()) {
    PrintPageHeader(ScoringTitle, state.page, ScoringWidth, TheReports.week);
    state.headingDue = true;
  }
  if (state.headingDue) {
    ScoringBlockHeading(franchise);
    state.headingDue = false;
  }
  ReportWrite(column, ScoringEntry(record), 0);
}

void PrintFranchiseScoring(ScoringState& state, int franchise) {
  const auto [starters, others] = FranchiseLineUp(TheReports.week, franchise);
  state.headingDue = true;
  long starting = 0, nonStarting = 0;
  // Runs to the end of the longer list: 9 starters and 12 others give 12 lines, the last three
  // with the right column alone.
  for (size_t k = 0; k < starters.size() || k < others.size(); ++k) {
    if (k < starters.size()) {
      PlaceScoringEntry(state, franchise, 1, starters[k]);
      starting += FieldNumber(starters[k], PlayersFile, PlayerPointsField);
    }
    if (k < others.size()) {
      PlaceScoringEntry(state, franchise, 42, others[k]);
      nonStarting += FieldNumber(others[k], PlayersFile, PlayerPointsField);
    }
    // PlaceScoringEntry leaves the line open so that both columns can share it; it is ended here
    // once.
    EndLine();
  }
  ReportWrite(32, "---", 0);
  ReportWrite(73, "---", 1);
  ReportWrite(32, RightIn(starting, 3), 0);
  ReportWrite(73, RightIn(nonStarting, 3), 1);
  BlankLines(2);
}

}  // namespace

WeekLineUp FranchiseLineUp(Week week, int franchise) {
  // The key runs week, franchise in two digits, status, then "1" for starters or "0" for the
  // others. PlayersByRosterPosition has the status before the franchise, so the prefixes of the
  // two are not interchangeable.
  const std::string prefix = week.Text() + TwoDigits(franchise) + ActiveStatus;
  return {RecordsWithPrefix(PlayersFile, PlayersByLineUpPosition, prefix + "1"),
          RecordsWithPrefix(PlayersFile, PlayersByLineUpPosition, prefix + "0")};
}

bool PrintPlayerScoring(ReportContext& report) {
  StartReportOutput(report.channel, ScoringWidth);
  // Names the order FranchiseLineUp reads by, and lives until the report returns, past the last
  // franchise.
  TableInUse players(PlayersFile, DataAnd({PlayersByLineUpPosition}));
  SortTotals(report.totals, TotalsKey::Franchise, false);
  ScoringState state;
  PrintPageHeader(ScoringTitle, state.page, ScoringWidth, TheReports.week);
  bool completed = true;
  {
    ReportProgress progress("Printing Player Report", TheLeague.FranchiseCount);
    for (int f = 1; f <= TheLeague.FranchiseCount; ++f) {
      progress.Step();
      // Looked at between franchises, so a block that has begun is printed to its totals.
      if (TheReport.ReportAborted) {
        completed = false;
        break;
      }
      PrintFranchiseScoring(state, f);
    }
  }
  EndReportPage();
  // Asked again because the stop may come during the last franchise, after the loop's final check.
  return completed && !TheReport.ReportAborted;
}

namespace {

// The page is shared by reference, so the worksheets continue one count instead of each starting
// anew.
void WorksheetHeading(int& page, int franchise) {
  PrintPageHeader(WorksheetTitle, page, WorksheetWidth, TheReports.week);
  const std::string caption = FranchiseCaption(franchise);
  ReportWrite(CentredColumn(caption, WorksheetWidth), caption, 1);
  BlankLines(1);
  ReportWrite(55, "-----This Week----", 1);
  ReportWrite(1, "Player", 0);
  ReportWrite(22, "Posn", 0);
  ReportWrite(30, "Last Week Status", 0);
  ReportWrite(56, "Start", 0);
  ReportWrite(67, "NStart", 1);
  ReportWrite(1, std::string(78, '-'), 1);
}

// One franchise's worksheet; false when the report was stopped.
bool PrintWorksheet(int& page, int franchise) {
  WorksheetHeading(page, franchise);
  // The "1" stands where the status does in this key: week, status, franchise in two digits.
  for (const std::string& record : RecordsWithPrefix(PlayersFile, PlayersByRosterPosition, TheReports.week.Text() + "1" + TwoDigits(franchise))) {
    if (TheReport.ReportAborted) return false;
    // A roster longer than the page goes on under a repeated heading, which names the franchise
    // again.
    if (PageFull()) WorksheetHeading(page, franchise);
    ReportWrite(1, Field(record, PlayersFile, PlayerNameField), 0);
    ReportWrite(23, Field(record, PlayersFile, PlayerCodeField), 0);
    // Anything but "0" counts as started, an empty field included.
    const bool started = Field(record, PlayersFile, PlayerStarterField) != "0";
    ReportWrite(30, started ? "Started . . . . . . . ." : "Not Started . . . . . .", 0);
    // Empty boxes under "Start" and "NStart", to be marked by hand.
    ReportWrite(55, "|    |      |    |", 1);
  }
  BlankLines(2);
  ReportWrite(5, "Franchise Owners Initial: " + std::string(15, '_'), 1);
  BlankLines(2);
  ReportWrite(5, "Input By Commissioner...: " + std::string(15, '_'), 1);
  return true;
}

}  // namespace

bool PrintStartingWorksheets(ReportContext& report) {
  StartReportOutput(report.channel, WorksheetWidth);
  SetPrintPitch(report.output.printerKind, NormalPitch);
  bool completed = true;
  {
    TableInUse players(PlayersFile, DataAnd({PlayersByRosterPosition}));
    ReportProgress progress("Printing Starting Team Worksheets", TheLeague.FranchiseCount);
    int page = 0;
    for (int f = 1; f <= TheLeague.FranchiseCount && completed; ++f) {
      progress.Step();
      // The stop is tested first, so no heading is printed for a franchise whose worksheet will
      // not follow.
      completed = !TheReport.ReportAborted && PrintWorksheet(page, f);
    }
  }
  // Reached after a stop as well, since the loop ends through completed instead of returning.
  SetPrintPitch(report.output.printerKind, NormalPitch);
  EndReportPage();
  return completed && !TheReport.ReportAborted;
}
