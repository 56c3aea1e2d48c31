// The season's scoring by player: the available players who scored (week by week), and the top
// twenty scorers of every position.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/text.h"
#include "data/file_access.h"
#include "data/file_definitions.h"
#include "reports/print_framework.h"
#include "reports/report_records.h"
#include "data/table_in_use.h"
#include "reports/weekly_reports.h"
#include "ui/dialogs.h"
#include "ui/report_output.h"
#include "base/league_state.h"

namespace {

constexpr int NonDraftedWidth = 132;
// A fixed length for the progress bar: the loop steps once for each available player, and their
// number is not counted beforehand.
constexpr int NonDraftedProgress = 800;
const char* const NonDraftedTitle = "NON-DRAFTED PLAYER SCORING REPORT";
// Base records of available players without a franchise: week "00", status "0", no franchise.
const char* const AvailablePrefix = "000  ";

// A position number outside 1..PositionCount gives empty text, so a damaged record prints a blank
// column instead of indexing past the table.
std::string PositionCode(int position) {
  return position >= 1 && position <= PositionCount ? TheLeague.PositionCodes[size_t(position)] : "";
}

// The caller starts page at 0 and passes the same variable for each heading, so the numbering can
// run on through the report.
void NonDraftedHeading(int& page) {
  PrintPageHeader(NonDraftedTitle, page, NonDraftedWidth, TheReports.week);
  BlankLines(2);
  ReportWrite(1, "Player", 0);
  ReportWrite(23, "Posn", 0);
  ReportWrite(32, "-----------------------  Scoring Weeks 1 to " + std::to_string(LastSeasonWeek) +
                      " -----------------------", 0);
  ReportWrite(108, "Season Total", 1);
}

using WeekPoints = std::array<long, LastSeasonWeek + 1>;

// The player's points of weeks 1..17 from his plays in PLAYS (index 2 open).
WeekPoints PlayerWeekPoints(const std::string& name, const std::string& position) {
  // Indexed by the week number itself, with entry 0 unused. The braces set every week to 0, so a
  // week without plays prints as 0.
  WeekPoints points{};
  // The name is padded to its full 20 characters before the position is added. Unpadded, a short
  // name would not line up with the key, and the position number would be compared with the wrong
  // characters.
  for (const std::string& p : RecordsWithPrefix(PlaysFile, PlaysByPlayer, PadRight(name, 20) + KeyNumber(position))) {
    const int week = FieldNumber(p, PlaysFile, PlayWeekField);
    // The range test protects the array: a play with week 0 or 18 is passed over instead of being
    // added outside it.
    if (week >= 1 && week <= LastSeasonWeek) points[size_t(week)] += FieldNumber(p, PlaysFile, PlayPointsField);
  }
  return points;
}

}  // namespace

// Walks the available players in roster-position order and, for each, gathers the plays through
// the second index to build one line of weekly points. Returns false when the report was aborted,
// whether in the loop or while the last lines were going out.
bool PrintNonDraftedScoring(ReportContext& report) {
  StartReportOutput(report.channel, NonDraftedWidth);
  StartWidePitch(report);
  bool completed = true;
  {
    // Both tables stay open for the whole loop: the first drives it, and PlayerWeekPoints searches
    // the second once for each player. They close at the end of this block, before the pitch is
    // reset and the page ended.
    TableInUse players(PlayersFile, DataAnd({PlayersByRosterPosition}));
    TableInUse plays(PlaysFile, DataAnd({PlaysByPlayer}));
    ReportProgress progress("Printing Non-Drafted Player Performance Report", NonDraftedProgress);
    int page = 0;
    NonDraftedHeading(page);
    for (const std::string& record : RecordsWithPrefix(PlayersFile, PlayersByRosterPosition, AvailablePrefix)) {
      progress.Step();
      if (PageFull()) NonDraftedHeading(page);
      if (TheReport.ReportAborted) {
        // Leaves by a flag and not by a return, so that EndWidePitch and EndReportPage still run
        // after an abort.
        completed = false;
        break;
      }
      const std::string name = Field(record, PlayersFile, PlayerNameField);
      const WeekPoints points = PlayerWeekPoints(name, Field(record, PlayersFile, PlayerPositionField));
      long total = 0;
      std::string weeks(71, ' ');
      for (int w = 1; w <= LastSeasonWeek; ++w) {
        total += points[size_t(w)];
        // Each week takes three characters and a blank. Week 1 fills offsets 0 to 2, week 2
        // offsets 4 to 6 and week 17 offsets 64 to 66, inside the 71 blanks. Printed from column
        // 32, week 17 therefore begins at column 96, clear of the total at 112.
        weeks.replace(size_t(4 * (w - 1)), 3, RightIn(points[size_t(w)], 3));
      }
      // The test is on the sum, not on whether he has plays: a player whose plays add up to 0 gets
      // no line.
      if (total == 0) continue;
      ReportWrite(1, name, 0);
      ReportWrite(24, PositionCode(FieldNumber(record, PlayersFile, PlayerPositionField)), 0);
      ReportWrite(32, weeks, 0);
      ReportWrite(112, RightIn(total, 4), 1);
    }
  }
  EndWidePitch(report);
  EndReportPage();
  return completed && !TheReport.ReportAborted;
}

