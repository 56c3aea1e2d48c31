// The starting-players mode: "Select Franchise", then the benched list and the starting team.
#include "roster/line_ups.h"

#include <string>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "roster/moving_lists.h"
#include "roster/roster_modes.h"
#include "roster/roster_records.h"
#include "roster/roster_screen.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "views/file_errors.h"

namespace {

// Writes the record's starterFlag. A failure is said and leaves the record as it was, so that
// the lists and the counts still agree with the file.
bool ChangeStarter(FranchiseCounts& counts, int32_t recordNo, int f, bool starting) {
  // A failed read or a deleted record ends here with nothing written and the counts as they were.
  std::string record;
  const FileResult read = ReadRecord(PlayersFile, recordNo, record);
  if (!read || RecordDeleted(record)) {
    ShowFileResult("ERROR GETTING PLAYER DATA", read);
    return false;
  }
  const int p = int(TextValue(GetField(record, PlayersFile, PlayerPositionField)));
  // Warned before counts.Add, because WarnOverLimit itself adds the start about to be made: with a
  // limit of 2 and 2 starters counted, it tests 3 against 2. Its result is ignored, since the
  // start goes ahead either way.
  if (starting) WarnOverLimit(counts, LimitKind::Start, p, f);
  std::string changed = record;
  PutField(changed, PlayersFile, PlayerStarterField, starting ? "1" : "0");
  if (const FileResult written = RewritePlayerRecord(recordNo, record, changed); !written) {
    ShowFileResult("ERROR CHANGING PLAYER KEYS", written);
    return false;
  }
  if (starting) {
    // The counts move only after the write has succeeded; a failure has returned before this
    // point.
    counts.Add(p, f);
  } else if (counts.At(p, f) > 0) {
    counts.Remove(p, f);
  }
  return true;
}

// Index 4 and 5 prefix of franchise f's active players of the current week, benched or starting.
std::string LineUpPrefix(int f, bool starting) {
  // For franchise 7 the week's text is followed by "07", ActiveStatus and "1" or "0". The starting
  // prefix must match the one CountStarters uses, or the list and the limit count would cover
  // different players.
  return RosterWeek().Text() + TwoDigits(f) + ActiveStatus + (starting ? "1" : "0");
}

void RunLineUp(FranchiseCounts& counts, int f) {
  // This local lives until the lists are closed, so Enter after Enter works on files already open.
  const LineUpFilesOpen files;
  RosterList bench =
      MakeRosterList(ListSide::Left, FranchiseTitle(f), LineUpPrefix(f, false), LineUpOrders(), PromptWording::Capitalised);
  bench.helpNumber = BenchedHelpNumber;
  bench.legend = {" ", "F1=Help!" + EnterSymbol + "=Start Player!" + RightArrowSymbol + "=Starting Team Window",
                  "ESC=Select Franchise!F9=Sort Order!"};
  RosterList starting =
      MakeRosterList(ListSide::Right, "Starting Team", LineUpPrefix(f, true), LineUpOrders(), PromptWording::Capitals);
  starting.helpNumber = StartingHelpNumber;
  starting.legend = {" ", "F1=Help!" + EnterSymbol + "=Bench Player!" + LeftArrowSymbol + "=Benched Player Window",
                     "ESC=Select Franchise!F9=Sort Order!"};
  // The bench is passed as the left list, so fromBench is the fromLeft flag of ListMove; swapping
  // the two arguments would turn starts into benches.
  RunMovingLists(bench, starting, [&](int32_t recordNo, bool fromBench) {
    return fromBench ? StartPlayer(counts, recordNo, f) : BenchPlayer(counts, recordNo, f);
  });
}

}  // namespace

bool StartPlayer(FranchiseCounts& counts, int32_t recordNo, int f) { return ChangeStarter(counts, recordNo, f, true); }

bool BenchPlayer(FranchiseCounts& counts, int32_t recordNo, int f) { return ChangeStarter(counts, recordNo, f, false); }

void SelectStartingPlayers() {
  FranchiseCounts counts;
  int next = 1;
  for (;;) {
    ShowHeader("SELECT STARTING PLAYERS");
    const int f = SelectFranchise(next);
    if (f == 0) return;
    next = NextFranchiseDefault(f);
    // Counted afresh for the franchise just chosen, because the limit test in StartPlayer reads
    // these counts.
    CountStarters(counts, f);
    RunLineUp(counts, f);
  }
}
