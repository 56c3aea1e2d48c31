// The set-up listings: point assignments, positions, play types and divisions.
#include <algorithm>
#include <string>

#include "base/text.h"
#include "data/divisions.h"
#include "data/file_access.h"
#include "data/file_definitions.h"
#include "reports/league_reports.h"
#include "reports/print_framework.h"
#include "reports/report_records.h"
#include "data/table_in_use.h"
#include "ui/colours.h"
#include "ui/messages.h"
#include "ui/report_output.h"
#include "ui/windows.h"
#include "base/league_state.h"

namespace {

constexpr int SetupWidth = 80;

// A notice shown while a short report prints; closed when it goes.
class PrintingNotice {
 public:
  // ShowPopup fills win_ with the window's number, which the destructor needs to close it. Tying
  // the window to the object's life closes it on each way out of a report.
  explicit PrintingNotice(std::string_view text) { ShowPopup(text, PromptScheme, false, win_); }
  ~PrintingNotice() { CloseWindow(win_); }
  // A copy would hold the same window number, and the window would be closed twice.
  PrintingNotice(const PrintingNotice&) = delete;
  PrintingNotice& operator=(const PrintingNotice&) = delete;

 private:
  int win_ = 0;
};

// Prefers the position's name and falls back on its title when the name is blank. A number outside
// the table gives empty text, so a rule with a damaged position still prints, without a group
// name.
std::string PositionName(int position) {
  if (position < 1 || position > PositionCount) return "";
  const std::string name = TrimText(TheLeague.PositionNames[size_t(position)]);
  return name.empty() ? TrimText(TheLeague.PositionTitles[size_t(position)]) : name;
}

// The column titles are one string begun at column 3, spaced to stand over the columns 22, 52 and
// 68 that the rows use. Moving a column means changing both places.
void AssignmentHeading(int& page) {
  PrintPageHeader("POINT ASSIGNMENTS REPORT", page, SetupWidth, TheReports.week);
  BlankLines(2);
  ReportWrite(3, "Position           Play-Type                     --Range--     Points", 1);
  ReportWrite(3, std::string(71, '-'), 1);
}

// Leaves the line open after the name, so the group's first rule is printed beside it on the same
// line.
void GroupName(int position) {
  BlankLines(1);
  ReportWrite(3, PositionName(position), 0);
}

}  // namespace

// Prints the rules in index order and names a position just where it changes, which relies on
// PointsByRule keeping the rules of one position together. With no table, no records or no
// readable rules it returns true and prints nothing.
bool PrintPointAssignments(ReportContext& report) {
  StartReportOutput(report.channel, SetupWidth);
  TableInUse points(PointsFile, DataAnd({PointsByRule}));
  int32_t count = 0;
  if (!points || !RecordCount(PointsFile, count) || count == 0) return true;
  const std::vector<std::string> rules = AllRecords(PointsFile, PointsByRule);
  if (rules.empty()) return true;
  ReportProgress progress("Printing Point Assignment Report", static_cast<long>(rules.size()));
  int page = 0;
  AssignmentHeading(page);
  // No position has this number, so the first rule opens a group.
  int previous = -1;
  for (const std::string& rule : rules) {
    progress.Step();
    if (TheReport.ReportAborted) break;
    const int position = FieldNumber(rule, PointsFile, PointsPositionField);
    const bool newGroup = position != previous;
    // A page break inside a group repeats the position's name under the new heading. When the
    // break falls on a new group the name is left to the test below, which would otherwise print
    // it twice.
    if (PageFull()) {
      AssignmentHeading(page);
      if (!newGroup) GroupName(position);
    }
    if (newGroup) GroupName(position);
    previous = position;
    ReportWrite(22, Field(rule, PointsFile, PointsPlayTypeNameField), 0);
    ReportWrite(52, RightIn(FieldNumber(rule, PointsFile, PointsLowerField), 3), 0);
    ReportWrite(58, RightIn(FieldNumber(rule, PointsFile, PointsUpperField), 3), 0);
    ReportWrite(68, PadLeft(Field(rule, PointsFile, PointsValueField), 4), 1);
  }
  EndReportPage();
  return !TheReport.ReportAborted;
}

