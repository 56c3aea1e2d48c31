/*
 * Plays a whole season of a sixteen-franchise league through the program's own roster, scoring and
 * report procedures, while a scripted console answers their questions. RunSeason creates the
 * league, sets it up, indexes and drafts, then takes each week through line-ups, moves, an update
 * file and its import, and ends with reports and a summary. RepairSeason opens an existing league
 * instead, rebuilds its indexes and can repeat one step of a week. Both work in the league's
 * directory on shared state (TheLeague, the file definitions, the open system file), so OpenLeague
 * comes before any table work. Require turns a failed step into an exception, which these two
 * functions catch and hand back as error text.
 */
#include "season_sim.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <array>
#include <map>
#include <random>
#include <stdexcept>
#include <vector>

#include "app/init_league.h"
#include "base/league_state.h"
#include "base/text.h"
#include "data/csv_file.h"
#include "data/file_access.h"
#include "data/file_definitions.h"
#include "data/keys.h"
#include "data/plays_csv.h"
#include "data/records.h"
#include "data/schedule.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "data/system_record.h"
#include "data/table_in_use.h"
#include "data/write_pass.h"
#include "data/update_file.h"
#include "dbase/errors.h"
#include "machine/dos.h"
#include "machine/scripted_console.h"
#include "machine/video.h"
#include "reports/report_catalogue.h"
#include "reports/season_tables.h"
#include "reports/standings.h"
#include "reports/standings_graph.h"
#include "roster/draft_order.h"
#include "roster/draft_records.h"
#include "roster/line_ups.h"
#include "roster/position_counts.h"
#include "roster/roster_records.h"
#include "roster/trades.h"
#include "roster/waivers.h"
#include "scoring/file_stamp.h"
#include "scoring/play_import.h"
#include "scoring/week_posting.h"
#include "scoring/week_reset.h"
#include "scoring/week_scoring.h"
#include "ui/colours.h"
#include "ui/input.h"
#include "ui/report_output.h"
#include "ui/windows.h"
#include "views/rebuild_indexes.h"

namespace {

// The draft, line-ups, trades and update steps run over franchises 1 to this number; SetUpLeague
// leaves the names of the slots above it empty.
constexpr int Franchises = 16;

// Both the writer of the week's file and its import take the name from here, so the file written
// is the one imported.
std::string UpdateFile(const std::string& week) { return UpdateFileName(Week::FromText(week)); }

// A step that did not do what it should.
struct SeasonFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throwing lets a step fail at any depth without passing results upwards. `what` is a reference,
// so a caller may pass the same string that the checked call fills in with its message.
void Require(bool ok, const std::string& what) {
  if (!ok) throw SeasonFault(what);
}
void Require(const FileResult& done, const std::string& what) { Require(bool(done), what); }

// The step the run was told to stop before has come.
struct SeasonStop {};

using StepCall = std::function<void(const std::string&)>;

// The same numbers from the same seed on every machine (no library distribution involved).
class Dice {
 public:
  // The engine's sequence is fixed by the C++ standard, so the order of the draws is part of the
  // result: an added or moved draw changes every later choice for the same seed.
  explicit Dice(uint32_t seed) : engine_(seed) {}
  // Gives 0 to n-1, so Below(16) is 0 to 15. With n at 1 or less it gives 0 without using up a
  // number of the engine.
  int Below(int n) { return n <= 1 ? 0 : static_cast<int>(engine_() % static_cast<uint32_t>(n)); }
  // The list must not be empty, since Below(0) gives 0 and there would be no item 0. The result
  // refers into the list and lives no longer than it.
  template <typename T>
  const T& Pick(const std::vector<T>& items) { return items[static_cast<size_t>(Below(static_cast<int>(items.size())))]; }

