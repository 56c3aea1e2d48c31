// The schedules, by franchise and by week with each game's points, and the playoff report: the
// regular season's weeks and the playoff rounds drawn from the standings.
#include <string>

#include "base/text.h"
#include "data/file_definitions.h"
#include "data/schedule.h"
#include "reports/league_reports.h"
#include "reports/print_framework.h"
#include "reports/report_records.h"
#include "data/table_in_use.h"
#include "reports/standings.h"
#include "ui/report_output.h"
#include "base/league_state.h"

namespace {

constexpr int ScheduleWidth = 132;
// The parts of this caption start at offsets 0, 22, 32 and 54. GameColumns and the columns in
// PrintRounds follow these offsets, so they must change together.
const char* const GameCaption = "Franchise             Pnts  vs  Franchise             Pnts";

// Reads the schedule anew on each call; the reports call it once and pass the result on.
WeekPairings Schedule() {
  WeekPairings weeks;
  ReadSchedule(TheLeague.FranchiseNames, weeks);
  return weeks;
}

// Game k (1-based) of the week: the franchise listed first and the other; 0 when there is none.
void Game(const WeekPairings& schedule, int week, int k, int& home, int& away) {
  const std::string& line = schedule[size_t(week)];
  // A game takes four characters, two for each franchise. In "03070102" game 2 starts at offset 4
  // and gives home 1 and away 2; a line too short for game k gives 0 and 0.
  const size_t at = size_t(4 * (k - 1));
  home = at + 4 <= line.size() ? static_cast<int>(TextValue(line.substr(at, 2))) : 0;
  away = at + 4 <= line.size() ? static_cast<int>(TextValue(line.substr(at + 2, 2))) : 0;
}

// Print columns of one game's two names and two point totals.
struct GameColumns {
  int home, homePoints, away, awayPoints;
};
// The caption's offsets added to the left edge of the week: 5 + 22 = 27, 5 + 32 = 37 and 5 + 54 =
// 59. RightWeek does the same from column 70.
constexpr GameColumns LeftWeek{5, 27, 37, 59};
constexpr GameColumns RightWeek{70, 92, 102, 124};

// Writes one game without ending the line, so that PrintWeekPair can put the other week's game
// beside it. Points are right-aligned in 4 columns under "Pnts". The reports that get here hold
// the players file in use meanwhile.
void PlaceGame(const GameColumns& at, int home, int away, int week) {
  ReportWrite(at.home, FranchiseName(home), 0);
  ReportWrite(at.homePoints, RightIn(FranchiseWeekPoints(home, week), 4), 0);
  ReportWrite(at.away, FranchiseName(away), 0);
  ReportWrite(at.awayPoints, RightIn(FranchiseWeekPoints(away, week), 4), 0);
}

std::string WeekBanner(int week) {
  return std::string(24, '-') + " Week " + std::to_string(week) + " " + std::string(25, '-');
}

// Weeks first and first + 1 side by side, the right one only up to lastWeek.
void PrintWeekPair(const WeekPairings& schedule, int first, int lastWeek) {
  // With an odd lastWeek the final week stands alone on the left: for first = 13 and lastWeek = 13
  // the right half is left out.
  const bool right = first + 1 <= lastWeek;
  BlankLines(2);
  ReportWrite(5, WeekBanner(first), 0);
  if (right) ReportWrite(70, WeekBanner(first + 1), 0);
  EndLine();
  ReportWrite(5, GameCaption, 0);
  if (right) ReportWrite(70, GameCaption, 0);
  EndLine();
  // Two franchises to a game, so 10 franchises make 5 rows in both halves. A row for which a week
  // has no pairing gets franchise number 0 from Game.
  const int games = RoundHalfEven(TheLeague.FranchiseCount / 2.0);
  for (int k = 1; k <= games; ++k) {
    int home = 0, away = 0;
    Game(schedule, first, k, home, away);
    PlaceGame(LeftWeek, home, away, first);
    if (right) {
      Game(schedule, first + 1, k, home, away);
      PlaceGame(RightWeek, home, away, first + 1);
    }
    EndLine();
  }
}

// The page-break test before a pair of weeks.
bool PairDoesNotFit() { return PageFull(PageLines - (TheLeague.FranchiseCount / 2 + 3)); }

// Weeks 1..lastWeek in pairs; the header of a new page is printed by newPage. False when stopped.
template <typename NewPage>
bool PrintWeekPairs(const WeekPairings& schedule, int lastWeek, ReportProgress& progress, NewPage newPage) {
  // Two weeks a pass, (lastWeek + 1) / 2 passes in all; callers size their progress display by the
  // same formula.
  for (int w = 1; w <= lastWeek; w += 2) {
    progress.Step();
    if (TheReport.ReportAborted) return false;
    // PrintWeekPair has no page test of its own, so the space for the whole pair is checked before
    // it starts.
    if (PairDoesNotFit()) newPage();
    PrintWeekPair(schedule, w, lastWeek);
  }
  return true;
}

}  // namespace

