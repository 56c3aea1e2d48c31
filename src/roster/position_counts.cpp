/*
 * Keeps, for each franchise, how many players it has per position and in total, and warns when one
 * more would pass a league limit. The counts are filled by walking index 4 over the current week's
 * keys: SetUpFranchiseTeams counts the players held by each franchise in turn, CountStarters just
 * the active starters of one. Both fill the same kind of table, so what a count means depends on
 * which ran last. The warnings expect counts that do not yet include the new pick or start.
 */
#include "roster/position_counts.h"

#include <cstdint>

#include "base/text.h"
#include "data/file_access.h"
#include "roster/roster_records.h"
#include "ui/colours.h"
#include "ui/messages.h"
#include "ui/progress.h"
#include "ui/windows.h"
#include "views/file_errors.h"
#include "base/league_state.h"

namespace {

// Position 0 is in range and has a row of its own, while franchises start at 1.
bool InRange(int position, int franchise) {
  return position >= 0 && position <= PositionCount && franchise >= 1 && franchise <= MaxFranchises;
}

// Counts the records of index 4 whose keys begin with the prefix into the franchise's counts.
bool CountFrom(FranchiseCounts& counts, int franchise, const std::string& prefix) {
  std::string key;
  int32_t recordNo = 0;
  const TableInUse walk(PlayersFile, JustIndexes({PlayersByLineUp}));
  if (!walk) {
    ShowMessage("ERROR" + ErrorNumber(walk.Opened().code) + " GETTING PLAYER DATA", MessageErrorWait);
    return false;
  }
  if (!FindKey(PlayersFile, PlayersByLineUp, prefix, key, recordNo)) return true;  // none held
  // Keys come in order, so those sharing the prefix stand together and the first different one
  // ends the count.
  while (key.compare(0, prefix.size(), prefix) == 0) {
    std::string record;
    if (const FileResult read = ReadRecord(PlayersFile, recordNo, record); !read) {
      ShowMessage("ERROR" + ErrorNumber(read.code) + " GETTING PLAYER DATA", MessageErrorWait);
      return false;
    }
    counts.Add(int(TextValue(GetField(record, PlayersFile, PlayerPositionField))), franchise);
    if (!NextKey(PlayersFile, PlayersByLineUp, key, recordNo)) break;
  }
  return true;
}

}  // namespace

int FranchiseCounts::At(int position, int franchise) const {
  return InRange(position, franchise) ? count[size_t(position)][size_t(franchise)] : 0;
}

void FranchiseCounts::Add(int position, int franchise) {
  if (franchise < 1 || franchise > MaxFranchises) return;
  if (position >= 0 && position <= PositionCount) ++count[size_t(position)][size_t(franchise)];
  // The total goes up even when the position is out of range, so that the player still counts
  // towards the franchise.
  ++total[size_t(franchise)];
}

void FranchiseCounts::Remove(int position, int franchise) {
  // Each count is guarded by itself, so neither falls below zero.
  if (At(position, franchise) > 0) --count[size_t(position)][size_t(franchise)];
  if (franchise >= 1 && franchise <= MaxFranchises && total[size_t(franchise)] > 0) --total[size_t(franchise)];
}

void FranchiseCounts::Clear(int franchise) {
  if (franchise < 1 || franchise > MaxFranchises) return;
  // Rows are positions and columns are franchises, so one column is cleared.
  for (auto& row : count) row[size_t(franchise)] = 0;
  total[size_t(franchise)] = 0;
}

namespace {

// PLAYERS held for a count, "ERROR OPENING PLAYER DATA FILE" when it cannot be opened.
TableInUse PlayersForCount() {
  TableInUse table(PlayersFile, DataFile());
  if (!table) ShowFileResult("ERROR OPENING PLAYER DATA FILE", table.Opened());
  return table;
}

}  // namespace

bool SetUpFranchiseTeams(FranchiseCounts& counts) {
  TableInUse table = PlayersForCount();
  if (!table) return false;
  int startCol = 5, barLength = 0;
  const int win = OpenProgress("Setting Up Franchise Teams", PromptScheme, false, startCol, barLength);
  int col = startCol;
  bool ok = true;
  for (int f = 1; f <= TheLeague.FranchiseCount && ok; ++f) {
    // Cleared first, or a second run would add the same players again. The loop ends at the first
    // franchise that fails.
    counts.Clear(f);
    ok = CountFrom(counts, f, RosterWeek().Text() + TwoDigits(f));
    StepProgress(barLength, TheLeague.FranchiseCount, f, col, win);
  }
  CloseWindow(win);
  // The close stands on the left of &&, so it runs even when a count has failed.
  return ClosePlayersTable(table) && ok;
}

bool CountStarters(FranchiseCounts& counts, int franchise) {
  TableInUse table = PlayersForCount();
  if (!table) return false;
  counts.Clear(franchise);
  const bool ok = CountFrom(counts, franchise,
                            RosterWeek().Text() + TwoDigits(franchise) + ActiveStatus + "1");
  return ClosePlayersTable(table) && ok;
}

std::string LimitWarning(const FranchiseCounts& counts, LimitKind kind, int position, int franchise) {
  const bool valid = position >= 1 && position <= PositionCount;
  const int limit = valid ? (kind == LimitKind::Drafted ? TheLeague.DraftLimit : TheLeague.StartLimit)[size_t(position)] : 0;
  // User-defined positions have no singular name: their one name stands for both.
  std::string name = valid ? TrimText(TheLeague.PositionNames[size_t(position)]) : "";
  std::string plural = name + "s";
  if (name.empty() && valid) name = plural = TrimText(TheLeague.PositionTitles[size_t(position)]);
  std::string first;
  if (limit == 0)
    first = "No " + plural;
  else
    first = "Only " + std::to_string(limit) + " " + (limit == 1 ? name : plural);
  // The counts do not yet hold the new player, hence the + 1: a limit of 2 with 3 counted gives 3
  // - 2 + 1 = 2 more than allowed.
  const int excess = counts.At(position, franchise) - limit + 1;
  const std::string second = std::to_string(excess) + " " + (excess > 1 ? plural : name);
  if (kind == LimitKind::Drafted)
    return first + " may be Drafted in Accordance with League Rules.!" + "You have Drafted " + second +
           " more than Allowed.";
  return first + " may Start in Accordance with League Rules.!" + "You Have Started " + second +
         " more than Allowed.";
}

bool WarnOverLimit(const FranchiseCounts& counts, LimitKind kind, int position, int franchise) {
  if (TheLeague.SuppressWarnings == "1") return false;  // "2", blank or "0": shown
  if (position < 1 || position > PositionCount) return false;
  const int limit = (kind == LimitKind::Drafted ? TheLeague.DraftLimit : TheLeague.StartLimit)[size_t(position)];
  // With a limit of 2, the second player passes (1 + 1) and the third warns (2 + 1); a limit of 0
  // warns at the first.
  if (counts.At(position, franchise) + 1 <= limit) return false;
  ShowMessage(LimitWarning(counts, kind, position, franchise), MessageErrorWait);
  return true;
}
