// Programs of the main menu that are not written yet: each keeps the main menu's contract (closes
// LoadingWindow, returns) until its own code replaces it here.
#include "shell/called_programs.h"
#include "shell/league_state.h"
#include "shell/windows.h"

namespace {
void NotYetAvailable() {
  CloseWindow(LoadingWindow);
  LoadingWindow = 0;
}
}  // namespace

void LeagueSetUp() { NotYetAvailable(); }
void RosterTransactions(int) { NotYetAvailable(); }
void UpdateWeeklyScoring() { NotYetAvailable(); }
void ReportsAndGraphs() { NotYetAvailable(); }
