#include "dbase/index_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "dbase/errors.h"
#include "dbase/file_io.h"
#include "testkit/scripted.h"

namespace {

namespace fs = std::filesystem;

using namespace dbase;
using Entries = std::vector<std::pair<std::string, uint32_t>>;

uint32_t Le32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}
void Put32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

std::string Key(const std::string& text, int length) {
  std::string k = text.substr(0, size_t(length));
  k.resize(size_t(length), ' ');
  return k;
}

Entries Walk(int h, bool forward = true) {
  Entries out;
  std::string key;
  uint32_t rec = 0;
  int e = Position(h, forward ? Seek::First : Seek::Previous, "", key, rec);
  if (!forward) {
    // From a fresh First, Previous is past the beginning: start from the far end instead.
    e = Position(h, Seek::Nearest, std::string(1, '\xff'), key, rec);
    e = Position(h, Seek::Previous, "", key, rec);
  }
  while (e == Ok) {
    out.emplace_back(key, rec);
    e = Position(h, forward ? Seek::Next : Seek::Previous, "", key, rec);
  }
  EXPECT_EQ(e, EndOfIndex);
  if (!forward) std::reverse(out.begin(), out.end());
  return out;
}

// Checks the blocks on disk: counts fit, separators are the highest key of their subtree.
struct Shape {
  int depth = 0;
  size_t entries = 0;
  size_t leaves = 0;
};
std::string CheckTree(const std::string& file, uint32_t block, int depth, Shape& shape, std::set<uint32_t>& seen) {
  const int keyLength = uint8_t(file[12]) | uint8_t(file[13]) << 8;
  const int entryLength = uint8_t(file[18]) | uint8_t(file[19]) << 8;
  const uint32_t maxKeys = uint8_t(file[14]) | uint8_t(file[15]) << 8;
  EXPECT_TRUE(seen.insert(block).second) << "block " << block << " reached twice";
  const size_t at = size_t(block) * 512;
  const uint32_t k = Le32(file, at);
  EXPECT_LE(k, maxKeys);
  const bool leaf = k == 0 || Le32(file, at + 4) == 0;
  std::string max;
  if (leaf) {
    shape.depth = std::max(shape.depth, depth);
    shape.entries += k;
    ++shape.leaves;
    for (uint32_t i = 0; i < k; ++i) {
      EXPECT_EQ(Le32(file, at + 4 + i * entryLength), 0u);
      std::string key = file.substr(at + 4 + i * entryLength + 8, size_t(keyLength));
      EXPECT_LE(max, key);
      max = key;
    }
    return max;
  }
  EXPECT_GE(k, 1u);
  for (uint32_t i = 0; i <= k; ++i) {
    const uint32_t child = Le32(file, at + 4 + i * entryLength);
    std::string sub = CheckTree(file, child, depth + 1, shape, seen);
    if (i < k) { EXPECT_EQ(sub, file.substr(at + 4 + i * entryLength + 8, size_t(keyLength))) << "separator"; }
    EXPECT_LE(max, sub);
    max = sub;
  }
  return max;
}
Shape CheckFile(const std::string& file) {
  Shape shape;
  std::set<uint32_t> seen;
  CheckTree(file, Le32(file, 0), 1, shape, seen);
  EXPECT_LE(Le32(file, 4) * 512, file.size());
  return shape;
}

class IndexFileTest : public ::testing::Test {
 protected:
  // T.I01 with 60 entries of 100-byte keys (three levels deep), as its bytes; "" when it could not
  // be made.
  std::string ThreeLevelIndex() {
    int h = 0;
    if (CreateIndex("T.I01", 100, h) != Ok) return "";
    bool added = true;
    for (uint32_t r = 1; r <= 60 && added; ++r) added = AddEntry(h, Key(std::to_string(1000 + r), 100), r) == Ok;
    if (CloseIndex(h) != Ok || !added) return "";
    return dir.Read("T.I01");
  }
  testkit::TempDirectory dir;
};

TEST_F(IndexFileTest, EmptyIndexLayout) {
  struct Case {
    int keyLength, entryLength, keysPerBlock;
  } cases[] = {{27, 36, 14}, {12, 20, 25}, {6, 16, 31}, {100, 108, 4}, {1, 12, 42}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyLength);
    int h = 0;
    ASSERT_EQ(CreateIndex("T.I01", c.keyLength, h), Ok);
    ASSERT_EQ(CloseIndex(h), Ok);
    const std::string b = dir.Read("T.I01");
    ASSERT_EQ(b.size(), 1024u);
    EXPECT_EQ(Le32(b, 0), 1u);
    EXPECT_EQ(Le32(b, 4), 2u);
    EXPECT_EQ(Le32(b, 8), 0u);
    EXPECT_EQ(uint8_t(b[12]), c.keyLength);
    EXPECT_EQ(uint8_t(b[14]), c.keysPerBlock);
    EXPECT_EQ(uint8_t(b[16]), 0);
    EXPECT_EQ(uint8_t(b[18]), c.entryLength);
    EXPECT_EQ(b[23], 0);
    EXPECT_EQ(b[24], 0);
    EXPECT_EQ(b.substr(512), std::string(512, '\0'));
  }
  int h = 0;
  EXPECT_EQ(CreateIndex("T.I01", 0, h), BadKeyLength);
  EXPECT_EQ(CreateIndex("T.I01", 101, h), BadKeyLength);
}

