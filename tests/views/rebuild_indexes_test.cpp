// Rebuilding a table's indexes and deleted-record chain, and the File Indexing menu.
#include "views/rebuild_indexes.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <random>

#include <sys/stat.h>

#include "dbase/dbf_layout.h"
#include "dbase/errors.h"
#include "dbase/file_io.h"
#include "dbase/index_file.h"
#include "views/file_indexing.h"
#include "views/league_files.h"
#include "base/text.h"
#include "testkit/command.h"
#include "testkit/data_fixture.h"
#include "testkit/read_only.h"
#include "ui/colours.h"
#include "machine/dos.h"
#include "machine/keys.h"
#include "base/league_state.h"
#include "testkit/screen_fixture.h"
#include "ui/windows.h"
#include "testkit/xbase_reader.h"
#include "ui/toolkit.h"
#include "data/table_fields.h"
#include "data/table_in_use.h"
#include "data/write_pass.h"

namespace {

namespace fs = std::filesystem;

const std::string DeliveredRoster = std::string(ZORVALE_BINARY_DIR) + "/share/zorvale/PLAYERS.DAT";

class RebuildTest : public DataTest {
 protected:
  void SetUp() override {
    m = machine::InstallScriptedPlatform();
    DataTest::SetUp();
    testkit::ResetSharedState();
    m.console->recordScreens_ = true;
  }
  void TearDown() override {
    testkit::ResetSharedState();
    DataTest::TearDown();
  }
  machine::ScriptedConsole& keys() { return *m.console; }
  bool Showed(const std::string& text) const { return m.console->ScreenShowed(text); }
  // Every line of a message ("!" between lines) was on the screen.
  bool ShowedLines(const std::string& text) const {
    size_t start = 0;
    for (size_t bang; (bang = text.find('!', start)) != std::string::npos; start = bang + 1)
      if (!Showed(text.substr(start, bang - start))) return false;
    return Showed(text.substr(start));
  }
  // Each answer waits for its screen, so that the screen is kept for the test.
  void Answer(const std::string& text) {
    keys().Delay(1);
    keys().Type(text);
  }
  void F10() {
    keys().Delay(1);
    keys().Extended(KeyF10);
  }
  void Yes() { Answer("Y\r"); }
  // Escape at the first record (it comes with the answer before it, as a key typed ahead), YES to
  // the abort question, F10 on the warning, then the answer to "ARE YOU SURE?".
  void Abort(bool sure) {
    keys().Plain(KeyEscape);
    Yes();
    F10();
    Answer(sure ? "Y\r" : "N\r");
  }

  // The table holding exactly these records, closed, with no index files.
  void WriteTable(int fileNo, const std::vector<std::string>& records) {
    ASSERT_TRUE(CreateTable(fileNo, true));
    for (const std::string& r : records) {
      int32_t n = int32_t(testkit::CountOf(fileNo)) + 1;
      uint32_t at = 0;  // appended without touching the chain
      ASSERT_EQ(dbase::WriteRecord(FileDefinitions[size_t(fileNo)].dataHandle, at, r), dbase::Ok);
      ASSERT_EQ(int32_t(at), n);
    }
    ASSERT_TRUE(CloseTable(fileNo));
  }
  std::string Record(int fileNo, int32_t n) {
    std::string r;
    EXPECT_EQ(ReadRecord(fileNo, n, r).code, 0) << "record " << n;
    return r;
  }
  // Every file of the league directory with its bytes.
  std::map<std::string, std::string> Files() {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.is_regular_file()) files[e.path().filename().string()] = dir.Read(e.path().filename().string());
    return files;
  }
  // The entries of an index in its order, as "hex-key record" lines, walked by the file layer.
  std::string Walk(int fileNo, int indexNo) {
    std::string out;
    EXPECT_EQ(OpenIndex(fileNo, indexNo, true).code, 0) << IndexFileName(fileNo, indexNo);
    std::string key;
    int32_t rec = 0;
    FileResult walked = FirstKey(fileNo, indexNo, key, rec);
    for (; walked; walked = NextKey(fileNo, indexNo, key, rec)) out += xbase::Hex(key) + " " + std::to_string(rec) + "\n";
    EXPECT_EQ(walked.code, dbase::EndOfIndex);
    EXPECT_TRUE(CloseIndex(fileNo, indexNo));
    return out;
  }
  // The entries an index must hold: the keys of the live records in key order, records of equal
  // keys in record order.
  std::string Expected(int fileNo, int indexNo) {
    std::vector<std::pair<std::string, int32_t>> entries;
    const int32_t count = testkit::CountOf(fileNo);
    for (int32_t n = 1; n <= count; ++n) {
      const std::string r = Record(fileNo, n);
      if (RecordIndexed(r)) entries.emplace_back(BuildKey(fileNo, indexNo, r), n);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string out;
    for (const auto& [key, n] : entries) out += xbase::Hex(key) + " " + std::to_string(n) + "\n";
    return out;
  }
  void ExpectAllClosed(int fileNo) {
    const FileDefinition& d = FileDefinitions[size_t(fileNo)];
    EXPECT_FALSE(d.dataOpen);
    for (int i = 1; i <= d.indexCount; ++i) EXPECT_FALSE(d.indexOpen[size_t(i)]) << "index " << i;
    EXPECT_EQ(TheToolkit.HighestWindow, 0) << "a window was left open";
  }
  void SetChainHead(int fileNo, const std::string& head) {
    ASSERT_TRUE(WriteSystemText(FileDefinitions[size_t(fileNo)].chainPosition, head));
  }
  std::string ChainHead(int fileNo) { return SystemText(FileDefinitions[size_t(fileNo)].chainPosition, ChainHeadWidth); }

  machine::ScriptedMachine m;
};

std::string Player(const std::string& name, int position, const std::string& jersey, const std::string& week = "00",
                   const std::string& franchise = "", const std::string& status = "0") {
  std::string r = BlankRecord(PlayersFile);
  PutField(r, PlayersFile, PlayerNameField, name);
  PutField(r, PlayersFile, PlayerTeamField, "TEAM" + std::to_string(position));
  PutField(r, PlayersFile, PlayerJerseyField, jersey);
  PutField(r, PlayersFile, PlayerFranchiseField, franchise);
  PutField(r, PlayersFile, PlayerStatusField, status);
  PutField(r, PlayersFile, PlayerWeekField, week);
  PutField(r, PlayersFile, PlayerPositionField, std::to_string(position));
  PutField(r, PlayersFile, PlayerSuffixField, NewRandomSuffix());
  PutField(r, PlayersFile, PlayerStarterField, "0");
  return r;
}

std::string Deleted(std::string record, const std::string& link = "0   ") {
  record[0] = DeletedMarker;
  record.replace(1, 4, link);
  return record;
}

// The image a rebuild leaves in a deleted record: "~", the link in six characters, blanks.
std::string Image(int fileNo, const std::string& link) {
  std::string r(size_t(FileDefinitions[size_t(fileNo)].recordLength), ' ');
  r[0] = DeletedMarker;
  r.replace(1, link.size(), link);
  return r;
}

TEST_F(RebuildTest, EmptyTableGetsEmptyIndexesAndAnEmptyChain) {
  WriteTable(PlayersFile, {});
  SetChainHead(PlayersFile, "12  ");
  Yes();
  const uint64_t syncs = dbase::HostSyncs();
  EXPECT_TRUE(RebuildIndexes(PlayersFile, "PLAYER FILE"));
  EXPECT_EQ(dbase::HostSyncs() - syncs, 10u) << "each new index once, then the directory once for their names";
  EXPECT_EQ(ChainHead(PlayersFile), "0   ");
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(Walk(PlayersFile, i), "") << "index " << i;
  EXPECT_TRUE(Showed("Ready To Re-Index PLAYER FILE"));
  ExpectAllClosed(PlayersFile);
}

// The work indexes are forced together after the last is written, each whole before its rename:
// every index file then in place was forced with all its blocks, and nothing was forced twice.
TEST_F(RebuildTest, EachIndexIsForcedWholeBeforeItTakesTheIndexName) {
  std::vector<std::string> records;
  for (int i = 0; i < 400; ++i) records.push_back(Player("PLAYER, " + std::to_string(i), i % 9 + 1, "A" + std::to_string(i)));
  WriteTable(PlayersFile, records);
  Yes();
  static std::map<ino_t, off_t> forced;
  static int forcings;
  forced.clear();
  forcings = 0;
  dbase::SetSyncObserver([](int fd) {
    struct stat st;
    ++forcings;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) forced[st.st_ino] = st.st_size;
  });
  const bool rebuilt = RebuildIndexes(PlayersFile, "PLAYER FILE");
  dbase::SetSyncObserver(nullptr);
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(forcings, 10) << "each index once, then the directory";
  for (int i = 1; i <= 9; ++i) {
    struct stat st;
    ASSERT_EQ(stat(HostPath(IndexFileName(PlayersFile, i)).c_str(), &st), 0);
    ASSERT_EQ(forced.count(st.st_ino), 1u) << IndexFileName(PlayersFile, i) << " was never forced";
    EXPECT_EQ(forced[st.st_ino], st.st_size) << IndexFileName(PlayersFile, i) << " forced before its last block";
    EXPECT_GT(st.st_size, 4 * dbase::IndexBlockSize);
  }
}

