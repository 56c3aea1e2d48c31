/*
 * Turns the points of each week's starters and the schedule into sorted standings, and draws the
 * playoffs from them. Tables run from entry 1, with entry 0 as filler. ComputeStandings fills and
 * sorts the whole table; the division functions then re-sort it by division and order each block
 * on the percentages already computed. PlayoffPairings builds on both and writes its rounds as
 * text made of two-digit positions in the seed table. Those are not franchise numbers, so
 * SeedFranchise has to translate them.
 */
#include "reports/standings.h"

#include <vector>

#include "data/divisions.h"
#include "data/file_definitions.h"
#include "reports/print_framework.h"
#include "reports/report_records.h"
#include "data/table_in_use.h"
#include "base/league_state.h"

// Two wins in three weeks are 0.6667, or 666.7 thousandths, and print as 667.
long StandingsThousandths(float percentage) { return RoundHalfEven(percentage * 1000.0); }

// Needs the range already in percentage order, since only neighbours are compared. Exact float
// equality is enough here: the percentages come from one formula with the same week count, so
// equal records give identical values. A run of one is left alone.
void BreakTiesByPointsFor(FranchiseTotals& totals, int first, int last) {
  for (int start = first; start <= last;) {
    int end = start;
    while (end + 1 <= last && totals[size_t(end) + 1].percentage == totals[size_t(start)].percentage) ++end;
    if (end > start) SortTotals(totals, TotalsKey::PointsFor, true, start, end);
    start = end + 1;
  }
}

void ComputeStandings(FranchiseTotals& totals, const WeekPairings& schedule, int week) {
  // Franchise order makes a record's index equal its franchise number, which the opponent lookup
  // below relies on. The numbers must therefore run 1..n without gaps.
  SortTotals(totals, TotalsKey::Franchise, false);
  const int n = static_cast<int>(totals.size()) - 1;
  for (int f = 1; f <= n; ++f) {
    FranchiseTotal& t = totals[size_t(f)];
    t.wins = t.losses = t.ties = t.pointsAgainst = t.pointsFor = 0;
    for (int w = 1; w <= week && w <= LastSeasonWeek; ++w) {
      const int o = OpponentNumber(schedule, w, f);
      const int own = t.weekStarting[size_t(w)];
      // An opponent number outside 1..n counts as a side with 0 points, so a franchise that also
      // scored 0 gets a tie for that week.
      const int opp = o >= 1 && o <= n ? totals[size_t(o)].weekStarting[size_t(w)] : 0;
      t.pointsAgainst += opp;
      if (own > opp)
        ++t.wins;
      else if (opp > own)
        ++t.losses;
      else
        ++t.ties;
      t.pointsFor += own;
    }
    // Seven wins and two ties in ten weeks give (7 + 1) / 10 = 0.8. Week 0 would divide by zero,
    // so it yields 0.
    t.percentage = week > 0 ? static_cast<float>((t.wins + 0.5 * t.ties) / week) : 0.0f;
  }
  SortTotals(totals, TotalsKey::Percentage, true);
  BreakTiesByPointsFor(totals, 1, n);
}

// The key prefix is the week followed by the franchise, two digits each: week 3 and franchise 7
// read the records under "0307". Records not marked as starters add nothing.
int FranchiseWeekPoints(int franchise, int week) {
  TableInUse players(PlayersFile, DataAnd({PlayersByLineUpPosition}));
  int points = 0;
  for (const std::string& record : RecordsWithPrefix(PlayersFile, PlayersByLineUpPosition, TwoDigits(week) + TwoDigits(franchise)))
    if (Field(record, PlayersFile, PlayerStarterField) == "1") points += FieldNumber(record, PlayersFile, PlayerPointsField);
  return points;
}