TEST_F(IndexFileTest, PositioningAtTheEndsAndBetweenKeys) {
  int h = 0;
  ASSERT_EQ(CreateIndex("T.I01", 4, h), Ok);
  std::string key;
  uint32_t rec = 7;
  EXPECT_EQ(Position(h, Seek::First, "", key, rec), EndOfIndex);
  EXPECT_EQ(rec, 0u);
  EXPECT_EQ(Position(h, Seek::Find, "A", key, rec), NoKey);
  for (auto [k, r] : std::vector<std::pair<const char*, uint32_t>>{{"BB01", 1}, {"AA01", 2}, {"CC01", 3}, {"BB02", 4}})
    ASSERT_EQ(AddEntry(h, k, r), Ok);
  EXPECT_EQ(Position(h, Seek::Find, "BB", key, rec), Ok);
  EXPECT_EQ(key, "BB01");
  EXPECT_EQ(rec, 1u);
  EXPECT_EQ(Position(h, Seek::Next, "", key, rec), Ok);
  EXPECT_EQ(key, "BB02");
  // No key begins with "BA": not found, and the position stands before BB01.
  EXPECT_EQ(Position(h, Seek::Find, "BA", key, rec), NoKey);
  EXPECT_EQ(key, "");
  EXPECT_EQ(rec, 0u);
  EXPECT_EQ(Position(h, Seek::Previous, "", key, rec), Ok);
  EXPECT_EQ(key, "AA01");
  EXPECT_EQ(Position(h, Seek::Nearest, "BA", key, rec), Ok);
  EXPECT_EQ(key, "BB01");
  EXPECT_EQ(Position(h, Seek::Nearest, "CC01", key, rec), Ok);
  EXPECT_EQ(key, "CC01");
  EXPECT_EQ(Position(h, Seek::Next, "", key, rec), EndOfIndex);
  EXPECT_EQ(Position(h, Seek::Next, "", key, rec), EndOfIndex);
  EXPECT_EQ(Position(h, Seek::Previous, "", key, rec), Ok);
  EXPECT_EQ(key, "CC01");
  EXPECT_EQ(Position(h, Seek::Nearest, "D", key, rec), NoKey);
  EXPECT_EQ(Position(h, Seek::Previous, "", key, rec), Ok);
  EXPECT_EQ(key, "CC01");
  EXPECT_EQ(Position(h, Seek::First, "", key, rec), Ok);
  EXPECT_EQ(key, "AA01");
  EXPECT_EQ(Position(h, Seek::Previous, "", key, rec), EndOfIndex);
  EXPECT_EQ(Position(h, Seek::Next, "", key, rec), Ok);
  EXPECT_EQ(key, "AA01");
  // A text longer than the key counts for the key length only.
  EXPECT_EQ(Position(h, Seek::Find, "BB02 and more", key, rec), Ok);
  EXPECT_EQ(rec, 4u);
  EXPECT_EQ(AddEntry(h, "AA", 5), WrongKeySize);
  EXPECT_EQ(AddEntry(h, "AA03", 0), BadRecordNumber);
  EXPECT_EQ(DeleteEntry(h, "BB01", 9), EntryNotFound);
  EXPECT_EQ(DeleteEntry(h, "ZZ01", 1), EntryNotFound);
  ASSERT_EQ(CloseIndex(h), Ok);
}