TEST_F(RebuildTest, DeletedRecordsAreBlankedAndChainedHighestFirst) {
  SeedRandomSuffix(7);
  const std::vector<std::string> records = {
      Player("SMITH, John", 1, "A001"),          Deleted(Player("OLD, One", 2, "A002"), "9   "),
      Deleted(Player("OLD, Two", 3, "A003")),    Player("BROWN, Ann", 1, "A004", "01", "3", "1"),
      Player("SMITH, John", 1, "A005"),          Deleted(Player("OLD, Last", 4, "A006"), "2   ")};
  WriteTable(PlayersFile, records);
  // Index files left damaged by an interrupted run are replaced.
  dir.Write("PLAYERS.I01", std::string(1024, '\xff'));
  dir.Write("PLAYERS.I08", "short");
  SetChainHead(PlayersFile, "3   ");
  Yes();
  ASSERT_TRUE(RebuildIndexes(PlayersFile, "PLAYER FILE"));
  ExpectAllClosed(PlayersFile);

  EXPECT_EQ(ChainHead(PlayersFile), "6   ") << "the last record heads the chain";
  EXPECT_EQ(Record(PlayersFile, 6), Image(PlayersFile, "3     "));
  EXPECT_EQ(Record(PlayersFile, 3), Image(PlayersFile, "2     "));
  EXPECT_EQ(Record(PlayersFile, 2), Image(PlayersFile, "0     "));
  for (int32_t n : {1, 4, 5}) EXPECT_EQ(Record(PlayersFile, n), records[size_t(n) - 1]) << "live record " << n;
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(Walk(PlayersFile, i), Expected(PlayersFile, i)) << "index " << i;

  // The file layer hands the chain out in that order, then appends.
  for (int32_t expected : {6, 3, 2, 7}) {
    int32_t n = 0;
    ASSERT_EQ(WriteRecord(PlayersFile, n, Player("NEW, Player", 5, "B001")).code, 0);
    EXPECT_EQ(n, expected);
  }
}

TEST_F(RebuildTest, TheCounterCountsDownTheRecordsStillToDo) {
  WriteTable(PointsFile, std::vector<std::string>(3, BlankRecord(PointsFile)));
  Yes();
  // Escape at the first record; the abort question then covers the counter, so the test reads
  // the screen kept under the question's window.
  keys().Plain(KeyEscape);
  Answer("\r");
  std::string under;
  screentest::OnWait() = [&] {
    const WindowSlot& w = TheToolkit.WindowTable[size_t(TheToolkit.HighestWindow)];
    for (const ScreenCell& cell : w.saved) under += char(cell.ch);
  };
  EXPECT_TRUE(RebuildIndexes(PointsFile, "POINT FILE"));
  screentest::OnWait() = nullptr;
  EXPECT_TRUE(Showed("RE-INDEXING POINT FILE"));
  EXPECT_NE(under.find("AT RECORD : 000003"), std::string::npos) << under;
}

TEST_F(RebuildTest, DecliningChangesNoFile) {
  SeedRandomSuffix(3);
  WriteTable(PlayersFile, {Player("SMITH, John", 1, "A001"), Deleted(Player("OLD, One", 2, "A002"))});
  dir.Write("PLAYERS.I01", "not an index");
  SetChainHead(PlayersFile, "2   ");
  const auto before = Files();
  for (const char* answer : {"N\r", "\x1b", "\r"}) {
    SCOPED_TRACE(answer);
    Answer(answer);
    EXPECT_FALSE(RebuildIndexes(PlayersFile, "PLAYER FILE"));
    EXPECT_EQ(Files(), before);
    ExpectAllClosed(PlayersFile);
  }
  EXPECT_FALSE(Showed("RE-INDEXING"));
}

// With every window open the question cannot be asked: the rebuild is not skipped in silence but
// told, and no file changes.
TEST_F(RebuildTest, AQuestionWithNoWindowFreeIsToldAndChangesNoFile) {
  SeedRandomSuffix(3);
  WriteTable(PlayersFile, {Player("SMITH, John", 1, "A001")});
  const auto before = Files();
  for (int i = 1; i <= MaxWindows; ++i) ASSERT_NE(OpenWindow(1, 1, 3, 10, FormScheme), 0);
  F10();
  EXPECT_FALSE(RebuildIndexes(PlayersFile, "PLAYER FILE"));
  EXPECT_TRUE(Showed("UNABLE TO OPEN A WINDOW FOR"));
  EXPECT_TRUE(Showed("Ready To Re-Index PLAYER FILE"));
  EXPECT_EQ(Files(), before);
  EXPECT_FALSE(WindowOpen(MessageWindow));
  EXPECT_EQ(keys().Pending(), 0u);
}

// A run that fails part way (here every write after the first n fails, as on a disk that fills
// up) leaves the index files as they were, byte for byte, and its mark; the next run that
// finishes gives the indexes of the table and takes the mark away.
TEST_F(RebuildTest, ARunCutShortLeavesTheIndexesThatWereThere) {
  SeedRandomSuffix(7);
  std::vector<std::string> records;
  for (int i = 1; i <= 200; ++i) records.push_back(Player("PLAYER" + std::to_string(i) + ", X", i % 9 + 1, std::to_string(i)));
  records[50] = Deleted(records[50]);
  WriteTable(PlayersFile, records);
  Yes();
  ASSERT_TRUE(RebuildIndexes(PlayersFile, "PLAYER FILE"));
  std::map<std::string, std::string> indexes;
  for (int i = 1; i <= 9; ++i) indexes[IndexFileName(PlayersFile, i)] = dir.Read(IndexFileName(PlayersFile, i));
  const std::string data = dir.Read("PLAYERS.DAT");

  static int writesLeft = 0;
  for (int allowed : {0, 1, 3, 6, 9}) {
    SCOPED_TRACE(allowed);
    writesLeft = allowed;
    dbase::SetWriteFault([](off_t, size_t) { return writesLeft-- > 0 ? 0 : int(dbase::DiskFull); });
    Yes();
    for (int box = 0; box < 15; ++box) F10();  // the error boxes; F10s left over are ignored by the next question
    const bool done = RebuildIndexes(PlayersFile, "PLAYER FILE");
    dbase::SetWriteFault(nullptr);
    EXPECT_FALSE(done);
    for (const auto& [name, bytes] : indexes) EXPECT_EQ(dir.Read(name), bytes) << name;
    EXPECT_EQ(dir.Read("PLAYERS.DAT"), data);
    EXPECT_TRUE(FileExists(RebuildMarkName(PlayersFile)));
    ExpectAllClosed(PlayersFile);
  }

  // Start-up names the table and offers the rebuild; Yes makes the indexes of the table.
  F10();
  Yes();
  OfferUnfinishedRebuilds();
  EXPECT_TRUE(Showed("THE LAST RE-INDEXING OF THE PLAYER FILE DID NOT FINISH"));
  EXPECT_FALSE(FileExists(RebuildMarkName(PlayersFile)));
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(Walk(PlayersFile, i), Expected(PlayersFile, i)) << "index " << i;
}

