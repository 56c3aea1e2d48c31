// Our index files walked by an independent reader (Perl XBase::Index): same keys, same order,
// same record numbers.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>

#include "dbase/errors.h"
#include "dbase/index_file.h"
#include "testkit/scripted.h"
#include "testkit/xbase_reader.h"

namespace {

using namespace dbase;

TEST(IndexReaderTest, PerlXBaseWalksOurIndexInOurOrder) {
  if (!xbase::IndexReaderInstalled()) GTEST_SKIP() << "Perl XBase (Debian package libdbd-xbase-perl) is not installed";
  testkit::TempDirectory dir;
  const int keyLength = 27;
  int h = 0;
  ASSERT_EQ(CreateIndex("PLAYERS.I01", keyLength, h), Ok);
  std::mt19937 rng(42);
  std::vector<std::pair<std::string, uint32_t>> added;
  for (uint32_t r = 1; r <= 4000; ++r) {
    // 150 distinct keys: about 27 entries share each.
    char text[40];
    std::snprintf(text, sizeof text, "%02u0%02u%-20s%2u", unsigned(rng() % 17), unsigned(rng() % 3),
                  ("NAME" + std::to_string(rng() % 3)).c_str(), unsigned(rng() % 1));
    const std::string key(text, size_t(keyLength));
    ASSERT_EQ(AddEntry(h, key, r), Ok);
    added.emplace_back(key, r);
  }
  // Some deletions, so that the tree is not just the result of adds.
  for (size_t i = 0; i < added.size(); i += 7) ASSERT_EQ(DeleteEntry(h, added[i].first, added[i].second), Ok);
  std::ostringstream ours;
  std::string key;
  uint32_t rec = 0;
  size_t count = 0;
  for (int e = Position(h, Seek::First, "", key, rec); e == Ok; e = Position(h, Seek::Next, "", key, rec)) {
    ours << xbase::Hex(key) << ' ' << rec << '\n';
    ++count;
  }
  ASSERT_EQ(CloseIndex(h), Ok);
  EXPECT_EQ(count, 4000u - 572u);

  // Three levels at least: the root's first child is an interior node.
  const std::string file = dir.Read("PLAYERS.I01");
  auto le32 = [&](size_t at) { return uint32_t(uint8_t(file[at])) | uint32_t(uint8_t(file[at + 1])) << 8 |
                                      uint32_t(uint8_t(file[at + 2])) << 16 | uint32_t(uint8_t(file[at + 3])) << 24; };
  const uint32_t child = le32(le32(0) * 512 + 4);
  ASSERT_NE(child, 0u);
  ASSERT_NE(le32(child * 512 + 4), 0u);

  EXPECT_EQ(xbase::ReadIndex("PLAYERS.I01"), ours.str());

  // The same entries written whole, as File Indexing writes them: the reader sees the same walk.
  IndexEntries whole(keyLength);
  for (size_t i = 0; i < added.size(); ++i) {
    if (i % 7 == 0) continue;
    ASSERT_EQ(whole.Add(added[i].first, added[i].second), Ok);
  }
  ASSERT_EQ(WriteIndex("PLAYERS.I02", whole), Ok);
  EXPECT_EQ(xbase::ReadIndex("PLAYERS.I02"), ours.str());
}

}  // namespace
