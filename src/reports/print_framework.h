// What every printed report shares: the page header, the printer pitch, the page-break limit,
// number columns, the opponent of a franchise in a week, and the progress window of a report.
#pragma once
#include <string>
#include <string_view>

#include "base/text.h"
#include "data/schedule.h"
#include "reports/report_tables.h"

// Reports start a new page when more than this many lines have gone to the printer.
constexpr int PageLines = 50;

// Ends the previous page with a form feed (unless page is 0), counts the page and prints
// "ZORVALE" with "PAGE n", the league name, the title (when not empty) and the week line, each
// centred in width. Resets the printed-lines counter.
void PrintPageHeader(std::string_view title, int& page, int width, Week week);
// Pitch modes.
constexpr int CompressedPitch = 1;
constexpr int NormalPitch = 2;
// Sends the printer's pitch sequence at column 1 without ending the line; nothing goes into a
// report file.
void SetPrintPitch(int printerKind, int mode);
// The compressed pitch at the start of a report wider than 80 columns on 8 1/2 x 11 paper, and the
// normal pitch at its end.
void StartWidePitch(const ReportContext& report);
void EndWidePitch(const ReportContext& report);
// Ends the line being assembled (an empty line when nothing was placed on it).
void EndLine();
// n empty lines; the line being assembled, if any, is ended first.
void BlankLines(int n);
// A form feed as the last line of a report.
void EndReportPage();
// True when the page is full: more than limit lines have gone to the printer.
bool PageFull(int limit = PageLines);

// The number right-justified in width (a longer text keeps its first width characters).
std::string RightIn(long value, int width);
// A week text without its leading zero ("05" -> "5").
std::string BareWeek(std::string_view week);
// The franchise's name; empty for 0 or a number past the last franchise.
std::string FranchiseName(int franchise);

// The opponent of the franchise in the week (1..17) as two digits, empty when it has no game.
std::string FindOpponent(const WeekPairings& schedule, int week, int franchise);
// The same as a number, 0 for none.
int OpponentNumber(const WeekPairings& schedule, int week, int franchise);

// A report's progress window: opened with a title over a count of items, stepped once per item,
// closed when it goes.
class ReportProgress {
 public:
  ReportProgress(std::string_view title, long total);
  ~ReportProgress();
  ReportProgress(const ReportProgress&) = delete;
  ReportProgress& operator=(const ReportProgress&) = delete;
  void Step();
  int Window() const { return win_; }

 private:
  int win_ = 0;
  int col_ = 0;
  int barLength_ = 0;
  long total_ = 0;
  long done_ = 0;
};