// The consecutive blocks of positions the divisions take in a table sorted by division.
std::vector<int> DivisionBlockSizes(int n) {
  switch (n) {
    case 8: return {4, 4};
    case 10: return {5, 5};
    case 12: return {4, 4, 4};
    case 14: return {5, 4, 5};
    case 16: return {4, 4, 4, 4};
    // With no blocks OrderDivisionBlocks does nothing, and the table stays as the division sort
    // left it.
    default: return {};
  }
}

// Blocks are cut by position, without looking at the division of a record, so the real division
// sizes must match the list. For 14 franchises the sorts cover 1..5, 6..9 and 10..14.
void OrderDivisionBlocks(FranchiseTotals& totals, int n) {
  int first = 1;
  for (int size : DivisionBlockSizes(n)) {
    SortTotals(totals, TotalsKey::Percentage, true, first, first + size - 1);
    BreakTiesByPointsFor(totals, first, first + size - 1);
    first += size;
  }
}

void ComputeDivisionStandings(FranchiseTotals& totals, const WeekPairings& schedule, int week) {
  ComputeStandings(totals, schedule, week);
  SortTotals(totals, TotalsKey::Division, false);
  OrderDivisionBlocks(totals, static_cast<int>(totals.size()) - 1);
}

namespace {

// A wild-card pool: the records at the positions, best first; the best (and the second) are
// copied over the seed-table records at the positions named.
void DrawPool(FranchiseTotals& seeds, const std::vector<int>& pool, int bestTo, int secondTo) {
  FranchiseTotals work(1);
  for (int p : pool) work.push_back(seeds[size_t(p)]);
  SortTotals(work, TotalsKey::Percentage, true);
  BreakTiesByPointsFor(work, 1, static_cast<int>(work.size()) - 1);
  // The pool must not be empty. The winners are copied, not swapped: the record at the target
  // position is overwritten, and a winner from elsewhere also remains at its old position.
  const FranchiseTotal best = work[1];
  const FranchiseTotal second = work.size() > 2 ? work[2] : work[1];
  seeds[size_t(bestTo)] = best;
  if (secondTo > 0) seeds[size_t(secondTo)] = second;
}

std::vector<int> Range(int from, int to) {
  std::vector<int> r;
  for (int p = from; p <= to; ++p) r.push_back(p);
  return r;
}

// Round 1 of a league with divisions, for n franchises and P playoff weeks: fixed games, or games
// that wild cards drawn from a pool of positions take part in.
std::string DivisionRoundOne(FranchiseTotals& seeds, int n, int weeks) {
  // One row per league size and number of playoff weeks. In games, "01050209" means position 1
  // against 5 and position 2 against 9.
  struct Draw {
    int n, weeks;
    const char* games;
    std::vector<int> pool;  // empty: no wild cards
    int bestTo = 0, secondTo = 0;
  };
  static const std::vector<Draw> draws = {
      {8, 3, "0104020305080607", {}},
      {8, 2, "01020506", {}},
      {8, 1, "0105", {}},
      {10, 3, "0104020306090708", {}},
      {10, 2, "01020607", {}},
      {10, 1, "0106", {}},
      {12, 3, "0102050609100307", {3, 4, 7, 8, 11, 12}, 3, 7},
      {12, 2, "01050209", {2, 3, 4, 6, 7, 8, 10, 11, 12}, 2, 0},
      {12, 1, "0102", Range(1, 12), 1, 2},
      {14, 3, "0102060710110308", {3, 4, 5, 8, 9, 12, 13, 14}, 3, 8},
      {14, 2, "01061002", {2, 3, 4, 5, 7, 8, 9, 11, 12, 13, 14}, 2, 0},
      {14, 1, "0102", Range(1, 14), 1, 2},
      {16, 3, "0102050609101314", {}},
      {16, 2, "01050913", {}},
      {16, 1, "0102", {1, 5, 9, 13}, 1, 2},
  };
  for (const Draw& d : draws) {
    if (d.n != n || d.weeks != weeks) continue;
    // The wild cards must be in place before the games are used, because the games name the
    // positions they are copied to. With 12 franchises and 3 weeks, the best of the pool goes to 3
    // and the second to 7, and the last game is 3 against 7.
    if (!d.pool.empty()) DrawPool(seeds, d.pool, d.bestTo, d.secondTo);
    return d.games;
  }
  return "";
}

// Conversion is decimal, so "08" is read as 8 despite the leading zero.
int Position(const std::string& games, size_t at) { return std::stoi(games.substr(at, 2)); }

// The next round from a round played in the week: the second-listed side goes on only when it
// scored more.
std::string NextRound(const PlayoffDraw& draw, const std::string& games, int week) {
  std::string winners;
  // Four digits make a game and each game adds two digits, so a round is half as long as the one
  // before: 16, then 8, then 4.
  for (size_t at = 0; at + 4 <= games.size(); at += 4) {
    const int a = Position(games, at), b = Position(games, at + 2);
    const bool second = draw.seeds[size_t(b)].weekStarting[size_t(week)] > draw.seeds[size_t(a)].weekStarting[size_t(week)];
    winners += TwoDigits(second ? b : a);
  }
  // The winners of games 1 and 2 meet in the first game, those of games 3 and 4 in the second.
  return winners;
}

}  // namespace

