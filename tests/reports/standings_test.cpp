/*
 * Checks weekly records, their order and the playoff draw on seasons made up in memory. Some
 * helpers turn rows of points and strings of games into the totals and schedule that
 * ComputeStandings and PlayoffPairings take; others turn the reordered totals and the draw back
 * into short values to compare. Both calls change the totals handed to them, so each case builds
 * its own set. The league settings are global: the fixture resets them around each test, and a
 * test that needs divisions sets them before it builds its season.
 */
#include "reports/standings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/league_state.h"
#include "data/divisions.h"

namespace {

// A table of franchises 1..n with their starting points of weeks 1, 2, ...; divisions by the
// league's membership table.
FranchiseTotals Totals(const std::vector<std::vector<int>>& weekPoints) {
  const int n = static_cast<int>(weekPoints.size());
  // Slot 0 stays a blank record, so franchise f sits at index f until the standings are sorted.
  // Weeks shift by one as well: a row {10, 5} gives weekStarting[1] = 10, weekStarting[2] = 5 and
  // seasonStarting 15.
  FranchiseTotals t(size_t(n) + 1);
  for (int f = 1; f <= n; ++f) {
    FranchiseTotal& r = t[size_t(f)];
    r.franchiseNo = f;
    r.division = FranchiseDivision(f, n);
    for (size_t w = 0; w < weekPoints[size_t(f) - 1].size(); ++w) {
      r.weekStarting[w + 1] = weekPoints[size_t(f) - 1][w];
      r.seasonStarting += weekPoints[size_t(f) - 1][w];
    }
  }
  return t;
}

// The same points every week of the season.
FranchiseTotals SeasonOf(const std::vector<int>& points) {
  std::vector<std::vector<int>> weeks;
  for (int p : points) weeks.push_back(std::vector<int>(LastSeasonWeek, p));
  return Totals(weeks);
}

// The first line becomes week 1, weeks without a line keep their initial value, and lines past
// LastSeasonWeek are dropped. A line holds four digits a game: "0102" sets franchise 1 against 2,
// and "" is a week without games.
WeekPairings Weeks(const std::vector<std::string>& lines) {
  WeekPairings s;
  for (size_t w = 0; w < lines.size() && w < LastSeasonWeek; ++w) s[w + 1] = lines[w];
  return s;
}

WeekPairings Every(const std::string& line) { return Weeks(std::vector<std::string>(LastSeasonWeek, line)); }

// Gives franchise numbers by place, so it tells something only after a sort; it starts at 1
// because slot 0 holds no franchise.
std::vector<int> Order(const FranchiseTotals& t) {
  std::vector<int> order;
  for (size_t k = 1; k < t.size(); ++k) order.push_back(t[k].franchiseNo);
  return order;
}

// Looks the franchise up by its number, since after a sort the index is its place. The text is
// wins-losses-ties, or "" for a number that is not in the table.
std::string Record(const FranchiseTotals& t, int franchise) {
  for (const FranchiseTotal& r : t)
    if (r.franchiseNo == franchise)
      return std::to_string(r.wins) + "-" + std::to_string(r.losses) + "-" + std::to_string(r.ties);
  return "";
}

// The franchises of a round's games, "1v8 2v7".
std::string Games(const PlayoffDraw& draw, int round) {
  std::string out;
  const std::string& games = draw.rounds[size_t(round)];
  // A round's string holds seeds, not franchises, two digits each: "01040203" is seed 1 against 4,
  // then 2 against 3. SeedFranchise turns each seed into the franchise that holds it in this draw.
  // An empty round gives "".
  for (size_t at = 0; at + 4 <= games.size(); at += 4) {
    if (!out.empty()) out += " ";
    out += std::to_string(SeedFranchise(draw, std::stoi(games.substr(at, 2)))) + "v" +
           std::to_string(SeedFranchise(draw, std::stoi(games.substr(at + 2, 2))));
  }
  return out;
}

class StandingsTest : public ::testing::Test {
 protected:
  // TheLeague outlives a test, so it is cleared before and after to keep one test's divisions and
  // playoff weeks out of the next.
  void SetUp() override { TheLeague = League{}; }
  void TearDown() override { TheLeague = League{}; }
  void UseDivisions(bool divisions, int playoffWeeks) {
    TheLeague.DivisionsInUse = divisions;
    TheLeague.PlayoffWeeks = playoffWeeks;
  }
};

TEST_F(StandingsTest, RecordsPercentagesAndTheirOrder) {
  struct Case {
    const char* what;
    WeekPairings schedule;
    std::vector<std::vector<int>> points;
    int week;
    std::vector<int> order;
    std::vector<std::string> records;  // franchise 1, 2, ...
  };
  // Franchise 3 of the first case wins weeks 1, 2 and 5 with 4 points and no game, loses week 3 by
  // 1 to 6 and ties week 4 at 0: 3-1-1, or (3 + 0.5) / 5 = 0.7.
  const Case cases[] = {
      // 1 and 2 at 4-1-0 (2 has more points for), 3 at 3-1-1 (.700), 4 at 1-0-4; a franchise
      // without a game wins the week when it scored, ties it at 0.
      {"points for break ties",
       Weeks({"0102", "0201", "0304", "0304", ""}),
       {{10, 5, 3, 3, 3}, {5, 10, 8, 8, 8}, {4, 4, 1, 0, 4}, {0, 0, 6, 0, 0}},
       5,
       {2, 1, 3, 4},
       {"4-1-0", "4-1-0", "3-1-1", "1-0-4"}},
      {"a tied game is half a win for both", Every("0102"), {{7}, {7}}, 1, {1, 2}, {"0-0-1", "0-0-1"}},
      {"weeks after the given week do not count", Every("0102"), {{1, 9}, {2, 0}}, 1, {2, 1}, {"0-1-0", "1-0-0"}},
  };
  for (const Case& c : cases) {
    FranchiseTotals t = Totals(c.points);
    ComputeStandings(t, c.schedule, c.week);
    EXPECT_EQ(Order(t), c.order) << c.what;
    for (size_t f = 1; f <= c.records.size(); ++f) EXPECT_EQ(Record(t, int(f)), c.records[f - 1]) << c.what << " " << f;
  }
  // The totals are now in order of standing, so t[1] is franchise 2, not 1: 5 + 10 + 8 + 8 + 8 =
  // 39 points for, and 10 + 5 = 15 against from its two games. Weeks without a game add nothing to
  // the points against.
  FranchiseTotals t = Totals(cases[0].points);
  ComputeStandings(t, cases[0].schedule, 5);
  EXPECT_FLOAT_EQ(t[3].percentage, 0.7f);
  EXPECT_EQ(t[1].pointsFor, 39);
  EXPECT_EQ(t[1].pointsAgainst, 15);
  EXPECT_EQ(t[3].pointsAgainst, 6);
}

TEST_F(StandingsTest, EightFranchisesWithoutDivisionsMeetFirstAgainstEighth) {
  // 1 beats 2, 3 beats 4 ... every week: 1, 3, 5, 7 unbeaten, then 2, 4, 6, 8.
  FranchiseTotals t = SeasonOf({99, 98, 97, 96, 95, 94, 93, 92});
  // After week 14 the seeds 1 to 8 are franchises 1, 3, 5, 7, 2, 4, 6, 8, and seed 1 meets 8, 2
  // meets 7, 3 meets 6, 4 meets 5. Playoff games go by the points of their own week, so 4 with 96
  // puts out 5 with 95 despite its fourteen losses.
  const PlayoffDraw draw = PlayoffPairings(t, Every("0102030405060708"));
  EXPECT_EQ(draw.playoffWeeks, 3);
  EXPECT_EQ(draw.regularSeasonEnd, 14);
  EXPECT_EQ(Record(t, 1), "14-0-0");  // standings of the regular season only
  EXPECT_EQ(Games(draw, 1), "1v8 3v6 5v4 7v2");
  // Week 15: 4 beats 5 and 2 beats 7; week 16: 1 beats 3, 2 beats 4.
  EXPECT_EQ(Games(draw, 2), "1v3 4v2");
  EXPECT_EQ(Games(draw, 3), "1v2");
}

TEST_F(StandingsTest, ATiedPlayoffGameSendsTheFirstListedOn) {
  FranchiseTotals t = SeasonOf({10, 10, 10, 10});
  // With no games scheduled, all four win every regular week and stay level. Both games of week 16
  // then end 10 to 10, and seeds 1 and 2, named first in "0104" and "0203", reach the final.
  const PlayoffDraw draw = PlayoffPairings(t, Every(""));
  EXPECT_EQ(draw.playoffWeeks, 2);
  EXPECT_EQ(draw.regularSeasonEnd, 15);
  EXPECT_EQ(draw.rounds[1], "01040203");
  EXPECT_EQ(draw.rounds[2], "0102");
}

TEST_F(StandingsTest, NoPlayoffsDrawsNothing) {
  UseDivisions(true, 0);
  FranchiseTotals t = SeasonOf({5, 4, 3, 2, 1, 6, 7, 8});
  const PlayoffDraw draw = PlayoffPairings(t, Every(""));
  EXPECT_EQ(draw.playoffWeeks, 0);
  EXPECT_EQ(draw.regularSeasonEnd, LastSeasonWeek);
  for (const std::string& round : draw.rounds) EXPECT_EQ(round, "");
  // Odd counts draw nothing either.
  UseDivisions(false, 0);
  FranchiseTotals odd = SeasonOf({5, 4, 3});
  EXPECT_EQ(PlayoffPairings(odd, Every("")).rounds[1], "");
}

TEST_F(StandingsTest, EveryCellOfThePairingTable) {
  // No games: every franchise wins every week, so each division's order is by points for, here
  // by franchise number.
  struct Cell {
    int n, weeks;
    const char* round1;
    const char* games;
  };
  // Seeds usually run on from one division to the next: with eight franchises, seeds 1-4 are 1, 3,
  // 5, 7 and seeds 5-8 are 2, 4, 6, 8, so "0104" is 1v7. With twelve or more and a single playoff
  // week, a seed is the place in the whole league instead, so "0102" is 1v2.
  const Cell cells[] = {
      {8, 3, "0104020305080607", "1v7 3v5 2v8 4v6"},  {8, 2, "01020506", "1v3 2v4"},    {8, 1, "0105", "1v2"},
      {10, 3, "0104020306090708", "1v7 3v5 2v8 4v6"}, {10, 2, "01020607", "1v3 2v4"},  {10, 1, "0106", "1v2"},
      {12, 3, "0102050609100307", "1v4 2v5 3v6 7v8"}, {12, 2, "01050209", "1v2 4v3"},  {12, 1, "0102", "1v2"},
      {14, 3, "0102060710110308", "1v4 2v5 3v6 7v8"}, {14, 2, "01061002", "1v2 3v4"},  {14, 1, "0102", "1v2"},
      {16, 3, "0102050609101314", "1v5 2v6 3v7 4v8"}, {16, 2, "01050913", "1v2 3v4"},  {16, 1, "0102", "1v2"},
  };
  for (const Cell& c : cells) {
    UseDivisions(true, c.weeks);
    std::vector<int> points;
    // Falling points keep any two franchises from being level, and they stay above 0, which a win
    // without a game needs.
    for (int f = 1; f <= c.n; ++f) points.push_back(1000 - f);
    FranchiseTotals t = SeasonOf(points);
    const PlayoffDraw draw = PlayoffPairings(t, Every(""));
    EXPECT_EQ(draw.rounds[1], c.round1) << c.n << " franchises, " << c.weeks << " weeks";
    EXPECT_EQ(Games(draw, 1), c.games) << c.n << " franchises, " << c.weeks << " weeks";
    EXPECT_EQ(draw.regularSeasonEnd, LastSeasonWeek - c.weeks);
    EXPECT_EQ(static_cast<int>(t.size()), c.n + 1);  // one record per franchise stays
  }
}

TEST_F(StandingsTest, TwelveWithDivisionsDrawTwoWildCards) {
  // Divisions 1, 4, 7, 10 / 2, 5, 8, 11 / 3, 6, 9, 12; the third and fourth of division 3 have
  // more points than the other thirds and fourths.
  UseDivisions(true, 3);
  FranchiseTotals t =
      SeasonOf({90, 80, 100, 89, 79, 99, 88, 78, 98, 87, 77, 97});
  const PlayoffDraw draw = PlayoffPairings(t, Every(""));
  // The last game holds the wild cards, the best of those left once each division has sent its
  // first two. Franchises 9 with 98 and 12 with 97 outscore 7 with 88, so both places go to
  // division 3.
  EXPECT_EQ(Games(draw, 1), "1v4 2v5 3v6 9v12");
}

TEST_F(StandingsTest, TenFranchisesInTwoDivisionsAreOrderedApart) {
  UseDivisions(true, 3);
  // Division 2 (even numbers) scores more than all of division 1.
  FranchiseTotals t = SeasonOf({1, 20, 3, 40, 5, 60, 7, 80, 9, 100});
  // The order of the calls matters: records first, then the sort that brings each division
  // together, then the order inside each block. All ten have won five weeks, so points decide: 9
  // leads its block with 45, and 10, with 500, still comes after 1 with 5.
  ComputeStandings(t, Every(""), 5);
  SortTotals(t, TotalsKey::Division, false);
  OrderDivisionBlocks(t, 10);
  EXPECT_EQ(Order(t), (std::vector<int>{9, 7, 5, 3, 1, 10, 8, 6, 4, 2}));
}

}  // namespace
