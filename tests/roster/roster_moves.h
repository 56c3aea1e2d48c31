// Shared by the roster move tests: a league of three franchises with PLAYERS and its indexes,
// and readers of what the moves left in the file.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/league_state.h"
#include "data/file_access.h"
#include "roster/roster_records.h"
#include "testkit/league_fixture.h"

namespace rostertest {

class RosterMovesTest : public testkit::LeagueTest {
 protected:
  void SetUp() override {
    LeagueTest::SetUp();
    testkit::SetFranchises({"Bears", "Lions", "Packers"});
    ASSERT_TRUE(testkit::CreateTableWithIndexes(PlayersFile));
  }
  void Weeks(int current, int latest) {
    TheLeague.CurrentWeek = Week{current};
    TheLeague.LatestWeek = Week{latest};
  }
  // The player's record of the week ("" when he has none).
  static std::string RecordOf(int week, const std::string& name, int positionNo = 1) {
    std::string record;
    int32_t no = 0;
    if (!FindPlayerRecord(TwoDigits(week), name, TwoDigits(positionNo), record, no)) return "";
    return record;
  }
  static int32_t FindRecordNo(int week, const std::string& name, int positionNo = 1) {
    std::string record;
    int32_t no = 0;
    (void)FindPlayerRecord(TwoDigits(week), name, TwoDigits(positionNo), record, no);
    return no;
  }
  static std::string Field(const std::string& record, int field) { return GetField(record, PlayersFile, field); }
  // The names under a key prefix of an index, in index order; each entry's record is checked to
  // build that very key, so that stale index entries show.
  static std::vector<std::string> NamesUnder(int indexNo, const std::string& prefix) {
    std::vector<std::string> names;
    std::string key;
    int32_t no = 0;
    // The roster program closes the indexes when it ends.
    if (!FileDefinitions[PlayersFile].indexOpen[size_t(indexNo)]) {
      EXPECT_TRUE(OpenIndex(PlayersFile, indexNo, true));
    }
    FileResult more = FindNearestKey(PlayersFile, indexNo, prefix, key, no);
    while (more && key.compare(0, prefix.size(), prefix) == 0) {
      std::string record;
      EXPECT_TRUE(ReadRecord(PlayersFile, no, record));
      EXPECT_EQ(BuildKey(PlayersFile, indexNo, record), key) << "stale entry for record " << no;
      names.push_back(GetField(record, PlayersFile, PlayerNameField));
      more = NextKey(PlayersFile, indexNo, key, no);
    }
    return names;
  }
  // Index 1 prefix of franchise f's records of a status in a week.
  static std::string RosterPrefix(int week, char status, int f) {
    return TwoDigits(week) + std::string(1, status) + (f > 0 ? TwoDigits(f) : std::string("  "));
  }
  // Index 4 prefix of franchise f's active starters (or benched players) of a week.
  static std::string LineUpPrefix(int week, int f, bool starters) {
    return TwoDigits(week) + TwoDigits(f) + "1" + (starters ? "1" : "0");
  }
};

using Names = std::vector<std::string>;

}  // namespace rostertest
