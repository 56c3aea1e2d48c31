#include "dbase/data_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <ctime>
#include <string>
#include <vector>

#include "dbase/dbf_layout.h"
#include "dbase/errors.h"
#include "dbase/file_io.h"
#include "dbase/header_check.h"
#include "testkit/scripted.h"

namespace {

using namespace dbase;

// Builds the value from the low byte up, whatever the byte order of the machine. The casts to
// uint8_t come first because char may be signed, and a byte such as FF would otherwise spread ones
// over the higher bits.
uint32_t Le32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t Le16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

class DataFileTest : public ::testing::Test {
 protected:
  // A file of fields A001 (3) and A002 (5): records of 9 bytes.
  int MakeFile(const std::string& name) {
    // The handle is returned still open, so the caller closes it.
    int h = 0;
    EXPECT_EQ(CreateDataFile(name, h), Ok);
    EXPECT_EQ(AddField(h, "A001", 'C', 3, 0), Ok);
    EXPECT_EQ(AddField(h, "A002", 'C', 5, 0), Ok);
    EXPECT_EQ(FinishDefinition(h), Ok);
    return h;
  }
  void Append(int h, const std::string& rec, uint32_t expect) {
    // Zero asks for an append, and WriteRecord puts the new record's number back into n.
    uint32_t n = 0;
    ASSERT_EQ(WriteRecord(h, n, rec), Ok);
    EXPECT_EQ(n, expect);
  }
  testkit::TempDirectory dir;
};

TEST_F(DataFileTest, HeaderAndDescriptorsAreWrittenAsDbaseThree) {
  int h = MakeFile("T.DAT");
  ASSERT_EQ(CloseDataFile(h), Ok);
  const std::string b = dir.Read("T.DAT");
  // 32 bytes of file header, two descriptors of 32, the 0D that ends them and the 1A end marker
  // make 98.
  ASSERT_EQ(b.size(), 32u + 64 + 1 + 1);
  EXPECT_EQ(uint8_t(b[0]), 0x03);
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // The header's year counts from 1900, just like tm_year; its month starts at 1, while tm_mon
  // starts at 0.
  EXPECT_EQ(uint8_t(b[1]), tm.tm_year);
  EXPECT_EQ(uint8_t(b[2]), tm.tm_mon + 1);
  EXPECT_EQ(Le32(b, 4), 0u);
  // The header length is also the offset of the first record: 32 + 64 + 1 = 97.
  EXPECT_EQ(Le16(b, 8), 97);
  EXPECT_EQ(Le16(b, 10), 9);
  // The length is given because the string would otherwise stop at the first zero; the name field
  // is filled out to 11 bytes with zeros.
  EXPECT_EQ(b.substr(32, 11), std::string("A001\0\0\0\0\0\0\0", 11));
  EXPECT_EQ(b[32 + 11], 'C');
  EXPECT_EQ(uint8_t(b[32 + 16]), 3);
  EXPECT_EQ(uint8_t(b[64 + 16]), 5);
  EXPECT_EQ(uint8_t(b[96]), 0x0D);
  EXPECT_EQ(uint8_t(b[97]), 0x1A);
}

TEST_F(DataFileTest, EveryAppendRaisesTheCountOnDiskAndCloseCutsAfterTheMarker) {
  int h = MakeFile("T.DAT");
  Append(h, " abcdefgh", 1);
  EXPECT_EQ(Le32(dir.Read("T.DAT"), 4), 1u);
  Append(h, " ijklmnop", 2);
  Append(h, " qrstuvwx", 3);
  // Visible to another reader before the file is closed.
  std::string b = dir.Read("T.DAT");
  EXPECT_EQ(Le32(b, 4), 3u);
  // Record n starts at 97 + 9 * (n - 1), so the second is at 106 and the end marker after three is
  // at 124.
  EXPECT_EQ(b.substr(97 + 9, 9), " ijklmnop");
  EXPECT_EQ(uint8_t(b[97 + 27]), 0x1A);
  // A number other than 0 overwrites that record in place, so the count stays at 3.
  uint32_t two = 2;
  ASSERT_EQ(WriteRecord(h, two, "~changed!"), Ok);
  std::string rec;
  ASSERT_EQ(ReadRecord(h, 2, rec), Ok);
  EXPECT_EQ(rec, "~changed!");
  uint32_t count = 0;
  ASSERT_EQ(RecordCount(h, count), Ok);
  EXPECT_EQ(count, 3u);
  ASSERT_EQ(CloseDataFile(h), Ok);
  b = dir.Read("T.DAT");
  ASSERT_EQ(b.size(), 97u + 27 + 1);
  EXPECT_EQ(uint8_t(b.back()), 0x1A);
}

// Reads come through pages kept in memory: what was written is what is read next.
TEST_F(DataFileTest, ReadsSeeEveryWrite) {
  int h = MakeFile("T.DAT");
  Append(h, " aaaaaaaa", 1);
  std::string rec;
  ASSERT_EQ(ReadRecord(h, 1, rec), Ok);
  for (uint32_t n = 2; n <= 2000; ++n) {
    // Numbers from 10000002 on have eight digits, which with the status blank fill the 9-byte
    // record exactly.
    Append(h, " " + std::to_string(10000000 + n).substr(0, 8), n);
    ASSERT_EQ(ReadRecord(h, n, rec), Ok);
    ASSERT_EQ(rec, " " + std::to_string(10000000 + n).substr(0, 8));
    // Going back to the middle rewrites a record away from the end, so a page already in memory
    // must show the change too. For n = 2000 this is record 1000.
    uint32_t back = n / 2;
    ASSERT_EQ(WriteRecord(h, back, " changed!"), Ok);
    ASSERT_EQ(ReadRecord(h, back, rec), Ok);
    ASSERT_EQ(rec, " changed!");
  }
  ASSERT_EQ(CloseDataFile(h), Ok);
}

TEST_F(DataFileTest, GarbageAfterTheRecordsIsCutOnlyWhenTheFileChanged) {
  int h = MakeFile("T.DAT");
  Append(h, " abcdefgh", 1);
  ASSERT_EQ(CloseDataFile(h), Ok);
  const std::string clean = dir.Read("T.DAT");
  dir.Write("T.DAT", clean + "junkjunk");
  ASSERT_EQ(OpenDataFile("T.DAT", h), Ok);
  std::string rec;
  ASSERT_EQ(ReadRecord(h, 1, rec), Ok);
  ASSERT_EQ(CloseDataFile(h), Ok);
  // A session that just reads leaves the file byte for byte as it was, extra bytes included.
  EXPECT_EQ(dir.Read("T.DAT"), clean + "junkjunk");
  ASSERT_EQ(OpenDataFile("T.DAT", h), Ok);
  uint32_t one = 1;
  ASSERT_EQ(WriteRecord(h, one, " 12345678"), Ok);
  ASSERT_EQ(CloseDataFile(h), Ok);
  // After a write, closing cuts behind the end marker: 97 + 9 + 1 = 107 bytes.
  EXPECT_EQ(dir.Read("T.DAT").size(), clean.size());
}

TEST_F(DataFileTest, BadCallsGiveTheirOwnNumbers) {
  int h = 0;
  EXPECT_EQ(OpenDataFile("MISSING.DAT", h), FileNotFound);
  ASSERT_EQ(CreateDataFile("T.DAT", h), Ok);
  uint32_t n = 0;
  EXPECT_EQ(WriteRecord(h, n, " x"), DefinitionUnfinished);
  // The name has 11 letters, which leaves no room for a closing zero in the 11-byte name field.
  EXPECT_EQ(AddField(h, "TOOLONGNAME", 'C', 3, 0), BadField);
  EXPECT_EQ(AddField(h, "N", 'N', 3, 0), BadField);
  EXPECT_EQ(AddField(h, "W", 'C', 0, 0), BadField);
  // This also shows that the refused fields above were not added.
  EXPECT_EQ(FinishDefinition(h), BadField);  // no fields yet
  ASSERT_EQ(AddField(h, "A001", 'C', 3, 0), Ok);
  ASSERT_EQ(FinishDefinition(h), Ok);
  EXPECT_EQ(AddField(h, "A002", 'C', 3, 0), DefinitionFinished);
  // With one field of 3 the record is 4 bytes, status included; this text has 8.
  EXPECT_EQ(WriteRecord(h, n, " toolong"), WrongRecordSize);
  std::string rec;
  EXPECT_EQ(ReadRecord(h, 1, rec), RecordOutOfRange);
  // The file is empty and the text has the right size, so the refusal is about number 5 alone.
  n = 5;
  EXPECT_EQ(WriteRecord(h, n, " abc"), RecordOutOfRange);
  ASSERT_EQ(CloseDataFile(h), Ok);
  EXPECT_EQ(CloseDataFile(h), BadHandle);
  EXPECT_EQ(ReadRecord(h, 1, rec), BadHandle);
}

// A header that cannot be trusted is refused and the file is not touched.
TEST_F(DataFileTest, DamagedHeadersAreRefusedAndLeftAsTheyWere) {
  int h = MakeFile("T.DAT");
  Append(h, " abcdefgh", 1);
  Append(h, " ijklmnop", 2);
  ASSERT_EQ(CloseDataFile(h), Ok);
  const std::string good = dir.Read("T.DAT");
  // Each case overwrites a few bytes at one offset of a good file of 116 bytes. Numbers are low
  // byte first: a header length of 50 hex is 80, which leaves 48 bytes for descriptors, one and a
  // half of them. A record length of 0A is 10 where the fields add up to 9. Offset 48 is the width
  // of the first field, 16 bytes into its descriptor.
  struct Case {
    const char* what;
    size_t at;
    std::string bytes;
    int error;
  } cases[] = {
      {"record count past the end", 4, std::string("\x03\0\0\0", 4), RecordCountPastEnd},
      {"huge record count", 4, std::string("\xff\xff\xff\xff", 4), RecordCountPastEnd},
      {"header length beyond the file", 8, std::string("\xff\x7f", 2), BadHeaderLength},
      {"header length too short", 8, std::string("\x10\0", 2), BadHeaderLength},
      {"header length cutting the descriptors", 8, std::string("\x50\0", 2), BadHeaderLength},
      {"record length disagreeing with the fields", 10, std::string("\x0a\0", 2), RecordLengthDisagrees},
      {"not a dBASE III file", 0, std::string("\x30", 1), NotDataFile},
      {"field of width 0", 48, std::string("\0", 1), BadFieldDescriptor},
      {"terminator lost", 96, std::string("A", 1), BadHeaderLength},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bad = good;
    bad.replace(c.at, c.bytes.size(), c.bytes);
    dir.Write("B.DAT", bad);
    EXPECT_EQ(OpenDataFile("B.DAT", h), c.error);
    EXPECT_EQ(dir.Read("B.DAT"), bad);
  }
  // Twenty bytes is less than the 32-byte file header.
  dir.Write("B.DAT", good.substr(0, 20));
  EXPECT_EQ(OpenDataFile("B.DAT", h), NotDataFile);
  dir.Write("B.DAT", "");
  EXPECT_EQ(OpenDataFile("B.DAT", h), NotDataFile);
}

// A full disk is simulated with a file size limit: the append fails, nothing counted is lost, and
// the file stays a valid data file.
TEST_F(DataFileTest, DiskFullLeavesTheFileWhole) {
  int h = MakeFile("T.DAT");
  Append(h, " abcdefgh", 1);
  const size_t sizeNow = dir.Read("T.DAT").size();
  // Passing the size limit raises SIGXFSZ, which by default ends the process. When it is ignored,
  // the write fails with an error the code can return.
  auto old = std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // An append makes the file 9 bytes longer; with room for 4 it fails partway.
  small.rlim_cur = sizeNow + 4;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  uint32_t n = 0;
  const int e = WriteRecord(h, n, " ijklmnop");
  // The limit holds for the whole process, so it is lifted before anything is checked; the close
  // and later tests need to write.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old);
  EXPECT_EQ(e, DiskFull);
  uint32_t count = 0;
  ASSERT_EQ(RecordCount(h, count), Ok);
  EXPECT_EQ(count, 1u);
  ASSERT_EQ(CloseDataFile(h), Ok);
  ASSERT_EQ(OpenDataFile("T.DAT", h), Ok);
  std::string rec;
  ASSERT_EQ(ReadRecord(h, 1, rec), Ok);
  EXPECT_EQ(rec, " abcdefgh");
  ASSERT_EQ(RecordCount(h, count), Ok);
  EXPECT_EQ(count, 1u);
  ASSERT_EQ(CloseDataFile(h), Ok);
  // Unchanged size means the part of the record that did fit was cut off again.
  EXPECT_EQ(dir.Read("T.DAT").size(), sizeNow);
}

// The record is written and then the header's count fails to follow: the append is undone, so the
// file holds what it held (its records and the end marker) and the next append takes the place.
TEST_F(DataFileTest, AFailedCountWriteUndoesTheAppend) {
  int h = MakeFile("T.DAT");
  Append(h, " abcdefgh", 1);
  const std::string before = dir.Read("T.DAT");
  // The fault function sees the position of each write and returns 0 to let it through or an error
  // to fail it. The record goes to byte 106 and passes; the count lies in the first 32 bytes and
  // fails.
  SetWriteFault([](off_t pos, size_t) { return pos < off_t(dbf::FileHeaderSize) ? int(WriteFailed) : 0; });
  uint32_t n = 0;
  const int e = WriteRecord(h, n, " ijklmnop");
  // Removed before the checks, so that the next append and the close can write the header again.
  SetWriteFault(nullptr);
  EXPECT_EQ(e, WriteFailed);
  EXPECT_EQ(dir.Read("T.DAT"), before) << "the new record and its bytes are gone, the end marker is back";
  uint32_t count = 0;
  ASSERT_EQ(RecordCount(h, count), Ok);
  EXPECT_EQ(count, 1u);
  std::string rec;
  EXPECT_EQ(ReadRecord(h, 2, rec), RecordOutOfRange);
  // The number 2 is given out again, as the failed append must not use it up.
  Append(h, " qrstuvwx", 2);
  ASSERT_EQ(CloseDataFile(h), Ok);
  ASSERT_EQ(OpenDataFile("T.DAT", h), Ok);
  ASSERT_EQ(RecordCount(h, count), Ok);
  EXPECT_EQ(count, 2u);
  ASSERT_EQ(ReadRecord(h, 2, rec), Ok);
  EXPECT_EQ(rec, " qrstuvwx");
  ASSERT_EQ(CloseDataFile(h), Ok);
}

// A file larger than the record pages kept in memory, read and written in a mixed order (appends,
// rewrites near and far, reads behind, passes in order that read pages ahead with a rewrite just
// ahead of them): every read gives what was last written, while pages give way and are read
// again, and a failed write leaves no stale page behind. Then passes that sweep the whole file
// in strides, as a walk of an index by week does, and one in order: every record as written. The
// same for a file the pages hold whole, whose passes in order keep what they read.
TEST_F(DataFileTest, ReadsSeeEveryWriteInAFileLargerThanThePagesKept) {
  for (const int steps : {6000, 80000}) {
    SCOPED_TRACE(steps);
    int h = 0;
    ASSERT_EQ(CreateDataFile("T.DAT", h), Ok);
    for (const char* field : {"A001", "A002", "A003", "A004"}) ASSERT_EQ(AddField(h, field, 'C', 250, 0), Ok);
    ASSERT_EQ(FinishDefinition(h), Ok);
    constexpr size_t length = 1001;
    auto text = [](uint32_t n, int version) {
      std::string r = " " + std::to_string(n) + "/" + std::to_string(version);
      r.resize(length, '.');
      return r;
    };
    std::vector<std::string> expected(1);
    uint32_t state = 12345;
    auto next = [&state] { return state = state * 1103515245u + 12345u; };
    std::string rec;
    for (int step = 0; step < steps; ++step) {
      const uint32_t count = uint32_t(expected.size() - 1);
      const uint32_t pick = next() % 10;
      if (pick < 3 || count == 0) {
        uint32_t n = 0;
        expected.push_back(text(count + 1, step));
        ASSERT_EQ(WriteRecord(h, n, expected.back()), Ok);
        ASSERT_EQ(n, count + 1);
      } else if (pick < 5) {
        uint32_t n = next() % count + 1;
        expected[n] = text(n, step);
        ASSERT_EQ(WriteRecord(h, n, expected[n]), Ok);
      } else if (pick == 5 && count > 1) {
        // A rewrite that fails: the file and every read keep the record as it was.
        uint32_t n = next() % count + 1;
        SetWriteFault([](off_t, size_t) { return int(WriteFailed); });
        const int e = WriteRecord(h, n, text(n, -1));
        SetWriteFault(nullptr);
        ASSERT_EQ(e, WriteFailed);
      } else if (pick == 6) {
        const uint32_t from = next() % count + 1;
        for (uint32_t n = from; n <= count && n < from + 40; ++n) {
          if (n == from + 12 && n + 3 <= count) {
            expected[n + 3] = text(n + 3, step);
            uint32_t at = n + 3;
            ASSERT_EQ(WriteRecord(h, at, expected[n + 3]), Ok);
          }
          ASSERT_EQ(ReadRecord(h, n, rec), Ok);
          ASSERT_EQ(rec, expected[n]) << "record " << n << " in order at step " << step;
        }
      } else {
        const uint32_t n = next() % count + 1;
        ASSERT_EQ(ReadRecord(h, n, rec), Ok);
        ASSERT_EQ(rec, expected[n]) << "record " << n << " at step " << step;
      }
    }
    if (steps > 6000) {
      ASSERT_GT(expected.size() * length, size_t(20) << 20) << "the file outgrows the pages kept";
    }
    for (int pass = 0; pass < 2; ++pass)
      for (uint32_t offset = 1; offset <= 18; ++offset)
        for (uint32_t n = offset; n < expected.size(); n += 18) {
          ASSERT_EQ(ReadRecord(h, n, rec), Ok);
          ASSERT_EQ(rec, expected[n]) << "record " << n << " in a sweep";
        }
    for (uint32_t n = 1; n < expected.size(); ++n) {
      ASSERT_EQ(ReadRecord(h, n, rec), Ok);
      ASSERT_EQ(rec, expected[n]) << n;
    }
    ASSERT_EQ(CloseDataFile(h), Ok);
    const std::string b = dir.Read("T.DAT");
    const size_t header = 32 + 4 * 32 + 1;
    for (uint32_t n = 1; n < expected.size(); n += 997)
      EXPECT_EQ(b.substr(header + (n - 1) * length, length), expected[n]) << n;
  }
}

// A header that counts fewer records than the file holds: an append would write over the first
// uncounted record and its end mark cut the rest off, so it is refused and the file is left whole.
TEST_F(DataFileTest, AnAppendNeverCutsOffRecordsTheHeaderDoesNotCount) {
  int h = MakeFile("T.DAT");
  Append(h, " abcdefgh", 1);
  Append(h, " ijklmnop", 2);
  Append(h, " qrstuvwx", 3);
  ASSERT_EQ(CloseDataFile(h), Ok);
  std::string bytes = dir.Read("T.DAT");
  bytes[dbf::RecordCountAt] = 1;
  dir.Write("T.DAT", bytes);
  ASSERT_EQ(OpenDataFile("T.DAT", h), Ok);
  uint32_t n = 0;
  EXPECT_EQ(WriteRecord(h, n, " 12345678"), UncountedRecords);
  uint32_t one = 1;
  EXPECT_EQ(WriteRecord(h, one, " ABCDEFGH"), Ok) << "a counted record may still change";
  ASSERT_EQ(CloseDataFile(h), Ok);
  std::string after = dir.Read("T.DAT");
  EXPECT_EQ(after.size(), bytes.size());
  EXPECT_NE(after.find("ijklmnop"), std::string::npos);
  EXPECT_NE(after.find("qrstuvwx"), std::string::npos);

  CountCheck check;
  ASSERT_EQ(CheckRecordCount(dir.path() + "/T.DAT", check), Ok);
  EXPECT_EQ(check.headerCount, 1u);
  EXPECT_EQ(check.wholeRecords, 3u);
  EXPECT_FALSE(check.tornRecord);
  uint32_t kept = 0;
  ASSERT_EQ(RepairRecordCount(dir.path() + "/T.DAT", kept), Ok);
  EXPECT_EQ(kept, 3u);
  ASSERT_EQ(OpenDataFile("T.DAT", h), Ok);
  Append(h, " 12345678", 4);
  ASSERT_EQ(CloseDataFile(h), Ok);
}

int WritesSeen = 0;
int CountWrite(off_t, size_t) {
  ++WritesSeen;
  return 0;
}
int MarksAsked = 0;
bool MakeMark() { return ++MarksAsked > 0; }
bool RefuseMark() { return ++MarksAsked < 0; }

// In a pass whose mark is made an append is one write, its count kept in memory until the file is
// forced, or the pass ends; the mark is asked for once, before the first count left unwritten.
// Outside a pass, and in one whose mark cannot be made, every append writes its count.
TEST_F(DataFileTest, APassWritesTheCountWhenItEndsOrTheFileIsForced) {
  struct Case {
    const char* what;
    bool pass;
    PassMarkMaker mark;
    bool held;
  };
  for (const Case& c : {Case{"no pass", false, nullptr, false}, Case{"a pass with its mark", true, &MakeMark, true},
                        Case{"a pass without a mark", true, &RefuseMark, false}}) {
    SCOPED_TRACE(c.what);
    int h = MakeFile("T.DAT");
    Append(h, " abcdefgh", 1);
    MarksAsked = 0;
    if (c.pass) HoldRecordCounts(c.mark);
    EXPECT_EQ(RecordCountsHeld(), c.pass);
    WritesSeen = 0;
    SetWriteFault(&CountWrite);
    Append(h, " ijklmnop", 2);
    Append(h, " qrstuvwx", 3);
    SetWriteFault(nullptr);
    EXPECT_EQ(WritesSeen, c.held ? 2 : 4);
    EXPECT_EQ(MarksAsked, c.pass ? 1 : 0);
    EXPECT_EQ(Le32(dir.Read("T.DAT"), 4), c.held ? 1u : 3u);
    uint32_t count = 0;
    ASSERT_EQ(RecordCount(h, count), Ok);
    EXPECT_EQ(count, 3u);
    std::string rec;
    ASSERT_EQ(ReadRecord(h, 3, rec), Ok);
    EXPECT_EQ(rec, " qrstuvwx");
    ASSERT_EQ(SyncDataFile(h), Ok);
    EXPECT_EQ(Le32(dir.Read("T.DAT"), 4), 3u) << "what is forced is counted";
    Append(h, " 12345678", 4);
    EXPECT_EQ(Le32(dir.Read("T.DAT"), 4), c.held ? 3u : 4u);
    EXPECT_EQ(WriteHeldCounts(), Ok);
    EXPECT_FALSE(RecordCountsHeld());
    EXPECT_EQ(Le32(dir.Read("T.DAT"), 4), 4u);
    Append(h, " 87654321", 5);
    EXPECT_EQ(Le32(dir.Read("T.DAT"), 4), 5u) << "after the pass every append is counted at once";
    ASSERT_EQ(CloseDataFile(h), Ok);
    EXPECT_EQ(dir.Read("T.DAT").size(), 97u + 5 * 9 + 1);
  }
}

// What a pass holds (its appends and the count) reaches the file before another handle of the
// same file, or a count check, reads it, and at the close. A file given up with appends unwritten
// (after a failure) loses them, and the end of the pass says so, so that its mark stays.
TEST_F(DataFileTest, HeldCountsAreWrittenForOtherReadersAndAtCloseAndAFileGivenUpKeepsTheMark) {
  int h = MakeFile("T.DAT");
  HoldRecordCounts(&MakeMark);
  Append(h, " abcdefgh", 1);
  Append(h, " ijklmnop", 2);
  int other = 0;
  ASSERT_EQ(OpenDataFile("T.DAT", other), Ok);
  uint32_t count = 0;
  ASSERT_EQ(RecordCount(other, count), Ok);
  EXPECT_EQ(count, 2u);
  ASSERT_EQ(CloseDataFile(other), Ok);
  Append(h, " qrstuvwx", 3);
  CountCheck check;
  ASSERT_EQ(CheckRecordCount(dir.path() + "/T.DAT", check), Ok);
  EXPECT_EQ(check.headerCount, 3u);
  EXPECT_EQ(check.wholeRecords, 3u);
  Append(h, " 12345678", 4);
  ASSERT_EQ(CloseDataFile(h), Ok);
  EXPECT_EQ(Le32(dir.Read("T.DAT"), 4), 4u);
  EXPECT_EQ(WriteHeldCounts(), Ok);

  HoldRecordCounts(&MakeMark);
  ASSERT_EQ(OpenDataFile("T.DAT", h), Ok);
  Append(h, " 87654321", 5);
  Append(h, " 11111111", 6);
  AbandonDataFile(h);
  EXPECT_EQ(WriteHeldCounts(), WriteFailed);
  ASSERT_EQ(CheckRecordCount(dir.path() + "/T.DAT", check), Ok);
  EXPECT_EQ(check.headerCount, 4u);
  EXPECT_EQ(check.wholeRecords, 4u);
  EXPECT_FALSE(check.tornRecord);
}

// A pass's appends wait in memory and go to the file in one write: when the file is forced, read
// by a count check, closed or the pass ends, or once enough of them wait (so that memory stays
// bounded). Until then reads and rewrites of the waiting records see them; the header never counts
// a record the file does not hold whole.
TEST_F(DataFileTest, APassWritesItsAppendsInRunsAndNeverCountsARecordNotInTheFile) {
  int h = MakeFile("T.DAT");
  const std::string path = dir.path() + "/T.DAT";
  HoldRecordCounts(&MakeMark);
  for (uint32_t n = 1; n <= 3; ++n) Append(h, " abcdefgh", n);
  uint32_t one = 2;
  ASSERT_EQ(WriteRecord(h, one, " ABCDEFGH"), Ok) << "a waiting record rewritten";
  std::string rec;
  ASSERT_EQ(ReadRecord(h, 2, rec), Ok);
  EXPECT_EQ(rec, " ABCDEFGH");
  EXPECT_EQ(dir.Read("T.DAT").size(), 97u + 1) << "nothing written yet";
  // Appends until a run goes to the file: every record then in it, whole, and none counted.
  uint32_t n = 3;
  while (dir.Read("T.DAT").size() == 98u && n < 1'000'000) Append(h, " 12345678", ++n);
  const std::string run = dir.Read("T.DAT");
  EXPECT_EQ(run.size(), 97u + n * 9 + 1);
  EXPECT_EQ(run.substr(97 + 9, 9), " ABCDEFGH");
  EXPECT_EQ(Le32(run, 4), 0u);
  Append(h, " waiting!", n + 1);
  CountCheck check;
  ASSERT_EQ(CheckRecordCount(path, check), Ok);
  EXPECT_EQ(check.headerCount, n + 1);
  EXPECT_EQ(check.wholeRecords, n + 1);
  EXPECT_EQ(WriteHeldCounts(), Ok);
  ASSERT_EQ(CloseDataFile(h), Ok);

  // The run fails (a disk error the room taken ahead did not foresee): the waiting records are
  // gone, the file ends after the ones it holds, the count never takes in one it does not hold,
  // and the pass's end says so.
  HoldRecordCounts(&MakeMark);
  ASSERT_EQ(OpenDataFile("T.DAT", h), Ok);
  Append(h, " lost one", n + 2);
  Append(h, " lost two", n + 3);
  SetWriteFault([](off_t, size_t size) { return size == 2 * 9 + 1 ? int(DiskFull) : 0; });
  EXPECT_EQ(SyncDataFile(h), DiskFull);
  SetWriteFault(nullptr);
  uint32_t count = 0;
  ASSERT_EQ(RecordCount(h, count), Ok);
  EXPECT_EQ(count, n + 1);
  ASSERT_EQ(CloseDataFile(h), Ok);
  EXPECT_EQ(WriteHeldCounts(), WriteFailed);
  ASSERT_EQ(CheckRecordCount(path, check), Ok);
  EXPECT_EQ(check.headerCount, n + 1);
  EXPECT_EQ(check.wholeRecords, n + 1);
  EXPECT_FALSE(check.tornRecord);
}

// A header length or record length that disagrees with the descriptors would have every record
// read from the wrong place: the file is refused, and its records are not counted against its
// length (which a repair would then cut to). A writer's pad byte after the terminator is fine.
TEST_F(DataFileTest, AHeaderThatDisagreesWithItsDescriptorsIsNeitherOpenedNorCounted) {
  int h = MakeFile("T.DAT");
  for (uint32_t n = 1; n <= 6; ++n) Append(h, " abcdefgh", n);
  ASSERT_EQ(CloseDataFile(h), Ok);
  const std::string sound = dir.Read("T.DAT");
  const int header = Le16(sound, dbf::HeaderLengthAt);
  ASSERT_EQ(header, 32 * 2 + 33);
  struct Case {
    const char* what;
    int at;
    int value;
    int error;
  };
  for (const Case& c : {Case{"header length two records on", dbf::HeaderLengthAt, header + 18, BadHeaderLength},
                        Case{"header length one descriptor on", dbf::HeaderLengthAt, header + 32, BadHeaderLength},
                        Case{"header length padded", dbf::HeaderLengthAt, header + 1, Ok},
                        Case{"record length one more", dbf::RecordLengthAt, 10, RecordLengthDisagrees}}) {
    SCOPED_TRACE(c.what);
    std::string bytes = sound;
    bytes[size_t(c.at)] = char(c.value & 0xFF);
    bytes[size_t(c.at) + 1] = char(c.value >> 8);
    dir.Write("T.DAT", bytes);
    CountCheck check;
    uint32_t kept = 0;
    if (c.error == Ok) {
      EXPECT_EQ(CheckHeaderLayout(dir.path() + "/T.DAT"), Ok);
      continue;
    }
    EXPECT_EQ(OpenDataFile(dir.path() + "/T.DAT", h), c.error);
    EXPECT_EQ(CheckRecordCount(dir.path() + "/T.DAT", check), c.error);
    EXPECT_EQ(RepairRecordCount(dir.path() + "/T.DAT", kept), c.error);
    EXPECT_EQ(dir.Read("T.DAT"), bytes) << "nothing cut";
    ASSERT_EQ(WriteHeaderLengths(dir.path() + "/T.DAT", header, 9), Ok);
    EXPECT_EQ(dir.Read("T.DAT"), sound);
  }
}

}  // namespace
