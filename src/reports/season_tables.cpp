/*
 * Turns the raw weekly player and play records into two in-memory tables indexed by franchise
 * number, with entry 0 unused. The season totals come from a pass through the player file by
 * record number, which sorts points by week and by starter or not, and are summed and given
 * divisions afterwards. The week's plays come from a walk along the play index, where each play is
 * matched to that week's player record to learn which franchise held him. Both loads depend on the
 * league state for the number of franchises and on the report week, so those must be set first.
 * Records that fall outside the known weeks or franchises are dropped before they can index a
 * table.
 */
#include <algorithm>
#include "reports/season_tables.h"

#include <cstdint>
#include <string>

#include "base/text.h"
#include "data/file_access.h"
#include "data/file_definitions.h"
#include "data/records.h"
#include "data/divisions.h"
#include "data/table_fields.h"
#include "machine/dos.h"
#include "reports/print_framework.h"
#include "reports/report_records.h"
#include "data/table_in_use.h"
#include "ui/dialogs.h"
#include "ui/messages.h"
#include "views/file_errors.h"
#include "base/league_state.h"

namespace {

// The first key characters of PLAYS index 1 that name the player: week, name, position number.
constexpr size_t PlayPlayerKeyLength = 24;

int Number(std::string_view text) { return static_cast<int>(TextValue(text)); }

// Adds one weekly record to its franchise. The range test does two jobs: it keeps the indexes
// inside the tables, and it leaves out week 0, weeks after the report week and players without a
// franchise. With report week 5, a record of week 6 adds nothing.
void AddRecord(FranchiseTotals& totals, const std::string& record, int reportWeek, int franchises) {
  const int week = Number(GetField(record, PlayersFile, PlayerWeekField));
  const int f = Number(GetField(record, PlayersFile, PlayerFranchiseField));
  if (week < 1 || week > reportWeek || f < 1 || f > franchises) return;
  const int points = Number(GetField(record, PlayersFile, PlayerPointsField));
  FranchiseTotal& t = totals[size_t(f)];
  // Only the text "1" marks a starter; a blank or any other value counts as non-starting.
  if (GetField(record, PlayersFile, PlayerStarterField) == "1")
    t.weekStarting[size_t(week)] += points;
  else
    t.weekNonStarting[size_t(week)] += points;
}

// Reads every record of PLAYERS into the totals; false when the user stopped it.
bool ReadPlayerRecords(FranchiseTotals& totals, int franchises) {
  // Without a file there is nothing to add, and the totals stay at zero. That is a completed load,
  // since false is kept for the user stopping it.
  if (!FileExists(DataFileName(PlayersFile))) return true;
  const TableInUse players(PlayersFile, DataFile());
  if (!players) {
    // The failure is shown to the user here, so the caller still gets true and goes on with empty
    // totals.
    ShowFileError(players.Opened(), "OPENING " + DataFileName(PlayersFile));
    return true;
  }
  int32_t count = 0;
  (void)RecordCount(PlayersFile, count);  // none to read when it cannot be read
  const int reportWeek = TheReports.week.number;
  bool completed = true;
  {
    ReportProgress progress("Reading All Player Records", count);
    std::string record;
    // Record numbers start at 1 and include count itself. Deleted records still have a number,
    // which is why they are read and then skipped.
    for (int32_t n = 1; n <= count; ++n) {
      progress.Step();
      if (CheckAbort("ABORT PROCESS")) {
        completed = false;
        break;
      }
      // A failed read ends the pass after the message, but completed stays true: the totals then
      // hold the records before the failure.
      if (const FileResult read = ReadRecord(PlayersFile, n, record); !read) {
        ShowFileError(read, "READING " + DataFileName(PlayersFile));
        break;
      }
      if (RecordDeleted(record)) continue;
      AddRecord(totals, record, reportWeek, franchises);
    }
  }
  return completed;
}

}  // namespace

