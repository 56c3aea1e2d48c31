#include "data/file_access.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "dbase/errors.h"
#include "data/write_pass.h"
#include "dbase/file_io.h"
#include "machine/keys.h"
#include "testkit/full_disk.h"
#include "testkit/data_fixture.h"
#include "machine/dos.h"
#include "machine/platform.h"
#include "machine/scripted_console.h"

namespace {

using FileAccessTest = DataTest;

int32_t Append(int fileNo, const std::string& field2) {
  std::string rec = BlankRecord(fileNo);
  PutField(rec, fileNo, 2, field2);
  int32_t n = 0;
  EXPECT_EQ(WriteRecord(fileNo, n, rec).code, 0);
  return n;
}

std::string Record(int fileNo, int32_t n) {
  std::string rec;
  EXPECT_EQ(ReadRecord(fileNo, n, rec).code, 0);
  return rec;
}

// Deleted records are reused last deleted first; once the chain is empty, records are appended.
TEST_F(FileAccessTest, ChainReusesDeletedRecordsLastFirstThenAppends) {
  MakeTable(PointsFile, 10);
  ASSERT_TRUE(DeleteRecord(PointsFile, 5));
  ASSERT_TRUE(DeleteRecord(PointsFile, 9));
  EXPECT_EQ(Record(PointsFile, 5).substr(0, 5), "~    ");
  EXPECT_EQ(Record(PointsFile, 9).substr(0, 5), "~5   ");
  EXPECT_EQ(Record(PointsFile, 9).substr(5), BlankRecord(PointsFile).substr(5));
  EXPECT_EQ(SystemText(PointsChainPos, 4), "9   ");
  EXPECT_EQ(Append(PointsFile, "N1"), 9);
  EXPECT_EQ(SystemText(PointsChainPos, 4), "5   ");
  EXPECT_EQ(Append(PointsFile, "N2"), 5);
  EXPECT_EQ(Append(PointsFile, "N3"), 11);
  EXPECT_EQ(GetField(Record(PointsFile, 9), PointsFile, 2), "N1");
  EXPECT_EQ(GetField(Record(PointsFile, 5), PointsFile, 2), "N2");
  EXPECT_EQ(testkit::CountOf(PointsFile), 11);
  // Other tables' chains are their own.
  EXPECT_EQ(SystemText(PlayersChainPos, 4), "    ");
}

uint32_t CountOnDisk(const std::string& bytes) {
  uint32_t n = 0;
  for (int i = 3; i >= 0; --i) n = n << 8 | uint8_t(bytes[size_t(4 + i)]);
  return n;
}

// In a pass the chain head and the header count stay in memory, and reach the files once, at its
// end; the mark is there from the first thing held until then. A pass inside another joins it.
TEST_F(FileAccessTest, APassWritesTheChainHeadAndTheCountOnceAtItsEnd) {
  MakeTable(PointsFile, 10);
  ASSERT_TRUE(DeleteRecord(PointsFile, 5));
  {
    const WritePass pass;
    EXPECT_TRUE(PassUnderWay());
    EXPECT_FALSE(PassMarkFound()) << "nothing held yet";
    {
      const WritePass inner;
      ASSERT_TRUE(DeleteRecord(PointsFile, 8));
    }
    EXPECT_TRUE(PassMarkFound());
    EXPECT_EQ(SystemText(PointsChainPos, 4), "5   ") << "the inner pass ended, the outer one holds the head";
    EXPECT_EQ(Append(PointsFile, "N1"), 8);
    EXPECT_EQ(Append(PointsFile, "N2"), 5);
    EXPECT_EQ(Append(PointsFile, "N3"), 11);
    EXPECT_EQ(Append(PointsFile, "N4"), 12);
    EXPECT_EQ(SystemText(PointsChainPos, 4), "5   ");
    EXPECT_EQ(CountOnDisk(dir.Read("POINTS.DAT")), 10u);
    EXPECT_EQ(GetField(Record(PointsFile, 12), PointsFile, 2), "N4");
  }
  EXPECT_FALSE(PassUnderWay());
  EXPECT_EQ(SystemText(PointsChainPos, 4), "    ") << "the link of record 5, the last one taken";
  EXPECT_EQ(CountOnDisk(dir.Read("POINTS.DAT")), 12u);
  EXPECT_TRUE(PassMarkFound()) << "what the pass wrote is not forced yet";
  ASSERT_TRUE(ForceWrittenFiles());
  EXPECT_FALSE(PassMarkFound());
}

// A pass that leaves its files unforced (the import, the scoring) leaves its mark with them, as a
// power cut could still take what it wrote: the passes after it find the mark made, and it goes
// once everything is forced (the program's end). Then it waits under another name, which the next
// pass renames back, and a pass that forces what it wrote takes it back at its end. A mark found
// that this run did not leave is a cut pass's, kept for the start-up.
TEST_F(FileAccessTest, AnUnforcedPassLeavesItsMarkUntilWhatItWroteIsForced) {
  MakeTable(PointsFile, 4);
  ASSERT_TRUE(ForceWrittenFiles());
  ASSERT_FALSE(dbase::AnythingUnforced());
  const auto exists = [&](const char* name) { return ::access((dir.path() + "/" + name).c_str(), F_OK) == 0; };
  const auto appendInPass = [&](bool force) {
    const WritePass pass;
    Append(PointsFile, "N");
    if (force) {
      EXPECT_TRUE(FlushTable(PointsFile));
    }
    return PassMarkFound() && !exists("ZORVALE.PAX");
  };
  for (int pass = 1; pass <= 2; ++pass) {
    EXPECT_TRUE(appendInPass(false)) << pass;
    EXPECT_TRUE(PassMarkFound()) << pass;
    EXPECT_FALSE(exists("ZORVALE.PAX")) << pass;
  }
  EXPECT_EQ(CountOnDisk(dir.Read("POINTS.DAT")), 6u);
  ASSERT_TRUE(ForceWrittenFiles());
  EXPECT_FALSE(dbase::AnythingUnforced());
  EXPECT_FALSE(PassMarkFound());
  EXPECT_TRUE(exists("ZORVALE.PAX"));
  EXPECT_TRUE(appendInPass(true));
  EXPECT_FALSE(PassMarkFound()) << "a forced pass leaves nothing for a power cut to take";
  EXPECT_TRUE(exists("ZORVALE.PAX"));

  dir.Write(PassMarkName(), "");
  EXPECT_FALSE(appendInPass(true)) << "the cut pass's mark and the waiting file both stay";
  EXPECT_TRUE(PassMarkFound()) << "the start-up's to take";
  RemovePassMark();
  EXPECT_FALSE(PassMarkFound());
  EXPECT_TRUE(appendInPass(true));
}

TEST_F(FileAccessTest, WeekPlayTablesMarkDeletedRecordsAndNeverReuseThem) {
  MakeTable(WeekPlaysFile, 4);
  ASSERT_TRUE(DeleteRecord(WeekPlaysFile, 2));
  EXPECT_EQ(Record(WeekPlaysFile, 2), "~" + Record(WeekPlaysFile, 1).substr(1, 4).replace(0, 4, "R2  ") +
                                          BlankRecord(WeekPlaysFile).substr(5));
  int32_t taken = -1;
  EXPECT_TRUE(TakeFreeRecord(WeekPlaysFile, taken));
  EXPECT_EQ(taken, 0);
  EXPECT_EQ(Append(WeekPlaysFile, "NEW"), 5);
  EXPECT_EQ(testkit::CountOf(WeekPlaysFile), 5);
  EXPECT_TRUE(RecordDeleted(Record(WeekPlaysFile, 2)));
  EXPECT_EQ(SystemText(1, 6222), std::string(6222, ' '));
}

// Deleting a record twice must not put it on the chain twice (it would be handed out twice).
TEST_F(FileAccessTest, DeletingTwiceChainsOnce) {
  MakeTable(HelpFile, 3);
  ASSERT_TRUE(DeleteRecord(HelpFile, 2));
  ASSERT_TRUE(DeleteRecord(HelpFile, 2));
  EXPECT_EQ(Append(HelpFile, "A"), 2);
  EXPECT_EQ(Append(HelpFile, "B"), 4);
}

// A chain head that does not lead to a deleted record is given up: the new record is appended and
// no live record is overwritten.
TEST_F(FileAccessTest, DamagedChainHeadAppendsInsteadOfOverwriting) {
  MakeTable(PlaysFile, 3);
  for (const char* head : {"2   ", "77  ", "x1  "}) {
    SCOPED_TRACE(head);
    ASSERT_TRUE(WriteSystemText(PlaysChainPos, head));
    const int32_t count = testkit::CountOf(PlaysFile);
    EXPECT_EQ(Append(PlaysFile, "NEW"), count + 1);
    EXPECT_EQ(GetField(Record(PlaysFile, 2), PlaysFile, 2), "R2");
    EXPECT_EQ(SystemText(PlaysChainPos, 4), "0   ");
  }
}

TEST_F(FileAccessTest, WithoutTheSystemFileRecordsAreOnlyMarkedAndAppended) {
  MakeTable(PointsFile, 3);
  CloseSystemFile();
  ASSERT_TRUE(DeleteRecord(PointsFile, 2));
  EXPECT_EQ(Record(PointsFile, 2)[0], '~');
  EXPECT_EQ(Append(PointsFile, "N"), 4);
}

TEST_F(FileAccessTest, OpeningAnOpenTableKeepsItsHandle) {
  MakeTable(PointsFile, 1);
  const int handle = FileDefinitions[PointsFile].dataHandle;
  EXPECT_EQ(OpenTable(PointsFile, true).code, 0);
  EXPECT_EQ(FileDefinitions[PointsFile].dataHandle, handle);
  EXPECT_TRUE(CloseTable(PointsFile, 0));
  EXPECT_FALSE(FileDefinitions[PointsFile].dataOpen);
  EXPECT_TRUE(CloseTable(PointsFile, 0));
  // Reading a closed table opens it for the call only.
  EXPECT_EQ(GetField(Record(PointsFile, 1), PointsFile, 2), "R1");
  EXPECT_FALSE(FileDefinitions[PointsFile].dataOpen);
}

TEST_F(FileAccessTest, CreateTableWritesOneCharacterFieldPerField) {
  ASSERT_TRUE(CreateTable(PlayersFile, true));
  EXPECT_TRUE(FileDefinitions[PlayersFile].dataOpen);
  dbase::DataFileInfo info;
  ASSERT_EQ(dbase::FileInformation(FileDefinitions[PlayersFile].dataHandle, info), 0);
  ASSERT_EQ(info.fields.size(), 13u);
  EXPECT_EQ(info.fields[0].name, "A001");
  EXPECT_EQ(info.fields[0].width, 20);
  EXPECT_EQ(info.fields[12].name, "A013");
  EXPECT_EQ(info.fields[12].width, 2);
  EXPECT_EQ(info.recordLength, 56);
}

// A table and its index made anew again and again (a week table imported again, each run of a
// fuzz target) are remembered unforced once, not once for every file they replaced.
TEST_F(FileAccessTest, TablesMadeAnewAreRememberedUnforcedOnlyWhileThere) {
  size_t first = 0;
  for (int run = 0; run < 20; ++run) {
    ASSERT_TRUE(CreateTable(PointsFile, true));
    ASSERT_TRUE(CloseTable(PointsFile));
    ASSERT_TRUE(CreateIndex(PointsFile, 1, true));
    ASSERT_TRUE(CloseIndex(PointsFile, 1));
    if (run == 0) first = dbase::UnforcedHostFiles();
  }
  // Files of earlier tests, gone with their folders, may share an inode with a file made here and
  // so be taken for it: the memory can only shrink by that, never grow.
  EXPECT_LE(dbase::UnforcedHostFiles(), first);
}

TEST_F(FileAccessTest, FilesOfAnotherLayoutAreRefused) {
  ASSERT_TRUE(CreateTable(PointsFile, true));
  ASSERT_TRUE(CloseTable(PointsFile));
  ASSERT_TRUE(CreateIndex(PointsFile, 1, true));
  ASSERT_TRUE(CloseIndex(PointsFile, 1));
  // The POINTS files under the names of other tables.
  ASSERT_EQ(rename("POINTS.DAT", "PLAYS.DAT"), 0);
  ASSERT_EQ(rename("POINTS.I01", "PLAYS.I01"), 0);
  EXPECT_EQ(OpenTable(PlaysFile, true).code, dbase::LayoutDisagrees);
  EXPECT_FALSE(FileDefinitions[PlaysFile].dataOpen);
  EXPECT_EQ(OpenIndex(PlaysFile, 1, true).code, dbase::KeyLengthDisagrees);
  EXPECT_FALSE(FileDefinitions[PlaysFile].indexOpen[1]);
  EXPECT_EQ(OpenTable(HelpFile, true).code, dbase::FileNotFound);
  std::string rec;
  EXPECT_EQ(ReadRecord(HelpFile, 1, rec).code, dbase::FileNotFound);
  EXPECT_EQ(ReadRecord(6, 1, rec).code, dbase::BadFileNumber);
  EXPECT_EQ(OpenIndex(PointsFile, 2, true).code, dbase::BadIndexNumber);
}

// Records added the usual way: written with 0, then their keys added.
void AddHelpLine(const std::string& topic, const std::string& screen, const std::string& text, int32_t& n) {
  std::string rec = BlankRecord(HelpFile);
  PutField(rec, HelpFile, 2, topic);
  PutField(rec, HelpFile, 3, screen);
  PutField(rec, HelpFile, 4, text);
  n = 0;
  ASSERT_EQ(WriteRecord(HelpFile, n, rec).code, 0);
  KeyArray keys;
  BuildKeys(HelpFile, keys, rec);
  ASSERT_TRUE(AddKeys(HelpFile, keys, n));
}

TEST_F(FileAccessTest, EqualKeysComeBackInTheOrderAdded) {
  MakeTable(HelpFile, 0);
  std::vector<int32_t> added;
  int32_t n = 0;
  // Enough lines for several node splits among the equal keys.
  for (int line = 0; line < 80; ++line) {
    AddHelpLine(line % 2 ? "SETUP" : "MAINMENU", "0001", "line " + std::to_string(line), n);
    if (line % 2) added.push_back(n);
  }
  std::string key;
  int32_t rec = 0;
  ASSERT_EQ(FindKey(HelpFile, 1, "SETUP   0001", key, rec).code, 0);
  std::vector<int32_t> got{rec};
  FileResult walked = NextKey(HelpFile, 1, key, rec);
  for (; walked; walked = NextKey(HelpFile, 1, key, rec)) got.push_back(rec);
  EXPECT_EQ(walked.code, dbase::EndOfIndex);
  EXPECT_EQ(got, added);
}

TEST_F(FileAccessTest, PositioningInAnIndex) {
  MakeTable(HelpFile, 0);
  int32_t n = 0;
  AddHelpLine("DIVISN", "1", "a", n);
  AddHelpLine("SETUP", "1", "b", n);
  AddHelpLine("SETUP", "2", "c", n);
  AddHelpLine("UPDATE", "1", "d", n);
  std::string key;
  int32_t rec = 0;
  // A two-character text finds the first key beginning with it.
  ASSERT_TRUE(FindKey(HelpFile, 1, "SE", key, rec));
  EXPECT_EQ(key, "SETUP      1");
  EXPECT_EQ(rec, 2);
  ASSERT_TRUE(FindKeyThenNext(HelpFile, 1, "SETUP", key, rec));
  EXPECT_EQ(rec, 3);
  ASSERT_TRUE(FindKeyThenPrevious(HelpFile, 1, "SETUP", key, rec));
  EXPECT_EQ(rec, 1);
  EXPECT_EQ(FindKeyThenPrevious(HelpFile, 1, "DIVISN", key, rec).code, dbase::EndOfIndex);
  EXPECT_EQ(key, "");
  EXPECT_EQ(rec, 0);
  ASSERT_TRUE(FindKey(HelpFile, 1, "UPDATE", key, rec));
  EXPECT_EQ(NextKey(HelpFile, 1, key, rec).code, dbase::EndOfIndex);
  EXPECT_EQ(key, "");
  EXPECT_EQ(rec, 0);
  EXPECT_EQ(FindKey(HelpFile, 1, "SETUQ", key, rec).code, dbase::NoKey);
  EXPECT_EQ(rec, 0);
  // Nearest: a key beginning with the text, else the next one, else the last.
  ASSERT_TRUE(FindNearestKey(HelpFile, 1, "SETUQ", key, rec));
  EXPECT_EQ(rec, 4);
  ASSERT_TRUE(FindNearestKey(HelpFile, 1, "ZZZ", key, rec));
  EXPECT_EQ(key, "UPDATE     1");
  EXPECT_EQ(rec, 4);
  ASSERT_TRUE(FirstKey(HelpFile, 1, key, rec));
  EXPECT_EQ(rec, 1);
  EXPECT_EQ(PreviousKey(HelpFile, 1, key, rec).code, dbase::EndOfIndex);
  // The walking procedures need the index open; the finding ones open and close it themselves.
  ASSERT_TRUE(CloseIndex(HelpFile, 1));
  EXPECT_EQ(FirstKey(HelpFile, 1, key, rec).code, dbase::IndexNotOpen);
  ASSERT_TRUE(FindKey(HelpFile, 1, "UP", key, rec));
  EXPECT_EQ(rec, 4);
  EXPECT_FALSE(FileDefinitions[HelpFile].indexOpen[1]);
  ASSERT_TRUE(FindNearestKey(HelpFile, 1, "A", key, rec));
  EXPECT_EQ(rec, 1);
  EXPECT_FALSE(FileDefinitions[HelpFile].indexOpen[1]);
  // AddKey and DeleteKey on a closed index, too.
  ASSERT_TRUE(DeleteKey(HelpFile, 1, "DIVISN     1", 1));
  EXPECT_FALSE(FileDefinitions[HelpFile].indexOpen[1]);
  EXPECT_EQ(DeleteKey(HelpFile, 1, "DIVISN     1", 1).code, dbase::EntryNotFound);
  ASSERT_TRUE(AddKey(HelpFile, 1, "AAA        1", 9));
  ASSERT_TRUE(FindKey(HelpFile, 1, "", key, rec));
  EXPECT_EQ(rec, 9);
}

// ChangeKeys touches only the indexes whose key changed: with index 2 gone from the disk, a change
// that leaves its key alone still succeeds.
TEST_F(FileAccessTest, ChangeKeysTouchesOnlyChangedIndexes) {
  MakeTable(PlaysFile, 0);
  std::string rec = BlankRecord(PlaysFile);
  PutField(rec, PlaysFile, 3, "RICE, JERRY");
  PutField(rec, PlaysFile, 10, "01");
  int32_t n = 0;
  ASSERT_TRUE(WriteRecord(PlaysFile, n, rec));
  KeyArray before, after;
  BuildKeys(PlaysFile, before, rec);
  ASSERT_TRUE(AddKeys(PlaysFile, before, n));
  ASSERT_TRUE(CloseIndex(PlaysFile, 1));
  ASSERT_TRUE(CloseIndex(PlaysFile, 2));
  ASSERT_EQ(unlink("PLAYS.I02"), 0);

  EXPECT_TRUE(ChangeKeys(PlaysFile, before, before, n));
  PutField(rec, PlaysFile, 10, "02");  // the week: only in PLAYS.I01
  BuildKeys(PlaysFile, after, rec);
  ASSERT_EQ(after[2], before[2]);
  ASSERT_NE(after[1], before[1]);
  EXPECT_TRUE(ChangeKeys(PlaysFile, before, after, n));
  std::string key;
  int32_t found = 0;
  ASSERT_TRUE(FindKey(PlaysFile, 1, "02", key, found));
  EXPECT_EQ(found, n);
  EXPECT_FALSE(FindKey(PlaysFile, 1, "01", key, found));
  // A change of the name reaches index 2, which is missing.
  KeyArray renamed;
  PutField(rec, PlaysFile, 3, "TAYLOR, JOHN");
  BuildKeys(PlaysFile, renamed, rec);
  EXPECT_EQ(ChangeKeys(PlaysFile, after, renamed, n).code, dbase::FileNotFound);
}

// A missing index of a table without records is made empty on opening, and so is a missing point
// or season play table (a league starts without them); an index of records, or a table a league
// is delivered with, is not made up.
TEST_F(FileAccessTest, AMissingIndexOfAnEmptyTableIsMadeOnOpening) {
  struct Case {
    const char* what;
    int fileNo;
    int records;      // -1: no data file
    bool made;
  };
  const Case cases[] = {
      {"no point table", PointsFile, -1, true},        {"an empty point table", PointsFile, 0, true},
      {"no season play table", PlaysFile, -1, true},   {"an empty week play table", WeekPlaysFile, 0, true},
      {"point rules", PointsFile, 2, false},            {"no player table", PlayersFile, -1, false},
      {"an empty player table", PlayersFile, 0, true}, {"deleted records only", HelpFile, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FileDefinition& d = FileDefinitions[size_t(c.fileNo)];
    if (c.records >= 0) {
      MakeTable(c.fileNo, c.records);
      if (c.fileNo == HelpFile) {
        ASSERT_TRUE(DeleteRecord(c.fileNo, 1));
      }
    }
    CloseEveryTable();
    for (int i = 1; i <= d.indexCount; ++i) unlink(IndexFileName(c.fileNo, i).c_str());
    EXPECT_EQ(OpenIndex(c.fileNo, d.indexCount, true).code, c.made ? dbase::Ok : dbase::FileNotFound);
    for (int i = 1; i <= d.indexCount; ++i) EXPECT_EQ(FileExists(IndexFileName(c.fileNo, i)), c.made) << i;
    EXPECT_FALSE(d.dataOpen);
    if (c.made) {
      for (int i = 1; i <= d.indexCount; ++i) EXPECT_EQ(d.indexOpen[size_t(i)], i == d.indexCount) << i;
      std::string key;
      int32_t n = 0;
      EXPECT_FALSE(FirstKey(c.fileNo, d.indexCount, key, n));
      EXPECT_EQ(testkit::CountOf(c.fileNo), std::max(c.records, 0));
    }
    CloseEveryTable();
    unlink(DataFileName(c.fileNo).c_str());
  }
}

// Removing a record the usual way: its keys first, then the record.
TEST_F(FileAccessTest, DeleteKeysThenDeleteRecord) {
  MakeTable(PointsFile, 0);
  std::string rec = BlankRecord(PointsFile);
  PutField(rec, PointsFile, 7, "1");
  int32_t n = 0;
  ASSERT_TRUE(WriteRecord(PointsFile, n, rec));
  KeyArray keys;
  BuildKeys(PointsFile, keys, rec);
  ASSERT_TRUE(AddKeys(PointsFile, keys, n));
  ASSERT_TRUE(DeleteKeys(PointsFile, keys, n));
  ASSERT_TRUE(DeleteRecord(PointsFile, n));
  std::string key;
  int32_t found = 0;
  EXPECT_EQ(FirstKey(PointsFile, 1, key, found).code, dbase::EndOfIndex);
  EXPECT_EQ(DeleteKeys(PointsFile, keys, n).code, dbase::EntryNotFound);
}

// The record number a second reader of POINTS.I01 finds for the key: what a crash would leave.
uint32_t RecordOnDisk(const std::string& text) {
  int other = 0;
  EXPECT_EQ(dbase::OpenIndex("POINTS.I01", other), 0);
  std::string key;
  uint32_t rec = 0;
  EXPECT_EQ(dbase::Position(other, dbase::Seek::Find, text, key, rec), 0);
  EXPECT_EQ(dbase::CloseIndex(other), 0);
  return rec;
}

void AddHundredKeys() {
  for (int32_t r = 1; r <= 100; ++r) ASSERT_TRUE(AddKey(PointsFile, 1, std::to_string(r), r));
}

TEST_F(FileAccessTest, IndexEntriesReachTheFileWhenFlushed) {
  MakeTable(PointsFile, 0);
  AddHundredKeys();
  ASSERT_EQ(FlushAllIndexes(), 0);
  EXPECT_EQ(RecordOnDisk("99"), 99u);
}

TEST_F(FileAccessTest, IndexEntriesReachTheFileBeforeTheProgramWaitsForAKey) {
  auto machine = machine::InstallScriptedPlatform();
  FlushIndexesBeforeWaits();
  MakeTable(PointsFile, 0);
  AddHundredKeys();
  machine.console->Plain(KeyEnter);
  ASSERT_TRUE(machine::WaitForInput(-1));
  EXPECT_EQ(RecordOnDisk("77"), 77u);
}

// Forcing a table to disk writes its pending index blocks and forces each of its files written
// since the last forcing, open or closed, once, and the directory a file was made in; a file left
// alone is passed over; a missing table is nothing to force; a wrong table number is refused.
TEST_F(FileAccessTest, FlushTableForcesEachFileWrittenSinceItsLastForcing) {
  MakeTable(PointsFile, 0);
  AddHundredKeys();
  const int files = FileDefinitions[PointsFile].indexCount + 2;  // data, indexes, directory
  uint64_t before = dbase::HostSyncs();
  ASSERT_TRUE(FlushTable(PointsFile));
  EXPECT_EQ(dbase::HostSyncs() - before, uint64_t(files));
  EXPECT_EQ(RecordOnDisk("42"), 42u);
  before = dbase::HostSyncs();
  ASSERT_TRUE(FlushTable(PointsFile));
  EXPECT_EQ(dbase::HostSyncs() - before, 0u) << "nothing written since";

  // An entry more, then both closed: the index is forced though closed, and the data file for the
  // end mark its close wrote.
  ASSERT_TRUE(AddKey(PointsFile, 1, "101", 101));
  ASSERT_TRUE(CloseIndex(PointsFile, 1));
  ASSERT_TRUE(CloseTable(PointsFile));
  before = dbase::HostSyncs();
  ASSERT_TRUE(FlushTable(PointsFile));
  EXPECT_EQ(dbase::HostSyncs() - before, 2u);
  before = dbase::HostSyncs();
  ASSERT_TRUE(FlushTable(PointsFile));
  EXPECT_EQ(dbase::HostSyncs() - before, 0u);

  ASSERT_FALSE(FileExists(DataFileName(PlaysFile)));
  EXPECT_TRUE(FlushTable(PlaysFile));
  const FileResult noTable = FlushTable(0);
  EXPECT_EQ(noTable.code, dbase::BadFileNumber);
  EXPECT_EQ(noTable.action, FileAction::Flushing);

  EXPECT_EQ(FlushSystemFile().code, 0);
  CloseSystemFile();
  EXPECT_EQ(FlushSystemFile().code, dbase::SystemFileNotOpen);
}

// A table made anew replaces the old one only once its header is whole: a failure (or a killed
// program) while it is made leaves the old table as it was, and no file without a header.
TEST_F(FileAccessTest, ATableMadeAnewReplacesTheOldOnlyWhenItsHeaderIsWhole) {
  MakeTable(PointsFile, 3);
  ASSERT_TRUE(CloseTable(PointsFile));
  dbase::SetWriteFault([](off_t, size_t) { return int(dbase::DiskFull); });
  const FileResult made = CreateTable(PointsFile, true);
  dbase::SetWriteFault(nullptr);
  EXPECT_EQ(made.code, dbase::DiskFull);
  ASSERT_TRUE(OpenTable(PointsFile, true));
  EXPECT_EQ(testkit::CountOf(PointsFile), 3);
  EXPECT_EQ(GetField(Record(PointsFile, 3), PointsFile, 2), "R3");
  EXPECT_FALSE(FileExists(DataFileName(PointsFile) + ".new"));
  ASSERT_TRUE(CreateTable(PointsFile, true));
  EXPECT_EQ(testkit::CountOf(PointsFile), 0);
}

// A disk that fills up mid-season: the append fails with the disk-full number and every record
// written before is still there, with the header's count right.
TEST_F(FileAccessTest, AFullDiskRefusesTheAppendAndLosesNothing) {
  MakeTable(PointsFile, 3);
  ASSERT_TRUE(CloseTable(PointsFile));
  std::string rec = BlankRecord(PointsFile);
  PutField(rec, PointsFile, 2, "NEW");
  int32_t n = 0;
  FileResult written;
  {
    testkit::FullDiskAt full(FileSize("POINTS.DAT"));
    ASSERT_TRUE(full.Set());
    written = WriteRecord(PointsFile, n, rec);
  }
  EXPECT_EQ(written.code, dbase::DiskFull);
  (void)CloseTable(PointsFile);
  EXPECT_EQ(testkit::CountOf(PointsFile), 3);
  EXPECT_EQ(GetField(Record(PointsFile, 3), PointsFile, 2), "R3");
}

}  // namespace