// Picks leave their keys unforced behind a mark that holds the machine's start. Found in the same
// start of the machine (the program was killed: every write it made is there), the mark goes and
// the indexes are checked as always; found after the machine started again (a power cut may have
// taken index writes), the rebuild is offered, and the mark stays until one finishes.
TEST_F(RebuildTest, IndexesPicksLeftUnforcedAreRebuiltOnlyAfterTheMachineStartedAgain) {
  if (dbase::HostBootIdentity().empty()) GTEST_SKIP() << "the host does not name its start";
  SeedRandomSuffix(5);
  std::vector<std::string> records;
  for (int i = 1; i <= 30; ++i) records.push_back(Player("PLAYER" + std::to_string(i) + ", X", i % 9 + 1, std::to_string(i)));
  WriteTable(PlayersFile, records);
  Yes();
  ASSERT_TRUE(RebuildIndexes(PlayersFile, "PLAYER FILE"));
  const std::string mark = IndexesBehindMarkName(PlayersFile);
  const std::string said = "THE MACHINE STOPPED BEFORE ALL INDEXES WERE ON THE DISK!THE INDEXES OF THE PLAYER FILE MAY NOT MATCH THE FILE";

  dir.Write(mark, dbase::HostBootIdentity());
  m.console->screens_.clear();
  OfferUnfinishedRebuilds();
  EXPECT_FALSE(Showed("THE MACHINE STOPPED"));
  EXPECT_FALSE(Showed("Ready To Re-Index"));
  EXPECT_FALSE(FileExists(mark));

  for (const char* boot : {"an earlier start", ""}) {
    SCOPED_TRACE(boot);
    dir.Write(mark, boot);
    // A record's new name reached the disk and its key did not: the counts still agree.
    std::string record;
    int32_t no = 3;
    ASSERT_TRUE(ReadRecord(PlayersFile, no, record));
    PutField(record, PlayersFile, PlayerNameField, std::string("RENAMED, ") + (*boot ? "A" : "B"));
    ASSERT_TRUE(WriteRecord(PlayersFile, no, record));
    ASSERT_TRUE(CloseWholeTable(PlayersFile).empty());
    m.console->screens_.clear();
    F10();
    Answer("N\r");
    OfferUnfinishedRebuilds();
    EXPECT_TRUE(ShowedLines(said));
    EXPECT_TRUE(Showed("Ready To Re-Index PLAYER FILE"));
    EXPECT_TRUE(FileExists(mark)) << "declined: asked again at the next start";
    F10();
    Yes();
    OfferUnfinishedRebuilds();
    EXPECT_FALSE(FileExists(mark));
    ExpectAllClosed(PlayersFile);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(Walk(PlayersFile, i), Expected(PlayersFile, i)) << "index " << i;
  }
}