// Equal keys come back in the order they were added, however many node splits lie between them.
TEST_F(IndexFileTest, EqualKeysKeepInsertionOrderAcrossSplits) {
  for (int keyLength : {100, 12}) {
    SCOPED_TRACE(keyLength);
    int h = 0;
    ASSERT_EQ(CreateIndex("T.I01", keyLength, h), Ok);
    Entries expect;
    std::mt19937 rng(keyLength);
    for (uint32_t r = 1; r <= 600; ++r) {
      // Three keys take most entries; a few others fall between them.
      const int pick = int(rng() % 10);
      const std::string k = Key(pick < 3 ? "B" : pick < 6 ? "D" : pick < 9 ? "F" : std::string(1, char('A' + rng() % 7)), keyLength);
      ASSERT_EQ(AddEntry(h, k, r), Ok);
      expect.emplace_back(k, r);
    }
    std::stable_sort(expect.begin(), expect.end(), [](auto& a, auto& b) { return a.first < b.first; });
    EXPECT_EQ(Walk(h), expect);
    EXPECT_EQ(Walk(h, false), expect);
    std::string key;
    uint32_t rec = 0;
    ASSERT_EQ(Position(h, Seek::Find, "D", key, rec), Ok);
    const auto firstD = std::find_if(expect.begin(), expect.end(), [](auto& e) { return e.first[0] == 'D'; });
    EXPECT_EQ(rec, firstD->second);
    ASSERT_EQ(CloseIndex(h), Ok);
    const std::string file = dir.Read("T.I01");
    const Shape shape = CheckFile(file);
    EXPECT_EQ(shape.entries, 600u);
    EXPECT_GE(shape.depth, 3);
    ASSERT_EQ(OpenIndex("T.I01", h), Ok);
    EXPECT_EQ(Walk(h), expect);
    ASSERT_EQ(CloseIndex(h), Ok);
  }
}

// Keys added in order (a roster built in name order) leave full leaves behind: a leaf that
// overflows at its end keeps all but the new key, so the file is half the size of halved leaves.
TEST_F(IndexFileTest, KeysAddedInOrderFillTheirLeaves) {
  constexpr int KeyLength = 6;
  constexpr size_t KeysPerBlock = 31;
  constexpr size_t Leaves = 12;
  int h = 0;
  ASSERT_EQ(CreateIndex("T.I01", KeyLength, h), Ok);
  char text[16];
  for (uint32_t r = 1; r <= KeysPerBlock * Leaves; ++r) {
    std::snprintf(text, sizeof text, "%06u", r);
    ASSERT_EQ(AddEntry(h, text, r), Ok);
  }
  ASSERT_EQ(CloseIndex(h), Ok);
  const std::string file = dir.Read("T.I01");
  const Shape shape = CheckFile(file);
  EXPECT_EQ(shape.entries, KeysPerBlock * Leaves);
  EXPECT_EQ(shape.leaves, Leaves) << "every leaf full";
  EXPECT_EQ(Le32(file, 4), 1 + Leaves + 1) << "header, the leaves and one root block";
}

// Random adds and deletes against a plain list, closing and reopening on the way.
TEST_F(IndexFileTest, AddsAndDeletesMatchAPlainList) {
  for (int keyLength : {100, 27, 6}) {
    SCOPED_TRACE(keyLength);
    int h = 0;
    ASSERT_EQ(CreateIndex("T.I01", keyLength, h), Ok);
    Entries model;
    std::mt19937 rng(unsigned(keyLength) * 7);
    uint32_t next = 1;
    for (int round = 0; round < 6; ++round) {
      const bool grow = round % 2 == 0;
      for (int i = 0; i < 700; ++i) {
        if (model.empty() || (grow ? rng() % 4 != 0 : rng() % 4 == 0)) {
          const std::string k = Key(std::to_string(rng() % 60), keyLength);
          ASSERT_EQ(AddEntry(h, k, next), Ok);
          auto at = std::upper_bound(model.begin(), model.end(), k, [](const std::string& a, auto& b) { return a < b.first; });
          model.insert(at, {k, next++});
        } else {
          const size_t pick = rng() % model.size();
          ASSERT_EQ(DeleteEntry(h, model[pick].first, model[pick].second), Ok);
          model.erase(model.begin() + long(pick));
        }
      }
      ASSERT_EQ(Walk(h), model);
      ASSERT_EQ(CloseIndex(h), Ok);
      CheckFile(dir.Read("T.I01"));
      ASSERT_EQ(OpenIndex("T.I01", h), Ok);
      ASSERT_EQ(Walk(h, false), model);
    }
    // Emptied completely, it is an empty index again.
    while (!model.empty()) {
      ASSERT_EQ(DeleteEntry(h, model.back().first, model.back().second), Ok);
      model.pop_back();
    }
    std::string key;
    uint32_t rec = 0;
    EXPECT_EQ(Position(h, Seek::First, "", key, rec), EndOfIndex);
    ASSERT_EQ(AddEntry(h, Key("X", keyLength), 1), Ok);
    EXPECT_EQ(Walk(h), (Entries{{Key("X", keyLength), 1}}));
    ASSERT_EQ(CloseIndex(h), Ok);
  }
}