namespace {

constexpr int TopTwentyWidth = 80;
constexpr size_t MaxScorers = 1000;
constexpr int PlacesShown = 20;
const char* const TopTwentyTitle = "TOP TWENTY PLAYER REPORT";
// Name and position number: the part of a PLAYS index-2 key that names a player.
constexpr size_t ScorerKeyLength = 22;

// Uses position as an index without a check, so it must lie in 1..PositionCount, as the loop in
// PrintTopTwenty ensures.
void PositionHeading(int position) {
  BlankLines(2);
  ReportWrite(1, TrimText(TheLeague.PositionTitles[size_t(position)]), 1);
  BlankLines(1);
}

}  // namespace

// Goes through PLAYS in player-key order, where one player's plays lie next to each other, and
// adds each run into one Scorer. The caller must have the PlaysByPlayer index open. False means
// the user stopped it; reaching MaxScorers still returns true.
bool CollectScorers(std::vector<Scorer>& scorers) {
  int32_t plays = 0;
  (void)RecordCount(PlaysFile, plays);  // the bar's length alone: 0 when it cannot be read
  ReportProgress progress("Calculating Top Twenty Report", plays);
  std::string key, record, previous;
  int32_t recordNo = 0;
  for (FileResult found = FirstKey(PlaysFile, PlaysByPlayer, key, recordNo); found;
       found = NextKey(PlaysFile, PlaysByPlayer, key, recordNo)) {
    progress.Step();
    if (CheckAbort("Abort Process")) return false;
    // Skipped records are passed over before the player is compared, so someone whose plays are
    // all deleted or unreadable gets no entry.
    if (!ReadRecord(PlaysFile, recordNo, record) || record.empty() || RecordDeleted(record)) continue;
    // The position is part of the comparison, so the same name at two positions makes two scorers.
    const std::string player = key.substr(0, ScorerKeyLength);
    // The empty test makes sure there is an entry before back() is used below, whatever the first
    // key holds.
    if (scorers.empty() || player != previous) {
      // Comes into play when a new player would be number 1001: the walk ends there, and the
      // thousand already gathered are complete, because all their plays came earlier in the key
      // order.
      if (scorers.size() >= MaxScorers) break;
      // Name, position and team are taken from the player's first readable play; later plays add
      // points alone.
      scorers.push_back(Scorer{Field(record, PlaysFile, PlayNameField), FieldNumber(record, PlaysFile, PlayPositionField), 0,
                               Field(record, PlaysFile, PlayTeamField)});
      previous = player;
    }
    scorers.back().points += FieldNumber(record, PlaysFile, PlayPointsField);
  }
  return true;
}

std::vector<Scorer> TopTwentyOf(const std::vector<Scorer>& scorers, int position) {
  std::vector<Scorer> of;
  for (const Scorer& s : scorers)
    if (s.position == position) of.push_back(s);
  // The stable sort leaves players with equal points in the order of the key, so ties come out the
  // same on each run.
  std::stable_sort(of.begin(), of.end(), [](const Scorer& a, const Scorer& b) { return a.points > b.points; });
  if (of.size() > PlacesShown) of.resize(PlacesShown);
  // Runs after the cut to twenty, so a removed zero is not replaced from further down. Only a sum
  // of exactly 0 goes; a negative one keeps its place.
  std::erase_if(of, [](const Scorer& s) { return s.points == 0; });
  return of;
}

bool PrintTopTwenty(ReportContext& report) {
  StartReportOutput(report.channel, TopTwentyWidth);
  TableInUse plays(PlaysFile, DataAnd({PlaysByPlayer}));
  int32_t count = 0;
  // No plays to report counts as a finished report: it returns true before any heading is printed.
  if (!plays || !RecordCount(PlaysFile, count) || count == 0) return true;
  if (report.output.paperOption == LetterPaper) SetPrintPitch(report.output.printerKind, NormalPitch);
  std::vector<Scorer> scorers;
  // The scorers are gathered before the first heading, so stopping the calculation leaves no
  // half-printed page.
  if (!CollectScorers(scorers)) return false;
  int page = 0;
  PrintPageHeader(TopTwentyTitle, page, TopTwentyWidth, TheReports.week);
  for (int position = 1; position <= PositionCount; ++position) {
    // A position nobody in the list plays is left out with its heading. One whose scorers all
    // stand at 0 still gets the heading, with no lines under it.
    if (std::none_of(scorers.begin(), scorers.end(), [position](const Scorer& s) { return s.position == position; })) continue;
    PositionHeading(position);
    int place = 0;
    for (const Scorer& s : TopTwentyOf(scorers, position)) {
      // Tested before the line is written, so the new page repeats the position's title above it.
      // The place is not reset: if 12 was the last on the old page, the new one goes on with 13.
      if (PageFull()) {
        PrintPageHeader(TopTwentyTitle, page, TopTwentyWidth, TheReports.week);
        PositionHeading(position);
      }
      ReportWrite(4, RightIn(++place, 2), 0);
      ReportWrite(11, s.name, 0);
      ReportWrite(38, RightIn(s.points, 4), 0);
      ReportWrite(50, s.nflTeam, 1);
    }
  }
  SetPrintPitch(report.output.printerKind, NormalPitch);
  EndReportPage();
  return !TheReport.ReportAborted;
}