bool LoadSeasonTotals(FranchiseTotals& totals) {
  const int n = TheLeague.FranchiseCount;
  // Starts from fresh zeros on each call; AddRecord only adds, so totals left from an earlier load
  // would be counted twice.
  totals.assign(size_t(n) + 1, FranchiseTotal{});
  const bool completed = ReadPlayerRecords(totals, n);
  // Runs even after the user stopped the reading, so partial totals still have their number,
  // division and season sums.
  for (int f = 1; f <= n; ++f) {
    FranchiseTotal& t = totals[size_t(f)];
    t.franchiseNo = f;
    t.division = FranchiseDivision(f, n);
    // Sums all the season's weeks without looking at the report week, because AddRecord left the
    // later ones at 0.
    for (int w = 1; w <= LastSeasonWeek; ++w) {
      t.seasonStarting += t.weekStarting[size_t(w)];
      t.seasonNonStarting += t.weekNonStarting[size_t(w)];
    }
  }
  return completed;
}

void LoadWeekPlays(WeekPlayTable& table) {
  const int n = TheLeague.FranchiseCount;
  // Rounds an odd number of franchises up to even and adds entry 0: 9 franchises give 11 entries
  // and 10 also give 11. An odd league thus has one empty entry after its last franchise.
  table.plays.assign(size_t(n + n % 2) + 1, {});
  // Cleared before reading and set again only at the end, so a table the user interrupted is not
  // marked with the report week.
  table.loadedWeek = Week{0};
  // Sets up the week's file definition before DataFileName and RecordCount use it below.
  DefineWeekPlaysFile(TheReports.week);
  int32_t weekPlays = 0;
  if (FileExists(DataFileName(WeekPlaysFile))) (void)RecordCount(WeekPlaysFile, weekPlays);  // the bar's length alone
  const TableInUse plays(PlaysFile, DataAnd({PlaysByWeek}));
  if (!plays) {
    // When PLAYS cannot be opened the table stays empty but is marked as loaded for the week.
    table.loadedWeek = TheReports.week;
    return;
  }
  const TableInUse playerTable(PlayersFile, DataAnd({PlayersByWeekName}));
  const bool players = bool(playerTable);
  bool completed = true;
  {
    ReportProgress progress("Reading All Play Records", weekPlays);
    std::string key, playerKey, play, player;
    int32_t recordNo = 0, playerNo = 0;
    const std::string week = TheReports.week.Text();
    // Starts at the week's first key and stops at the first key that begins with another week, so
    // the other weeks of the index are not read.
    for (FileResult found = FindKey(PlaysFile, PlaysByWeek, week, key, recordNo);
         found && key.compare(0, week.size(), week) == 0;
         found = NextKey(PlaysFile, PlaysByWeek, key, recordNo)) {
      if (CheckAbort("ABORT PROCESS")) {
        completed = false;
        break;
      }
      progress.Step();
      // The first 24 characters of the play's key serve unchanged as the search key in PLAYERS, so
      // both indexes must begin with week, name and position in the same widths. If PLAYERS did
      // not open, each play is skipped here.
      if (!players || !FindKey(PlayersFile, PlayersByWeekName, key.substr(0, PlayPlayerKeyLength), playerKey, playerNo)) continue;
      if (!ReadRecord(PlayersFile, playerNo, player) || !ReadRecord(PlaysFile, recordNo, play)) continue;
      const int f = Number(GetField(player, PlayersFile, PlayerFranchiseField));
      // Once a franchise has MaxWeekPlays entries its further plays are dropped, while the other
      // franchises go on filling.
      if (f < 1 || f > n || table.plays[size_t(f)].size() >= MaxWeekPlays) continue;
      table.plays[size_t(f)].push_back(WeekPlayEntry{GetField(play, PlaysFile, PlayNameField),
                                                     GetField(play, PlaysFile, PlayCodeField),
                                                     Number(GetField(play, PlaysFile, PlayYardsField)),
                                                     Number(GetField(play, PlaysFile, PlayTypeField)),
                                                     Number(GetField(play, PlaysFile, PlayPointsField))});
    }
  }
  if (completed) table.loadedWeek = TheReports.week;
}

// Current week 9 gives 8, week 1 stays 1 and week 17 stays 17. The clamp catches stored values
// outside the season: 0 becomes 1 and 20 becomes 17.
Week UnaskedReportWeek() {
  const int current = TheLeague.CurrentWeek.number;
  return Week{std::clamp(current > 1 && current < LastSeasonWeek ? current - 1 : current, 1, LastSeasonWeek)};
}