// A whole index written from its entries: the same tree a walk expects, each level as shallow as
// the entries allow, and a tree the adds and deletes then go on changing; the same whether the
// entries were all held or most of them written out in sorted runs (a budget of almost nothing)
// and merged.
TEST_F(IndexFileTest, WrittenIndexesHoldTheirEntriesInKeyOrder) {
  struct Case {
    int keyLength;
    uint32_t count, distinct;
    int depth;
  } cases[] = {
      {6, 0, 1, 1},      {6, 1, 1, 1},     {6, 31, 31, 1},   {6, 32, 32, 2},    {6, 31 * 32, 5, 2},
      {6, 31 * 32 + 1, 900, 3}, {27, 4000, 150, 4}, {100, 600, 600, 5}, {1, 3000, 3, 3},
  };
  for (const size_t budget : {size_t(0), size_t(1)})
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.keyLength) + " " + std::to_string(c.count) + " budget " + std::to_string(budget));
    std::mt19937 rng(c.count);
    IndexEntries entries(c.keyLength, budget, dir.path() + "/T.RUN");
    Entries model;
    // Gathered out of order: the writer orders equal keys by record number all the same.
    std::vector<uint32_t> records(c.count);
    for (uint32_t i = 0; i < c.count; ++i) records[i] = i + 1;
    std::shuffle(records.begin(), records.end(), rng);
    for (uint32_t r : records) {
      const std::string k = Key(std::string(1, char('A' + rng() % 26)) + std::to_string(rng() % c.distinct), c.keyLength);
      ASSERT_EQ(entries.Add(k, r), Ok);
      model.emplace_back(k, r);
    }
    std::sort(model.begin(), model.end());
    EXPECT_EQ(entries.Count(), c.count);
    if (budget > 0 && c.count > 64) {
      EXPECT_LE(entries.Held(), 64u);
    }
    ASSERT_EQ(WriteIndex("T.I01", entries), Ok);
    EXPECT_FALSE(fs::exists(dir.path() + "/T.RUN")) << "the runs leave no file behind";
    const std::string file = dir.Read("T.I01");
    const Shape shape = CheckFile(file);
    EXPECT_EQ(shape.entries, c.count);
    EXPECT_EQ(shape.depth, c.depth);
    EXPECT_EQ(size_t(Le32(file, 4)) * 512, file.size()) << "every block counted and written";
    int h = 0;
    ASSERT_EQ(OpenIndex("T.I01", h), Ok);
    ASSERT_EQ(Walk(h), model);
    ASSERT_EQ(Walk(h, false), model);
    if (!model.empty()) {
      // The first of equal keys is the one of the lowest record.
      std::string key;
      uint32_t rec = 0;
      const auto& middle = model[model.size() / 2];
      ASSERT_EQ(Position(h, Seek::Find, middle.first, key, rec), Ok);
      EXPECT_EQ(rec, std::lower_bound(model.begin(), model.end(), Entries::value_type{middle.first, 0})->second);
    }
    for (uint32_t i = 0; i < 200; ++i) {
      if (i % 3 == 0 && !model.empty()) {
        const size_t pick = rng() % model.size();
        ASSERT_EQ(DeleteEntry(h, model[pick].first, model[pick].second), Ok);
        model.erase(model.begin() + long(pick));
      } else {
        const std::string k = Key(std::to_string(rng() % 40), c.keyLength);
        ASSERT_EQ(AddEntry(h, k, c.count + 1 + i), Ok);
        model.insert(std::upper_bound(model.begin(), model.end(), Entries::value_type{k, c.count + 1 + i}),
                     {k, c.count + 1 + i});
      }
    }
    ASSERT_EQ(Walk(h), model);
    ASSERT_EQ(CloseIndex(h), Ok);
    CheckFile(dir.Read("T.I01"));
  }
}

// Keys alike in their leading bytes (a week and status common to most entries) and told apart
// only near their end, at lengths short of, equal to and past what the sort compares at once:
// the index written from several sorted runs walks as one built entry by entry.
TEST_F(IndexFileTest, AWrittenIndexOfManyRunsEqualsOneBuiltEntryByEntry) {
  for (const int keyLength : {7, 15, 16, 17, 30}) {
    SCOPED_TRACE(keyLength);
    std::mt19937 rng{uint32_t(keyLength)};
    IndexEntries runs(keyLength, size_t(8) << 10, dir.path() + "/T.RUN");
    int added = 0;
    ASSERT_EQ(CreateIndex("T.I02", keyLength, added), Ok);
    const std::string common(size_t(keyLength - 3), '0');
    for (uint32_t r = 1; r <= 3000; ++r) {
      char tail[4];
      std::snprintf(tail, sizeof tail, "%03u", unsigned(rng() % 400));
      const std::string k = common + tail;
      ASSERT_EQ(runs.Add(k, r), Ok);
      ASSERT_EQ(AddEntry(added, k, r), Ok);
    }
    EXPECT_GT(runs.Runs().size(), 2u);
    ASSERT_EQ(WriteIndex("T.I01", runs), Ok);
    int written = 0;
    ASSERT_EQ(OpenIndex("T.I01", written), Ok);
    const Entries walk = Walk(written);
    EXPECT_EQ(walk.size(), 3000u);
    EXPECT_TRUE(std::is_sorted(walk.begin(), walk.end()));
    EXPECT_EQ(walk, Walk(added));
    ASSERT_EQ(CloseIndex(written), Ok);
    ASSERT_EQ(CloseIndex(added), Ok);
  }
}

