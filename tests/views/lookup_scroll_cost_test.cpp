// Scrolling a large table in the look-up window costs index work in proportion to the page, not
// to the table: every move starts from a line's key and walks only the entries it shows.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "dbase/index_file.h"
#include "data/file_access.h"
#include "views/lookup_window.h"
#include "machine/keys.h"
#include "testkit/screen_fixture.h"
#include "base/text.h"
#include "ui/windows.h"
#include "testkit/league_fixture.h"
#include "ui/toolkit.h"

namespace {

constexpr int PlayerCount = 5000;

std::string Name(int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "Player%04d", n);
  return buf;
}

// Index work between one wait for a key and the next.
struct Cost {
  uint64_t visits = 0;
  uint64_t reads = 0;
};

class LookupScrollCostTest : public testkit::LeagueTest {
 protected:
  void SetUp() override {
    LeagueTest::SetUp();
    ASSERT_TRUE(testkit::CreateTableWithIndexes(PlayersFile));
    for (int n = 1; n <= PlayerCount; ++n)
      ASSERT_NE(testkit::AddPlayer(testkit::Player(Name(n)).Position(1 + n % 9).OnRoster(1, 1)), 0);
    // Written out and dropped from memory, as a program finds the files when it starts a screen.
    for (int i = 1; i <= FileDefinitions[PlayersFile].indexCount; ++i) ASSERT_TRUE(CloseIndex(PlayersFile, i));
    ASSERT_TRUE(CloseTable(PlayersFile));
  }
  void TearDown() override {
    screentest::OnWait() = nullptr;
    LeagueTest::TearDown();
  }

  // Runs a window from the start key through the keys (one per wait) and returns the cost of each
  // key; entry 0 is opening the window and filling its first page, whose first line goes to
  // firstLine.
  std::vector<Cost> Scroll(const std::string& startKey, const std::vector<int>& moves, std::string& firstLine) {
    std::vector<uint64_t> visits, reads;
    screentest::OnWait() = [&] {
      if (visits.empty()) firstLine = GetListCell(1, 1, TheToolkit.HighestWindow);
      visits.push_back(dbase::IndexNodeVisits());
      reads.push_back(dbase::IndexBlockReads());
    };
    keys().Delay(1);  // the first wait comes after the first page
    for (int key : moves) {
      keys().Extended(key);
      keys().Delay(1);
    }
    keys().Plain(KeyEscape);
    const uint64_t visits0 = dbase::IndexNodeVisits(), reads0 = dbase::IndexBlockReads();
    LookupRequest request{.fileNo = PlayersFile, .startKey = startKey, .prefixLength = 5, .title = "Players",
                          .alignments = "11", .widths = "2002", .fieldList = "0203", .heading = "Name!PN!"};
    (void)LookupWindow(request);
    const int win = request.win;
    screentest::OnWait() = nullptr;
    rows_ = WindowAt(win).bodyRows;
    CloseWindow(win);
    std::vector<Cost> costs;
    uint64_t v = visits0, r = reads0;
    for (size_t i = 0; i < visits.size(); ++i) {
      costs.push_back({visits[i] - v, reads[i] - r});
      v = visits[i];
      r = reads[i];
    }
    return costs;
  }

  int rows_ = 0;
};

TEST_F(LookupScrollCostTest, PagesCostTheSameAtEitherEndOfTheTable) {
  struct stat st {};
  ASSERT_EQ(stat("PLAYERS.I01", &st), 0);
  const uint64_t indexBlocks = uint64_t(st.st_size) / dbase::IndexBlockSize;
  ASSERT_GT(indexBlocks, 300u);

  const std::vector<int> moves = {KeyPgDn, KeyPgDn, KeyPgDn, KeyPgDn, KeyPgDn, KeyPgUp, KeyPgUp,
                                  KeyPgUp, KeyPgUp, KeyPgUp, KeyDown,  KeyUp,   KeyEnd,  KeyHome};
  std::string first;
  const std::vector<Cost> nearStart = Scroll("01101", moves, first);
  EXPECT_EQ(first, Name(1));
  const std::vector<Cost> nearEnd = Scroll("01101" + PadRight(Name(4900), 20), moves, first);
  EXPECT_EQ(first, Name(4900));
  ASSERT_EQ(nearStart.size(), moves.size() + 1);
  ASSERT_EQ(nearEnd.size(), moves.size() + 1);
  ASSERT_EQ(rows_, 9);

  // A page walks its own entries plus one descent from the root to find the line it starts from.
  const uint64_t bound = 4 * uint64_t(rows_) + 12;
  for (size_t i = 0; i < nearStart.size(); ++i) {
    EXPECT_LE(nearStart[i].visits, bound) << "move " << i;
    EXPECT_LE(nearEnd[i].visits, bound) << "move " << i;
  }
  // Reading from disk only the blocks of the pages shown, not the index.
  uint64_t readsStart = 0, readsEnd = 0;
  for (size_t i = 0; i < nearStart.size(); ++i) {
    readsStart += nearStart[i].reads;
    readsEnd += nearEnd[i].reads;
  }
  EXPECT_LE(readsStart, 24u);
  EXPECT_LE(readsEnd, 24u);
  EXPECT_GE(readsStart, 2u);  // the counters do count: the index was read from disk
}

}  // namespace