// Start-up counts each index's entries against the table's indexed records: an index that
// disagrees (a kill between a record and its keys) or whose tree is damaged is named and the
// rebuild offered; Yes makes the indexes match. A sound league, deleted and damaged records and
// all, is not mentioned.
TEST_F(RebuildTest, IndexesThatDisagreeWithTheirTableAreNamedAndTheRebuildOffered) {
  SeedRandomSuffix(13);
  std::vector<std::string> records;
  for (int i = 1; i <= 60; ++i) records.push_back(Player("PLAYER" + std::to_string(i) + ", X", i % 9 + 1, std::to_string(i)));
  records[10] = Deleted(records[10]);
  records[20][0] = '*';
  records[30][0] = 'Q';
  WriteTable(PlayersFile, records);
  auto rebuild = [&] {
    Yes();
    F10();  // the damaged status byte
    ASSERT_TRUE(RebuildIndexes(PlayersFile, "PLAYER FILE"));
  };
  auto quiet = [&] {
    m.console->screens_.clear();
    OfferUnfinishedRebuilds();
    EXPECT_FALSE(Showed("DO NOT MATCH"));
    EXPECT_FALSE(Showed("Ready To Re-Index"));
  };
  rebuild();
  quiet();

  struct Case {
    const char* what;
    std::function<void()> damage;
    const char* said;
  };
  const std::vector<Case> cases = {
      {"a record written without its keys",
       [&] {
         int32_t n = 0;
         ASSERT_EQ(WriteRecord(PlayersFile, n, Player("LATE, Player", 3, "99")).code, 0);
       },
       "PLAYERS.I01 HOLDS 57 ENTRIES FOR 58 RECORDS"},
      {"a record deleted, its keys left",
       [&] { ASSERT_TRUE(DeleteRecord(PlayersFile, 5)); },
       "PLAYERS.I01 HOLDS 58 ENTRIES FOR 57 RECORDS"},
      {"an index whose subtrees are shared",
       [&] {
         std::string bytes = dir.Read("PLAYERS.I04");
         const auto at = [&](size_t i) {
           return uint32_t(uint8_t(bytes[i])) | uint32_t(uint8_t(bytes[i + 1])) << 8 | uint32_t(uint8_t(bytes[i + 2])) << 16;
         };
         const size_t root = size_t(at(0)) * 512, entry = uint8_t(bytes[18]);
         ASSERT_NE(at(root + 4), 0u) << "the root should have children";
         bytes.replace(root + 4 + entry, 4, bytes.substr(root + 4, 4));
         dir.Write("PLAYERS.I04", bytes);
       },
       "ERROR  154 READING PLAYERS.I04"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.damage();
    m.console->screens_.clear();
    F10();
    Yes();
    F10();
    OfferUnfinishedRebuilds();
    EXPECT_TRUE(Showed("THE INDEXES OF THE PLAYER FILE DO NOT MATCH THE FILE"));
    EXPECT_TRUE(Showed(c.said));
    EXPECT_TRUE(Showed("Ready To Re-Index PLAYER FILE"));
    ExpectAllClosed(PlayersFile);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(Walk(PlayersFile, i), Expected(PlayersFile, i)) << "index " << i;
    quiet();
  }
}

// POINTS.I01 as an earlier version built it: the lower range right-justified as text. Rules
// entered in set-up (three digits from zero up) have the same keys today, so such an index goes on
// working; one holding another form of a bound (a rule written as "50") is named at start-up and
// its rebuild offered.
TEST_F(RebuildTest, APointIndexOfEarlierKeysIsKeptWhenItsKeysAgreeAndRebuiltWhenNot) {
  SeedRandomSuffix(21);
  auto rule = [](const char* lower) {
    std::string r = BlankRecord(PointsFile);
    PutField(r, PointsFile, PointsLowerField, lower);
    PutField(r, PointsFile, PointsUpperField, "999");
    PutField(r, PointsFile, PointsValueField, "2");
    PutField(r, PointsFile, PointsPositionField, "01");
    PutField(r, PointsFile, PointsPlayTypeField, "13");
    PutField(r, PointsFile, PointsSuffixField, NewRandomSuffix());
    return r;
  };
  auto earlierKey = [](const std::string& r) {
    std::string key = BuildKey(PointsFile, PointsByRule, r);
    return key.replace(4, 3, PadLeft(GetField(r, PointsFile, PointsLowerField), 3));
  };
  auto earlierIndex = [&](const std::vector<std::string>& records) {
    WriteTable(PointsFile, records);
    ASSERT_TRUE(CreateIndex(PointsFile, PointsByRule, true));
    for (size_t n = 1; n <= records.size(); ++n)
      ASSERT_TRUE(AddKey(PointsFile, PointsByRule, earlierKey(records[n - 1]), int32_t(n)));
    ASSERT_TRUE(CloseIndex(PointsFile, PointsByRule));
  };

  earlierIndex({rule("001"), rule("100"), rule("040")});
  OfferUnfinishedRebuilds();
  EXPECT_FALSE(Showed("DO NOT MATCH"));
  EXPECT_FALSE(Showed("Ready To Re-Index"));

  ASSERT_TRUE(DeleteFile(DataFileName(PointsFile)));
  earlierIndex({rule("001"), rule("50"), rule("100")});
  EXPECT_NE(Walk(PointsFile, PointsByRule), Expected(PointsFile, PointsByRule));
  F10();
  Yes();
  OfferUnfinishedRebuilds();
  EXPECT_TRUE(Showed("THE INDEXES OF THE POINT FILE DO NOT MATCH THE FILE"));
  EXPECT_TRUE(Showed("POINTS.I01 WAS BUILT WITH OTHER KEYS"));
  EXPECT_TRUE(Showed("Ready To Re-Index POINT FILE"));
  ExpectAllClosed(PointsFile);
  EXPECT_EQ(Walk(PointsFile, PointsByRule), Expected(PointsFile, PointsByRule));
  m.console->screens_.clear();
  OfferUnfinishedRebuilds();
  EXPECT_FALSE(Showed("Ready To Re-Index"));
}

// A table whose header disagrees with its length: start-up names it; File Indexing keeps a copy
// of it as it was, makes the header count the whole records, indexes them and says how many it
// kept. An independent reader (dbf_dump) then reads exactly those records.
// A kill in the middle of a pass (a child killed with the pass under way) leaves the records it
// appended and wrote out past the header's count (those still waiting in memory are gone) and a
// chain head that leads to a record the pass handed out. With the pass's mark there, start-up
// takes the records into the count and makes the chain again from the deleted records: none is
// handed out twice. Without the mark the same file is damage, named as before.
TEST_F(RebuildTest, ACutPassIsTakenAtStartUpAndWithoutItsMarkIsDamage) {
  const auto add = [](const std::string& text) {
    std::string rec = BlankRecord(PointsFile);
    PutField(rec, PointsFile, 2, text);
    int32_t n = 0;
    return WriteRecord(PointsFile, n, rec) ? n : -1;
  };
  for (const bool marked : {true, false}) {
    SCOPED_TRACE(marked ? "the mark there" : "the mark gone");
    MakeTable(PointsFile, 10);
    ASSERT_TRUE(DeleteRecord(PointsFile, 4));
    ASSERT_TRUE(DeleteRecord(PointsFile, 6));
    CloseEveryTable();
    ASSERT_EQ(ChainHead(PointsFile), "6   ");
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const WritePass pass;
      const TableInUse points(PointsFile, DataFile());
      // 6 and 4 handed out, 9 and 2 deleted and handed out again, more appended, 7 deleted.
      const bool done = add("N1") == 6 && DeleteRecord(PointsFile, 9) && DeleteRecord(PointsFile, 2) && add("N2") == 2 &&
                        add("N3") == 9 && add("N4") == 4 && add("N5") == 11 && add("N6") == 12;
      // Appends until a run of them is in the file, then one more that waits.
      const int64_t before = FileSize(DataFileName(PointsFile));
      while (done && FileSize(DataFileName(PointsFile)) == before && add("N+") > 0) {
      }
      if (done && add("N!") > 0 && DeleteRecord(PointsFile, 7)) raise(SIGKILL);
      _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the pass in the child failed";
    EXPECT_TRUE(PassMarkFound());
    EXPECT_EQ(ChainHead(PointsFile), "6   ") << "the head as the pass found it";
    TableCount count;
    ASSERT_TRUE(CheckTableCount(PointsFile, count));
    EXPECT_EQ(count.counted, 10);
    ASSERT_GT(count.whole, 12);
    const int32_t whole = count.whole;

    if (!marked) {
      RemovePassMark();
      EXPECT_EQ(TakeCutPass(), "");
      m.console->screens_.clear();
      F10();
      ReportDamagedTables();
      EXPECT_TRUE(Showed("POINTS.DAT IS DAMAGED: ITS HEADER COUNTS 10 RECORDS"));
      EXPECT_TRUE(Showed("THE FILE HOLDS " + std::to_string(whole) + " WHOLE RECORDS"));
      continue;
    }
    const std::string said = TakeCutPass();
    EXPECT_NE(said.find("THE LAST UPDATE OF THE LEAGUE FILES DID NOT FINISH!" + std::to_string(whole - 10) +
                        " NEW RECORDS OF POINTS.DAT ARE KEPT"),
              std::string::npos)
        << said;
    EXPECT_FALSE(PassMarkFound());
    EXPECT_EQ(testkit::CountOf(PointsFile), whole);
    EXPECT_EQ(GetField(Record(PointsFile, whole), PointsFile, 2), "N+") << "the record still waiting is gone";
    EXPECT_EQ(GetField(Record(PointsFile, 11), PointsFile, 2), "N5");
    EXPECT_EQ(GetField(Record(PointsFile, 12), PointsFile, 2), "N6");
    // The chain holds the one deleted record, once.
    std::vector<int32_t> handed;
    for (int32_t n = 0; handed.size() < 20 && TakeFreeRecord(PointsFile, n) && n != 0;) handed.push_back(n);
    EXPECT_EQ(handed, std::vector<int32_t>{7});
    EXPECT_EQ(add("N7"), whole + 1);
    CloseEveryTable();
  }
}

TEST_F(RebuildTest, AHeaderThatDisagreesWithTheLengthIsRepairedKeepingACopy) {
  SeedRandomSuffix(9);
  std::vector<std::string> records;
  for (int i = 1; i <= 30; ++i) records.push_back(Player("PLAYER" + std::to_string(i) + ", X", i % 9 + 1, std::to_string(i)));
  WriteTable(PlayersFile, records);
  const std::string sound = dir.Read("PLAYERS.DAT");
  const size_t length = size_t(FileDefinitions[PlayersFile].recordLength);
  const size_t header = sound.size() - 1 - records.size() * length;
  auto withCount = [&](uint32_t count) {
    std::string f = sound;
    for (int i = 0; i < 4; ++i) f[size_t(dbase::dbf::RecordCountAt + i)] = char((count >> (8 * i)) & 0xFF);
    return f;
  };
  struct Case {
    const char* what;
    std::string bytes;
    int kept;
    const char* said;
  };
  const std::vector<Case> cases = {
      {"cut 10 bytes short", sound.substr(0, sound.size() - 10), 29, "THE FILE HOLDS 29 WHOLE RECORDS AND PART OF ANOTHER"},
      {"cut to half", sound.substr(0, header + 15 * length + length / 2), 15, "THE FILE HOLDS 15 WHOLE RECORDS AND PART"},
      {"a count 10 too low", withCount(20), 30, "ITS HEADER COUNTS 20 RECORDS"},
      {"a count of 0", withCount(0), 30, "ITS HEADER COUNTS 0 RECORDS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [name, bytes] : Files())
      if (name != "SYSTEMP.DAT") fs::remove(dir.path() + "/" + name);
    dir.Write("PLAYERS.DAT", c.bytes);
    m.console->screens_.clear();
    F10();
    ReportDamagedTables();
    EXPECT_TRUE(Showed("PLAYERS.DAT IS DAMAGED")) << "start-up names it";
    EXPECT_TRUE(Showed("FILE INDEXING REPAIRS IT"));

    Yes();
    F10();
    ASSERT_TRUE(RebuildIndexes(PlayersFile, "PLAYER FILE"));
    EXPECT_TRUE(Showed(c.said));
    EXPECT_TRUE(Showed("THE ORIGINAL IS KEPT IN PLAYERS.B01"));
    EXPECT_TRUE(Showed(std::to_string(c.kept) + " RECORDS WERE KEPT"));
    EXPECT_EQ(dir.Read("PLAYERS.B01"), c.bytes) << "the backup is the damaged original";
    EXPECT_EQ(testkit::CountOf(PlayersFile), c.kept);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(Walk(PlayersFile, i), Expected(PlayersFile, i)) << "index " << i;
    const std::string dump = testkit::CommandOutput("dbf_dump --fields A001 '" + dir.path() + "/PLAYERS.DAT' 2>&1");
    std::string expected;
    for (int i = 0; i < c.kept; ++i) expected += TrimText(GetField(records[size_t(i)], PlayersFile, 2)) + "\n";
    EXPECT_EQ(dump, expected);

    // A second repair never overwrites the first backup.
    dir.Write("PLAYERS.DAT", c.bytes);
    Yes();
    F10();
    ASSERT_TRUE(RebuildIndexes(PlayersFile, "PLAYER FILE"));
    EXPECT_EQ(dir.Read("PLAYERS.B01"), c.bytes);
    EXPECT_EQ(dir.Read("PLAYERS.B02"), c.bytes);
  }
}

// A header that lies about where the records are (its header or record length against its own
// field descriptors) is never taken for a count problem: start-up names it, File Indexing writes
// the two lengths from the table's definition, keeping a copy, and no record is cut.
TEST_F(RebuildTest, AHeaderThatLiesAboutItsLayoutIsRepairedFromTheTableNotCut) {
  SeedRandomSuffix(9);
  std::vector<std::string> records;
  for (int i = 1; i <= 30; ++i) records.push_back(Player("PLAYER" + std::to_string(i) + ", X", i % 9 + 1, std::to_string(i)));
  WriteTable(PlayersFile, records);
  const std::string sound = dir.Read("PLAYERS.DAT");
  const int header = dbase::dbf::FileHeaderSize + dbase::dbf::DescriptorSize * 13 + 1;
  const int length = FileDefinitions[PlayersFile].recordLength;
  auto with16 = [&](int at, int value) {
    std::string f = sound;
    f[size_t(at)] = char(value & 0xFF);
    f[size_t(at) + 1] = char((value >> 8) & 0xFF);
    return f;
  };
  struct Case {
    const char* what;
    std::string bytes;
    const char* said;
  };
  const std::vector<Case> cases = {
      {"header length three records on", with16(dbase::dbf::HeaderLengthAt, header + 3 * length),
       "ITS HEADER LENGTH 617!DOES NOT FIT ITS 13 FIELDS (449)"},
      {"header length past a record", with16(dbase::dbf::HeaderLengthAt, header + 7), "ITS HEADER LENGTH 456"},
      {"header length 60000", with16(dbase::dbf::HeaderLengthAt, 60000), "ITS HEADER LENGTH 60000"},
      {"record length one more", with16(dbase::dbf::RecordLengthAt, length + 1),
       "ITS RECORD LENGTH 57!DOES NOT FIT ITS FIELDS (56)"},
      {"record length one less", with16(dbase::dbf::RecordLengthAt, length - 1), "ITS RECORD LENGTH 55"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [name, bytes] : Files())
      if (name != "SYSTEMP.DAT") fs::remove(dir.path() + "/" + name);
    dir.Write("PLAYERS.DAT", c.bytes);
    m.console->screens_.clear();
    F10();
    ReportDamagedTables();
    EXPECT_TRUE(ShowedLines(std::string("PLAYERS.DAT IS DAMAGED: ") + c.said)) << "start-up names it";
    EXPECT_TRUE(Showed("FILE INDEXING REPAIRS IT"));
    EXPECT_FALSE(Showed("HEADER COUNTS")) << "not a count problem";

    Yes();
    F10();
    ASSERT_TRUE(RebuildIndexes(PlayersFile, "PLAYER FILE"));
    EXPECT_TRUE(ShowedLines("REPAIRED FROM THE PLAYERS TABLE'S FIELDS!THE ORIGINAL IS KEPT IN PLAYERS.B01"));
    EXPECT_EQ(dir.Read("PLAYERS.B01"), c.bytes) << "the backup is the damaged original";
    EXPECT_EQ(dir.Read("PLAYERS.DAT"), sound) << "every record kept where it was";
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(Walk(PlayersFile, i), Expected(PlayersFile, i)) << "index " << i;
    m.console->screens_.clear();
    ReportDamagedTables();
    EXPECT_FALSE(Showed("IS DAMAGED")) << "the next start is quiet because the table is sound";
  }
}

// Descriptors that are not the table's fields cannot be put right from its definition: the file
// is named and left as it is, whatever its lengths say.
TEST_F(RebuildTest, AHeaderWhoseFieldsAreNotTheTablesIsRefusedByName) {
  WriteTable(PlayersFile, {Player("SMITH, John", 1, "A001")});
  std::string bytes = dir.Read("PLAYERS.DAT");
  // The name field 19 wide, the record length to match: a header that agrees with itself.
  bytes[size_t(dbase::dbf::FileHeaderSize + dbase::dbf::FieldWidthAt)] = 19;
  bytes[size_t(dbase::dbf::RecordLengthAt)] = 55;
  dir.Write("PLAYERS.DAT", bytes);
  const auto before = Files();
  F10();
  ReportDamagedTables();
  EXPECT_TRUE(ShowedLines("PLAYERS.DAT IS DAMAGED: ITS FIELDS ARE NOT!THOSE OF THE PLAYERS TABLE!RESTORE IT FROM A BACKUP"));
  Yes();
  F10();
  EXPECT_FALSE(RebuildIndexes(PlayersFile, "PLAYER FILE"));
  EXPECT_TRUE(ShowedLines("PLAYERS.DAT IS DAMAGED: ITS FIELDS ARE NOT!THOSE OF THE PLAYERS TABLE!IT WAS LEFT AS IT IS"));
  EXPECT_EQ(Files(), before);
  ExpectAllClosed(PlayersFile);
}

// A table whose creation was cut short (shorter than a header) holds no record: it is made again.
// It is said, at start-up and when it is made, a copy of what was there kept.
TEST_F(RebuildTest, ATableShorterThanAHeaderIsMadeAgain) {
  struct Case {
    std::string bytes;
    const char* said;
    const char* backup;
  };
  for (const Case& c : {Case{std::string(), "POINTS.DAT WAS EMPTY", ""},
                        Case{std::string(40, '\x03'), "POINTS.DAT HELD NO WHOLE HEADER (40 BYTES)", "POINTS.B01"}}) {
    SCOPED_TRACE(c.said);
    dir.Write("POINTS.DAT", c.bytes);
    m.console->screens_.clear();
    F10();
    ReportDamagedTables();
    EXPECT_TRUE(ShowedLines("POINTS.DAT IS DAMAGED: IT HOLDS NO WHOLE HEADER (" + std::to_string(c.bytes.size()) +
                            " BYTES)!FILE INDEXING MAKES IT NEW, WITHOUT RECORDS"));
    Yes();
    F10();
    ASSERT_TRUE(RebuildIndexes(PointsFile, "POINT FILE"));
    EXPECT_TRUE(ShowedLines(std::string(c.said) + "!IT IS MADE NEW, WITHOUT RECORDS"));
    if (*c.backup) {
      EXPECT_TRUE(Showed(std::string("THE ORIGINAL IS KEPT IN ") + c.backup));
      EXPECT_EQ(dir.Read(c.backup), c.bytes);
    }
    EXPECT_EQ(testkit::CountOf(PointsFile), 0);
    EXPECT_EQ(Walk(PointsFile, 1), "");
    EXPECT_EQ(m.console->Pending(), 0u);
  }
}

// Records another dBASE tool marked deleted ("*") are deleted here too: not indexed, chained.
// Any other status byte is damage: counted and said, the record kept in the file, not indexed.
TEST_F(RebuildTest, DeleteMarksOfOtherToolsAndDamagedStatusBytes) {
  SeedRandomSuffix(11);
  std::vector<std::string> records;
  for (int i = 1; i <= 12; ++i) records.push_back(Player("PLAYER" + std::to_string(i) + ", X", i % 9 + 1, std::to_string(i)));
  records[2][0] = '*';
  records[7][0] = '*';
  records[4][0] = 'Q';
  records[9][0] = '\0';
  WriteTable(PlayersFile, records);
  Yes();
  F10();
  ASSERT_TRUE(RebuildIndexes(PlayersFile, "PLAYER FILE"));
  EXPECT_TRUE(Showed("RECORDS OF PLAYERS.DAT WITH A DAMAGED STATUS BYTE: 2"));
  EXPECT_EQ(Record(PlayersFile, 5), records[4]) << "kept as it was";
  EXPECT_EQ(Record(PlayersFile, 10), records[9]);
  EXPECT_TRUE(RecordDeleted(Record(PlayersFile, 3)));
  EXPECT_EQ(ChainHead(PlayersFile), "8   ") << "the * records chained, the highest first";
  for (int i = 1; i <= 9; ++i) {
    const std::string entries = Walk(PlayersFile, i);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), '\n'), 8) << "index " << i << ": the 8 sound live records";
    for (const char* n : {" 3\n", " 5\n", " 8\n", " 10\n"}) EXPECT_EQ(entries.find(n), std::string::npos) << n;
  }
}