 private:
  std::mt19937 engine_;
};

// A copy of a record as it was when read: later changes in the table do not show here, and the
// getters take their values from the copied text.
struct PlayerRecord {
  int32_t recordNo = 0;
  std::string record;
  std::string Get(int field) const { return GetField(record, PlayersFile, field); }
  int Franchise() const { return static_cast<int>(TextValue(Get(PlayerFranchiseField))); }
  int Position() const { return static_cast<int>(TextValue(Get(PlayerPositionField))); }
  char Status() const {
    const std::string s = Get(PlayerStatusField);
    // An empty field becomes a blank, so the status can be compared as a single character.
    return s.empty() ? ' ' : s[0];
  }
  bool Starter() const { return Get(PlayerStarterField) == "1"; }
};

// The entries of a PLAYERS index under a key prefix, sorted by record number (the order a scan of
// the table meets them): record number and key.
std::vector<std::pair<int32_t, std::string>> EntriesUnder(int indexNo, const std::string& prefix) {
  // Only the one index is asked for, as keys and record numbers are all that is needed here.
  const TableInUse walk(PlayersFile, JustIndexes({indexNo}));
  Require(bool(walk), "opening PLAYERS (error " + std::to_string(walk.Opened().code) + ")");
  std::vector<std::pair<int32_t, std::string>> entries;
  std::string key;
  int32_t n = 0;
  // The keys under one prefix stand together in the index, so the walk can end at the first key
  // that does not begin with it.
  FileResult step = FindKey(PlayersFile, indexNo, prefix, key, n);
  for (; step && key.compare(0, prefix.size(), prefix) == 0; step = NextKey(PlayersFile, indexNo, key, n))
    entries.emplace_back(n, key);
  // The walk ends well in two ways: on a key beyond the prefix, with the step still good, or on
  // "not found". Any other result is a read error and must not pass for a short list.
  Require(step || step.NotFound(), "reading PLAYERS (error " + std::to_string(step.code) + ")");
  // Pairs compare by record number first, so records 7 and 3 met in key order come back as 3, 7.
  // The dice then choose by position in a list that does not depend on the names.
  std::sort(entries.begin(), entries.end());
  return entries;
}

// Every live PLAYERS record of the week (or every base record for "00"), in record order as a
// scan meets them; every one for "".
std::vector<PlayerRecord> RecordsOfWeek(const std::string& week) {
  std::vector<PlayerRecord> out;
  if (week.empty()) {
    const FileResult read = ForEachLiveRecord(PlayersFile, [&](int32_t n, const std::string& record) { out.push_back({n, record}); });
    Require(read, "reading PLAYERS (error " + std::to_string(read.code) + ")");
    return out;
  }
  // The week's records by the index that leads with the week, not a read of the whole table.
  const TableInUse table(PlayersFile, DataFile());
  for (const auto& [recordNo, key] : EntriesUnder(PlayersByWeekName, week)) {
    PlayerRecord p{recordNo, ""};
    const FileResult read = ReadRecord(PlayersFile, recordNo, p.record);
    Require(read, "reading PLAYERS (error " + std::to_string(read.code) + ")");
    // The key only leads to the record; the record itself decides. Deleted records and those whose
    // own week field differs are left out.
    if (!RecordDeleted(p.record) && p.Get(PlayerWeekField) == week) out.push_back(std::move(p));
  }
  return out;
}

// Returns copies in the order of `all`, so callers may pass a temporary list and keep the result.
std::vector<PlayerRecord> Filter(const std::vector<PlayerRecord>& all, int franchise, char status) {
  std::vector<PlayerRecord> out;
  for (const PlayerRecord& p : all)
    if (p.Franchise() == franchise && p.Status() == status) out.push_back(p);
  return out;
}

void SetUpLeague() {
  TheLeague.LeagueName = "Simulated League";
  // Every slot is written, the unused ones with an empty name, so no name from the system file
  // stays behind.
  for (int k = 1; k <= MaxFranchises; ++k)
    TheLeague.FranchiseNames[static_cast<size_t>(k)] = k <= Franchises ? "Franchise " + TwoDigits(k) : "";
  const char* divisions[] = {"", "Eastern", "Western", "Northern", "Southern"};
  for (int d = 1; d <= DivisionCount; ++d) TheLeague.DivisionNames[static_cast<size_t>(d)] = divisions[d];
  TheLeague.DivisionsInUse = true;
  TheLeague.PlayoffWeeks = 3;
  TheLeague.DraftOrder = "2";
  TheLeague.SuppressWarnings = "1";
  // The weeks are the delivered file's: a new league begins in week 1.
  // Quarterbacks, running backs, wide receivers, tight ends, kickers and defensive teams.
  const std::array<std::pair<int, int>, FixedPositionCount + 1> limits = {
      {{0, 0}, {2, 1}, {3, 2}, {3, 2}, {1, 1}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {1, 1}}};
  // Each pair is the draft limit, then the start limit, and entry 0 is a filler because positions
  // count from 1. Position 2, for example, allows 3 drafted and 2 started. The draft limits here
  // add up to 11 players a franchise, which sets the length of the draft.
  for (int p = 1; p <= FixedPositionCount; ++p) {
    TheLeague.DraftLimit[static_cast<size_t>(p)] = limits[static_cast<size_t>(p)].first;
    TheLeague.StartLimit[static_cast<size_t>(p)] = limits[static_cast<size_t>(p)].second;
  }
  // The settings are saved and then loaded again, so the season goes on with what the system file
  // holds.
  const FileResult saved = SaveSystemRecord();
  Require(saved, "saving the set-up, error " + std::to_string(saved.code));
  LoadLeague();
}

// The point assignments: touchdowns, kicks and yardage bands for the drafted positions.
void SetUpPoints() {
  Require(CreateTable(PointsFile, true), "creating POINTS");
  // Indexes are numbered from 1, and they must exist before the first AddKeys below.
  for (int i = 1; i <= FileDefinitions[PointsFile].indexCount; ++i)
    Require(CreateIndex(PointsFile, i, true), "creating a POINTS index");
  struct Rule {
    int type, lower, upper, value;
  };
  // Two rules of one type split its range without overlap: type 5 is worth 3 from 0 to 39 and 5
  // from 40 up. Type 13 has no rule below 50, so the table gives nothing for a value of 49.
  const Rule rules[] = {{1, 0, 999, 6},  {2, 0, 999, 4},   {3, 0, 999, 6},   {4, 0, 999, 1},   {5, 0, 39, 3},
                        {5, 40, 999, 5}, {6, 0, 999, 6},   {7, 0, 999, 6},   {8, 0, 999, 6},   {10, 0, 999, 2},
                        {13, 50, 99, 2}, {13, 100, 999, 4}, {14, 150, 299, 2}, {14, 300, 999, 4}, {15, 50, 99, 2},
                        {15, 100, 999, 4}};
  // These are the positions with a draft limit above zero in SetUpLeague; one added there needs
  // its rules here. Six positions with 16 rules each make 96 records.
  for (int position : {1, 2, 3, 4, 5, 9})
    for (const Rule& r : rules) {
      std::string record = BlankRecord(PointsFile);
      PutField(record, PointsFile, PointsCodeField, TheLeague.PositionCodes[static_cast<size_t>(position)]);
      PutField(record, PointsFile, PointsPlayTypeNameField, TheLeague.PlayTypeNames[static_cast<size_t>(r.type)]);
      PutField(record, PointsFile, PointsLowerField, std::to_string(r.lower));
      PutField(record, PointsFile, PointsUpperField, std::to_string(r.upper));
      PutField(record, PointsFile, PointsValueField, std::to_string(r.value));
      PutField(record, PointsFile, PointsPositionField, TwoDigits(position));
      PutField(record, PointsFile, PointsPlayTypeField, TwoDigits(r.type));
      PutField(record, PointsFile, PointsSuffixField, NewRandomSuffix());
      int32_t recordNo = 0;
      Require(WriteRecord(PointsFile, recordNo, record), "writing a POINTS record");
      // The keys come from the finished record, suffix included, and AddKeys needs the number
      // WriteRecord has put into recordNo, so the order is fill, write, then index.
      KeyArray keys;
      BuildKeys(PointsFile, keys, record);
      Require(AddKeys(PointsFile, keys, recordNo), "indexing a POINTS record");
    }
  for (int i = 1; i <= FileDefinitions[PointsFile].indexCount; ++i) (void)CloseIndex(PointsFile, i);
  (void)CloseTable(PointsFile);
}

// Draws an available player of a position the franchise still drafts; 0 when none is left. The
// available base records, in record order, from the keys of the status index (week, status,
// name, position), without reading a record.
int32_t AvailablePlayer(Dice& dice, const FranchiseCounts& counts, int franchise) {
  std::vector<int32_t> choices;
  for (const auto& [recordNo, key] : EntriesUnder(PlayersByStatusName, std::string(BaseWeek) + AvailableStatus)) {
    // The position is the last two characters of the key. A key too short to hold them gives 0,
    // which the range test below refuses.
    const int position = key.size() >= 2 ? int(TextValue(key.substr(key.size() - 2))) : 0;
    // A franchise that already has 3 players at position 2, where the limit is 3, is offered no
    // more of them.
    if (position >= 1 && position <= PositionCount && counts.At(position, franchise) < TheLeague.DraftLimit[static_cast<size_t>(position)])
      choices.push_back(recordNo);
  }
  // The caller decides what 0 means: Draft treats it as a fault, while MakeMoves just goes on
  // without a signing.
  return choices.empty() ? 0 : dice.Pick(choices);
}

void Draft(Dice& dice, const StepCall& step) {
  // As the roster program holds PLAYERS through each of its modes.
  const RosterFilesOpen files;
  FranchiseCounts counts;
  Require(SetUpFranchiseTeams(counts), "counting the franchise teams");
  int rounds = 0;
  // There are as many rounds as places to fill, so a franchise ends the draft with every limit
  // reached, and every turn must find a player. The fixed positions alone give 11 rounds, or 176
  // picks for 16 franchises.
  for (int p = 1; p <= PositionCount; ++p) rounds += TheLeague.DraftLimit[static_cast<size_t>(p)];
  DraftTurn turn;
  for (int n = 0; n < rounds * Franchises; ++n) {
    // Picks are numbered from 1 across all rounds, so a run stopped before "draft pick 3" has made
    // two picks.
    step("draft pick " + std::to_string(n + 1));
    const int32_t pick = AvailablePlayer(dice, counts, turn.pick);
    Require(pick != 0 && DraftPlayer(counts, turn.pick, pick) != 0, "drafting for franchise " + std::to_string(turn.pick));
    NextPick(turn, Franchises, true);
  }
}

void SetLineUps(Dice& dice, const std::string& week) {
  const RosterFilesOpen files;
  FranchiseCounts counts;
  // One franchise's starts and benches leave the others' records as they were.
  const std::vector<PlayerRecord> players = RecordsOfWeek(week);
  for (int f = 1; f <= Franchises; ++f) {
    // The list was read before any change, so Starter() below still tells who was in the line-up
    // at the outset. Injured players are not in it and cannot be started.
    const std::vector<PlayerRecord> active = Filter(players, f, ActiveStatus);
    Require(CountStarters(counts, f), "counting starters");
    // The old line-up is benched completely first, so the starts below begin from an empty one and
    // stay within the limits.
    for (const PlayerRecord& p : active)
      if (p.Starter()) Require(BenchPlayer(counts, p.recordNo, f), "benching " + p.Get(PlayerNameField));
    for (int position = 1; position <= PositionCount; ++position) {
      std::vector<PlayerRecord> candidates;
      for (const PlayerRecord& p : active)
        if (p.Position() == position) candidates.push_back(p);
      // A drawn player leaves the candidates, so nobody is started twice. With 3 candidates and a
      // limit of 2, one stays on the bench; with fewer candidates than the limit, the position is
      // left short.
      for (int k = 0; k < TheLeague.StartLimit[static_cast<size_t>(position)] && !candidates.empty(); ++k) {
        const size_t i = static_cast<size_t>(dice.Below(static_cast<int>(candidates.size())));
        Require(StartPlayer(counts, candidates[i].recordNo, f), "starting " + candidates[i].Get(PlayerNameField));
        candidates.erase(candidates.begin() + static_cast<long>(i));
      }
    }
  }
}

void MakeMoves(Dice& dice, const std::string& week, int weekNo) {
  const RosterFilesOpen files;
  for (int t = 0; t < 2; ++t) {
    const int from = 1 + dice.Below(Franchises);
    // The second draw is 0 to 14, so the partner is never the franchise itself. From 5, a draw of
    // 0 gives 6 and a draw of 14 gives 1 + 19 % 16 = 4; from 16, a draw of 0 wraps round to 1.
    const int to = 1 + (from + dice.Below(Franchises - 1)) % Franchises;
    // Read afresh for each trade, because the one before has changed the records.
    const std::vector<PlayerRecord> active = Filter(RecordsOfWeek(week), from, ActiveStatus);
    if (!active.empty()) Require(TradePlayer(dice.Pick(active).recordNo, to), "trading");
  }
  // One player released and another signed in his place.
  const int f = 1 + dice.Below(Franchises);
  const std::vector<PlayerRecord> active = Filter(RecordsOfWeek(week), f, ActiveStatus);
  if (!active.empty()) {
    Require(WaivePlayer(dice.Pick(active).recordNo, f), "waiving");
    FranchiseCounts counts;
    // Counted after the waiver, so that the place it opened is seen when the free agent is chosen.
    // He may play any position still under its limit, not just that of the released player.
    Require(SetUpFranchiseTeams(counts), "counting the franchise teams");
    const int32_t pick = AvailablePlayer(dice, counts, f);
    if (pick != 0) Require(DraftPlayer(counts, f, pick) != 0, "signing a free agent");
  }
  // Injured reserve: one player on it in odd weeks, one back in even weeks.
  const int g = 1 + dice.Below(Franchises);
  const std::vector<PlayerRecord> all = RecordsOfWeek(week);
  if (weekNo % 2 == 1) {
    const std::vector<PlayerRecord> fit = Filter(all, g, ActiveStatus);
    if (!fit.empty()) Require(PutOnInjuredReserve(dice.Pick(fit).recordNo), "injured reserve");
  } else {
    std::vector<PlayerRecord> hurt;
    // The player to come back is looked for in all franchises, since a single one may well have
    // nobody on injured reserve.
    for (int k = 1; k <= Franchises; ++k) {
      const std::vector<PlayerRecord> h = Filter(all, k, InjuredStatus);
      hurt.insert(hurt.end(), h.begin(), h.end());
    }
    if (!hurt.empty()) Require(ActivatePlayer(dice.Pick(hurt).recordNo), "back from injured reserve");
  }
}

// The week's update file: plays of rostered and free players, from the dice.
int WriteUpdateFile(Dice& dice, const std::string& week, int count) {
  const std::vector<PlayerRecord> rostered = RecordsOfWeek(week);
  const std::vector<PlayerRecord> base = RecordsOfWeek("00");
  // Repeated entries weigh the draw: types 5, 13 and 15 each come up 2 times in 13, the others
  // once.
  const int types[] = {1, 2, 3, 4, 5, 5, 6, 10, 13, 13, 14, 15, 15};
  CsvTable csv;
  csv.header = {"jersey", "name", "position", "team", "play_type", "yards"};
  for (int k = 0; k < count; ++k) {
    // Three plays in four go to rostered players and the rest to any base record, which brings in
    // free players. The base list is also the fallback when nobody is rostered, so it must not be
    // empty.
    const PlayerRecord& p = (dice.Below(4) != 0 && !rostered.empty()) ? dice.Pick(rostered) : dice.Pick(base);
    const int type = types[dice.Below(static_cast<int>(std::size(types)))];
    // Types from 13 up get 10 to 199, the others 1 to 60. A single play of type 5 can therefore
    // fall in either of its bands, while the 300 band of type 14 is out of reach for a single
    // play.
    const int yards = type >= 13 ? 10 + dice.Below(190) : 1 + dice.Below(60);
    csv.rows.push_back({k + 2,
                        {TrimText(p.Get(PlayerJerseyField)), TrimText(p.Get(PlayerNameField)), TrimText(p.Get(PlayerCodeField)),
                         TrimText(p.Get(PlayerTeamField)), std::to_string(type), std::to_string(yards)}});
  }
  std::string update, error;
  int plays = 0;
  Require(PlaysFromCsv(csv, "week " + week, update, plays, error), error);
  Require(WriteFileWhole(HostPath(UpdateFile(week)), update, error), error);
  return plays;
}

// The steps build on each other: the definition must name this week's plays file before the
// import, the import comes before the scoring, and the scoring before the posting. RepairSeason
// runs the same sequence to repeat the step.
void UpdateWeek(const std::string& week) {
  const Week w = Week::FromText(week);
  DefineWeekPlaysFile(w);
  Require(VerifyPlayFile(UpdateFile(week)), "importing the plays of week " + week);
  StampWeekPlays(w);
  const ScoringOutcome scored = ScoreWeekPlays(w);
  // An outcome with some plays left unscored is accepted too; any other stops the run.
  Require(scored == ScoringOutcome::AllScored || scored == ScoringOutcome::SomeNotScored, "scoring week " + week);
  Require(PostWeek(w), "posting week " + week);
}

// Which windows are open. A procedure whose question the script could not answer stops with its
// window still up; closing the ones opened since leaves the screen as the answered question
// would have (and the next season finds every window free).
std::array<bool, MaxWindows + 1> OpenWindows() {
  // Windows count from 1, so entry 0 stays unused.
  std::array<bool, MaxWindows + 1> open{};
  for (int w = 1; w <= MaxWindows; ++w) open[size_t(w)] = WindowOpen(w);
  return open;
}

// Goes from the highest number down and leaves alone the windows that were open before.
// CloseWindow is called for all the others, whether or not they are open now.
void CloseWindowsOpenedSince(const std::array<bool, MaxWindows + 1>& before) {
  for (int w = MaxWindows; w >= 1; --w)
    if (!before[size_t(w)]) CloseWindow(w);
}

void WriteReports(machine::ScriptedConsole& console) {
  TheReports.week = Week{LastSeasonWeek};
  FranchiseTotals totals;
  Require(LoadSeasonTotals(totals), "reading the season");
  WeekPlayTable weekPlays;
  LoadWeekPlays(weekPlays);
  ReportOutput output;
  output.outputTarget = ScreenTarget;
  output.paperOption = 0;
  // Relies on the report ids between these two being consecutive, each with a catalogue entry.
  for (int id = static_cast<int>(ReportId::WeeklyWinning); id <= static_cast<int>(ReportId::Playoffs); ++id) {
    const CatalogueEntry& entry = CatalogueEntryOf(static_cast<ReportId>(id));
    // A report that asks something ("Include Drafted Players") is made again with one more Enter
    // queued, until each of its questions has its default answer.
    for (int answers = 0;; ++answers) {
      // Keeps a report that goes on asking from looping for ever. A report with two questions is
      // made three times, with 0, 1 and 2 Enters queued; the fifth attempt, with 4, is the last.
      Require(answers <= 4, "too many questions in " + entry.fileName);
      for (int k = 0; k < answers; ++k) console.Plain(13);
      Require(OpenReportFile("", entry.fileName, ReportChannel), "opening " + entry.fileName);
      // Each attempt gets its own copy, so whatever a procedure does to the totals reaches neither
      // the next attempt nor the next report.
      FranchiseTotals copy = totals;
      ReportContext report{copy, weekPlays, output, ReportChannel};
      bool asked = false;
      const auto windows = OpenWindows();
      try {
        for (ReportProcedure procedure : entry.procedures) Require(procedure(report), "writing " + entry.fileName);
      } catch (const machine::ScriptExhausted&) {
        asked = true;
        CloseWindowsOpenedSince(windows);
      }
      // Closed after a cut-short attempt as well, because the next one opens the same channel
      // again.
      Require(CloseReportFile(ReportChannel), "closing " + entry.fileName);
      if (!asked) break;
    }
  }
  std::string error;
  Require(WriteStandingsPng("STANDING.PNG", error), "the standings graph: " + error);
}

std::string Summary() {
  TheReports.week = Week{LastSeasonWeek};
  FranchiseTotals totals;
  Require(LoadSeasonTotals(totals), "reading the season");
  WeekPairings schedule;
  ReadSchedule(TheLeague.FranchiseNames, schedule);
  const PlayoffDraw draw = PlayoffPairings(totals, schedule);
  std::string text = "Final standings after week " + std::to_string(draw.regularSeasonEnd) + "\n";
  // Entry 0 is not a franchise. The index is printed as the place, so the totals must be in the
  // order of the standings here.
  for (size_t k = 1; k < totals.size(); ++k) {
    const FranchiseTotal& t = totals[k];
    text += PadLeft(std::to_string(k), 3) + "  " + PadRight(TheLeague.FranchiseNames[static_cast<size_t>(t.franchiseNo)], 20) +
            PadLeft(std::to_string(t.wins), 4) + "-" + std::to_string(t.losses) + "-" + std::to_string(t.ties) +
            PadLeft(std::to_string(t.pointsFor), 7) + " for" + PadLeft(std::to_string(t.pointsAgainst), 6) + " against\n";
  }
  text += "Playoff pairings, first round:";
  const std::string& first = draw.rounds[1];
  // Each game is four digits, two for each seed: "01080207" reads as seed 1 against 8 and seed 2
  // against 7. An incomplete group at the end is ignored.
  for (size_t g = 0; g + 4 <= first.size(); g += 4) {
    const int a = SeedFranchise(draw, std::stoi(first.substr(g, 2)));
    const int b = SeedFranchise(draw, std::stoi(first.substr(g + 2, 2)));
    text += " " + TrimText(TheLeague.FranchiseNames[static_cast<size_t>(a)]) + " v " +
            TrimText(TheLeague.FranchiseNames[static_cast<size_t>(b)]) + ";";
  }
  // The points leader: the most points over the season's weekly records.
  std::map<std::string, int> points;
  for (const PlayerRecord& p : RecordsOfWeek("")) {
    const int week = static_cast<int>(TextValue(p.Get(PlayerWeekField)));
    // Base records carry week 00 and fall outside the range, so only weekly points are added up.
    if (week >= 1 && week <= LastSeasonWeek) points[TrimText(p.Get(PlayerNameField))] += static_cast<int>(TextValue(p.Get(PlayerPointsField)));
  }
  // On equal points the first entry wins, and the map is in name order, so a tie goes to the name
  // that sorts first.
  const auto leader = std::max_element(points.begin(), points.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
  if (leader != points.end())
    text += "\nPoints leader: " + leader->first + ", " + std::to_string(leader->second) + " points\n";
  return text;
}

// The league of the working directory as the program starts it: its state, colours, mouse, the
// system file and the table definitions.
void OpenLeague() {
  // Starts from a blank league, so nothing of a season run earlier in the same process carries
  // over. The system file has to be open before LoadLeague and stays open until CloseLeague.
  TheLeague = League{};
  SetColourScheme();
  InitMouse();
  Require(OpenSystemFile("SYSTEMP.DAT"), "opening SYSTEMP.DAT");
  LoadLeague();
  SetUpFileDefinitions();
}

void CloseLeague() {
  CloseEveryTable();
  Require(ForceWrittenFiles(), "forcing the league files");
  CloseSystemFile();
}

// File Indexing of one table, answering its question.
void Reindex(machine::ScriptedConsole& console, int fileNo) {
  // The answer is queued before the call, as the procedure reads it from the script; with nothing
  // queued, its question would end the run with ScriptExhausted.
  console.Type("Y");
  console.Plain(13);
  Require(RebuildIndexes(fileNo, "FILE"), "building the indexes of " + DataFileName(fileNo));
}

}  // namespace

bool RunSeason(const SeasonOptions& o, SeasonSummary& summary, std::string& error) {
  summary = SeasonSummary{};
  const StepCall step = [&](const std::string& name) {
    // The name must match exactly. The test comes before the report to onStep, so the step stopped
    // at is neither announced nor begun.
    if (!o.stopBefore.empty() && name == o.stopBefore) throw SeasonStop{};
    if (o.onStep) o.onStep(name);
  };
  // Done before the change of directory, so relative paths in the options are still taken from the
  // caller's directory.
  if (!InitLeague(o.dir, o.delivered, error)) return false;
  // From here on, file names without a path mean the league's files. The process stays in this
  // directory after the return.
  if (chdir(o.dir.c_str()) != 0) {
    error = o.dir + ": cannot be entered";
    return false;
  }
  machine::ScriptedMachine m = machine::InstallScriptedPlatform();
  m.dos->freeMemory = 1 << 20;
  // The C library's generator, the record suffixes and the dice all start from the one seed, so
  // the same options repeat the same season.
  std::srand(o.seed);
  SeedRandomSuffix(o.seed);
  Dice dice(o.seed);
  const auto windows = OpenWindows();
  try {
    step("set-up");
    OpenLeague();
    SetUpLeague();
    SetUpPoints();
    step("indexes");
    // The roster is delivered without index files, and the draft finds its players through an
    // index, so this must come first. POINTS is absent because SetUpPoints has made its indexes
    // already.
    for (int fileNo : {PlayersFile, PlaysFile}) Reindex(*m.console, fileNo);
    step("draft");
    Draft(dice, step);
    // The season's play table held for the whole season, as the program holds what it uses: each
    // posting finds its index nodes in memory, and forces what it changed at its end.
    const TableInUse seasonPlays(PlaysFile, WholeTable());
    for (int w = 1; w <= LastSeasonWeek; ++w) {
      const std::string week = TwoDigits(w);
      // The loop counts weeks by itself while the league keeps its own current week; this stops
      // the run as soon as the two differ.
      Require(TheLeague.CurrentWeek.Text() == week, "the current week is " + TheLeague.CurrentWeek.Text() + ", not " + week);
      step("week " + std::to_string(w) + " moves");
      SetLineUps(dice, week);
      MakeMoves(dice, week, w);
      step("week " + std::to_string(w) + " update file");
      // Written after the moves, so the rostered players are those the franchises hold once trades
      // and signings are done.
      summary.plays += WriteUpdateFile(dice, week, o.playsPerWeek);
      step("week " + std::to_string(w) + " import, scoring and posting");
      UpdateWeek(week);
      // The last week has no following week to take its line-ups.
      if (w < LastSeasonWeek) {
        step("week " + std::to_string(w) + " re-set");
        Require(CopyLineUpsForward(Week::FromText(week)), "re-setting week " + week);
      }
    }
    if (o.reports) {
      step("reports");
      WriteReports(*m.console);
    }
    summary.text = Summary();
    step("done");
  } catch (const machine::ScriptExhausted& x) {
    error = std::string("a procedure asked what the season cannot answer: ") + x.what();
  } catch (const SeasonFault& x) {
    error = x.what();
  } catch (const SeasonStop&) {
    // A stop is not a failure: error is left as it is, and the summary says where the run ended.
    summary.text = "Stopped before " + o.stopBefore + "\n";
  }
  // Reached after a caught fault or a stop as well as after a full season, so windows and files
  // are closed in each case.
  CloseWindowsOpenedSince(windows);
  CloseLeague();
  return error.empty();
}

bool RepairSeason(const std::string& dir, const std::string& repeat, std::string& error) {
  error.clear();
  if (chdir(dir.c_str()) != 0) {
    error = dir + ": cannot be entered";
    return false;
  }
  machine::ScriptedMachine m = machine::InstallScriptedPlatform();
  m.dos->freeMemory = 1 << 20;
  try {
    OpenLeague();
    // What a start would do first: a pass cut short by the kill is taken in quietly.
    (void)TakeCutPass();
    // A run that was cut short early may not have made every table yet, so missing ones are passed
    // over.
    for (int fileNo : {PlaysFile, PlayersFile, PointsFile})
      if (FileExists(DataFileName(fileNo))) Reindex(*m.console, fileNo);
    for (int w = 1; w <= LastSeasonWeek; ++w) {
      // The one table number stands for a different file each week, so the definition must be set
      // before the name is looked up or the indexes are built.
      DefineWeekPlaysFile(Week{w});
      if (FileExists(DataFileName(WeekPlaysFile))) Reindex(*m.console, WeekPlaysFile);
    }
    if (!repeat.empty()) {
      int w = 0;
      char rest[40] = "";
      // Splits "week 5 re-set" into 5 and "re-set". The width of 39 leaves room for the closing
      // zero in rest, and both parts must be found.
      Require(std::sscanf(repeat.c_str(), "week %d %39[^\n]", &w, rest) == 2 && w >= 1 && w <= LastSeasonWeek,
              "no such step: " + repeat);
      const std::string week = TwoDigits(w);
      // These texts must stay the same as the step names in RunSeason, without the "week n" before
      // them.
      if (std::string(rest) == "import, scoring and posting") {
        UpdateWeek(week);
      } else if (std::string(rest) == "re-set" && w < LastSeasonWeek) {
        Require(CopyLineUpsForward(Week::FromText(week)), "re-setting week " + week);
      } else {
        // The draft, the moves and the update file are refused: they draw from the dice, and there
        // are none here.
        Require(false, "this step cannot be repeated: " + repeat);
      }
    }
  } catch (const machine::ScriptExhausted& x) {
    error = std::string("a procedure asked what the repair cannot answer: ") + x.what();
  } catch (const SeasonFault& x) {
    error = x.what();
  }
  CloseLeague();
  return error.empty();
}
