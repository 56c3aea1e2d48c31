// The roster listings: the franchises' rosters of the report week, the NFL roster by position, and
// the draft night list of the players still available.
#include <string>
#include <vector>

#include "base/text.h"
#include "data/file_definitions.h"
#include "reports/league_reports.h"
#include "reports/print_framework.h"
#include "reports/report_records.h"
#include "data/table_in_use.h"
#include "ui/colours.h"
#include "ui/menus.h"
#include "ui/report_output.h"
#include "base/league_state.h"

namespace {

constexpr int RosterWidth = 132;
constexpr int DraftListWidth = 80;
// This is a fixed total for the progress display, not a count of the players; PrintDraftList steps
// once per record whatever the number turns out to be.
constexpr int DraftListProgress = 800;
const char* const RosterTitle = "FRANCHISE ROSTER";
const char* const NflRosterTitle = "NFL ROSTER";
// One start column for each franchise of a group. The heading and the entries both index it by
// place within the group, so a larger GroupSize needs more columns here.
constexpr int RosterColumns[] = {5, 36, 66, 96};
constexpr int GroupSize = 4;

// Pads the name to 22 and the code to 4 columns, together the 26 in which RosterBlockHeading
// centres its banner.
std::string RosterEntry(const std::string& record) {
  return PadRight(Field(record, PlayersFile, PlayerNameField), 22) + PadRight(Field(record, PlayersFile, PlayerCodeField), 4);
}

void RosterBlockHeading(int first, int last) {
  BlankLines(2);
  for (int f = first; f <= last; ++f) {
    const std::string banner = "** " + FranchiseName(f) + " **";
    // Half of the unused width goes in front of the banner: 16 characters leave 10 of the 26, so
    // it starts 5 columns to the right of the roster's own column.
    ReportWrite(RoundHalfEven((26 - static_cast<int>(banner.size())) / 2.0) + RosterColumns[f - first], banner, 0);
  }
  EndLine();
  for (int f = first; f <= last; ++f) ReportWrite(RosterColumns[f - first], "Player                Posn", 0);
  EndLine();
  BlankLines(1);
}

// Reads the group's rosters in full, then prints row k of each side by side. A roster shorter than
// the others leaves its column blank further down.
void PrintRosterGroup(int& page, int first, int last) {
  RosterBlockHeading(first, last);
  std::vector<std::vector<std::string>> rosters;
  for (int f = first; f <= last; ++f) rosters.push_back(RecordsWithPrefix(PlayersFile, PlayersByLineUp, TheReports.week.Text() + TwoDigits(f)));
  for (size_t k = 0;; ++k) {
    bool any = false;
    for (size_t side = 0; side < rosters.size(); ++side) {
      if (k >= rosters[side].size()) continue;
      // Tested before an entry is written, so a new page first gets its header and the banners of
      // the same franchises.
      if (PageFull()) {
        PrintPageHeader(RosterTitle, page, RosterWidth, TheReports.week);
        RosterBlockHeading(first, last);
      }
      ReportWrite(RosterColumns[side], RosterEntry(rosters[side][k]), 0);
      any = true;
    }
    // A pass that wrote nothing means k is past the longest roster; leaving before EndLine avoids
    // an extra empty line.
    if (!any) break;
    EndLine();
  }
}

}  // namespace

bool PrintFranchiseRosters(ReportContext& report) {
  StartReportOutput(report.channel, RosterWidth);
  StartWidePitch(report);
  bool completed = true;
  {
    TableInUse players(PlayersFile, DataAnd({PlayersByLineUp}));
    // Rounded up to match the loop below: 10 franchises give (10 + 3) / 4 = 3 steps, for the
    // groups starting at 1, 5 and 9.
    ReportProgress progress("Printing Roster Report", (TheLeague.FranchiseCount + GroupSize - 1) / GroupSize);
    int page = 0;
    PrintPageHeader(RosterTitle, page, RosterWidth, TheReports.week);
    for (int f = 1; f <= TheLeague.FranchiseCount; f += GroupSize) {
      progress.Step();
      // A stop request is noticed between groups only; a group once begun is printed to its end.
      if (TheReport.ReportAborted) {
        completed = false;
        break;
      }
      PrintRosterGroup(page, f, std::min(f + GroupSize - 1, TheLeague.FranchiseCount));
    }
  }
  EndReportPage();
  EndWidePitch(report);
  // The flag is read again because a stop during the last group ends the loop without passing the
  // test inside it.
  return completed && !TheReport.ReportAborted;
}

