/*
 * Report procedures build their pages here, and the text goes out through ReportWrite, whose last
 * argument is 1 to end the line and 0 to leave it open. The caller owns the page number, starts it
 * at 0 and hands the same variable to each header. PageFull reads the line count in TheReport that
 * the header sets back, so it tells the caller when the next header is due.
 */
#include "reports/print_framework.h"

#include "base/text.h"
#include "ui/colours.h"
#include "ui/progress.h"
#include "ui/report_output.h"
#include "ui/windows.h"
#include "base/league_state.h"

void PrintPageHeader(std::string_view title, int& page, int width, Week week) {
  TheReport.PrintedLines = 0;
  if (page != 0) ReportWrite(1, std::string(1, FormFeed), 1);
  ++page;
  // Half of the columns the text leaves free: in a width of 80 the seven letters of ZORVALE start
  // at column 36.
  const auto centred = [width](std::string_view text) { return (width - static_cast<int>(text.size())) / 2; };
  const std::string program = "ZORVALE";
  // The line stays open so that the page number lands on it too.
  ReportWrite(centred(program), program, 0);
  ReportWrite(width - 10, "PAGE " + std::to_string(page), 1);
  const std::string league = TrimText(TheLeague.LeagueName);
  ReportWrite(centred(league), league, 1);
  if (!title.empty()) ReportWrite(centred(title), title, 1);
  const std::string weekLine = "Week: " + week.Bare() + " " + TheLeague.SeasonYear + " Season";
  ReportWrite(centred(weekLine), weekLine, 1);
}

void SetPrintPitch(int printerKind, int mode) {
  if (TheReport.OutputChannel != 0) return;
  std::string sequence;
  if (printerKind == LaserPrinter)
    sequence = mode == CompressedPitch ? "\x1b(s16.67H" : "\x1b(s10H";
  else
    sequence = std::string(1, mode == CompressedPitch ? '\x0f' : '\x12');
  ReportWrite(1, sequence, 0);
}

void StartWidePitch(const ReportContext& report) {
  if (report.output.paperOption == LetterPaper) SetPrintPitch(report.output.printerKind, CompressedPitch);
}

void EndWidePitch(const ReportContext& report) { SetPrintPitch(report.output.printerKind, NormalPitch); }

void EndLine() { ReportWrite(TheReport.LineEnd > 0 ? TheReport.LineEnd : 1, "", 1); }

void BlankLines(int n) {
  for (int i = 0; i < n; ++i) ReportWrite(1, "", 1);
}

void EndReportPage() { ReportWrite(1, std::string(1, FormFeed), 1); }

// With the limit at 50, a count of 50 is not yet full and 51 is.
bool PageFull(int limit) { return TheReport.PrintedLines > limit; }

std::string RightIn(long value, int width) { return PadLeft(std::to_string(value), width); }

std::string BareWeek(std::string_view week) {
  std::string t = TrimText(week);
  // The length test keeps a lone "0" as it is.
  if (t.size() > 1 && t[0] == '0') t.erase(0, 1);
  return t;
}

std::string FranchiseName(int franchise) {
  if (franchise < 1 || franchise > TheLeague.FranchiseCount) return "";
  return TrimText(TheLeague.FranchiseNames[size_t(franchise)]);
}

std::string FindOpponent(const WeekPairings& schedule, int week, int franchise) {
  if (week < 1 || week > LastSeasonWeek) return "";
  const std::string& line = schedule[size_t(week)];
  const std::string own = TwoDigits(franchise);
  // Each game takes four characters, two digits per franchise. In "01020304" franchise 3 matches
  // at 4 and gets "04", and franchise 4 matches the second half and gets "03". Stepping by four
  // keeps a match from straddling two games.
  for (size_t at = 0; at + 4 <= line.size(); at += 4) {
    if (line.compare(at, 2, own) == 0) return line.substr(at + 2, 2);
    if (line.compare(at + 2, 2, own) == 0) return line.substr(at, 2);
  }
  return "";
}

int OpponentNumber(const WeekPairings& schedule, int week, int franchise) {
  return static_cast<int>(TextValue(FindOpponent(schedule, week, franchise)));
}

ReportProgress::ReportProgress(std::string_view title, long total) : total_(total) {
  win_ = OpenProgress(title, PromptScheme, true, col_, barLength_);
}

ReportProgress::~ReportProgress() { CloseWindow(win_); }

void ReportProgress::Step() {
  // Steps beyond the total are ignored, and a total of 0 never moves the bar.
  if (done_ < total_) StepProgress(barLength_, static_cast<int>(total_), static_cast<int>(++done_), col_, win_);
}