TEST_F(RebuildTest, NoToAreYouSureCarriesOnAndYesStops) {
  SeedRandomSuffix(5);
  std::vector<std::string> records;
  for (int i = 1; i <= 40; ++i) records.push_back(Player("PLAYER" + std::to_string(i) + ", X", i % 9 + 1, std::to_string(1000 + i)));
  records[29] = Deleted(records[29]);
  WriteTable(PlayersFile, records);
  const std::string warning =
      "HOWEVER ALL INDEXES FOR FILE 'PLAYERS' WILL BE INVALID.";

  Yes();
  Abort(false);
  EXPECT_TRUE(RebuildIndexes(PlayersFile, "PLAYER FILE"));
  EXPECT_TRUE(Showed("ABORT FILE INDEX ROUTINE"));
  EXPECT_TRUE(Showed("YOU MAY EXIT THIS ROUTINE..."));
  EXPECT_TRUE(Showed(warning));
  EXPECT_TRUE(Showed("****  THIS ROUTINE MUST BE COMPLETED IN ORDER   ****"));
  EXPECT_TRUE(Showed("****   FOR THE PROGRAM TO OPERATE NORMALLY.     ****"));
  EXPECT_TRUE(Showed("ARE YOU SURE?"));
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(Walk(PlayersFile, i), Expected(PlayersFile, i)) << "index " << i;
  EXPECT_EQ(ChainHead(PlayersFile), "30  ");
  EXPECT_EQ(m.console->Pending(), 0u);

  // Yes stops at once: the indexes that were there stay as they were, the data file is not
  // touched, and the mark of the unfinished run stays for start-up to see.
  const std::string data = dir.Read("PLAYERS.DAT");
  std::map<std::string, std::string> indexes;
  for (int i = 1; i <= 9; ++i) indexes[IndexFileName(PlayersFile, i)] = dir.Read(IndexFileName(PlayersFile, i));
  EXPECT_FALSE(FileExists(RebuildMarkName(PlayersFile))) << "a finished run leaves no mark";
  Yes();
  Abort(true);
  EXPECT_FALSE(RebuildIndexes(PlayersFile, "PLAYER FILE"));
  for (const auto& [name, bytes] : indexes) EXPECT_EQ(dir.Read(name), bytes) << name;
  EXPECT_TRUE(FileExists(RebuildMarkName(PlayersFile)));
  EXPECT_FALSE(FileExists(WorkIndexFileName(PlayersFile, 1)));
  EXPECT_EQ(dir.Read("PLAYERS.DAT"), data);
  EXPECT_EQ(ChainHead(PlayersFile), "0   ") << "the chain as far as it was built";
  ExpectAllClosed(PlayersFile);
}

