// A league for the weekly scoring tests: POINTS rules, PLAYERS records and update files built in
// a few calls, every table closed again before the program under test runs.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "data/update_file.h"
#include "data/table_fields.h"
#include "scoring/play_records.h"
#include "testkit/league_fixture.h"

namespace scoringtest {

// Turns short lists of rules and plays into the files the scoring code reads, then reads the
// resulting tables back for checking. Test classes derive from the fixture, call its set-up before
// their own, and add rules or an update file before running an import, scoring or posting. The
// read-back helpers go through the data layer, by record number or through an index, so a check
// can cover index entries as well as records.
struct Rule {
  int position;
  int playType;
  std::string lower, upper, value;
};

// One record of an update file: the fields at their offsets, the rest blank.
struct Delivered {
  std::string jersey, name;
  std::string position;  // one character
  std::string code, team, playType, yards;
};

inline std::string UpdateRecord(const Delivered& d) {
  std::string r(size_t(UpdateRecordLength), ' ');
  // Each value is padded to its field's width and written over the same number of blanks, so the
  // fields after it keep their offsets. That holds only while the padded text is exactly that
  // width.
  auto put = [&](int offset, int width, const std::string& v) { r.replace(size_t(offset), size_t(width), PadRight(v, width)); };
  put(UpdateJerseyOffset, UpdateJerseyWidth, d.jersey);
  put(UpdateNameOffset, UpdateNameWidth, d.name);
  put(UpdatePositionNoOffset, UpdatePositionNoWidth, d.position);
  put(UpdatePositionCodeOffset, UpdatePositionCodeWidth, d.code);
  put(UpdateTeamOffset, UpdateTeamWidth, d.team);
  put(UpdatePlayTypeOffset, UpdatePlayTypeWidth, d.playType);
  put(UpdateYardsOffset, UpdateYardsWidth, d.yards);
  return r;
}

class ScoringTest : public testkit::LeagueTest {
 protected:
  void SetUp() override {
    LeagueTest::SetUp();
    testkit::SetFranchises({"Bears Den", "Hawks Nest"});
    TheLeague.DraftLimit[1] = 2;
  }

  static void CloseAll() { CloseEveryTable(); }

  static void MakeRules(const std::vector<Rule>& rules) {
    ASSERT_TRUE(testkit::CreateTableWithIndexes(PointsFile));
    for (const Rule& rule : rules) {
      const std::string r = testkit::PointRuleRecord(rule.position, rule.playType, rule.lower, rule.upper, rule.value);
      ASSERT_NE(testkit::AddRecord(PointsFile, r), 0);
    }
    CloseAll();
  }

  void WriteUpdateFile(const std::vector<Delivered>& plays, const std::string& tail = "") {
    std::string bytes;
    for (const Delivered& d : plays) bytes += UpdateRecord(d);
    // The name follows the current week, so a test that changes the week must do so before this
    // call. A tail shorter than a record leaves a part record at the end.
    dir.Write(UpdateFileName(TheLeague.CurrentWeek), bytes + tail);
  }

  static std::string Read(int fileNo, int32_t n) {
    std::string r;
    EXPECT_EQ(ReadRecord(fileNo, n, r).code, 0) << "record " << n;
    return r;
  }

  // The live records of a table, in record order.
  static std::vector<std::string> LiveRecords(int fileNo) {
    std::vector<std::string> out;
    const int32_t count = testkit::CountOf(fileNo);
    // Record numbers start at 1, and deleted records still hold theirs.
    for (int32_t n = 1; n <= count; ++n) {
      const std::string r = Read(fileNo, n);
      if (!RecordDeleted(r)) out.push_back(r);
    }
    CloseAll();
    return out;
  }

  // The records an index leads to from a prefix, in key order (the table closed afterwards).
  static std::vector<std::string> ByIndex(int fileNo, int indexNo, const std::string& prefix = "") {
    std::vector<std::string> out;
    std::string key;
    int32_t n = 0;
    EXPECT_TRUE(OpenIndex(fileNo, indexNo, true));
    for (FileResult found = prefix.empty() ? FirstKey(fileNo, indexNo, key, n)
                                     : FindKey(fileNo, indexNo, prefix, key, n);
         found && key.compare(0, prefix.size(), prefix) == 0; found = NextKey(fileNo, indexNo, key, n))
      out.push_back(Read(fileNo, n));
    CloseAll();
    return out;
  }

  static std::string Field(const std::string& record, int fileNo, int field) { return GetField(record, fileNo, field); }
};

}  // namespace scoringtest