// An index of more blocks than an open index keeps in memory (16,384): walks both ways, finds,
// adds and deletes go on while nodes give way and are read again, and every answer is the model's.
TEST_F(IndexFileTest, AnIndexLargerThanItsCacheAnswersAsTheModel) {
  constexpr int keyLength = 100;  // four entries a block
  constexpr uint32_t count = 80000;
  IndexEntries entries(keyLength);
  Entries model;
  for (uint32_t r = 1; r <= count; ++r) {
    const std::string k = Key(std::to_string((r * 7919u) % 50000u), keyLength);
    ASSERT_EQ(entries.Add(k, r), Ok);
    model.emplace_back(k, r);
  }
  std::sort(model.begin(), model.end());
  ASSERT_EQ(WriteIndex("T.I01", entries), Ok);
  int h = 0;
  ASSERT_EQ(OpenIndex("T.I01", h), Ok);
  ASSERT_EQ(Walk(h), model);
  ASSERT_EQ(Walk(h, false), model);
  std::mt19937 rng(5);
  std::string key;
  uint32_t rec = 0;
  for (uint32_t i = 0; i < 3000; ++i) {
    const size_t pick = rng() % model.size();
    if (i % 3 == 0) {
      ASSERT_EQ(DeleteEntry(h, model[pick].first, model[pick].second), Ok);
      model.erase(model.begin() + long(pick));
    } else if (i % 3 == 1) {
      const std::string k = Key(std::to_string(rng() % 60000), keyLength);
      ASSERT_EQ(AddEntry(h, k, count + 1 + i), Ok);
      model.insert(std::upper_bound(model.begin(), model.end(), Entries::value_type{k, count + 1 + i}), {k, count + 1 + i});
    } else {
      ASSERT_EQ(Position(h, Seek::Find, model[pick].first, key, rec), Ok);
      EXPECT_EQ(rec, std::lower_bound(model.begin(), model.end(), Entries::value_type{model[pick].first, 0})->second);
    }
  }
  ASSERT_EQ(Walk(h), model);
  ASSERT_EQ(CloseIndex(h), Ok);
  CheckFile(dir.Read("T.I01"));
}

TEST_F(IndexFileTest, WritingAWholeIndexReportsItsFailures) {
  IndexEntries entries(6);
  EXPECT_EQ(entries.Add("TOOLONG", 1), WrongKeySize);
  EXPECT_EQ(entries.Add("NORECD", 0), BadRecordNumber);
  EXPECT_EQ(entries.Count(), 0u);
  for (uint32_t r = 1; r <= 20000; ++r) ASSERT_EQ(entries.Add(Key(std::to_string(r % 77), 6), r), Ok);
  EXPECT_EQ(WriteIndex("T.I01", IndexEntries(0)), BadKeyLength);
  EXPECT_EQ(WriteIndex("missing/T.I01", entries), CreateFailed);
  // A disk that fills after the first writes: the failure is the write's, not a finished index.
  static int writesLeft;
  writesLeft = 1;
  SetWriteFault([](off_t, size_t) { return writesLeft-- > 0 ? 0 : int(DiskFull); });
  EXPECT_EQ(WriteIndex("T.I01", entries), DiskFull);
  SetWriteFault(nullptr);
}

