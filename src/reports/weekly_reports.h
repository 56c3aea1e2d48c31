// The reports of one week's results and of the players' scoring: the weekly winning report with
// the season standings, the player scoring report, the scoring plays report, the starting team
// worksheets, the waiver and injured reserve report, the non-drafted players' scoring and the top
// twenty players. Each returns true when it ran to its end, false when the user stopped it.
#pragma once
#include <string>
#include <vector>

#include "reports/report_tables.h"

[[nodiscard]] bool PrintWeeklyWinning(ReportContext& report);
[[nodiscard]] bool PrintPlayerScoring(ReportContext& report);
[[nodiscard]] bool PrintScoringPlays(ReportContext& report);
[[nodiscard]] bool PrintStartingWorksheets(ReportContext& report);
[[nodiscard]] bool PrintWaiversAndReserve(ReportContext& report);
[[nodiscard]] bool PrintNonDraftedScoring(ReportContext& report);
[[nodiscard]] bool PrintTopTwenty(ReportContext& report);

// A player's season points from the plays of PLAYS.
struct Scorer {
  std::string name;
  int position = 0;
  long points = 0;
  std::string nflTeam;
};
// Every player's season points from PLAYS (index 2 open), in player order
// ("Calculating Top Twenty Report"); false when the user stopped it.
bool CollectScorers(std::vector<Scorer>& scorers);
// The places of the top twenty report for one position: of its twenty best scorers, those who
// scored, best first.
std::vector<Scorer> TopTwentyOf(const std::vector<Scorer>& scorers, int position);

// A franchise's weekly records of a week on its active roster (PLAYERS index 5 open): starters,
// then the others, each in position order.
struct WeekLineUp {
  std::vector<std::string> starters;
  std::vector<std::string> others;
};
WeekLineUp FranchiseLineUp(Week week, int franchise);

// The players on waivers, and the players put on injured reserve in a week (PLAYERS index 7 open).
std::vector<std::string> WaivedPlayers();
std::vector<std::string> InjuredReservePlayers(int week);