// Prints a grid with the weeks down the side and four franchises across, each cell naming the
// opponent that OpponentNumber finds in the schedule for that week.
bool PrintScheduleByFranchise(ReportContext& report) {
  StartReportOutput(report.channel, ScheduleWidth);
  StartWidePitch(report);
  const std::string title = TheLeague.SeasonYear + " ZOR SCHEDULE BY FRANCHISE";
  int page = 0;
  PrintPageHeader(title, page, ScheduleWidth, TheReports.week);
  const WeekPairings schedule = Schedule();
  constexpr int Columns[] = {14, 39, 63, 87};
  bool completed = true;
  {
    ReportProgress progress("Printing Schedule by Franchise", (TheLeague.FranchiseCount + 3) / 4);
    for (int f = 1; f <= TheLeague.FranchiseCount; f += 4) {
      progress.Step();
      if (TheReport.ReportAborted) {
        completed = false;
        break;
      }
      // A fixed break instead of a PageFull test: the blocks starting at 1 and 5 share the first
      // page, and the block starting at 9 opens a new one.
      if (f == 9) PrintPageHeader(title, page, ScheduleWidth, TheReports.week);
      BlankLines(2);
      ReportWrite(1, "Week", 0);
      for (int k = 0; k < 4; ++k) ReportWrite(Columns[k], FranchiseName(f + k), 0);
      EndLine();
      ReportWrite(1, std::string(110, '-'), 1);
      for (int w = 1; w <= LastSeasonWeek; ++w) {
        ReportWrite(1, RightIn(w, 2), 0);
        // In the last block the week rows stop at the final franchise: with 10 franchises, the
        // block from 9 fills two of its four columns.
        for (int k = 0; k < 4; ++k)
          if (f + k <= TheLeague.FranchiseCount) ReportWrite(Columns[k], FranchiseName(OpponentNumber(schedule, w, f + k)), 0);
        EndLine();
      }
    }
  }
  EndReportPage();
  EndWidePitch(report);
  return completed && !TheReport.ReportAborted;
}

bool PrintScheduleByWeek(ReportContext& report) {
  StartReportOutput(report.channel, ScheduleWidth);
  StartWidePitch(report);
  const WeekPairings schedule = Schedule();
  const std::string title = TheLeague.SeasonYear + " ZOR SCHEDULE BY WEEK";
  int page = 0;
  PrintPageHeader(title, page, ScheduleWidth, TheReports.week);
  bool completed = true;
  {
    TableInUse players(PlayersFile, DataAnd({PlayersByLineUpPosition}));
    ReportProgress progress("Printing Schedule by Week", (LastSeasonWeek + 1) / 2);
    // The lambda works on the same page variable as the first header above, so later headers carry
    // on from it.
    completed = PrintWeekPairs(schedule, LastSeasonWeek, progress,
                               [&] { PrintPageHeader(title, page, ScheduleWidth, TheReports.week); });
  }
  EndReportPage();
  EndWidePitch(report);
  return completed && !TheReport.ReportAborted;
}

namespace {

std::string PlayoffTitle() { return TheLeague.SeasonYear + " ZOR PLAYOFF REPORT"; }

void RegularSeasonHeading(int& page) {
  PrintPageHeader(PlayoffTitle(), page, ScheduleWidth, TheReports.week);
  BlankLines(2);
  ReportWrite(59, "Regular Season", 1);
  BlankLines(2);
}

// Prints up to three rounds. A round's text holds seed numbers, not franchise numbers, four
// characters to a game: "0108" is seed 1 against seed 8, and SeedFranchise turns each into a
// franchise.
void PrintRounds(const PlayoffDraw& draw) {
  for (int r = 1; r <= draw.playoffWeeks && r <= 3; ++r) {
    // Playoff rounds follow directly on the regular season: if that ends in week 14, round 2 takes
    // its points from week 16.
    const int week = draw.regularSeasonEnd + r;
    // The last round is titled as the championship and the earlier ones by number, so with two
    // playoff weeks only round 1 shows a number.
    ReportWrite(39,
                r == draw.playoffWeeks ? "---------------------  Championship  ----------------------"
                                       : "------------------------ Round " + std::to_string(r) +
                                             " -------------------------",
                1);
    ReportWrite(39, GameCaption, 1);
    const std::string& games = draw.rounds[size_t(r)];
    // Characters left over after the last full group of four are ignored. std::stoi throws on text
    // that is not a number, so the seeds must be digits.
    for (size_t at = 0; at + 4 <= games.size(); at += 4) {
      const int home = SeedFranchise(draw, std::stoi(games.substr(at, 2)));
      const int away = SeedFranchise(draw, std::stoi(games.substr(at + 2, 2)));
      ReportWrite(39, FranchiseName(home), 0);
      ReportWrite(61, RightIn(FranchiseWeekPoints(home, week), 4), 0);
      ReportWrite(71, FranchiseName(away), 0);
      ReportWrite(93, RightIn(FranchiseWeekPoints(away, week), 4), 1);
    }
    BlankLines(2);
  }
}

}  // namespace

bool PrintPlayoffs(ReportContext& report) {
  StartReportOutput(report.channel, ScheduleWidth);
  StartWidePitch(report);
  const WeekPairings schedule = Schedule();
  // The draw also supplies the last regular week, which limits the week pairs below and fixes the
  // weeks of the playoff rounds.
  const PlayoffDraw draw = PlayoffPairings(report.totals, schedule);
  int page = 0;
  RegularSeasonHeading(page);
  bool completed = true;
  {
    TableInUse players(PlayersFile, DataAnd({PlayersByLineUpPosition}));
    // One step for each pair of weeks and one for the playoff page: a regular season of 14 weeks
    // gives 7 + 1 = 8.
    ReportProgress progress("Printing Playoff Report", (draw.regularSeasonEnd + 1) / 2 + 1);
    completed = PrintWeekPairs(schedule, draw.regularSeasonEnd, progress, [&] { RegularSeasonHeading(page); });
    // After a stop in the regular season the playoff page is left out, but the output is still
    // ended below.
    if (completed) {
      progress.Step();
      PrintPageHeader(PlayoffTitle(), page, ScheduleWidth, TheReports.week);
      BlankLines(2);
      ReportWrite(63, "Playoffs", 1);
      BlankLines(2);
      PrintRounds(draw);
    }
  }
  EndReportPage();
  EndWidePitch(report);
  return completed && !TheReport.ReportAborted;
}
