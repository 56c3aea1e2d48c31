// The programs' table: the main menu's items and the program each one starts. A program not
// written yet keeps the main menu's contract (closes LoadingWindow, returns).
#include "app/programs.h"

#include <array>

#include "base/league_state.h"
#include "reports/reports_and_graphs.h"
#include "roster/roster_transactions.h"
#include "scoring/weekly_update.h"
#include "setup/league_setup.h"
#include "ui/windows.h"

namespace {

void NotYetAvailable() {
  CloseWindow(TheLeague.LoadingWindow);
  TheLeague.LoadingWindow = 0;
}

using LeagueProgram = void (*)();

// Entry 0 unused.
constexpr std::array<LeagueProgram, 9> Programs = {
    nullptr,
    [] { LeagueSetUp(); },  // A league set-up
    [] { RosterTransactions(DraftNightMode); },  // B draft night
    [] { RosterTransactions(StartingPlayersMode); },  // C starting players
    [] { RosterTransactions(TradesMode); },  // D trades
    [] { RosterTransactions(WaiversMode); },  // E waivers
    [] { RosterTransactions(InjuredReserveMode); },  // F injured reserve
    [] { UpdateWeeklyScoring(); },  // G weekly scoring
    [] { ReportsAndGraphs(); },  // H reports and graphs
};

}  // namespace

void RunLeagueProgram(int item) {
  if (item >= 1 && item < static_cast<int>(Programs.size())) Programs[item]();
}
