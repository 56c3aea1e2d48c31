// NFL players from a CSV file: added once with the player form's rules, readable by an
// independent dBASE reader, and found again (not added twice) on the next import.
#include "roster/roster_csv.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "roster/roster_records.h"
#include "testkit/command.h"
#include "testkit/league_fixture.h"
#include "testkit/xbase_reader.h"

namespace {

// Runs ImportRoster against a PLAYERS table that already holds one player with jersey 0601, then
// checks both its report and what is left in the table. Each test creates the table, adds that
// player, closes the indexes and the table, and only then writes a CSV and imports it. One test
// takes a good list through a first and a repeated import; the other feeds lists that must be
// refused whole. The outside readers are used only where they are installed.
class RosterCsvTest : public testkit::LeagueTest {
 protected:
  // The records as Perl's dbf_dump lists them: name, position code, team, jersey, franchise,
  // status, week (the random suffix, binary, is left out).
  std::vector<std::vector<std::string>> Dumped() {
    std::vector<std::vector<std::string>> rows;
    // The file name is relative, so the working directory must be the one holding the table. Error
    // output is merged in, so a complaint from the tool turns up as rows and upsets the row count.
    std::istringstream out(testkit::CommandOutput("dbf_dump --fields A001,A002,A003,A004,A005,A006,A007 --fs '|' PLAYERS.DAT 2>&1"));
    for (std::string line; std::getline(out, line);) {
      std::vector<std::string> f;
      std::istringstream fields(line);
      for (std::string x; std::getline(fields, x, '|');) f.push_back(TrimText(x));
      rows.push_back(f);
    }
    return rows;
  }
};

TEST_F(RosterCsvTest, ThirtyNewPlayersAreAddedOnceWithTheirIndexEntries) {
  ASSERT_TRUE(testkit::CreateTableWithIndexes(PlayersFile));
  testkit::AddPlayer(testkit::Player("DAVIS, Al").Position(2).Team("Dallas").Jersey("0601"));
  for (int i = 1; i <= 9; ++i) (void)CloseIndex(PlayersFile, i);
  (void)CloseTable(PlayersFile);
  std::string csv = "team,position,last,first\n";
  const char* teams[] = {"Dallas", "Green Bay", "san francisco"};
  const char* positions[] = {"QB", "RB", "wr"};
  // k % 3 picks team and position together: row 1 is Green Bay, RB and row 3 is Dallas, QB. Case
  // must not matter: 'player1' and 'JOE' are stored as 'PLAYER1, Joe'.
  for (int k = 1; k <= 30; ++k)
    csv += std::string(teams[k % 3]) + "," + positions[k % 3] + ",player" + std::to_string(k) + ",JOE\n";
  dir.Write("roster.csv", csv);

  RosterImport result;
  std::string message;
  ASSERT_TRUE(ImportRoster(dir.path() + "/roster.csv", result, message)) << message;
  EXPECT_EQ(result.added, 30);
  EXPECT_TRUE(result.skipped.empty());

  if (testkit::ProgramInstalled("dbf_dump")) {
    const auto rows = Dumped();
    ASSERT_EQ(rows.size(), 31u);
    std::set<std::string> jerseys;
    // Row 0 is DAVIS, so row r is player r, which also holds the import to the order of the CSV.
    for (size_t r = 1; r < rows.size(); ++r) {
      ASSERT_GE(rows[r].size(), 7u);
      EXPECT_EQ(rows[r][0], "PLAYER" + std::to_string(r) + ", Joe");
      EXPECT_EQ(rows[r][6], "00") << "a base record";
      EXPECT_EQ(rows[r][5], "0") << "available";
      EXPECT_TRUE(jerseys.insert(rows[r][3]).second) << rows[r][3];
    }
    // DAVIS's own row was left out of the set, so 0601 could be in it only if a new player had
    // been given it.
    EXPECT_EQ(jerseys.count("0601"), 0u) << "a jersey number in use is not given again";
    EXPECT_EQ(jerseys.count("0602"), 1u);
  }
  if (xbase::IndexReaderInstalled()) {
    const std::string entries = xbase::ReadIndex(dir.path() + "/PLAYERS.I06");
    EXPECT_EQ(std::count(entries.begin(), entries.end(), '\n'), 31) << entries;
  }
  std::string record;
  int32_t n = 0;
  EXPECT_TRUE(FindPlayerRecord(BaseWeek, "PLAYER7, Joe", "02", record, n));

  // The same result object goes in again still holding 30 added, so the import must start its
  // counts afresh to report 0.
  ASSERT_TRUE(ImportRoster(dir.path() + "/roster.csv", result, message)) << message;
  EXPECT_EQ(result.added, 0);
  EXPECT_EQ(result.skipped.size(), 30u);
  EXPECT_EQ(result.skipped.front(), "PLAYER1, Joe (RB)");
}

TEST_F(RosterCsvTest, ABadRowOrATakenJerseyAddsNobody) {
  ASSERT_TRUE(testkit::CreateTableWithIndexes(PlayersFile));
  testkit::AddPlayer(testkit::Player("DAVIS, Al").Position(2).Team("Dallas").Jersey("0601"));
  for (int i = 1; i <= 9; ++i) (void)CloseIndex(PlayersFile, i);
  (void)CloseTable(PlayersFile);
  struct Case {
    std::string csv, error;
  };
  // Where a good row comes before the bad one, nothing may be written until the whole file has
  // passed. The long name is 17 letters plus ', Al', 21 characters and so one too many.
  const Case cases[] = {
      {"team,position,first\n", "c.csv:1: the column 'last' is missing"},
      {"team,position,last,first\nDallas,QB,Ok,Al\nDallas,XX,Bad,Al\n", "c.csv:3: position: the position 'XX' is not set up"},
      {"team,position,last,first\nGotham,QB,Bad,Al\n", "c.csv:2: team: 'Gotham' is not an NFL team"},
      {"team,position,last,first\nDallas,QB,,Al\n", "c.csv:2: last: the last name is missing"},
      {"team,position,last,first\nDallas,QB,Abcdefghijklmnopq,Al\n",
       "c.csv:2: last: the name 'ABCDEFGHIJKLMNOPQ, Al' is longer than 20 characters"},
      {"team,position,last,first\nDallas,QB,Twice,Al\nDallas,QB,twice,AL\n", "c.csv:3: last: 'TWICE, Al (QB)' is listed twice"},
      {"team,position,last,first,jersey\nDallas,QB,New,Al,12a\n", "c.csv:2: jersey: '12a' is not a number of one to four digits"},
      {"team,position,last,first,jersey\nDallas,QB,New,Al,0601\n",
       "c.csv:2: jersey: another player already has the number 0601"},
      {std::string("team,position,last,first\nDallas,QB,\"NEW") + '\0' + "MAN\",Ann\n", "c.csv:2: last: holds a control character"},
      // The export's players.csv: its base records are the players.
      {"recordNo,playerName,positionCode,nflTeam,jerseyNumber,weekNo\n1,\"NEW, Al\",QB,Dallas,0601,00\n",
       "c.csv:2: jersey: another player already has the number 0601"},
  };
  for (const Case& c : cases) {
    dir.Write("c.csv", c.csv);
    RosterImport result;
    std::string message;
    EXPECT_FALSE(ImportRoster("c.csv", result, message)) << c.csv;
    EXPECT_EQ(message, c.error);
    // The one record is DAVIS. The cases share the table, so a row let in by one case would fail
    // the later ones too.
    EXPECT_EQ(testkit::CountOf(PlayersFile), 1) << c.csv;
  }
}

}  // namespace
