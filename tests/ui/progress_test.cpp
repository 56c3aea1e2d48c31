// Progress and counter windows.
#include "ui/progress.h"

#include <gtest/gtest.h>

#include "testkit/screen_fixture.h"
#include "ui/colours.h"
#include "ui/windows.h"
#include "ui/toolkit.h"

namespace {
using screentest::Chars;
using testkit::Attr;
using testkit::Char;
using testkit::Row;

// Checks the progress and counter windows against the character screen: where they open, what they
// print and how far the bar moves. OpenProgress hands back a window number, the next bar column
// and the bar length; the fixture keeps them because StepProgress needs them and moves the column
// on. These columns count from the window's left edge, so column 5 in a window at 21 is screen
// column 25.
class Progress : public screentest::ScreenTest {
 protected:
  // "Rebuilding Indexes" needs less than 37: W 37, x 21, window 8..16 x 21..58, bar on row 11.
  int Open() {
    win = OpenProgress("Rebuilding Indexes", ListScheme, true, col, barLength);
    return win;
  }
  int Blocks() const {
    int n = 0;
    for (char c : Row(11)) n += c == '\xdb';
    return n;
  }
  int win = 0, col = 0, barLength = 0;
};

TEST_F(Progress, WindowLayout) {
  ASSERT_GE(Open(), 1);
  EXPECT_EQ(col, 5);
  // The bar takes the window width less 10: 37 gives 27, and the 44 further down gives 34.
  EXPECT_EQ(barLength, 27);
  const WindowSlot& w = WindowAt(win);
  EXPECT_EQ(w.top, 8);
  EXPECT_EQ(w.left, 21);
  EXPECT_EQ(w.bottom, 16);
  EXPECT_EQ(w.right, 58);
  // Inner width 36: floor((36 - 18) / 2) = 9 blanks before the title.
  EXPECT_EQ(Row(9, 22, 27), std::string(9, ' ') + "Rebuilding Indexes");
  EXPECT_EQ(Attr(9, 31), TheToolkit.TitleAttr[ListScheme]);
  EXPECT_EQ(Row(10, 21, 38), "\xcc" + Chars(205, 36) + "\xb9");
  EXPECT_EQ(Row(14, 21, 38), "\xcc" + Chars(205, 36) + "\xb9");
  EXPECT_EQ(Attr(14, 30), TheToolkit.FrameAttr[ListScheme]);
  EXPECT_EQ(Row(12, 23, 33), "0%" + Chars(250, 27) + "100%");
  EXPECT_EQ(Attr(12, 23), TheToolkit.TitleAttr[ListScheme]);
  // "ESC To Abort" from column (37 - 12 + 1) / 2 = 13.
  EXPECT_EQ(Row(15, 33, 12), "ESC To Abort");
  EXPECT_EQ(Blocks(), 0);

  int c2 = 0, len2 = 0;
  const int other = OpenProgress(std::string(40, 'T'), FormScheme, false, c2, len2);
  EXPECT_EQ(len2, 34);  // W 44
  EXPECT_EQ(WindowAt(other).left, 18);
  EXPECT_EQ(WindowAt(other).right, 62);
  // "Do Not Interrupt" from column (44 - 16 + 1) / 2 = 14.
  EXPECT_EQ(Row(15, 31, 16), "Do Not Interrupt");
}

TEST_F(Progress, FewItemsDrawSeveralBlocksEach) {
  Open();
  // 27 cells over 3 items make 9 blocks a step, so the column goes 5, 14, 23, 32 and stops one
  // past the last bar cell.
  StepProgress(barLength, 3, 1, col, win);
  EXPECT_EQ(col, 14);
  EXPECT_EQ(Row(11, 25, 10), Chars(219, 9) + " ");
  EXPECT_EQ(Attr(11, 25), TheToolkit.TitleAttr[ListScheme]);
  StepProgress(barLength, 3, 2, col, win);
  StepProgress(barLength, 3, 3, col, win);
  EXPECT_EQ(col, 32);
  EXPECT_EQ(Blocks(), 27);
  // The bar ends under the last dot of the scale.
  EXPECT_EQ(Char(11, 51), '\xdb');
  EXPECT_EQ(Char(11, 52), ' ');
}

TEST_F(Progress, ManyItemsDrawOneBlockEveryFourth) {
  Open();
  for (int done = 1; done <= 3; ++done) StepProgress(barLength, 100, done, col, win);
  EXPECT_EQ(Blocks(), 0);
  StepProgress(barLength, 100, 4, col, win);
  EXPECT_EQ(Blocks(), 1);
  EXPECT_EQ(Char(11, 25), '\xdb');
  // At one block per 4 items, 100 items give 25 blocks and column 5 + 25 = 30, two cells short of
  // the full bar. The closing call fills those two.
  for (int done = 5; done <= 100; ++done) StepProgress(barLength, 100, done, col, win);
  EXPECT_EQ(Blocks(), 25);
  EXPECT_EQ(col, 30);
  // done = 0 finishes the bar.
  StepProgress(barLength, 100, 0, col, win);
  EXPECT_EQ(Blocks(), 27);
  EXPECT_EQ(Char(11, 52), ' ');
}

TEST_F(Progress, NothingWithoutItemsOrBar) {
  Open();
  // A total of 0 or a bar length of 0 draws nothing and leaves the column where it stood.
  StepProgress(barLength, 0, 1, col, win);
  StepProgress(0, 5, 1, col, win);
  EXPECT_EQ(Blocks(), 0);
  EXPECT_EQ(col, 5);
}

TEST_F(Progress, CounterWindow) {
  int valueCol = 0;
  // W = max(16 + 4, 5 + 7 + 6) = 20, x = 30.
  const int win = OpenCounter("Counting Players", "Players", 5, ListScheme, false, valueCol);
  ASSERT_GE(win, 1);
  // The label starts at column 3; its 7 letters, " :" and a blank put the value at 7 + 6 = 13,
  // which is screen column 30 + 13 - 1 = 42.
  EXPECT_EQ(valueCol, 13);
  EXPECT_EQ(WindowAt(win).left, 30);
  EXPECT_EQ(WindowAt(win).right, 50);
  EXPECT_EQ(Row(9, 32, 16), "Counting Players");
  EXPECT_EQ(Row(12, 32, 9), "Players :");
  EXPECT_EQ(Row(15, 31, 16), "Do Not Interrupt");
  ShowCounter("123", 5, valueCol, win);
  EXPECT_EQ(Row(12, 42, 5), "123  ");
  EXPECT_EQ(Attr(12, 42), TheToolkit.BodyAttr[ListScheme]);
  // The value is padded to its width of 5, so the 7 also wipes out the rest of 123.
  ShowCounter("7", 5, valueCol, win);
  EXPECT_EQ(Row(12, 42, 5), "7    ");

  int other = 0;
  // A long label widens the window: W = max(9, 4 + 30 + 6) = 40, x = 20.
  other = OpenCounter("Count", std::string(30, 'L'), 4, FormScheme, true, valueCol);
  EXPECT_EQ(valueCol, 36);
  EXPECT_EQ(WindowAt(other).left, 20);
  EXPECT_EQ(WindowAt(other).right, 60);
}

}  // namespace