// An index written over a file held open is the index WriteIndex writes, in the same file: what
// a larger index left past its end is cut away (the length told or not), and a refused write
// leaves the file as it was.
TEST_F(IndexFileTest, AnIndexWrittenOverAHeldFileIsTheIndexWrittenWhole) {
  const int fd = ::open("T.I02", O_RDWR | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  struct stat before;
  ASSERT_EQ(fstat(fd, &before), 0);
  for (const uint32_t count : {uint32_t(3000), uint32_t(40), uint32_t(40), uint32_t(3000), uint32_t(0), uint32_t(0)}) {
    SCOPED_TRACE(count);
    IndexEntries entries(6);
    for (uint32_t r = 1; r <= count; ++r) ASSERT_EQ(entries.Add(Key(std::to_string(r % 97), 6), r), Ok);
    struct stat now;
    ASSERT_EQ(fstat(fd, &now), 0);
    ASSERT_EQ(WriteIndexOver(fd, entries, count == 0 ? -1 : now.st_size), Ok);
    ASSERT_EQ(WriteIndex("T.I01", entries), Ok);
    EXPECT_EQ(dir.Read("T.I02"), dir.Read("T.I01"));
    int h = 0;
    ASSERT_EQ(OpenIndex("T.I02", h), Ok);
    EXPECT_EQ(Walk(h).size(), count);
    ASSERT_EQ(CloseIndex(h), Ok);
  }
  const std::string kept = dir.Read("T.I02");
  EXPECT_EQ(WriteIndexOver(fd, IndexEntries(0)), BadKeyLength);
  EXPECT_EQ(dir.Read("T.I02"), kept);
  struct stat after;
  ASSERT_EQ(fstat(fd, &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_nlink, 1u) << "the file held is the one under the name";
  ::close(fd);
}

// A rebuilt index is on the disk when WriteIndex returns: its file is forced after its last write
// (the work file is then renamed over the index, and a power cut must not leave a short one).
TEST_F(IndexFileTest, AWholeIndexIsForcedOntoTheDiskAfterItsLastWrite) {
  IndexEntries entries(6);
  for (uint32_t r = 1; r <= 5000; ++r) ASSERT_EQ(entries.Add(Key(std::to_string(r % 91), 6), r), Ok);
  struct Forced {
    ino_t inode;
    off_t size;
  };
  static std::vector<Forced> forced;
  forced.clear();
  SetSyncObserver([](int fd) {
    struct stat st;
    if (fstat(fd, &st) == 0) forced.push_back({st.st_ino, st.st_size});
  });
  const int e = WriteIndex("T.I01", entries);
  SetSyncObserver(nullptr);
  ASSERT_EQ(e, Ok);
  struct stat st;
  ASSERT_EQ(stat("T.I01", &st), 0);
  ASSERT_FALSE(forced.empty());
  EXPECT_EQ(forced.back().inode, st.st_ino);
  EXPECT_EQ(forced.back().size, st.st_size) << "forced with every block written";
}

// The position survives changes: on an entry it stays there; when that entry goes, Next returns
// the one that followed it.
TEST_F(IndexFileTest, PositionSurvivesChangesToTheTree) {
  int h = 0;
  ASSERT_EQ(CreateIndex("T.I01", 100, h), Ok);
  for (uint32_t r = 1; r <= 40; ++r) ASSERT_EQ(AddEntry(h, Key(std::to_string(100 + r), 100), r), Ok);
  std::string key;
  uint32_t rec = 0;
  ASSERT_EQ(Position(h, Seek::Find, "120", key, rec), Ok);
  ASSERT_EQ(AddEntry(h, Key("119x", 100), 41), Ok);
  ASSERT_EQ(AddEntry(h, Key("120", 100), 42), Ok);
  ASSERT_EQ(Position(h, Seek::Next, "", key, rec), Ok);
  EXPECT_EQ(rec, 42u);  // the equal key added after 20
  // Walking and changing each entry's key to a higher one, as an update loop does.
  ASSERT_EQ(Position(h, Seek::Find, "130", key, rec), Ok);
  std::vector<uint32_t> seen;
  for (int i = 0; i < 3; ++i) {
    seen.push_back(rec);
    ASSERT_EQ(DeleteEntry(h, key, rec), Ok);
    ASSERT_EQ(AddEntry(h, Key("9" + key.substr(0, 3), 100), rec), Ok);
    ASSERT_EQ(Position(h, Seek::Next, "", key, rec), Ok);
  }
  EXPECT_EQ(seen, (std::vector<uint32_t>{30, 31, 32}));
  EXPECT_EQ(rec, 33u);
  // Deleting the last entry leaves the position past the end.
  ASSERT_EQ(Position(h, Seek::Nearest, "9", key, rec), Ok);
  ASSERT_EQ(Position(h, Seek::Next, "", key, rec), Ok);
  ASSERT_EQ(Position(h, Seek::Next, "", key, rec), Ok);
  EXPECT_EQ(key.substr(0, 4), "9132");
  ASSERT_EQ(DeleteEntry(h, key, rec), Ok);
  EXPECT_EQ(Position(h, Seek::Next, "", key, rec), EndOfIndex);
  ASSERT_EQ(Position(h, Seek::Previous, "", key, rec), Ok);
  EXPECT_EQ(key.substr(0, 4), "9131");
  ASSERT_EQ(CloseIndex(h), Ok);
}

TEST_F(IndexFileTest, ChangedBlocksReachTheFileWhenFlushed) {
  int h = 0;
  ASSERT_EQ(CreateIndex("T.I01", 8, h), Ok);
  for (uint32_t r = 1; r <= 200; ++r) ASSERT_EQ(AddEntry(h, Key(std::to_string(r * 7 % 200), 8), r), Ok);
  ASSERT_EQ(FlushAllIndexes(), Ok);
  int other = 0;
  ASSERT_EQ(OpenIndex("T.I01", other), Ok);
  EXPECT_EQ(Walk(other).size(), 200u);
  ASSERT_EQ(CloseIndex(other), Ok);
  ASSERT_EQ(CloseIndex(h), Ok);
}

// Scrolling a page of entries reads blocks in proportion to the page, not to the index.
TEST_F(IndexFileTest, APageOfEntriesCostsBlockReadsOfThePage) {
  int h = 0;
  ASSERT_EQ(CreateIndex("T.I01", 27, h), Ok);
  for (uint32_t r = 1; r <= 5000; ++r) ASSERT_EQ(AddEntry(h, Key(std::to_string(r * 7919 % 5000), 27), r), Ok);
  ASSERT_EQ(CloseIndex(h), Ok);
  ASSERT_EQ(OpenIndex("T.I01", h), Ok);
  const uint64_t before = IndexBlockReads();
  std::string key;
  uint32_t rec = 0;
  ASSERT_EQ(Position(h, Seek::Find, "2500", key, rec), Ok);
  for (int i = 0; i < 20; ++i) ASSERT_EQ(Position(h, Seek::Next, "", key, rec), Ok);
  for (int i = 0; i < 40; ++i) ASSERT_EQ(Position(h, Seek::Previous, "", key, rec), Ok);
  // Depth 4 at most, and 60 entries span at most 6 leaves of 14 keys (7 when half full).
  EXPECT_LE(IndexBlockReads() - before, 4u + 8u);
  ASSERT_EQ(CloseIndex(h), Ok);
}

// Damaged index files give an error number, never a crash or an endless walk, and stay as they were.
TEST_F(IndexFileTest, DamagedIndexesAreRefused) {
  int h = 0;
  const std::string good = ThreeLevelIndex();
  ASSERT_FALSE(good.empty());
  const uint32_t root = Le32(good, 0);
  const uint32_t blocks = Le32(good, 4);
  const uint32_t child = Le32(good, root * 512 + 4);     // first child of the root (interior)
  const uint32_t grandchild = Le32(good, child * 512 + 4);
  ASSERT_NE(grandchild, 0u) << "the tree should have three levels";
  struct Case {
    const char* what;
    size_t at;
    uint32_t value;
    int openError;  // 0: opens, the walk fails with walkError
    int walkError;
  } cases[] = {
      {"root outside the file", 0, blocks + 5, IndexPointerOutOfRange, 0},
      {"root is the header", 0, 0, IndexPointerOutOfRange, 0},
      {"more blocks than the file has", 4, blocks + 1, DamagedIndexHeader, 0},
      {"key length 0", 12, 0, BadKeyLength, 0},
      {"wrong entry length", 18, 44, DamagedIndexHeader, 0},
      {"too many keys per block", 14, 9, DamagedIndexHeader, 0},
      {"numeric key type", 16, 1, UnsupportedKeyType, 0},
      {"root claims more keys than fit", root * 512, 5, DamagedIndexNode, 0},
      {"child pointer outside the file", child * 512 + 4, blocks, 0, IndexPointerOutOfRange},
      {"child pointer looping to the root", child * 512 + 4, root, 0, IndexLoop},
      {"node claims more keys than fit", grandchild * 512, 77, 0, DamagedIndexNode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bad = good;
    if (c.at == 12 || c.at == 14 || c.at == 16 || c.at == 18) {
      bad[c.at] = char(c.value);
      bad[c.at + 1] = 0;
    } else {
      Put32(bad, c.at, c.value);
    }
    dir.Write("B.I01", bad);
    const int e = OpenIndex("B.I01", h);
    EXPECT_EQ(e, c.openError);
    if (e == Ok) {
      std::string key;
      uint32_t rec = 0;
      EXPECT_EQ(Position(h, Seek::First, "", key, rec), c.walkError);
      EXPECT_EQ(Position(h, Seek::Find, "1001", key, rec), c.walkError);
      EXPECT_EQ(AddEntry(h, Key("1000", 100), 99), c.walkError);
      EXPECT_EQ(DeleteEntry(h, Key("1001", 100), 1), c.walkError);
      ASSERT_EQ(CloseIndex(h), Ok);
    }
    EXPECT_EQ(dir.Read("B.I01"), bad);
  }
  dir.Write("B.I01", good.substr(0, 700));
  EXPECT_EQ(OpenIndex("B.I01", h), DamagedIndexHeader);
  EXPECT_EQ(OpenIndex("NONE.I01", h), FileNotFound);
}

// Shared subtrees (one block reached twice) make a walk end with an error instead of running on.
TEST_F(IndexFileTest, SharedSubtreesEndTheWalk) {
  int h = 0;
  ASSERT_EQ(CreateIndex("T.I01", 100, h), Ok);
  for (uint32_t r = 1; r <= 400; ++r) ASSERT_EQ(AddEntry(h, Key(std::to_string(1000 + r), 100), r), Ok);
  ASSERT_EQ(CloseIndex(h), Ok);
  std::string bad = dir.Read("T.I01");
  // Every child of every interior node points to the first child of the root.
  const uint32_t root = Le32(bad, 0);
  const uint32_t k = Le32(bad, root * 512);
  const uint32_t first = Le32(bad, root * 512 + 4);
  for (uint32_t i = 1; i <= k; ++i) Put32(bad, root * 512 + 4 + i * 108, first);
  dir.Write("B.I01", bad);
  ASSERT_EQ(OpenIndex("B.I01", h), Ok);
  std::string key;
  uint32_t rec = 0;
  int e = Position(h, Seek::First, "", key, rec);
  size_t n = 0;
  while (e == Ok && n < 1000000) {
    e = Position(h, Seek::Next, "", key, rec);
    ++n;
  }
  EXPECT_TRUE(e == EndOfIndex || e == IndexLoop) << e;
  EXPECT_LT(n, 1000000u);
  ASSERT_EQ(CloseIndex(h), Ok);
}

// Counting entries: in memory as built, and from the file after reopening, against a plain count.
TEST_F(IndexFileTest, CountEntriesMatchesTheEntries) {
  struct Case {
    const char* what;
    int keyLength;
    uint32_t adds;
    uint32_t deleteEvery;  // every n-th entry deleted afterwards (0: none)
  } cases[] = {
      {"empty", 10, 0, 0},          {"one leaf", 10, 5, 0},         {"several levels", 100, 3000, 0},
      {"after deletes", 27, 2000, 3}, {"emptied again", 12, 300, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int h = 0;
    ASSERT_EQ(CreateIndex("T.I01", c.keyLength, h), Ok);
    for (uint32_t r = 1; r <= c.adds; ++r) ASSERT_EQ(AddEntry(h, Key(std::to_string(r * 7919 % 1000), c.keyLength), r), Ok);
    uint64_t expected = c.adds;
    for (uint32_t r = 1; c.deleteEvery && r <= c.adds; r += c.deleteEvery, --expected)
      ASSERT_EQ(DeleteEntry(h, Key(std::to_string(r * 7919 % 1000), c.keyLength), r), Ok);
    uint64_t count = 99;
    ASSERT_EQ(CountEntries(h, count), Ok);
    EXPECT_EQ(count, expected);
    EXPECT_EQ(Walk(h).size(), expected);
    ASSERT_EQ(CloseIndex(h), Ok);
    const std::string file = dir.Read("T.I01");
    const uint64_t leaves = CheckFile(file).leaves;
    ASSERT_EQ(OpenIndex("T.I01", h), Ok);
    const uint64_t reads = IndexBlockReads();
    ASSERT_EQ(CountEntries(h, count), Ok);
    EXPECT_EQ(count, expected);
    // No leaf is read whole, only the interior nodes (the root is in memory already).
    EXPECT_LE(IndexBlockReads() - reads, Le32(file, 4) - 1 - leaves);
    ASSERT_EQ(CloseIndex(h), Ok);
  }
  uint64_t count = 0;
  EXPECT_EQ(CountEntries(0, count), BadHandle);
}

// A damaged tree gives its error and no count, never a count of entries reached twice.
TEST_F(IndexFileTest, CountEntriesOfADamagedTree) {
  int h = 0;
  const std::string good = ThreeLevelIndex();
  ASSERT_FALSE(good.empty());
  const uint32_t root = Le32(good, 0);
  const uint32_t blocks = Le32(good, 4);
  const uint32_t child = Le32(good, root * 512 + 4);
  const uint32_t leaf = Le32(good, child * 512 + 4);
  ASSERT_EQ(Le32(good, leaf * 512 + 4), 0u) << "the tree should have three levels";
  const uint32_t secondChild = Le32(good, root * 512 + 4 + 108);
  struct Case {
    const char* what;
    size_t at;
    uint32_t value;
    int error;
  } cases[] = {
      {"child pointer outside the file", child * 512 + 4, blocks, IndexPointerOutOfRange},
      {"child pointer looping to the root", child * 512 + 4, root, IndexLoop},
      {"two children sharing a subtree", root * 512 + 4 + 108, child, IndexLoop},
      {"leaf claims more keys than fit", leaf * 512, 77, DamagedIndexNode},
  };
  ASSERT_NE(secondChild, child);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bad = good;
    Put32(bad, c.at, c.value);
    dir.Write("B.I01", bad);
    ASSERT_EQ(OpenIndex("B.I01", h), Ok);
    uint64_t count = 99;
    EXPECT_EQ(CountEntries(h, count), c.error);
    EXPECT_EQ(count, 0u);
    ASSERT_EQ(CloseIndex(h), Ok);
    EXPECT_EQ(dir.Read("B.I01"), bad);
  }
}

}  // namespace