// Prints two lists side by side: fixed position k on the left and user position k +
// FixedPositionCount on the right of the same line. User positions beyond those pairs follow on
// lines of their own, and the totals close the report unless it was aborted.
bool PrintPositions(ReportContext& report) {
  StartReportOutput(report.channel, SetupWidth);
  PrintingNotice notice("Printing Player Position Report");
  int page = 0;
  PrintPageHeader("PLAYER POSITION REPORT", page, SetupWidth, TheReports.week);
  BlankLines(2);
  ReportWrite(1, "----- System Defined Positions ------", 0);
  ReportWrite(44, "------ User Defined Positions ------", 1);
  ReportWrite(1, "Code  Description      #Draft  #Start", 0);
  ReportWrite(44, "Code  Description      #Draft #Start", 1);
  ReportWrite(1, std::string(79, '-'), 1);
  // Writes the right half of a line without ending it, and tells whether it wrote anything. A user
  // position counts as defined when its code is not blank.
  const auto userPosition = [](int p) {
    if (TrimText(TheLeague.PositionCodes[size_t(p)]).empty()) return false;
    ReportWrite(45, TheLeague.PositionCodes[size_t(p)], 0);
    ReportWrite(50, TrimText(TheLeague.PositionTitles[size_t(p)]), 0);
    ReportWrite(70, RightIn(TheLeague.DraftLimit[size_t(p)], 2), 0);
    ReportWrite(77, RightIn(TheLeague.StartLimit[size_t(p)], 2), 0);
    return true;
  };
  bool completed = true;
  for (int k = 1; k <= FixedPositionCount && completed; ++k) {
    ReportWrite(1, TheLeague.PositionCodes[size_t(k)], 0);
    ReportWrite(7, TheLeague.PositionNames[size_t(k)], 0);
    ReportWrite(27, RightIn(TheLeague.DraftLimit[size_t(k)], 2), 0);
    ReportWrite(34, RightIn(TheLeague.StartLimit[size_t(k)], 2), 0);
    userPosition(k + FixedPositionCount);
    EndLine();
    completed = !TheReport.ReportAborted;
  }
  for (int p = 2 * FixedPositionCount + 1; p <= PositionCount && completed; ++p) {
    // The line is ended only when something was written, so undefined positions leave no blank
    // lines here. In the loop above the left half is there in any case.
    if (userPosition(p)) EndLine();
    completed = !TheReport.ReportAborted;
  }
  if (completed) {
    int leftDraft = 0, leftStart = 0, rightDraft = 0, rightStart = 0;
    // Takes in each position of the table, including user positions without a code, whose limits
    // are then part of the right-hand totals.
    for (int p = 1; p <= PositionCount; ++p) {
      (p <= FixedPositionCount ? leftDraft : rightDraft) += TheLeague.DraftLimit[size_t(p)];
      (p <= FixedPositionCount ? leftStart : rightStart) += TheLeague.StartLimit[size_t(p)];
    }
    BlankLines(1);
    ReportWrite(7, "Totals", 0);
    // The totals are three wide and start one column before the two-digit limits, so the units
    // line up: columns 26 to 28 over 27 and 28.
    ReportWrite(26, RightIn(leftDraft, 3), 0);
    ReportWrite(33, RightIn(leftStart, 3), 0);
    ReportWrite(50, "Totals", 0);
    ReportWrite(69, RightIn(rightDraft, 3), 0);
    ReportWrite(76, RightIn(rightStart, 3), 1);
  }
  EndReportPage();
  return completed && !TheReport.ReportAborted;
}

bool PrintPlayTypes(ReportContext& report) {
  StartReportOutput(report.channel, SetupWidth);
  PrintingNotice notice("Printing Play Type Report");
  int page = 0;
  PrintPageHeader("PLAY TYPE REPORT", page, SetupWidth, TheReports.week);
  BlankLines(2);
  ReportWrite(6, "- System Defined Play Types -", 0);
  ReportWrite(43, "-- User Defined Play Types --", 1);
  BlankLines(1);
  // The number of lines as well as the distance between the two columns: type 1 stands beside type
  // 19, and type 18 beside type 36 if there is one.
  constexpr int SystemTypes = 18;
  for (int k = 1; k <= SystemTypes && !TheReport.ReportAborted; ++k) {
    ReportWrite(10, TrimText(TheLeague.PlayTypeNames[size_t(k)]), 0);
    if (k + SystemTypes <= PlayTypeCount) ReportWrite(48, TrimText(TheLeague.PlayTypeNames[size_t(k + SystemTypes)]), 0);
    EndLine();
  }
  EndReportPage();
  return !TheReport.ReportAborted;
}

// Prints the divisions in pairs, two columns to a block. DivisionMembers gives each division one
// string of two-digit franchise numbers, and the member lines are cut from those strings.
bool PrintDivisionSetup(ReportContext& report) {
  StartReportOutput(report.channel, SetupWidth);
  StartWidePitch(report);
  DivisionLists lists;
  lists.fill("");
  DivisionMembers(TheLeague.FranchiseNames, lists);
  {
    ReportProgress progress("Printing Division Setup", DivisionCount);
    int page = 0;
    PrintPageHeader("DIVISION SETUP", page, SetupWidth, TheReports.week);
    for (int left = 1; left <= DivisionCount && !TheReport.ReportAborted; left += 2) {
      // Two steps for each pass, because one pass covers two divisions and the bar's length is the
      // number of divisions.
      progress.Step();
      progress.Step();
      // Reads the entry after left as well, so with an odd DivisionCount the lists would need one
      // entry more.
      const std::string* pair[2] = {&lists[size_t(left)], &lists[size_t(left) + 1]};
      const int columns[2] = {11, 46};
      BlankLines(2);
      for (int side = 0; side < 2; ++side)
        if (!pair[side]->empty())
          ReportWrite(columns[side], CentreText(TheLeague.DivisionNames[size_t(left + side)], 20), 0);
      EndLine();
      BlankLines(1);
      // Two characters make one member, and the longer division sets the number of lines. With
      // "010307" and "0205" there are three lines; on the third, 6 characters are needed, which
      // the left string has and the right one has not, so the right side stays blank.
      const size_t members = std::max(pair[0]->size(), pair[1]->size()) / 2;
      for (size_t k = 0; k < members; ++k) {
        // std::stoi throws on text that is not a number, so the strings must hold digits in each
        // pair.
        for (int side = 0; side < 2; ++side)
          if (2 * k + 2 <= pair[side]->size())
            ReportWrite(columns[side], FranchiseName(std::stoi(pair[side]->substr(2 * k, 2))), 0);
        EndLine();
      }
    }
  }
  EndWidePitch(report);
  EndReportPage();
  return !TheReport.ReportAborted;
}
