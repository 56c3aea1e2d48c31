#include "machine/text_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/clock.h"
#include "testkit/scripted.h"

namespace {

class TextImageTest : public testkit::ScriptedTest {};

// Builds the image from numbers, so that zero bytes are kept; a string literal turned into a
// std::string would stop at the first one.
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s += static_cast<char>(v);
  return s;
}

TEST_F(TextImageTest, EscapeShowsTheNextCellCountPlusOneTimes) {
  // Rows 2-3, columns 5-9: seven 'A', an escaped count of 0, a plain 'B', then a run of two.
  const std::string image = Bytes({2, 5, 3, 9, 7, 6, 'A', 0x1E, 7, 0, 'C', 0x70, 'B', 0x07, 7, 1, 'Z', 0x4F});
  int top, left, bottom, right;
  std::vector<ScreenCell> cells;
  ASSERT_TRUE(DecodeTextImage(image, top, left, bottom, right, cells));
  EXPECT_EQ(top, 2);
  EXPECT_EQ(left, 5);
  EXPECT_EQ(bottom, 3);
  EXPECT_EQ(right, 9);
  // Two rows of five columns. The runs give 7 + 1 + 1 + 2 = 11 cells, one more than fits, so the
  // second Z is dropped.
  ASSERT_EQ(cells.size(), 10u);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(cells[static_cast<size_t>(i)], (ScreenCell{'A', 0x1E})) << i;
  EXPECT_EQ(cells[7], (ScreenCell{'C', 0x70}));
  EXPECT_EQ(cells[8], (ScreenCell{'B', 0x07}));
  EXPECT_EQ(cells[9], (ScreenCell{'Z', 0x4F})) << "a run longer than what is left stops at the rectangle's end";

  ASSERT_TRUE(ShowStoredTextImage(image, 0));
  EXPECT_EQ(testkit::Row(2, 5, 5), "AAAAA");
  // The run of seven fills the five columns of row 2 and carries its last two cells over to row 3.
  EXPECT_EQ(testkit::Row(3, 5, 5), "AACBZ");
  EXPECT_EQ(testkit::Attr(3, 8), 0x07);
  // The columns just left and right of the rectangle stay blank: each row begins again at column 5
  // and not at the screen's edge.
  EXPECT_EQ(testkit::Row(2, 4, 1), " ");
  EXPECT_EQ(testkit::Row(2, 10, 1), " ");
}

TEST_F(TextImageTest, CountOf255CoversAWholeLineAndMore) {
  const std::string image = Bytes({1, 1, 4, 80, 7, 255, '#', 0x21, 7, 63, '.', 0x02});
  int t, l, b, r;
  std::vector<ScreenCell> cells;
  ASSERT_TRUE(DecodeTextImage(image, t, l, b, r, cells));
  // Count 255 gives 256 cells, indexes 0 to 255, and count 63 gives 64 more, up to 319: together 4
  // * 80. The count has to be read as unsigned, since 255 in a signed char would be -1.
  EXPECT_EQ(cells[255].ch, '#');
  EXPECT_EQ(cells[256].ch, '.');
  EXPECT_EQ(cells[319].ch, '.');
}