TEST_F(RebuildTest, AMissingPointFileIsCreatedEmpty) {
  ASSERT_FALSE(fs::exists("POINTS.DAT"));
  SetChainHead(PointsFile, "4   ");
  Yes();
  EXPECT_TRUE(RebuildIndexes(PointsFile, "POINT FILE"));
  ExpectAllClosed(PointsFile);
  ASSERT_EQ(OpenTable(PointsFile, true).code, 0) << "the table has the point file's layout";
  EXPECT_EQ(testkit::CountOf(PointsFile), 0);
  EXPECT_EQ(Walk(PointsFile, 1), "");
  EXPECT_EQ(ChainHead(PointsFile), "0   ");
}

TEST_F(RebuildTest, AFileOfAnotherLayoutIsRefusedUntouched) {
  // A play table where the player table should be.
  WriteTable(PlaysFile, {BlankRecord(PlaysFile)});
  fs::rename("PLAYS.DAT", "PLAYERS.DAT");
  SetChainHead(PlayersFile, "1   ");
  const auto before = Files();
  Yes();
  F10();
  EXPECT_FALSE(RebuildIndexes(PlayersFile, "PLAYER FILE"));
  EXPECT_TRUE(ShowedLines("PLAYERS.DAT IS DAMAGED: ITS FIELDS ARE NOT!THOSE OF THE PLAYERS TABLE"));
  EXPECT_EQ(Files(), before);
  ExpectAllClosed(PlayersFile);
}

TEST_F(RebuildTest, AnIndexThatCannotBeCreatedEndsTheRunWithTheChainLeftAlone) {
  SeedRandomSuffix(9);
  WriteTable(PlayersFile, {Player("SMITH, John", 1, "A001"), Deleted(Player("OLD, One", 2, "A002"))});
  SetChainHead(PlayersFile, "2   ");
  fs::create_directory("PLAYERS.I03");
  const std::string data = dir.Read("PLAYERS.DAT");
  Yes();
  F10();
  EXPECT_FALSE(RebuildIndexes(PlayersFile, "PLAYER FILE"));
  EXPECT_TRUE(Showed("ERROR  " + std::to_string(dbase::CreateFailed) + " CREATING INDEX PLAYERS.I03"));
  EXPECT_FALSE(Showed("RE-INDEXING"));
  EXPECT_EQ(ChainHead(PlayersFile), "2   ");
  EXPECT_EQ(dir.Read("PLAYERS.DAT"), data);
  ExpectAllClosed(PlayersFile);
  EXPECT_EQ(m.console->Pending(), 0u);
}

