// The point assignments: the entry form's checks, and rules added, changed and deleted with their
// index entries.
#include "setup/point_assignments.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/league_state.h"
#include "data/file_access.h"
#include "data/file_definitions.h"
#include "data/keys.h"
#include "data/records.h"
#include "data/table_fields.h"
#include "machine/keys.h"
#include "setup/setup_fixture.h"

namespace {

// Tests the entry of scoring rules, first by calling the field check directly, then by playing
// visits to SetPointAssignments from queued keys. The fixture starts each visit test with an empty
// POINTS table and its index, both closed. A test adds the rules it needs, queues the keys, runs
// the screen and then looks at the screens shown or at the files. Entries walks the index in key
// order and Record fetches the rule that an entry's record number points to, so the two files can
// be checked against each other.
TEST(PointFieldFaultTest, EmptyEntriesAndChecks) {
  SetUpReferenceTables();
  // A position is in use once it has a code: "10" is accepted below, while "11", still without
  // one, is refused.
  TheLeague.PositionCodes[10] = "IK";
  struct Case {
    int field;
    std::string typed;
    std::string stored;  // when accepted
    std::string fault;
  };
  // Fields 1 to 5 are position, play type, lower bound, upper bound and points. Accepted numbers
  // are padded to two digits in fields 1 and 2 and to three characters in the bounds, where a
  // minus sign takes one place: -7 becomes -07, and -100 does not fit. Empty bounds become 001 and
  // 999, but points have no default and are not padded.
  const Case cases[] = {
      {1, "1", "01", ""},
      {1, "10", "10", ""},
      {1, "11", "", "Position Not Found - F10 For Window"},  // no code: not in use
      {1, "0", "", "Position Not Found - F10 For Window"},
      {1, "", "", "Position Not Found - F10 For Window"},
      {1, "QB", "", "Position Not Found - F10 For Window"},
      {2, "5", "05", ""},
      {2, "19", "", "Play Type Not Found - F10 For Window"},  // not named
      {2, "25", "", "Play Type Not Found - F10 For Window"},
      {3, "", "001", ""},
      {3, "40", "040", ""},
      {3, "4x", "", "Invalid Number"},
      {3, "-7", "-07", ""},
      {3, "-99", "-99", ""},
      {3, "-0", "000", ""},
      {3, "-", "", "Invalid Number"},
      {3, "-100", "", "Invalid Number"},
      {3, "1-", "", "Invalid Number"},
      {3, "- 7", "", "Invalid Number"},
      {4, "-1", "-01", ""},
      {4, "", "999", ""},
      {4, "9", "009", ""},
      {5, "", "", "Default Not Allowed"},
      {5, "6", "6", ""},
      {5, "-2", "-2", ""},
      {5, "six", "", "Invalid Number"},
  };
  for (const auto& c : cases) {
    // The check rewrites its argument into the stored form, so it gets a copy. After a refusal the
    // text is not compared.
    std::string text = c.typed;
    EXPECT_EQ(PointFieldFault(c.field, text), c.fault) << c.field << " " << c.typed;
    if (c.fault.empty()) {
      EXPECT_EQ(text, c.stored) << c.field << " " << c.typed;
    }
  }
}

class PointRulesTest : public setuptest::SetUpTest {
 protected:
  void SetUp() override {
    SetUpTest::SetUp();
    // Both are closed because the screen under test, and Entries for the index, open them for
    // themselves.
    ASSERT_TRUE(testkit::CreateTableWithIndexes(PointsFile));
    (void)CloseIndex(PointsFile, PointsByRule);
    (void)CloseTable(PointsFile);
  }

