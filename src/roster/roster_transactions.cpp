/*
 * Runs one roster mode between opening and closing the PLAYERS indexes. RosterTransactions picks
 * the mode's function and closing notice from the Modes table, and calls the function only when
 * franchises exist and the indexes have opened.
 */
#include "roster/roster_transactions.h"

#include <array>
#include <optional>
#include <string>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "data/table_in_use.h"
#include "roster/roster_modes.h"
#include "roster/roster_records.h"
#include "ui/colours.h"
#include "ui/messages.h"
#include "ui/windows.h"
#include "views/file_errors.h"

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

// Every index of PLAYERS (and its data file), held for the roster program's run.
bool OpenPlayerIndexes(const RosterFilesOpen& files) {
  const FileResult& opened = files.IndexesOpened();
  if (opened) return true;
  const std::string name = TrimText(FileDefinitions[PlayersFile].name);
  // For a file named PLAYERS and index 3 the message begins "CAN'T OPEN PLAYERS.I03".
  ShowMessage("CAN'T OPEN " + name + ".I" + TwoDigits(opened.indexNo) + "  " + ErrorNumber(opened.code), MessageErrorWait);
  return false;
}

void ClosePlayerIndexes(RosterFilesOpen& files) {
  if (const FileResult closed = files.Close(); !closed)
    ShowFileResult("ERROR CLOSING INDEX", closed);
}

}  // namespace

void RosterTransactions(int mode) {
  TheLeague.HelpContext = "DSTWFM";
  CloseWindow(TheLeague.LoadingWindow);
  TheLeague.LoadingWindow = 0;
  // The mode number is used directly as a subscript below, and entry 0 has a null function, so
  // both ends are checked first.
  if (mode < 1 || mode >= int(Modes.size())) return;
  // Stays empty when no franchise is set up, so that the end of the run closes only what was
  // opened.
  std::optional<RosterFilesOpen> files;
  if (TheLeague.FranchiseCount == 0) {
    ShowMessage("No Franchises Have Been Set Up.!Use the League Set Up Program!To Set Up Your League First.",
                MessageError);
  } else {
    files.emplace();
    if (OpenPlayerIndexes(*files)) Modes[size_t(mode)].run();
  }
  int notice = 0;
  // Shown before the files are closed and taken down after, also when the mode itself could not
  // run.
  ShowPopup(Modes[size_t(mode)].notice, PromptScheme, true, notice);
  if (files) ClosePlayerIndexes(*files);
  CloseWindow(notice);
}
