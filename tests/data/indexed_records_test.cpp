#include "data/indexed_records.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "data/table_fields.h"
#include "dbase/errors.h"
#include "testkit/data_fixture.h"

namespace {

class IndexedRecordsTest : public DataTest {
 protected:
  // PLAYS with its two indexes open, holding one play of the week indexed in both.
  void SetUp() override {
    DataTest::SetUp();
    MakeTable(PlaysFile, 0);
    rice = Play("RICE, JERRY", "01");
    const RecordResult r = AppendIndexedRecord(PlaysFile, rice, riceNo);
    ASSERT_TRUE(r) << r.error;
  }
  // Takes PLAYS.I02 away, so that every later change of its entries fails.
  void LoseSecondIndex() {
    ASSERT_TRUE(CloseIndex(PlaysFile, PlaysByPlayer));
    ASSERT_EQ(unlink("PLAYS.I02"), 0);
  }
  std::string Stored(int32_t n) {
    std::string record;
    EXPECT_EQ(ReadRecord(PlaysFile, n, record).code, 0);
    return record;
  }
  // The record number index 1 gives for the key's beginning; 0 when it has no such entry.
  int32_t ByWeek(std::string_view prefix) {
    std::string key;
    int32_t n = 0;
    return FindKey(PlaysFile, PlaysByWeek, prefix, key, n) ? n : 0;
  }
  static std::string Play(std::string_view name, std::string_view week) {
    std::string record = BlankRecord(PlaysFile);
    PutField(record, PlaysFile, PlayNameField, name);
    PutField(record, PlaysFile, PlayWeekField, week);
    return record;
  }
  std::string rice;
  int32_t riceNo = 0;
};

// A new record whose entries cannot all be added leaves neither the record nor the entries that
// were added.
TEST_F(IndexedRecordsTest, AnAppendWhoseEntriesFailIsTakenOutAgain) {
  LoseSecondIndex();
  int32_t n = 0;
  const RecordResult r = AppendIndexedRecord(PlaysFile, Play("TAYLOR, JOHN", "02"), n);
  EXPECT_EQ(r.failed, RecordStep::Keys);
  EXPECT_EQ(r.error, dbase::FileNotFound);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(ByWeek("02"), 0);
  EXPECT_TRUE(RecordDeleted(Stored(riceNo + 1)));
}

// A rewrite whose entries cannot be moved puts back the old record and the entries already moved.
TEST_F(IndexedRecordsTest, ARewriteWhoseEntriesFailPutsTheOldRecordBack) {
  LoseSecondIndex();
  const RecordResult r = RewriteIndexedRecord(PlaysFile, riceNo, rice, Play("TAYLOR, JOHN", "02"));
  EXPECT_EQ(r.failed, RecordStep::Keys);
  EXPECT_EQ(Stored(riceNo), rice);
  EXPECT_EQ(ByWeek("01"), riceNo);
  EXPECT_EQ(ByWeek("02"), 0);
}

// An entry already missing: skipped, the record goes; as a failure, the record and its other
// entries stay.
TEST_F(IndexedRecordsTest, RemovingARecordWithAMissingEntry) {
  struct Case {
    MissingEntry missing;
    bool removed;
  };
  for (const Case c : {Case{MissingEntry::Skip, true}, Case{MissingEntry::Fail, false}}) {
    SCOPED_TRACE(c.removed ? "skip" : "fail");
    int32_t n = 0;
    const std::string play = Play("MOON, WARREN", "03");
    ASSERT_TRUE(AppendIndexedRecord(PlaysFile, play, n));
    ASSERT_TRUE(DeleteKey(PlaysFile, PlaysByPlayer, BuildKey(PlaysFile, PlaysByPlayer, play), n));
    const RecordResult r = RemoveIndexedRecord(PlaysFile, n, play, c.missing);
    EXPECT_EQ(bool(r), c.removed);
    EXPECT_EQ(RecordDeleted(Stored(n)), c.removed);
    EXPECT_EQ(ByWeek("03"), c.removed ? 0 : n);
    if (!c.removed) {
      EXPECT_EQ(r.error, dbase::EntryNotFound);
      ASSERT_TRUE(RemoveIndexedRecord(PlaysFile, n, play));
    }
  }
}

}  // namespace
