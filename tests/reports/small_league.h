// A small hand-made league for the report tests: three franchises (an odd count), two posted
// weeks, and every kind of PLAYERS record (base, weekly, waiver, injured reserve) with plays.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "base/league_state.h"
#include "data/file_access.h"
#include "data/file_definitions.h"
#include "data/system_file.h"
#include "reports/report_tables.h"
#include "testkit/league_fixture.h"
#include "testkit/scripted.h"
#include "ui/report_output.h"

namespace reportstest {

// Builds the league in the test's directory: PLAYERS and PLAYS with all their indexes (closed),
// the league name, the franchises, CurrentWeek "03" and LatestWeek "02".
inline void BuildSmallLeague() {
  using testkit::AddPlay;
  using testkit::AddPlayer;
  using testkit::Play;
  using testkit::Player;
  TheLeague.LeagueName = "TEST LEAGUE";
  testkit::SetFranchises({"Aces", "Bears", "Colts"});
  TheLeague.CurrentWeek = Week{3};
  TheLeague.LatestWeek = Week{2};
  ASSERT_TRUE(testkit::CreateTableWithIndexes(PlayersFile));
  ASSERT_TRUE(testkit::CreateTableWithIndexes(PlaysFile));
  // Base records: two held players, an available scorer and an available player who never scored.
  AddPlayer(Player("Elway John").Position(1).Team("Denver").Status('1').Points("50"));
  AddPlayer(Player("Sanders Barry").Position(2).Team("Detroit"));
  AddPlayer(Player("Nobody Joe").Position(3).Team("Miami"));
  // Week 1.
  AddPlayer(Player("Elway John").Position(1).Team("Denver").OnRoster(1, 1).Starter().Points("10"));
  AddPlayer(Player("Smith Emmitt").Position(2).Team("Dallas").OnRoster(1, 1).Points("3"));
  AddPlayer(Player("Rice Jerry").Position(3).Team("San Franci").OnRoster(2, 1).Starter().Points("7"));
  AddPlayer(Player("Kelly Jim").Position(1).Team("Buffalo").OnRoster(3, 1).Starter().Points("12"));
  AddPlayer(Player("Thomas Thurman").Position(2).Team("Buffalo").OnRoster(3, 1).Points("4"));
  AddPlayer(Player("Hurt Harry").Position(7).Team("Chicago").Franchise(1).Status('3').Week(1).ActionWeek(1));
  // Week 2.
  AddPlayer(Player("Elway John").Position(1).Team("Denver").OnRoster(1, 2).Starter().Points("6"));
  AddPlayer(Player("Smith Emmitt").Position(2).Team("Dallas").OnRoster(1, 2).Points("0"));
  AddPlayer(Player("Rice Jerry").Position(3).Team("San Franci").OnRoster(2, 2).Starter().Points("15"));
  AddPlayer(Player("Anderson Morten").Position(5).Team("New Orlean").OnRoster(2, 2).Points("2"));
  AddPlayer(Player("Kelly Jim").Position(1).Team("Buffalo").OnRoster(3, 2).Starter().Points("0"));
  AddPlayer(Player("Hurt Harry").Position(7).Team("Chicago").Franchise(1).Status('3').Week(2).ActionWeek(1));
  // Week 3 is later than the report week; a waiver record.
  AddPlayer(Player("Elway John").Position(1).Team("Denver").OnRoster(1, 3).Starter().Points("99"));
  AddPlayer(Player("Waived Guy").Position(4).Team("Miami").Status('2').Week(99).WaivedBy(2).ActionWeek(2).Points("40"));
  // Plays of both weeks.
  AddPlay(PlaysFile, Play("Elway John").Position(1).Team("Denver").Type(2).Yards("10").Points("10").Week(1));
  AddPlay(PlaysFile, Play("Sanders Barry").Position(2).Team("Detroit").Type(1).Yards("12").Points("12").Week(1));
  AddPlay(PlaysFile, Play("Elway John").Position(1).Team("Denver").Type(2).Yards("25").Points("6").Week(2));
  AddPlay(PlaysFile, Play("Rice Jerry").Position(3).Team("San Franci").Type(3).Yards("25").Points("6").Week(2));
  AddPlay(PlaysFile, Play("Rice Jerry").Position(3).Team("San Franci").Type(15).Yards("110").Points("9").Week(2));
  AddPlay(PlaysFile, Play("Anderson Morten").Position(5).Team("New Orlean").Type(5).Yards("45").Points("2").Week(2));
  AddPlay(PlaysFile, Play("Sanders Barry").Position(2).Team("Detroit").Type(1).Yards("5").Points("6").Week(2));
  testkit::StopLeagueData();
  ASSERT_TRUE(OpenSystemFile("SYSTEMP.DAT"));
}

inline std::string ReportLines(const std::string& text, int width) {
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    const bool exact = line.size() == size_t(width) || (line.size() == size_t(width) + 1 && line[0] == '\f');
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + (exact ? "" : "!WIDTH") + "\n";
    at = end + 2;
  }
  return out;
}

inline std::string ExpectedReport(const std::string& name) {
  return testkit::ReadFile(std::string(ZORVALE_SOURCE_DIR) + "/tests/reports/expected/" + name);
}

// A report file's lines: each is checked to be width characters followed by CR LF, and given
// back without its trailing blanks, joined by "\n". A line of another width is marked "!WIDTH".
std::string ReportLines(const std::string& text, int width);
// The expected text of a report, from tests/reports/expected/NAME.
std::string ExpectedReport(const std::string& name);

class ReportTest : public testkit::LeagueTest {
 protected:
  void SetUp() override {
    testkit::LeagueTest::SetUp();
    BuildSmallLeague();
    TheReports.week = Week{2};
  }
  // Runs the procedure into a report file (channel 19) and returns the file's text.
  std::string RunToFile(bool (*procedure)(ReportContext&), bool* completed = nullptr) {
    EXPECT_TRUE(OpenReportFile("", "TEST.PRN", ReportChannel));
    ReportContext report{totals, weekPlays, output, ReportChannel};
    const bool done = procedure(report);
    if (completed) *completed = done;
    EXPECT_TRUE(CloseReportFile(ReportChannel));
    return dir.Read("TEST.PRN");
  }
  // Opens the tables again to add records, then closes them.
  template <typename Add>
  void AddRecords(Add add) {
    for (int file : {PlayersFile, PlaysFile}) {
      EXPECT_TRUE(OpenTable(file, true));
      for (int i = 1; i <= FileDefinitions[size_t(file)].indexCount; ++i) EXPECT_TRUE(OpenIndex(file, i, true));
    }
    add();
    testkit::StopLeagueData();
    EXPECT_EQ(OpenSystemFile("SYSTEMP.DAT").code, 0);
  }
  FranchiseTotals totals;
  WeekPlayTable weekPlays;
  ReportOutput output{ScreenTarget, 0, OrdinaryPrinter, ""};
};

}  // namespace reportstest
