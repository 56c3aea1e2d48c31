/*
 * Looks up the mode's procedure and closing notice by number and runs it with the PLAYERS indexes
 * open. The mode procedures rely on this order: indexes opened first, closed only after they
 * return. The closing part follows every valid mode number, even when the mode itself could not
 * run.
 */
#include "roster/roster_transactions.h"

#include <array>
#include <string>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "roster/roster_modes.h"
#include "roster/roster_records.h"
#include "ui/colours.h"
#include "ui/messages.h"
#include "ui/windows.h"

namespace {

struct RosterMode {
  void (*run)();
  const char* notice;  // shown while the indexes are closed at the end
};

// Entry 0 unused.
const std::array<RosterMode, 6> Modes = {{
    {nullptr, ""},
    {DraftNight, "UPDATING DRAFT INFORMATION"},
    {SelectStartingPlayers, "UPDATING STARTING PLAYER INFORMATION"},
    {MakeTrades, "UPDATING TRADE INFORMATION"},
    {Waivers, "UPDATING WAIVER INFORMATION"},
    {InjuredReserve, "UPDATING INJURED RESERVE INFORMATION"},
}};

// Stops at the first index that fails and leaves the earlier ones open; ClosePlayerIndexes takes
// care of them.
bool OpenPlayerIndexes() {
  for (int i = 1; i <= FileDefinitions[PlayersFile].indexCount; ++i) {
    int error = 0;
    if (OpenIndex(PlayersFile, i, true, error)) continue;
    const std::string name = TrimText(FileDefinitions[PlayersFile].name);
    ShowMessage("CAN'T OPEN " + name + ".I" + TwoDigits(i) + "  " + ErrorNumber(error), MessageErrorWait);
    return false;
  }
  return true;
}

void ClosePlayerIndexes() {
  for (int i = 1; i <= FileDefinitions[PlayersFile].indexCount; ++i) {
    // After a failed start only some indexes are open, so the others are passed over.
    if (!FileDefinitions[PlayersFile].indexOpen[size_t(i)]) continue;
    int error = 0;
    // A failure is shown but does not end the loop, so the remaining indexes are still closed.
    if (!CloseIndex(PlayersFile, i, error)) ShowMessage("ERROR CLOSING INDEX" + ErrorNumber(error), MessageErrorWait);
  }
}

}  // namespace

void RosterTransactions(int mode) {
  TheLeague.HelpContext = "DSTWFM";
  CloseWindow(TheLeague.LoadingWindow);
  TheLeague.LoadingWindow = 0;
  if (mode < 1 || mode >= int(Modes.size())) return;
  if (TheLeague.FranchiseCount == 0) {
    ShowMessage("No Franchises Have Been Set Up.!Use the League Set Up Program!To Set Up Your League First.",
                MessageError);
  } else if (OpenPlayerIndexes()) {
    Modes[size_t(mode)].run();
  }
  int notice = 0;
  ShowPopup(Modes[size_t(mode)].notice, PromptScheme, true, notice);
  ClosePlayerIndexes();
  CloseWindow(notice);
}
