// The two tables the reports share while the reports program runs, the report week, and where
// the reports go: the franchise totals (every franchise's starting and non-starting points week by
// week, and its standings), and the scoring plays of the report week by franchise.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "base/league_state.h"

// What the reports program holds while it runs: the week every report is made for (1-17). One
// instance; a test resets it by assignment (`TheReports = ReportsState{};`).
struct ReportsState {
  Week week{1};
};
extern ReportsState TheReports;

struct FranchiseTotal {
  int franchiseNo = 0;
  // Entries 1..17 (room for 18); entry 0 unused.
  std::array<int, LastSeasonWeek + 2> weekStarting{};
  std::array<int, LastSeasonWeek + 2> weekNonStarting{};
  int seasonStarting = 0;
  int seasonNonStarting = 0;
  int division = 0;
  int wins = 0;
  int losses = 0;
  int ties = 0;
  float percentage = 0;
  int pointsAgainst = 0;
  int pointsFor = 0;
};
// Entries 0..n for n franchises; entry 0 stays all zero. Reports sort it in place.
using FranchiseTotals = std::vector<FranchiseTotal>;

// The fields the table is sorted on. WeekStarting is the starting points of TheReports.week.
enum class TotalsKey { Franchise, WeekStarting, SeasonStarting, Division, Percentage, PointsFor };
// Sorts entries first..last (last -1: the end) on the key. Records with equal keys come out in
// no defined order.
void SortTotals(FranchiseTotals& totals, TotalsKey key, bool descending, int first = 1, int last = -1);

struct WeekPlayEntry {
  std::string playerName;
  std::string positionCode;
  int yards = 0;
  int playTypeNo = 0;
  int points = 0;
};
constexpr int MaxWeekPlays = 50;
// Entries 1..m, m the number of franchises raised to even, so franchises print in pairs.
struct WeekPlayTable {
  std::vector<std::vector<WeekPlayEntry>> plays;
  // The week the table holds; empty while it is not loaded.
  Week loadedWeek{0};  // week 0: none loaded
};

// Where the reports go, chosen with "Output To".
constexpr int PrinterTarget = 1;
constexpr int ScreenTarget = 2;
constexpr int OrdinaryPrinter = 1;
constexpr int LaserPrinter = 2;
constexpr int LetterPaper = 1;
constexpr int WidePaper = 2;
struct ReportOutput {
  // 1 printer, 2 screen; 0 when "Output To" was left with Escape (treated as the printer).
  int outputTarget = PrinterTarget;
  // 1 "8 1/2 x 11 SIZE PAPER", 2 "14 x 11 SIZE"; 0 for the screen.
  int paperOption = LetterPaper;
  int printerKind = OrdinaryPrinter;
  // "100" for the laser printer's graphics, else empty.
  std::string graphicsResolution;
};

// Fixed channel of report files.
constexpr int ReportChannel = 19;

// Everything a report procedure is handed: the tables, where it goes and on what paper.
struct ReportContext {
  FranchiseTotals& totals;
  WeekPlayTable& weekPlays;
  const ReportOutput& output;
  // 0 for the printer, else ReportChannel.
  int channel = 0;
};
