// Every table out as CSV: the rows are the live records of the table, field for field as an
// independent dBASE reader sees them, and the settings come along.
#include "data/tables_csv.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "base/league_state.h"
#include "base/text.h"
#include "data/csv_file.h"
#include "data/file_access.h"
#include "testkit/command.h"
#include "testkit/league_fixture.h"

namespace {

// Fills tables through the testkit, exports them with ExportLeague and reads the files back to
// compare. Both tests add players, stop the league data and only then export into "out" under the
// test's own directory. One test parses the files through Exported and, where dbf_dump is
// installed, checks the player rows against its reading of PLAYERS.DAT. The other looks at the raw
// bytes, since it is about encoding, and at an export that must fail.
class TablesCsvTest : public testkit::LeagueTest {
 protected:
  // A failed read is reported without ending the test, so callers assert the row count before they
  // subscript rows.
  CsvTable Exported(const std::string& name) {
    CsvTable t;
    std::string error;
    EXPECT_TRUE(ReadCsvFile(dir.path() + "/out/" + name, t, error)) << error;
    return t;
  }
};

TEST_F(TablesCsvTest, RowsMatchTheTablesRecordForRecord) {
  // The comma inside the second name must survive as part of one field, which the franchises check
  // below relies on.
  testkit::SetFranchises({"Bears Den", "Hawks, Nest"});
  ASSERT_TRUE(testkit::CreateTableWithIndexes(PlayersFile));
  testkit::AddPlayer(testkit::Player("ELWAY, John").Position(1).Team("Denver").Jersey("0701"));
  testkit::AddPlayer(testkit::Player("M\x81LLER, Ed").Position(2).Team("Dallas").Jersey("0601"));
  testkit::AddPlayer(testkit::Player("ELWAY, John").Position(1).Team("Denver").Jersey("0701").OnRoster(2, 1).Points("12"));
  // Leaves records 1 and 3, so a row's position and its record number part ways: rows[1] below is
  // record 3, the one with 12 points.
  ASSERT_TRUE(DeleteRecord(PlayersFile, 2));
  testkit::StopLeagueData();

  std::vector<std::string> written;
  std::string message;
  ASSERT_TRUE(ExportLeague(dir.path() + "/out", written, message)) << message;
  EXPECT_NE(std::find(written.begin(), written.end(), dir.path() + "/out/players.csv"), written.end());
  EXPECT_EQ(dir.Read("out/players.csv").substr(0, 3), "\xEF\xBB\xBF") << "marked as UTF-8 for spreadsheets";

  const CsvTable players = Exported("players.csv");
  ASSERT_EQ(players.rows.size(), 2u) << "the deleted record is left out";
  const int recordNo = players.Column("recordNo"), name = players.Column("playerName"), week = players.Column("weekNo"),
            points = players.Column("weekPoints"), franchise = players.Column("franchiseNo");
  // The index is cast to size_t below, where a negative one would become a huge subscript.
  ASSERT_GE(recordNo, 0);
  if (testkit::ProgramInstalled("dbf_dump")) {
    // Error output is merged in, so a complaint from the program also arrives as lines and fails
    // the field count. Getline yields nothing after a final separator: "a|b|" splits into two
    // fields, not three.
    std::istringstream out(testkit::CommandOutput("dbf_dump --fields A001,A005,A007,A008,A004 --fs '|' PLAYERS.DAT 2>&1"));
    std::map<std::string, std::vector<std::string>> dumped;
    int n = 0;
    for (std::string line; std::getline(out, line);) {
      std::vector<std::string> f;
      std::istringstream fields(line);
      for (std::string x; std::getline(fields, x, '|');) f.push_back(TrimText(x));
      dumped[std::to_string(++n)] = f;
    }
    for (const CsvRow& row : players.rows) {
      // A record number the dump lacks gives an empty list here, which the size check catches.
      const auto& d = dumped[row.fields[size_t(recordNo)]];
      ASSERT_EQ(d.size(), 5u) << "the jersey last, so that no field is lost at the end";
      EXPECT_EQ(row.fields[size_t(name)], d[0]);
      EXPECT_EQ(row.fields[size_t(franchise)], d[1]);
      EXPECT_EQ(row.fields[size_t(week)], d[2]);
      EXPECT_EQ(row.fields[size_t(points)], d[3]);
    }
  }
  EXPECT_EQ(players.rows[1].fields[size_t(points)], "12");

  const CsvTable franchises = Exported("franchises.csv");
  ASSERT_EQ(franchises.rows.size(), 2u);
  EXPECT_EQ(franchises.rows[1].fields[1], "Hawks, Nest");
  EXPECT_EQ(Exported("league.csv").Column("value"), 1);
  EXPECT_FALSE(Exported("positions.csv").rows.empty());
}

TEST_F(TablesCsvTest, TextOutsideThePlainLettersIsUtf8) {
  ASSERT_TRUE(testkit::CreateTableWithIndexes(PlayersFile));
  // Byte 81 hex is u-umlaut in the DOS code pages 437 and 850; in UTF-8 it becomes the two bytes
  // C3 BC sought below.
  testkit::AddPlayer(testkit::Player("M\x81LLER, Ed").Position(2).Team("Dallas"));
  testkit::StopLeagueData();
  std::vector<std::string> written;
  std::string message;
  ASSERT_TRUE(ExportLeague(dir.path() + "/out", written, message)) << message;
  EXPECT_NE(dir.Read("out/players.csv").find("M\xC3\xBCLLER, Ed"), std::string::npos);
  // Directories cannot be made under /proc, even by root, so this fails whoever runs the test.
  EXPECT_FALSE(ExportLeague("/proc/no-such-place/out", written, message));
}

}  // namespace
