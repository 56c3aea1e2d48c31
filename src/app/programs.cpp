// The programs' table: the main menu's items and the program each one starts.
#include "app/programs.h"

#include <array>
#include <string>

#include "base/league_state.h"
#include "reports/league_site.h"
#include "reports/reports_and_graphs.h"
#include "roster/roster_transactions.h"
#include "scoring/weekly_update.h"
#include "setup/league_setup.h"

namespace {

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
    [] {  // G weekly scoring; a posted week offers the league pages
      const Week latest = TheLeague.LatestWeek;
      UpdateWeeklyScoring();
      if (TheLeague.LatestWeek != latest) OfferPublishing();
    },
    [] { ReportsAndGraphs(); },  // H reports and graphs
};

}  // namespace

void RunLeagueProgram(int item) {
  if (item >= 1 && item < static_cast<int>(Programs.size())) Programs[item]();
}
