#include "reports/season_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "data/schedule.h"
#include "dbase/index_file.h"
#include "reports/reports_and_graphs.h"
#include "reports/small_league.h"
#include "reports/standings.h"

namespace {

using reportstest::ReportTest;
using testkit::AddPlay;
using testkit::AddPlayer;
using testkit::Play;
using testkit::Player;

class SeasonTablesTest : public ReportTest {};

TEST_F(SeasonTablesTest, OnlyWeeklyRecordsUpToTheReportWeekCount) {
  ASSERT_TRUE(LoadSeasonTotals(totals));
  ASSERT_EQ(totals.size(), 4u);
  const FranchiseTotal& aces = totals[1];
  EXPECT_EQ(aces.weekStarting[1], 10);
  EXPECT_EQ(aces.weekNonStarting[1], 3);
  EXPECT_EQ(aces.weekStarting[3], 0);  // week 3 is after the report week
  EXPECT_EQ(aces.seasonStarting, 16);
  // The base record's 50 points and the waiver record's 40 are nowhere.
  EXPECT_EQ(totals[2].seasonStarting + totals[2].seasonNonStarting, 24);
  EXPECT_EQ(totals[0].seasonStarting, 0);
}

// Reading the season leaves the tables as it found them: what the caller holds open stays open,
// and nothing it opened itself is left open.
TEST_F(SeasonTablesTest, ReadingTheSeasonLeavesTheTablesAsItFoundThem) {
  auto state = [] {
    std::string s;
    for (int file : {PlayersFile, PlaysFile}) {
      const FileDefinition& d = FileDefinitions[size_t(file)];
      s += d.dataOpen ? 'T' : '-';
      for (int i = 1; i <= d.indexCount; ++i) s += d.indexOpen[size_t(i)] ? 'I' : '-';
      s += ' ';
    }
    return s;
  };
  for (bool held : {false, true}) {
    SCOPED_TRACE(held ? "held open" : "closed");
    if (held)
      for (int file : {PlayersFile, PlaysFile}) {
        ASSERT_TRUE(OpenTable(file, true));
        for (int i = 1; i <= FileDefinitions[size_t(file)].indexCount; ++i) ASSERT_TRUE(OpenIndex(file, i, true));
      }
    const std::string before = state();
    ASSERT_TRUE(LoadSeasonTotals(totals));
    LoadWeekPlays(weekPlays);
    EXPECT_EQ(weekPlays.loadedWeek.Text(), "02");
    EXPECT_EQ(totals[1].seasonStarting, 16);
    EXPECT_EQ(state(), before);
  }
}

TEST_F(SeasonTablesTest, AFranchiseListsItsFirstFiftyPlays) {
  AddRecords([] {
    for (int k = 1; k <= 55; ++k)
      AddPlay(PlaysFile, Play("Rice Jerry").Position(3).Team("San Franci").Type(15).Yards(std::to_string(k)).Points("1").Week(2));
  });
  LoadWeekPlays(weekPlays);
  EXPECT_EQ(weekPlays.loadedWeek.Text(), "02");
  ASSERT_EQ(weekPlays.plays.size(), 5u);  // three franchises, printed in pairs
  EXPECT_EQ(weekPlays.plays[2].size(), 50u);
  EXPECT_EQ(weekPlays.plays[1].size(), 1u);
  // The available player's play belongs to no franchise.
  EXPECT_TRUE(weekPlays.plays[3].empty());
}

TEST_F(SeasonTablesTest, ChangingTheWeekReadsTheTotalsAndPlaysOfTheNewWeek) {
  // Screen; scoring plays of week 2; Change Week to 1; scoring plays again; leave.
  keys().Delay(1);
  testkit::TypeEach(keys(), "S\rA\rD\r\x1bX\rG\r1\rA\rD\r\x1bX\rX\r");
  ReportsAndGraphs();
  EXPECT_EQ(TheReports.week.Text(), "01");
  const std::string plays = dir.Read("PLAYS.PRN");
  EXPECT_NE(plays.find("Week: 1 1992 Season"), std::string::npos);
  // Elway's 10-yard pass of week 1, not his 25-yard pass of week 2.
  EXPECT_NE(plays.find("Elway John            QB     10  Pass/TD                     10"), std::string::npos) << plays;
  EXPECT_EQ(plays.find("Reception/TD"), std::string::npos) << plays;
}

class SeasonStandingsCost : public testkit::LeagueTest {};

TEST_F(SeasonStandingsCost, ASixteenFranchiseSeasonIsOnePassOverTheRecords) {
  std::vector<std::string> names;
  for (int f = 1; f <= 16; ++f) names.push_back("Franchise " + std::to_string(f));
  testkit::SetFranchises(names);
  ASSERT_TRUE(testkit::CreateTableWithIndexes(PlayersFile));
  long starters = 0;
  for (int w = 1; w <= LastSeasonWeek; ++w)
    for (int f = 1; f <= 16; ++f)
      for (int k = 1; k <= 12; ++k) {
        const int points = (f * k + w) % 9;
        if (k <= 7) starters += points;
        AddPlayer(Player("P" + std::to_string(f) + "-" + std::to_string(k)).Position(1 + k % 9).OnRoster(f, w)
                      .Starter(k <= 7).Points(std::to_string(points)));
      }
  testkit::StopLeagueData();
  ASSERT_TRUE(OpenSystemFile("SYSTEMP.DAT"));
  TheReports.week = Week{17};
  const uint64_t before = dbase::IndexBlockReads();
  FranchiseTotals totals;
  ASSERT_TRUE(LoadSeasonTotals(totals));
  WeekPairings schedule;
  ReadSchedule(TheLeague.FranchiseNames, schedule);
  ComputeStandings(totals, schedule, LastSeasonWeek);
  // Read in record order alone: no index block is read.
  EXPECT_EQ(dbase::IndexBlockReads() - before, 0u);
  long pointsFor = 0;
  for (const FranchiseTotal& t : totals) pointsFor += t.pointsFor;
  EXPECT_EQ(pointsFor, starters);
}

}  // namespace