TEST_F(RebuildTest, RecordsPastTheLargestChainLinkAreBlankedButNotChained) {
  // Chain links hold four digits: record 10001 cannot be chained without leading to record 1000.
  std::vector<std::string> records(10002, BlankRecord(PointsFile));
  for (size_t i = 0; i < records.size(); ++i) PutField(records[i], PointsFile, PointsPositionField, std::to_string(i % 20));
  records[9998] = Deleted(records[9998]);
  records[10000] = Deleted(records[10000]);
  WriteTable(PointsFile, records);
  Yes();
  EXPECT_TRUE(RebuildIndexes(PointsFile, "POINT FILE"));
  EXPECT_EQ(ChainHead(PointsFile), "9999");
  EXPECT_EQ(Record(PointsFile, 9999), Image(PointsFile, "0     "));
  EXPECT_EQ(Record(PointsFile, 10001), Image(PointsFile, ""));
  EXPECT_EQ(Walk(PointsFile, 1), Expected(PointsFile, 1));
}

class RosterReaderTest : public RebuildTest {
 protected:
  // The delivered roster when the build made it, else one of a few hundred players like it.
  void LoadRoster() {
    if (fs::exists(DeliveredRoster)) {
      fs::copy_file(DeliveredRoster, dir.path() + "/PLAYERS.DAT");
      RecordProperty("roster", "delivered");
      return;
    }
    RecordProperty("roster", "made by the test (the build has not made the delivered one)");
    SeedRandomSuffix(1992);
    std::mt19937 rng(1992);
    const char* last[] = {"SMITH", "JOHNSON", "WILLIAMS", "BROWN", "JONES", "MILLER", "DAVIS", "WILSON"};
    const char* first[] = {"John", "Mike", "Steve", "Dan", "Jim", "Barry", "Jerry", "Troy"};
    std::vector<std::string> records;
    for (int i = 1; i <= 400; ++i) {
      const std::string name = std::string(last[rng() % 8]) + ", " + first[rng() % 8];
      records.push_back(Player(name, int(rng() % 9) + 1, std::to_string(1000 + i)));
    }
    // Some weekly records and deleted ones, as a season leaves them.
    for (int i = 0; i < 60; ++i) {
      std::string r = records[size_t(i) * 5];
      PutField(r, PlayersFile, PlayerWeekField, "0" + std::to_string(i % 3 + 1));
      PutField(r, PlayersFile, PlayerFranchiseField, std::to_string(i % 10 + 1));
      PutField(r, PlayersFile, PlayerStatusField, "1");
      PutField(r, PlayersFile, PlayerStarterField, i % 2 ? "1" : "0");
      records.push_back(r);
    }
    for (size_t i = 7; i < records.size(); i += 37) records[i] = Deleted(records[i]);
    WriteTable(PlayersFile, records);
  }
};

TEST_F(RosterReaderTest, RebuiltRosterIndexesReadBackByPerlXBaseInOurOrder) {
  if (!xbase::IndexReaderInstalled()) GTEST_SKIP() << "Perl XBase (Debian package libdbd-xbase-perl) is not installed";
  LoadRoster();
  ASSERT_GT(testkit::CountOf(PlayersFile), 300);
  Yes();
  ASSERT_TRUE(RebuildIndexes(PlayersFile, "PLAYER FILE"));
  for (int i = 1; i <= 9; ++i) {
    SCOPED_TRACE(IndexFileName(PlayersFile, i));
    const std::string expected = Expected(PlayersFile, i);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(xbase::ReadIndex(IndexFileName(PlayersFile, i)), expected);
    EXPECT_EQ(Walk(PlayersFile, i), expected);
  }
}

class FileIndexingTest : public RebuildTest {
 protected:
  // HELPFILE.DAT holding one help screen of three lines, without its index.
  void WriteHelpScreen() {
    std::vector<std::string> records;
    for (const char* text : {"SETUP HELP SCREEN", "First line", "Second line"}) {
      std::string r = BlankRecord(HelpFile);
      PutField(r, HelpFile, HelpTopicField, "SETUP");
      PutField(r, HelpFile, HelpScreenField, "0001");
      PutField(r, HelpFile, HelpTextField, text);
      records.push_back(r);
    }
    WriteTable(HelpFile, records);
  }
};

TEST_F(FileIndexingTest, TheMenuOffersTheFourTablesAndComesBackAfterEach) {
  // Enter on A (the cursor starts there every time), then C, then B, then D, each confirmed; then X.
  Answer("\r");
  Yes();
  Answer("C\r");
  Yes();
  Answer("b\r");
  Yes();
  F10();  // the delivered player table was not there: said
  Answer("D\r");
  Yes();
  F10();
  Answer("X\r");
  FileIndexing();
  EXPECT_TRUE(ShowedLines("PLAYERS.DAT WAS NOT THERE!IT IS MADE NEW, WITHOUT RECORDS"));
  EXPECT_TRUE(Showed("HELPFILE.DAT WAS NOT THERE"));
  EXPECT_FALSE(Showed("POINTS.DAT WAS NOT THERE")) << "the first use of a league";
  EXPECT_EQ(TheLeague.HelpContext, "FILEINDX");
  EXPECT_TRUE(Showed("FILE INDEXING"));
  EXPECT_TRUE(Showed("Select Option"));
  for (const char* item :
       {"A  Point Assignment File", "B  Player File", "C  Play File", "D  Help File", "E  Week Play File", "X  MAIN MENU"})
    EXPECT_TRUE(Showed(item)) << item;
  EXPECT_TRUE(Showed("F1=Help"));
  for (const char* title : {"Ready To Re-Index POINT FILE", "Ready To Re-Index PLAY FILE", "Ready To Re-Index PLAYER FILE",
                            "Ready To Re-Index HELP FILE"})
    EXPECT_TRUE(Showed(title)) << title;
  for (const char* file : {"POINTS.DAT", "POINTS.I01", "PLAYS.DAT", "PLAYS.I02", "PLAYERS.DAT", "PLAYERS.I09", "HELPFILE.I01"})
    EXPECT_TRUE(fs::exists(file)) << file;
  EXPECT_FALSE(fs::exists("PLAY01.DAT")) << "the week play table is not offered";
  EXPECT_EQ(m.console->Pending(), 0u);
  EXPECT_EQ(TheToolkit.HighestWindow, 0);
}

// A help index whose entries lead past the table shows no help; the Help File item makes it whole.
TEST_F(FileIndexingTest, HelpFileMendsADamagedHelpIndex) {
  WriteHelpScreen();
  ASSERT_TRUE(CreateIndex(HelpFile, HelpByScreen, true));
  for (int32_t n : {901, 902, 903}) ASSERT_TRUE(AddKey(HelpFile, HelpByScreen, "SETUP   0001", n));
  ASSERT_TRUE(CloseIndex(HelpFile, HelpByScreen));
  Answer("D\r");
  Yes();
  Answer("X\r");
  FileIndexing();
  EXPECT_EQ(Walk(HelpFile, HelpByScreen), Expected(HelpFile, HelpByScreen));
  EXPECT_NE(Walk(HelpFile, HelpByScreen).find(" 3\n"), std::string::npos);
}

// Start-up looks at the help index too: one an entry short is named and its rebuild offered.
TEST_F(FileIndexingTest, StartUpOffersTheRebuildOfAHelpIndexThatDisagrees) {
  WriteHelpScreen();
  ASSERT_TRUE(CreateIndex(HelpFile, HelpByScreen, true));
  for (int32_t n : {1, 2}) ASSERT_TRUE(AddKey(HelpFile, HelpByScreen, "SETUP   0001", n));
  ASSERT_TRUE(CloseIndex(HelpFile, HelpByScreen));
  F10();
  Yes();
  OfferUnfinishedRebuilds();
  EXPECT_TRUE(Showed("THE INDEXES OF THE HELP FILE DO NOT MATCH THE FILE"));
  EXPECT_TRUE(Showed("HELPFILE.I01 HOLDS 2 ENTRIES FOR 3 RECORDS"));
  EXPECT_TRUE(Showed("Ready To Re-Index HELP FILE"));
  EXPECT_EQ(Walk(HelpFile, HelpByScreen), Expected(HelpFile, HelpByScreen));
}