namespace {

constexpr int NflColumns[] = {7, 49, 91};

void PositionHeading(int position) {
  BlankLines(2);
  ReportWrite(1, TrimText(TheLeague.PositionTitles[size_t(position)]), 1);
  BlankLines(1);
}

// One position's players; false when the report was stopped.
bool PrintNflPosition(int& page, int position, bool drafted) {
  const std::vector<std::string> players = RecordsWithPrefix(PlayersFile, PlayersByWeekPosition, "00" + TwoDigits(position));
  // A position without records prints no heading and still counts as completed, so the caller goes
  // on to the next one.
  if (players.empty()) return true;
  PositionHeading(position);
  size_t column = 0;
  for (const std::string& record : players) {
    // Skipped before the column is used, so the players left out leave no gaps in the three
    // columns.
    if (!drafted && Field(record, PlayersFile, PlayerStatusField) != "0") continue;
    if (TheReport.ReportAborted) return false;
    if (PageFull()) {
      PrintPageHeader(NflRosterTitle, page, RosterWidth, TheReports.week);
      PositionHeading(position);
      column = 0;
    }
    ReportWrite(NflColumns[column],
                PadRight(Field(record, PlayersFile, PlayerNameField), 22) + Field(record, PlayersFile, PlayerTeamField),
                column == 2 ? 1 : 0);
    column = (column + 1) % 3;
  }
  // The third column ends its own line, so only a partly filled row is still open here: 7 players
  // leave column at 1 and need this EndLine.
  if (column != 0) EndLine();
  return true;
}

}  // namespace

bool PrintNflRoster(ReportContext& report) {
  const Choice answer = PickMenu("Include Drafted Players", "Yes!No", MenuScheme, 2);
  // Leaving the menu returns before StartReportOutput, so there is no output to end.
  if (answer.outcome != Outcome::Chosen) return false;
  const bool drafted = answer.item == 1;
  StartReportOutput(report.channel, RosterWidth);
  StartWidePitch(report);
  bool completed = true;
  {
    TableInUse players(PlayersFile, DataAnd({PlayersByWeekPosition}));
    ReportProgress progress("Printing NFL Roster Report", PositionCount);
    int page = 0;
    PrintPageHeader(NflRosterTitle, page, RosterWidth, TheReports.week);
    for (int p = 1; p <= PositionCount && completed; ++p) {
      progress.Step();
      completed = PrintNflPosition(page, p, drafted);
    }
  }
  EndReportPage();
  EndWidePitch(report);
  return completed && !TheReport.ReportAborted;
}

namespace {

void DraftListHeading(int& page, const std::string& title) {
  PrintPageHeader(title, page, DraftListWidth, TheReports.week);
  BlankLines(2);
  ReportWrite(1, "Player", 0);
  ReportWrite(24, "Posn", 0);
  ReportWrite(32, "Team", 0);
  ReportWrite(46, "Franchise", 1);
  BlankLines(1);
}

}  // namespace

bool PrintDraftList(ReportContext& report) {
  const Choice order = PickMenu("Select Sort Order", "A  Player Name!B  Player Position", MenuScheme, 1);
  if (order.outcome != Outcome::Chosen) return false;
  const bool byName = order.item == 1;
  // The choice sets the index and with it the order; the prefix searched below is the same for
  // both.
  const int index = byName ? 1 : 2;
  const std::string title = byName ? "DRAFT NIGHT PLAYER LISTING BY NAME" : "DRAFT NIGHT PLAYER LISTING BY POSITION";
  StartReportOutput(report.channel, DraftListWidth);
  bool completed = true;
  {
    TableInUse players(PlayersFile, DataAnd({index}));
    ReportProgress progress("Printing Draft Night Player Listing", DraftListProgress);
    int page = 0;
    DraftListHeading(page, title);
    // Base records of available players without a franchise.
    for (const std::string& record : RecordsWithPrefix(PlayersFile, index, "000  ")) {
      progress.Step();
      if (PageFull()) DraftListHeading(page, title);
      if (TheReport.ReportAborted) {
        completed = false;
        break;
      }
      ReportWrite(1, Field(record, PlayersFile, PlayerNameField), 0);
      ReportWrite(25, Field(record, PlayersFile, PlayerCodeField), 0);
      ReportWrite(32, Field(record, PlayersFile, PlayerTeamField), 0);
      // A blank line to write the franchise on: 33 underscores from column 46 end at column 78,
      // inside the width of 80.
      ReportWrite(46, std::string(33, '_'), 1);
      BlankLines(1);
    }
  }
  EndReportPage();
  return completed && !TheReport.ReportAborted;
}
