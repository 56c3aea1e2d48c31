// The waiver report and the injured reserve report: the players on waivers, then every week's
// players on injured reserve up to the report week.
#include <string>
#include <vector>

#include "base/text.h"
#include "data/file_definitions.h"
#include "reports/print_framework.h"
#include "reports/report_records.h"
#include "data/table_in_use.h"
#include "reports/weekly_reports.h"
#include "ui/colours.h"
#include "ui/progress.h"
#include "ui/report_output.h"
#include "ui/windows.h"

namespace {

// Prints the players on waivers and then, week by week, those on injured reserve, both through the
// same column headings and player line. The player records come from the status index, which is
// why the table is opened with it before either part starts. One page counter is handed through
// both parts. A stop during the waiver part keeps the injured reserve part from starting.
constexpr int WaiverWidth = 80;
constexpr int AtPlayerWidth = 20;

void ColumnHeadings() {
  BlankLines(2);
  ReportWrite(5, "Player", 0);
  ReportWrite(28, "NFL Team", 0);
  ReportWrite(41, "Posn", 0);
  ReportWrite(48, "Franchise", 0);
  ReportWrite(71, "Week", 1);
  ReportWrite(1, std::string(76, '-'), 1);
}

void PlayerLine(const std::string& record, int franchise) {
  ReportWrite(5, Field(record, PlayersFile, PlayerNameField), 0);
  ReportWrite(28, Field(record, PlayersFile, PlayerTeamField), 0);
  ReportWrite(41, Field(record, PlayersFile, PlayerCodeField), 0);
  ReportWrite(48, FranchiseName(franchise), 0);
  // The week is padded to two places so that one-digit weeks line up under two-digit ones.
  ReportWrite(71, PadLeft(BareWeek(Field(record, PlayersFile, PlayerActionWeekField)), 2), 1);
}

// The waiver part; false when the report was stopped.
bool PrintWaivers(int& page) {
  int valueCol = 0;
  const int win = OpenCounter("Printing Waiver Report", "At Player", AtPlayerWidth, PromptScheme, true, valueCol);
  PrintPageHeader("WAIVER REPORT", page, WaiverWidth, TheReports.week);
  const std::vector<std::string> waived = WaivedPlayers();
  bool completed = true;
  // An empty list still gives a page with its header and this one sentence.
  if (waived.empty()) {
    BlankLines(2);
    ReportWrite(5, "No Players are on Waivers", 1);
  } else {
    ColumnHeadings();
    for (const std::string& record : waived) {
      // The loop is left with a break, not a return, so that the page is still ended and the
      // counter window closed.
      if (TheReport.ReportAborted) {
        completed = false;
        break;
      }
      ShowCounter(Field(record, PlayersFile, PlayerNameField), AtPlayerWidth, valueCol, win);
      if (PageFull()) {
        PrintPageHeader("WAIVER REPORT", page, WaiverWidth, TheReports.week);
        ColumnHeadings();
      }
      // The franchise shown is the one that waived the player, taken from its own field; the
      // injured reserve part uses the record's franchise field instead.
      PlayerLine(record, FieldNumber(record, PlayersFile, PlayerWaivedByField));
    }
  }
  EndReportPage();
  CloseWindow(win);
  return completed;
}

// The injured reserve part; false when the report was stopped.
bool PrintInjuredReserve(int& page) {
  const int weeks = TheReports.week.number;
  ReportProgress progress("Printing IR Report", weeks);
  bool printed = false;
  for (int w = 1; w <= weeks; ++w) {
    progress.Step();
    // Each week is looked up separately, so a player with such a record in several weeks gets a
    // line for each.
    for (const std::string& record : InjuredReservePlayers(w)) {
      if (TheReport.ReportAborted) {
        EndReportPage();
        return false;
      }
      // The first header is held back until a player turns up; without any, this part prints no
      // page at all.
      if (!printed || PageFull()) {
        PrintPageHeader("INJURED RESERVE REPORT", page, WaiverWidth, TheReports.week);
        ColumnHeadings();
      }
      printed = true;
      PlayerLine(record, FieldNumber(record, PlayersFile, PlayerFranchiseField));
    }
  }
  if (printed) EndReportPage();
  return !TheReport.ReportAborted;
}

}  // namespace

std::vector<std::string> WaivedPlayers() {
  return RecordsWithPrefix(PlayersFile, PlayersByStatusName, std::string(WaiverWeek) + WaivedStatus);
}

std::vector<std::string> InjuredReservePlayers(int week) {
  // The key is the two-digit week followed by the status, so the prefix picks out one week and one
  // status.
  return RecordsWithPrefix(PlayersFile, PlayersByStatusName, TwoDigits(week) + InjuredStatus);
}

bool PrintWaiversAndReserve(ReportContext& report) {
  StartReportOutput(report.channel, WaiverWidth);
  // Both parts read through this index, so the object has to live until the second one has
  // returned.
  TableInUse players(PlayersFile, DataAnd({PlayersByStatusName}));
  int page = 0;
  return PrintWaivers(page) && PrintInjuredReserve(page);
}