TEST_F(TextImageTest, EncodingAndDecodingGoRoundTrip) {
  std::vector<ScreenCell> cells;
  // Single cells, pairs, runs of three and of more than 256, and cells whose character is the
  // escape byte, alone and in runs.
  for (int i = 0; i < 40; ++i) cells.push_back({static_cast<unsigned char>('a' + i % 26), static_cast<unsigned char>(i)});
  cells.insert(cells.end(), 2, ScreenCell{'x', 1});
  cells.insert(cells.end(), 3, ScreenCell{'y', 2});
  // One count byte covers at most 256 cells, so this run needs at least three pieces, such as 256
  // + 256 + 88.
  cells.insert(cells.end(), 600, ScreenCell{176, 0x12});
  cells.push_back({7, 0x0E});
  cells.insert(cells.end(), 5, ScreenCell{7, 0x0F});
  cells.push_back({255, 255});
  while (cells.size() < 2000) cells.push_back({static_cast<unsigned char>(cells.size() % 3 ? 219 : 7), 0x4E});
  const std::string image = EncodeTextImage(1, 1, 25, 80, cells);
  // Unpacked, the image would take 4 + 2 * 2000 = 4004 bytes. The long run saves more than the
  // lone escape-character cells cost, which take four bytes each in place of two.
  EXPECT_LT(image.size(), 4 + 2 * cells.size());
  int t, l, b, r;
  std::vector<ScreenCell> back;
  ASSERT_TRUE(DecodeTextImage(image, t, l, b, r, back));
  EXPECT_EQ(t, 1);
  EXPECT_EQ(l, 1);
  EXPECT_EQ(b, 25);
  EXPECT_EQ(r, 80);
  EXPECT_TRUE(back == cells);

  // A lone escape-character cell is stored as an escape with count 0.
  EXPECT_EQ(EncodeTextImage(1, 1, 1, 1, {ScreenCell{7, 0x1F}}), Bytes({1, 1, 1, 1, 7, 0, 7, 0x1F}));
  // Two equal cells stay plain, three become a run.
  EXPECT_EQ(EncodeTextImage(1, 1, 1, 2, {ScreenCell{'a', 7}, ScreenCell{'a', 7}}), Bytes({1, 1, 1, 2, 'a', 7, 'a', 7}));
  // A run takes four bytes whatever its length. Three plain cells take six, so packing gains; two
  // take four, so it would not. The stored count is 2 for three cells.
  EXPECT_EQ(EncodeTextImage(1, 1, 1, 3, std::vector<ScreenCell>(3, ScreenCell{'a', 7})), Bytes({1, 1, 1, 3, 7, 2, 'a', 7}));
}

TEST_F(TextImageTest, ShortOrEmptyImagesDrawWhatTheyHold) {
  int t, l, b, r;
  std::vector<ScreenCell> cells;
  // Two bytes are too few for the four of the rectangle.
  EXPECT_FALSE(DecodeTextImage(Bytes({1, 1}), t, l, b, r, cells));
  EXPECT_FALSE(DecodeTextImage(Bytes({5, 1, 4, 80}), t, l, b, r, cells)) << "bottom above top";
  EXPECT_TRUE(cells.empty());
  // Cut inside an escape: the cells before it are kept.
  const std::string cut = Bytes({1, 1, 1, 10, 'H', 0x0F, 'I', 0x0F, 7, 5});
  EXPECT_FALSE(DecodeTextImage(cut, t, l, b, r, cells));
  // The result is false, yet the vector has the full size of the rectangle, with default cells
  // where the data ran out, so a caller can index it by position.
  ASSERT_EQ(cells.size(), 10u);
  EXPECT_EQ(cells[1], (ScreenCell{'I', 0x0F}));
  EXPECT_EQ(cells[2], ScreenCell{});
  // False reports the damage only; the cells that were read are drawn all the same.
  EXPECT_FALSE(ShowStoredTextImage(cut, 0));
  EXPECT_EQ(testkit::Row(1, 1, 3), "HI ");
  // A rectangle reaching past the screen draws only its cells on the screen.
  EXPECT_TRUE(ShowStoredTextImage(Bytes({25, 79, 26, 82, 7, 7, 'Q', 0x1F}), 0));
  // The rectangle has 2 * 4 = 8 cells, filled by one run of count 7, and just columns 79 and 80 of
  // row 25 lie on the screen.
  EXPECT_EQ(testkit::Row(25, 79), "QQ");
  // The H is left from the image shown before; a cell carried on past the last one would have
  // replaced it.
  EXPECT_EQ(testkit::Row(1, 1, 1), "H") << "nothing wrapped round";
  EXPECT_FALSE(ShowStoredTextImage("", 0));
}