  // The upper bound is fixed at 999, so these rules differ by position, play type, lower bound and
  // points. The rule gets its index entry as well, and the record number returned is the one that
  // entry carries.
  static int32_t AddRule(int position, int playType, const std::string& lower, const std::string& points) {
    return testkit::AddRecord(PointsFile, testkit::PointRuleRecord(position, playType, lower, "999", points));
  }
  // The entries of index 1 in order: key and record number.
  static std::vector<std::pair<std::string, int32_t>> Entries() {
    std::vector<std::pair<std::string, int32_t>> entries;
    EXPECT_TRUE(OpenIndex(PointsFile, PointsByRule, true));
    std::string key;
    int32_t recordNo = 0;
    // The walk stops at the first result that is not ok, so an index without entries gives an
    // empty list.
    for (FileResult ok = FirstKey(PointsFile, PointsByRule, key, recordNo); ok; ok = NextKey(PointsFile, PointsByRule, key, recordNo))
      entries.emplace_back(key, recordNo);
    (void)CloseIndex(PointsFile, PointsByRule);
    return entries;
  }
  static std::string Record(int32_t recordNo) {
    std::string r;
    EXPECT_EQ(ReadRecord(PointsFile, recordNo, r).code, 0);
    return r;
  }
};

TEST_F(PointRulesTest, ANewRuleWithEmptyRangesGetsOneTo999AndItsIndexEntry) {
  keys().recordScreens_ = true;
  Key(KeyIns);
  Answer("1");
  Answer("3");
  Enter();          // lower range: 1
  Enter();          // upper range: 999
  Enter();          // points: refused
  AfterError();
  Answer("6");
  // End saves the form; the Escape after it leaves the window of rules.
  Key(KeyEnd);
  Escape();
  SetPointAssignments();
  EXPECT_TRUE(keys().ScreenShowed("Default Not Allowed"));
  const auto entries = Entries();
  ASSERT_EQ(entries.size(), 1u);
  const std::string r = Record(entries[0].second);
  // From the left: a blank, the position code, the play type name padded with spaces, the bounds
  // 001 and 999, and the points. Code and name are stored besides the numbers 01 and 03 checked
  // next.
  EXPECT_EQ(r.substr(0, 38), " QBReception/TD             0019996   ");
  EXPECT_EQ(GetField(r, PointsFile, PointsPositionField), "01");
  EXPECT_EQ(GetField(r, PointsFile, PointsPlayTypeField), "03");
  EXPECT_EQ(entries[0].first, BuildKey(PointsFile, PointsByRule, r));
}

// Losses entered as a commissioner types them: rules of one play type list, and are tried, from
// the lowest bound up, those below zero first.
TEST_F(PointRulesTest, RangesBelowZeroAreEnteredAndListedInNumericOrder) {
  keys().recordScreens_ = true;
  struct Typed {
    const char *lower, *upper, *points;
  };
  // The highest range is typed first and the lowest last, so the order checked below cannot be the
  // order of entry.
  for (const Typed& t : {Typed{"0", "5", "1"}, Typed{"-7", "-1", "-2"}, Typed{"-20", "-8", "-3"}}) {
    Key(KeyIns);
    Answer("1");
    testkit::TypeEach(keys(), "17");  // fills the field
    for (const char* range : {t.lower, t.upper}) {
      // Three characters such as "-20" fill the field and move on by themselves; an Enter after
      // them would fall into the next field. Shorter bounds such as "-7" need the Enter.
      if (std::string(range).size() == 3) {
        testkit::TypeEach(keys(), range);
      } else {
        Answer(range);
      }
    }
    Answer(t.points);
    Key(KeyEnd);
  }
  Escape();
  SetPointAssignments();
  EXPECT_FALSE(keys().ScreenShowed("Invalid Number"));
  std::vector<std::string> lowers;
  for (const auto& [key, recordNo] : Entries()) {
    const std::string r = Record(recordNo);
    EXPECT_EQ(key, BuildKey(PointsFile, PointsByRule, r));
    lowers.push_back(GetField(r, PointsFile, PointsLowerField) + ".." + GetField(r, PointsFile, PointsUpperField));
  }
  // Compared as plain text, "-07" would come before "-20", since 0 sorts before 2. The index has
  // to give numeric order: -20, -7, 0.
  EXPECT_EQ(lowers, (std::vector<std::string>{"-20..-08", "-07..-01", "000..005"}));
}

TEST_F(PointRulesTest, ASavedRuleJoinsTheWindowWithItsFirstRowInPlace) {
  for (int type = 1; type <= 4; ++type) AddRule(1, type, "001", "6");
  keys().recordScreens_ = true;
  Key(KeyIns);      // on the first line: a rule for running backs sorts after all four
  Answer("2");
  Answer("1");
  Enter();
  Enter();
  Answer("4");
  Key(KeyEnd);
  Escape();
  SetPointAssignments();
  ASSERT_FALSE(keys().screens_.empty());
  const std::string& saved = keys().screens_.back();  // the window after the save
  // The first of the old rules and the new one, which sorts last, must both be visible in the same
  // window.
  EXPECT_NE(saved.find("QB      Run/TD"), std::string::npos) << saved;
  EXPECT_NE(saved.find("RB      Run/TD"), std::string::npos) << saved;
  EXPECT_EQ(Entries().size(), 5u);
}

TEST_F(PointRulesTest, EndOnAnIncompleteFormMarksTheEmptyFieldsAndSavesNothing) {
  keys().recordScreens_ = true;
  Key(KeyIns);
  Answer("2");
  Key(KeyEnd);
  Key(KeyF10);      // the warning waits for F10
  Escape();         // changed: asks
  // Enter alone would take the default, so the Y is needed to give up the entry; the Escape after
  // it leaves the window.
  keys().Type("Y");
  Enter();
  Escape();
  SetPointAssignments();
  EXPECT_TRUE(keys().ScreenShowed("Incomplete Record"));
  EXPECT_TRUE(keys().ScreenShowed("xx"));
  EXPECT_TRUE(keys().ScreenShowed("Escape Without Saving"));
  EXPECT_TRUE(Entries().empty());
}

TEST_F(PointRulesTest, ChangingOnlyThePointsLeavesTheIndexAlone) {
  const int32_t rule = AddRule(1, 1, "001", "6");
  // The whole index file is kept for a byte by byte comparison: the points are not part of the
  // key, so saving them must leave it unchanged.
  const std::string indexBefore = dir.Read("POINTS.I01");
  Enter();
  // Four steps down lead from the position, field 1, to the points, field 5.
  testkit::PressEach(keys(), KeyDown, 4);
  Answer("8");
  Key(KeyEnd);
  Escape();
  SetPointAssignments();
  EXPECT_EQ(GetField(Record(rule), PointsFile, PointsValueField), "8");
  EXPECT_EQ(dir.Read("POINTS.I01"), indexBefore);
}

TEST_F(PointRulesTest, ChangingThePositionMovesTheIndexEntry) {
  AddRule(1, 1, "001", "6");
  const int32_t rule = AddRule(1, 2, "001", "4");
  Key(KeyDown);     // the second rule
  Enter();
  testkit::TypeEach(keys(), "02");  // fills the field
  Key(KeyEnd);
  Escape();
  SetPointAssignments();
  const std::string r = Record(rule);
  EXPECT_EQ(GetField(r, PointsFile, PointsCodeField), "RB");
  EXPECT_EQ(GetField(r, PointsFile, PointsPositionField), "02");
  const auto entries = Entries();
  // Still two entries: the old key of the changed rule has gone and the new one is in. Keys begin
  // with position and play type, two digits each, so the untouched rule starts with 0101 and sorts
  // first.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].first, BuildKey(PointsFile, PointsByRule, r));
  EXPECT_EQ(entries[1].second, rule);
  EXPECT_EQ(entries[0].first.substr(0, 4), "0101");
}

TEST_F(PointRulesTest, EscapeFromAnUnchangedFormAsksNothing) {
  const int32_t rule = AddRule(1, 1, "001", "6");
  keys().recordScreens_ = true;
  Enter();
  // The first Escape closes the form and the second leaves the window; no key is queued for a
  // question.
  Escape();
  Escape();
  SetPointAssignments();
  EXPECT_FALSE(keys().ScreenShowed("Escape Without Saving"));
  EXPECT_EQ(GetField(Record(rule), PointsFile, PointsValueField), "6");
}

TEST_F(PointRulesTest, DeleteAsksThenRemovesTheRuleAndItsEntry) {
  AddRule(1, 1, "001", "6");
  const int32_t kept = AddRule(2, 1, "001", "6");
  Key(KeyDel);
  Enter();          // No, the default
  Key(KeyDel);
  keys().Type("Y");
  Enter();
  Escape();
  SetPointAssignments();
  const auto entries = Entries();
  // Only the rule on the first line may go. Had the No also deleted, the second Del would have met
  // the rule that is to be kept.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].second, kept);
}

TEST_F(PointRulesTest, AMissingIndexOfRulesIsSaidAndLeadsBackToTheMenu) {
  AddRule(1, 1, "001", "6");
  // The table holds a rule here, so its lost index is reported; with an empty table the index is
  // made instead, as the next test shows.
  ASSERT_EQ(std::remove((dir.path() + "/POINTS.I01").c_str()), 0);
  keys().recordScreens_ = true;
  Key(KeyF10);
  SetPointAssignments();
  EXPECT_TRUE(keys().ScreenShowed("UNABLE TO OPEN INDEX FILE POINTS.I01 ERROR 101"));
}

// A new league has no point table (or an empty one without its index): the first visit makes it,
// and the first rule goes in.
TEST_F(PointRulesTest, ANewLeaguesFirstRuleNeedsNoFileIndexing) {
  // The first pass takes away the index and leaves the empty table. The second takes away the
  // table, the index having been removed at the end of the first pass.
  for (const char* missing : {"POINTS.I01", "POINTS.DAT"}) {
    SCOPED_TRACE(missing);
    ASSERT_EQ(std::remove((dir.path() + "/" + missing).c_str()), 0);
    keys().recordScreens_ = true;
    Key(KeyIns);
    Answer("1");
    Answer("1");
    Enter();
    Enter();
    Answer("6");
    Key(KeyEnd);
    Escape();
    SetPointAssignments();
    EXPECT_FALSE(keys().ScreenShowed("UNABLE TO OPEN"));
    const auto entries = Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(GetField(Record(entries[0].second), PointsFile, PointsValueField), "6");
    ASSERT_EQ(std::remove((dir.path() + "/POINTS.I01").c_str()), 0);
    ASSERT_TRUE(CreateTable(PointsFile, true));  // empty again for the next case
    (void)CloseTable(PointsFile);
  }
}

}  // namespace