PlayoffDraw PlayoffPairings(FranchiseTotals& totals, const WeekPairings& schedule) {
  PlayoffDraw draw;
  const int n = static_cast<int>(totals.size()) - 1;
  draw.playoffWeeks = TheLeague.PlayoffWeeks;
  // Returns before anything is computed: totals is untouched, and the draw has no seeds and no
  // games.
  if (TheLeague.DivisionsInUse && draw.playoffWeeks == 0) return draw;
  draw.regularSeasonEnd = TheLeague.DivisionsInUse ? LastSeasonWeek - draw.playoffWeeks : n < 8 ? 15 : 14;
  ComputeStandings(totals, schedule, draw.regularSeasonEnd);
  // Seeding works on a copy, because the division sort and the wild cards would otherwise destroy
  // the standings order the caller gets back in totals.
  draw.seeds = totals;
  if (TheLeague.DivisionsInUse) {
    SortTotals(draw.seeds, TotalsKey::Division, false);
  } else {
    SortTotals(draw.seeds, TotalsKey::Percentage, true);
    BreakTiesByPointsFor(draw.seeds, 1, n);
  }
  // Only the first four seeds play, 1 against 4 and 2 against 3; with six franchises, seeds 5 and
  // 6 sit out.
  if (n == 4 || n == 6) {
    draw.playoffWeeks = 2;
    draw.rounds[1] = "01040203";
  } else if (!TheLeague.DivisionsInUse && n >= 8 && n <= 16 && n % 2 == 0) {
    draw.playoffWeeks = 3;
    draw.rounds[1] = "0108020703060405";
  } else if (TheLeague.DivisionsInUse) {
    OrderDivisionBlocks(draw.seeds, n);
    draw.rounds[1] = DivisionRoundOne(draw.seeds, n, draw.playoffWeeks);
  } else {
    draw.playoffWeeks = 0;
  }
  if (draw.rounds[1].empty()) draw.playoffWeeks = 0;
  // Set again because the branches above may have changed playoffWeeks. The loop below counts from
  // it: round 2 is drawn from the points of week regularSeasonEnd + 1, in which round 1 was
  // played.
  draw.regularSeasonEnd = LastSeasonWeek - draw.playoffWeeks;
  for (int r = 2; r <= draw.playoffWeeks && r <= 3; ++r)
    draw.rounds[size_t(r)] = NextRound(draw, draw.rounds[size_t(r) - 1], draw.regularSeasonEnd + r - 1);
  return draw;
}

int SeedFranchise(const PlayoffDraw& draw, int position) {
  // An empty seed table also ends here, so a draw without playoffs gives 0 for every position.
  if (position < 1 || position >= static_cast<int>(draw.seeds.size())) return 0;
  return draw.seeds[size_t(position)].franchiseNo;
}