TEST_F(TextImageTest, TitleImageFillsTheScreenTheSameWayInEveryEffect) {
  int t, l, b, r;
  std::vector<ScreenCell> title;
  ASSERT_TRUE(DecodeTextImage(TitleTextImage(), t, l, b, r, title));
  EXPECT_EQ(t, 1);
  EXPECT_EQ(l, 1);
  EXPECT_EQ(b, 25);
  EXPECT_EQ(r, 80);
  // 2000 cells of two bytes would take 4000 bytes, so the title must really be packed.
  EXPECT_LT(TitleTextImage().size(), 4000u);
  for (int effect : {0, 1, 2, 3, 4, 9}) {
    SCOPED_TRACE(effect);
    // The screen is wiped before each effect; otherwise the title left by the previous one would
    // hide an effect that draws nothing.
    FillRegion(1, 1, 25, 80, 0x07);
    const int64_t before = ClockTicks();
    ShowTextImage(effect);
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col)
        ASSERT_EQ(ScreenCellAt(row, col), title[static_cast<size_t>((row - 1) * 80 + col - 1)]) << row << "," << col;
    if (effect == 0) {
      // 25 rows have 24 gaps between them, so at least 24 ticks pass.
      EXPECT_GE(ClockTicks() - before, 24) << "one row a tick";
    }
  }
  EXPECT_NE(ScreenRowText(12).find("F A N T A S Y   F O O T B A L L"), std::string::npos);
}

TEST_F(TextImageTest, AnImagePastTheScreensEdgeShowsItsVisiblePartAtItsOwnPace) {
  // Rows 20-40, columns 70-100 of 'X': only rows 20-25, columns 70-80 are on the screen, yet every
  // step of the effect (rows, groups of four columns, pairs of rows, sixteen parts) takes its tick.
  const std::string image = Bytes({20, 70, 40, 100, 7, 255, 'X', 0x1E, 7, 255, 'X', 0x1E, 7, 255, 'X', 0x1E});
  struct Case {
    int effect;
    int64_t ticks;
  };
  for (const Case& c : {Case{0, 20}, Case{1, 20}, Case{2, 7}, Case{3, 10}, Case{4, 15}, Case{9, 0}}) {
    SCOPED_TRACE(c.effect);
    FillRegion(1, 1, 25, 80, 0x07);
    const int64_t before = ClockTicks();
    EXPECT_TRUE(ShowStoredTextImage(image, c.effect));
    EXPECT_EQ(ClockTicks() - before, c.ticks);
    for (int row = 20; row <= 25; ++row) EXPECT_EQ(testkit::Row(row, 70, 11), std::string(11, 'X')) << row;
    EXPECT_EQ(testkit::Row(19, 70, 11), std::string(11, ' '));
    EXPECT_EQ(testkit::Row(20, 69, 1), " ");
  }
}

TEST_F(TextImageTest, RowRevealStartsAtTheTop) {
  // The screen as shown after each step: the first presents show the top rows only.
  class Recorder : public machine::ScriptedConsole {
   public:
    // Keeps the top-left and bottom-left cells at each present, which is enough to see whether the
    // top is drawn before the bottom.
    void Present() override { shots.push_back({ScreenCellAt(1, 1), ScreenCellAt(25, 1)}); }
    std::vector<std::pair<ScreenCell, ScreenCell>> shots;
  };
  int t, l, b, r;
  std::vector<ScreenCell> title;
  ASSERT_TRUE(DecodeTextImage(TitleTextImage(), t, l, b, r, title));
  machine::Platform p;
  auto console = std::make_unique<Recorder>();
  // Ownership moves to the platform in the next line. This plain pointer stays usable until
  // another platform is installed, so the shots are checked before that happens.
  Recorder* rec = console.get();
  p.console = std::move(console);
  p.clock = std::make_unique<machine::VirtualClock>();
  machine::InstallPlatform(std::move(p));
  FillRegion(1, 1, 25, 80, 0x4F);  // so that no title cell looks like the blank screen
  ShowTextImage(0);
  ASSERT_GE(rec->shots.size(), 2u);
  // The first shot has to come from the reveal itself, so filling the region beforehand must not
  // present the screen.
  EXPECT_EQ(rec->shots.front().first, title[0]);
  EXPECT_EQ(rec->shots.front().second, (ScreenCell{' ', 0x4F}));
  // Puts a scripted platform back and renews m, whose console and clock belonged to the platform
  // replaced above. The Recorder goes with the old one, and rec must not be used after this.
  m = machine::InstallScriptedPlatform();
}

}  // namespace