namespace {

class DamagedPointsTest : public PointRulesTest {};

TEST_F(DamagedPointsTest, AShortOrDamagedTableIsSaidAndSetUpGoesOn) {
  AddRule(1, 1, "001", "6");
  const std::string whole = dir.Read("POINTS.DAT");
  // Two kinds of damage, each made from scratch: a table that lacks its last 20 bytes, and 300
  // bytes with nothing of a table in them.
  for (const std::string& damaged : {whole.substr(0, whole.size() - 20), std::string(300, 'x')}) {
    dir.Write("POINTS.DAT", damaged);
    keys().recordScreens_ = true;
    keys().Extended(KeyF10);  // the error waits for F10, then back to the set-up menu
    SetPointAssignments();
    EXPECT_TRUE(keys().ScreenShowed("UNABLE TO OPEN DATA FILE POINTS"));
    // The single F10 was used up, and the screen came back without needing another key.
    EXPECT_EQ(keys().Pending(), 0u);
  }
}

}  // namespace

namespace {

TEST_F(PointRulesTest, ADamagedRuleCannotBeSavedAsItIs) {
  // The record is built field by field because the form would refuse position 99.
  std::string r = BlankRecord(PointsFile);
  PutField(r, PointsFile, PointsLowerField, "001");
  PutField(r, PointsFile, PointsUpperField, "999");
  PutField(r, PointsFile, PointsValueField, "6");
  PutField(r, PointsFile, PointsPositionField, "99");  // no such position
  PutField(r, PointsFile, PointsPlayTypeField, "01");
  const int32_t rule = testkit::AddRecord(PointsFile, r);
  keys().recordScreens_ = true;
  Enter();
  // End checks the fields even though nothing was typed, so the stored 99 is refused and the
  // cursor waits in the position field for the new number.
  Key(KeyEnd);
  AfterError();
  testkit::TypeEach(keys(), "03");  // a real position; the form goes on
  Key(KeyEnd);
  Escape();
  SetPointAssignments();
  EXPECT_TRUE(keys().ScreenShowed("Position Not Found - F10 For Window"));
  const std::string saved = Record(rule);
  EXPECT_EQ(GetField(saved, PointsFile, PointsPositionField), "03");
  // The code was blank in the record; saving fills it in from the new position number.
  EXPECT_EQ(GetField(saved, PointsFile, PointsCodeField), "WR");
}

}  // namespace