// The week play tables get what the other tables get: checked at start-up, each that is on disk,
// and re-indexed from File Indexing (the current week's); one not there is said, not made.
TEST_F(FileIndexingTest, TheWeekPlayTablesAreCheckedAtStartUpAndReIndexedFromTheMenu) {
  TheLeague.CurrentWeek = Week{5};
  DefineWeekPlaysFile(Week{5});
  std::vector<std::string> plays;
  for (const char* name : {"ELWAY, John", "RICE, Jerry", "SMITH, Emmitt"})
    plays.push_back(testkit::PlayRecord(WeekPlaysFile, testkit::Play(name).Team("Denver")));
  WriteTable(WeekPlaysFile, plays);
  Answer("E\r");
  Yes();
  Answer("X\r");
  FileIndexing();
  EXPECT_TRUE(Showed("Ready To Re-Index WEEK 5 PLAY FILE"));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Walk(WeekPlaysFile, i), Expected(WeekPlaysFile, i)) << "index " << i;

  // A play written without its keys, as a kill between the two leaves it.
  ASSERT_TRUE(OpenTable(WeekPlaysFile, true));
  uint32_t at = 0;
  ASSERT_EQ(dbase::WriteRecord(FileDefinitions[WeekPlaysFile].dataHandle, at,
                               testkit::PlayRecord(WeekPlaysFile, testkit::Play("MONTANA, Joe"))),
            dbase::Ok);
  ASSERT_TRUE(CloseTable(WeekPlaysFile));
  SetUpFileDefinitions();
  m.console->screens_.clear();
  F10();
  Yes();
  OfferUnfinishedRebuilds();
  EXPECT_TRUE(Showed("THE INDEXES OF THE WEEK 5 PLAY FILE DO NOT MATCH THE FILE"));
  EXPECT_TRUE(Showed("PLAY05.I01 HOLDS 3 ENTRIES FOR 4 RECORDS"));
  EXPECT_TRUE(Showed("Ready To Re-Index WEEK 5 PLAY FILE"));
  DefineWeekPlaysFile(Week{5});
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Walk(WeekPlaysFile, i), Expected(WeekPlaysFile, i)) << "index " << i;
  EXPECT_NE(Walk(WeekPlaysFile, 1).find(" 4\n"), std::string::npos);

  TheLeague.CurrentWeek = Week{6};
  m.console->screens_.clear();
  Answer("E\r");
  F10();
  Answer("X\r");
  FileIndexing();
  EXPECT_TRUE(ShowedLines("THERE IS NO WEEK 6 PLAY FILE!PLAY06.DAT IS MADE BY THE WEEKLY UPDATE"));
  EXPECT_FALSE(fs::exists("PLAY06.DAT"));
  EXPECT_EQ(m.console->Pending(), 0u);
}

// Start-up names the league files that cannot be written, all in one warning; none, nothing.
TEST_F(FileIndexingTest, StartUpNamesTheLeagueFilesThatCannotBeWritten) {
  WriteTable(PlayersFile, {Player("SMITH, John", 1, "A001")});
  Yes();
  ASSERT_TRUE(RebuildIndexes(PlayersFile, "PLAYER FILE"));
  DefineWeekPlaysFile(Week{3});
  WriteTable(WeekPlaysFile, {});
  ReportReadOnlyFiles();
  EXPECT_FALSE(Showed("CANNOT BE WRITTEN"));
  testkit::ReadOnlyFile players(dir.path() + "/PLAYERS.DAT"), index(dir.path() + "/PLAYERS.I07"),
      system(dir.path() + "/SYSTEMP.DAT"), week(dir.path() + "/PLAY03.DAT");
  if (!players.Set() || !index.Set() || !system.Set() || !week.Set()) GTEST_SKIP() << "a file cannot be made read only here";
  F10();
  ReportReadOnlyFiles();
  EXPECT_TRUE(ShowedLines("THESE LEAGUE FILES CANNOT BE WRITTEN:!SYSTEMP.DAT PLAYERS.DAT PLAYERS.I07 PLAY03.DAT!"
                          "NOTHING CAN BE SAVED TO THEM UNTIL THEY CAN"));
  EXPECT_EQ(m.console->Pending(), 0u);
}

// Start-up looks at each index file as a file and at its header, not only at its tree: each kind
// of damage is named and the rebuild offered, which leaves nine whole index files.
TEST_F(FileIndexingTest, StartUpNamesIndexFilesThatAreDamagedAsFilesAndOffersTheRebuild) {
  SeedRandomSuffix(5);
  std::vector<std::string> records;
  for (int i = 1; i <= 40; ++i) records.push_back(Player("PLAYER" + std::to_string(i) + ", X", i % 9 + 1, std::to_string(i)));
  WriteTable(PlayersFile, records);
  Yes();
  ASSERT_TRUE(RebuildIndexes(PlayersFile, "PLAYER FILE"));
  const auto sound = Files();
  auto bytes = [&](const char* name) { return sound.at(name); };
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::string said;
  };
  const std::vector<Case> cases = {
      {"empty", [&] { dir.Write("PLAYERS.I03", ""); }, "PLAYERS.I03 IS EMPTY"},
      {"cut short", [&] { dir.Write("PLAYERS.I03", bytes("PLAYERS.I03").substr(0, 700)); }, "PLAYERS.I03 IS CUT SHORT (700 BYTES)"},
      {"missing", [&] { fs::remove("PLAYERS.I05"); }, "PLAYERS.I05 IS MISSING"},
      {"a link", [&] { fs::remove("PLAYERS.I04"); fs::create_symlink("PLAYERS.I07", "PLAYERS.I04"); },
       "PLAYERS.I04 IS A LINK TO ANOTHER FILE"},
      {"a sibling of another key length", [&] { dir.Write("PLAYERS.I01", bytes("PLAYERS.I02")); },
       "ERROR  " + std::to_string(dbase::KeyLengthDisagrees) + " READING PLAYERS.I01"},
      {"a sibling of the same key length", [&] { dir.Write("PLAYERS.I06", bytes("PLAYERS.I09")); },
       "PLAYERS.I06 HOLDS KEYS THAT ARE NOT!THOSE OF ITS RECORDS"},
      {"a wrong entry length", [&] {
         std::string b = bytes("PLAYERS.I08");
         b[18] = char(b[18] + 4);
         dir.Write("PLAYERS.I08", b);
       }, "ERROR  " + std::to_string(dbase::DamagedIndexHeader) + " READING PLAYERS.I08"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.damage();
    m.console->screens_.clear();
    F10();
    Yes();
    OfferUnfinishedRebuilds();
    EXPECT_TRUE(Showed("THE INDEXES OF THE PLAYER FILE DO NOT MATCH THE FILE"));
    EXPECT_TRUE(ShowedLines(c.said));
    for (int i = 1; i <= 9; ++i) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(IndexFileName(PlayersFile, i)))) << i;
      EXPECT_EQ(Walk(PlayersFile, i), Expected(PlayersFile, i)) << "index " << i;
    }
    EXPECT_EQ(m.console->Pending(), 0u);
    m.console->screens_.clear();
    OfferUnfinishedRebuilds();
    EXPECT_FALSE(Showed("DO NOT MATCH")) << "whole again";
  }
}

TEST_F(FileIndexingTest, EscapeOrXLeavesWithoutTouchingAnyFile) {
  const auto before = Files();
  for (const char* leave : {"\x1b", "X\r", "C\x1b"}) {
    SCOPED_TRACE(leave);
    Answer(leave);
    FileIndexing();
    EXPECT_EQ(m.console->Pending(), 0u);
    EXPECT_EQ(Files(), before);
  }
}

}  // namespace
