// Won-lost standings computed from the starters' points against the schedule, a franchise's
// starting points of a week, and the playoff games drawn from the standings.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "data/schedule.h"
#include "reports/report_tables.h"

// Fills wins, losses, ties, percentage, points for and against of every franchise over weeks
// 1..week from the week starting points, and leaves the table in standings order: percentage
// descending, equal percentages by points for, descending. A tie counts half a win; a franchise
// without a game wins the week when it scored anything.
void ComputeStandings(FranchiseTotals& totals, const WeekPairings& schedule, int week);
// The percentage as the standings print it, in thousandths to the nearest (three quarters: 750).
long StandingsThousandths(float percentage);
// Within first..last of a table in percentage order, every run of equal percentages is sorted by
// points for, descending.
void BreakTiesByPointsFor(FranchiseTotals& totals, int first, int last);
// The sizes of the consecutive blocks the divisions take in a table sorted by division (8: 4 + 4,
// 10: 5 + 5, 12: 4 + 4 + 4, 14: 5 + 4 + 5, 16: 4 + 4 + 4 + 4); none for other counts.
std::vector<int> DivisionBlockSizes(int n);
// Sorts each division's block of a table sorted by division by percentage, descending, with ties
// broken by points for.
void OrderDivisionBlocks(FranchiseTotals& totals, int n);
// The division standings: the standings over weeks 1..week, the table sorted by division and
// each division's block in standings order.
void ComputeDivisionStandings(FranchiseTotals& totals, const WeekPairings& schedule, int week);
// The sum of weekPoints of the franchise's starters of the week (PLAYERS index 5); 0 without
// line-ups.
int FranchiseWeekPoints(int franchise, int week);

// The playoffs drawn from the standings.
struct PlayoffDraw {
  // Positions 1..n in seed order, each with its franchise number; entry 0 unused.
  FranchiseTotals seeds;
  // Rounds 1..3: four-digit groups, one per game, of two two-digit positions in seeds, the better
  // seed first. Empty rounds draw no games.
  std::array<std::string, 4> rounds;
  // The number of playoff weeks and the last week of the regular season.
  int playoffWeeks = 0;
  int regularSeasonEnd = LastSeasonWeek;
};
// Computes the standings of the regular season in totals (left in standings order, one record per
// franchise), seeds them and draws every round; a later round's games go to the winners of the
// previous round's week (the better seed when the points are equal).
PlayoffDraw PlayoffPairings(FranchiseTotals& totals, const WeekPairings& schedule);
// The franchise at a position of the draw's seed table; 0 for a position out of range.
int SeedFranchise(const PlayoffDraw& draw, int position);
