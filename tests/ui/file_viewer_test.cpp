#include "ui/file_viewer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cstdio>
#include <string>

#include "ui/input.h"
#include "machine/keys.h"
#include "machine/video.h"
#include "ui/windows.h"
#include "testkit/scripted.h"
#include "testkit/screen_toolkit.h"

namespace {

using testkit::Attr;
using testkit::Row;

constexpr int Colour = 0x1F;
constexpr int Reverse = 0x71;  // white on blue exchanged (grey on blue: no bright background)
constexpr int KeyCtrlLeft = 115;

unsigned char Cell(int row, int col) { return static_cast<unsigned char>(testkit::Char(row, col)); }

// Lines "Line 0001" ... with CR LF.
std::string Numbered(int n) {
  std::string text;
  char buf[32];
  for (int i = 1; i <= n; ++i) {
    std::snprintf(buf, sizeof buf, "Line %04d\r\n", i);
    text += buf;
  }
  return text;
}

class ViewerTest : public testkit::ScriptedTest {
 protected:
  void SetUp() override {
    ScriptedTest::SetUp();
    testkit::ResetSharedState();
    SetCursorPosition(1, 1);
  }
  void TearDown() override { testkit::ResetSharedState(); }
  void Press(int extended, int times = 1) { testkit::PressEach(keys(), extended, times); }
  void Typed(const std::string& text) { testkit::TypeEach(keys(), text); }
  // F3, the field emptied, the text, Enter.
  void Search(const std::string& text) {
    Press(KeyF3);
    Press(KeyDel, 38);
    Typed(text + "\r");
  }
  // Runs the viewer over the file in the reports' window and leaves it showing when the keys run out.
  // The window's corner is the cursor: a run that stopped halfway may have left it anywhere.
  void View(const std::string& content, const std::string& name = "REPORT.PRN", int row = 1, int col = 1) {
    dir.Write(name, content);
    SetCursorPosition(row, col);
    EXPECT_THROW(ViewFile(name, 78, 22, Colour), machine::ScriptExhausted);
  }
  // Text row r of the window (screen row r + 1), the 78 text columns.
  static std::string TextRow(int r) { return Row(r + 1, 2, 78); }
  static std::string Padded(const std::string& s) { return s + std::string(78 - s.size(), ' '); }
};

TEST_F(ViewerTest, FrameWithNameLabelsAndScrollBars) {
  View(Numbered(3), "report.prn");
  EXPECT_EQ(Cell(1, 1), 201);
  EXPECT_EQ(Cell(1, 80), 187);
  EXPECT_EQ(Row(1, 3, 11), "[F3-Search]");
  EXPECT_EQ(Row(1, 16, 6), "[Home]");
  EXPECT_EQ(Row(1, 24, 5), "[End]");
  // (80 - 10 - 4) / 2 = 33.
  EXPECT_EQ(Row(1, 33, 14), "[ REPORT.PRN ]");
  EXPECT_EQ(Cell(1, 32), 205);
  EXPECT_EQ(Attr(1, 40), Colour);
  EXPECT_EQ(Cell(2, 1), 186);
  EXPECT_EQ(Cell(2, 80), 24);
  EXPECT_EQ(Cell(3, 80), 4);
  EXPECT_EQ(Cell(4, 80), 177);
  EXPECT_EQ(Cell(23, 80), 25);
  EXPECT_EQ(Attr(10, 80), Reverse);
  EXPECT_EQ(Cell(24, 1), 200);
  EXPECT_EQ(Cell(24, 2), 27);
  EXPECT_EQ(Cell(24, 3), 4);
  EXPECT_EQ(Cell(24, 4), 177);
  EXPECT_EQ(Cell(24, 78), 177);
  EXPECT_EQ(Cell(24, 79), 26);
  EXPECT_EQ(Cell(24, 80), 188);
  EXPECT_EQ(Attr(24, 40), Reverse);
  EXPECT_EQ(Attr(24, 1), Colour);
  EXPECT_EQ(TextRow(1), Padded("Line 0001"));
  EXPECT_EQ(Attr(2, 2), Colour);
  EXPECT_FALSE(CursorVisible());
}

// A 10-line file in 22 rows: the keys that go further down have nothing to show.
class ShortFileTest : public ViewerTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShortFileTest, StaysOnLineOne) {
  Press(GetParam());
  View(Numbered(10));
  EXPECT_EQ(TextRow(1), Padded("Line 0001"));
  EXPECT_EQ(TextRow(10), Padded("Line 0010"));
  for (int r = 11; r <= 22; ++r) EXPECT_EQ(TextRow(r), std::string(78, ' ')) << r;
}

INSTANTIATE_TEST_SUITE_P(Keys, ShortFileTest, ::testing::Values(KeyPgDn, KeyEnd, KeyDown, KeyUp, KeyPgUp));

struct CleanCase {
  std::string line;
  std::string shown;
};

class CleaningTest : public ViewerTest, public ::testing::WithParamInterface<CleanCase> {};

TEST_P(CleaningTest, LineIsCleaned) {
  View(GetParam().line + "\r\n");
  EXPECT_EQ(TextRow(1), Padded(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CleaningTest,
    ::testing::Values(CleanCase{"a\tb", "a       b"},             // b in column 9
                      CleanCase{"abcdefg\tb", "abcdefg b"},        // a tab in column 8: one blank
                      CleanCase{"abcdefgh\tb", "abcdefgh        b"}, // column 9: to column 17
                      CleanCase{"\t\tx", std::string(16, ' ') + "x"},
                      CleanCase{"\xC1\xE2z", "Abz"},                // top bit cleared
                      CleanCase{"a\x01\x1B\x0C\x7F" "b", "a   \x7F" "b"},  // control characters
                      CleanCase{"a\x89" "b", "a b"}));              // 137 becomes 9, then a blank

TEST_F(ViewerTest, ALongNameStandsBesideTheLabelsNotUnderThem) {
  std::filesystem::create_directory(dir.path() + "/league");
  View(Numbered(3), "league/franrost.prn");
  EXPECT_EQ(Row(1, 3, 26), "[F3-Search]\xCD\xCD[Home]\xCD\xCD[End]");
  EXPECT_EQ(Row(1, 30, 23), "[ LEAGUE/FRANROST.PRN ]");
  EXPECT_EQ(Cell(1, 29), 205);

  // A name too long to stand beside them: the labels give way and the name is centred.
  const std::string deep = "league/" + std::string(40, 'a') + ".prn";
  View(Numbered(3), deep);
  EXPECT_EQ(Row(1, (80 - int(deep.size()) - 4) / 2, 4), "[ LE");
  EXPECT_EQ(Row(1, 3, 11).find("[F3"), std::string::npos);
}

TEST_F(ViewerTest, LineEndsOfAnyKindAndNoEndAtAll) {
  View("one\ntwo\r\nthree\rfour");
  EXPECT_EQ(TextRow(1), Padded("one"));
  EXPECT_EQ(TextRow(2), Padded("two"));
  EXPECT_EQ(TextRow(3), Padded("three"));
  EXPECT_EQ(TextRow(4), Padded("four"));
  EXPECT_EQ(TextRow(5), std::string(78, ' '));
}

// The file is read in blocks of 4096 bytes: a line end at or across the edge of one ends the
// line once, and a line across it is whole.
struct BlockEdgeCase {
  size_t firstLength;
  std::string end;
};

class BlockEdgeTest : public ViewerTest, public ::testing::WithParamInterface<BlockEdgeCase> {};

TEST_P(BlockEdgeTest, LineEndsOnceAndLinesAreWhole) {
  const BlockEdgeCase& c = GetParam();
  Press(KeyRight, 2);
  View(std::string(c.firstLength - 1, 'a') + "z" + c.end + "next" + c.end + "last");
  EXPECT_EQ(TextRow(1), std::string(78, 'a'));
  EXPECT_EQ(TextRow(2), Padded("xt"));
  EXPECT_EQ(TextRow(3), Padded("st"));
  EXPECT_EQ(TextRow(4), std::string(78, ' '));
}

INSTANTIATE_TEST_SUITE_P(
    Edges, BlockEdgeTest,
    ::testing::Values(BlockEdgeCase{4094, "\r\n"}, BlockEdgeCase{4095, "\r\n"},  // CR LF last, split
                      BlockEdgeCase{4096, "\r\n"}, BlockEdgeCase{4097, "\r\n"},  // CR LF first, a line across
                      BlockEdgeCase{4095, "\r"}, BlockEdgeCase{4096, "\r"}, BlockEdgeCase{4095, "\n"},
                      BlockEdgeCase{4096, "\n"}, BlockEdgeCase{9000, "\r"}));

TEST_F(ViewerTest, LinesReadAgainOutOfOrderAfterLoneCarriageReturns) {
  // A lone CR ends a line only once the byte after it is seen: lines read again after moving
  // back start where they did the first time.
  std::string text;
  char buf[16];
  for (int i = 1; i <= 40; ++i) {
    std::snprintf(buf, sizeof buf, "L%02d\r", i);
    text += buf;
  }
  Press(KeyEnd);
  Press(KeyHome);
  Press(KeyDown);
  View(text);
  for (int r = 1; r <= 22; ++r) {
    std::snprintf(buf, sizeof buf, "L%02d", r + 1);
    EXPECT_EQ(TextRow(r), Padded(buf)) << r;
  }
}

TEST_F(ViewerTest, ThreeThousandLinesEndAtLine2047) {
  Press(KeyEnd);
  View(Numbered(3000));
  EXPECT_EQ(TextRow(1), Padded("Line 2026"));
  EXPECT_EQ(TextRow(22), Padded("Line 2047"));
  // The vertical thumb: row 1 + 2 + 20 * 2026 / 2048.
  EXPECT_EQ(Cell(22, 80), 4);
  EXPECT_EQ(Cell(3, 80), 177);
}

TEST_F(ViewerTest, LinesFrom2048OnCannotBeReached) {
  Press(KeyEnd);
  Press(KeyDown);
  Press(KeyPgDn);
  View(Numbered(3000));
  EXPECT_EQ(TextRow(22), Padded("Line 2047"));
}

TEST_F(ViewerTest, MovingThroughTheFile) {
  struct Step {
    int key;
    int times;
    std::string top;
  };
  const Step steps[] = {
      {KeyDown, 1, "Line 0002"}, {KeyPgDn, 1, "Line 0024"}, {KeyUp, 2, "Line 0022"},
      {KeyPgUp, 1, "Line 0001"}, {KeyPgDn, 3, "Line 0029"},  // the last page is full: 29-50
      {KeyHome, 1, "Line 0001"}, {KeyEnd, 1, "Line 0029"},
  };
  // Checked after each step by running the viewer again with the keys up to it.
  for (size_t n = 0; n < std::size(steps); ++n) {
    for (size_t i = 0; i <= n; ++i) Press(steps[i].key, steps[i].times);
    View(Numbered(50));
    EXPECT_EQ(TextRow(1), Padded(steps[n].top)) << "after step " << n + 1;
  }
}

TEST_F(ViewerTest, HorizontalScrolling) {
  const std::string longLine = "0123456789" + std::string(80, 'x') + "END";  // 93 characters
  Press(KeyRight, 5);
  View(longLine + "\r\n");
  EXPECT_EQ(TextRow(1).substr(0, 5), "56789");
  // Thumb at column 1 + 2 + 76 * 6 / 93.
  EXPECT_EQ(Cell(24, 7), 4);
  EXPECT_EQ(Cell(24, 3), 177);

  Press(KeyRight, 200);
  View(longLine + "\r\n");
  EXPECT_EQ(TextRow(1), Padded("D"));  // first column 93, the longest line's length

  Press(KeyRight, 5);
  Press(KeyCtrlLeft);
  View(longLine + "\r\n");
  EXPECT_EQ(TextRow(1).substr(0, 3), "012");

  Press(KeyRight, 5);
  Press(KeyLeft, 9);
  View(longLine + "\r\n");
  EXPECT_EQ(TextRow(1).substr(0, 3), "012");
}

TEST_F(ViewerTest, ALineOffThePageCountsAtItsShownWidthForTheScrollBar) {
  // Line 25 is only indexed on the way to the end, never shown: its tabs count as the blanks they
  // become, as those of a shown line do.
  auto bar = [&](const std::string& third) {
    std::string text = Numbered(50);
    text.insert(text.find("Line 0025"), third + "\r\n");
    Press(KeyEnd);
    Press(KeyRight, 30);
    View(text);
    return Row(24, 1, 80);
  };
  const std::string spaced = bar("ab" + std::string(6 + 8 * 9, ' ') + "END");
  EXPECT_EQ(bar("ab" + std::string(10, '\t') + "END"), spaced);
  EXPECT_NE(bar("ab" + std::string(10, ' ') + "END"), spaced);
}

TEST_F(ViewerTest, MouseClicksOnTheFrame) {
  keys().mouse_ = true;
  InitMouse();
  struct Click {
    int row, col;
    std::string shown;  // the first 9 characters of the top row
  };
  const Click clicks[] = {
      {23, 80, "Line 0002"},  // down arrow
      {22, 80, "Line 0024"},  // track end: page down
      {1, 26, "Line 0029"},   // [End]
      {3, 80, "Line 0007"},   // track end: page up
      {2, 80, "Line 0006"},   // up arrow
      {24, 79, "ine 0006 "},  // right arrow
      {24, 2, "Line 0006"},   // left arrow
      {1, 18, "Line 0001"},   // [Home]
      {12, 40, "Line 0001"},  // elsewhere: nothing
  };
  for (size_t n = 0; n < std::size(clicks); ++n) {
    for (size_t i = 0; i <= n; ++i) {
      keys().Click(clicks[i].row, clicks[i].col);
      keys().Delay(100);  // more than a tick: one click per read of the mouse
    }
    View(Numbered(50));
    EXPECT_EQ(TextRow(1).substr(0, 9), clicks[n].shown) << "after click " << n + 1;
  }
}

TEST_F(ViewerTest, SearchIgnoresCaseAndBringsTheLineIntoView) {
  std::string text = Numbered(40);
  text += "The Quick Brown fox\r\n";
  text += Numbered(30);
  Search("quick");
  View(text);
  // Line 41 is shown below the line before it.
  EXPECT_EQ(TextRow(1), Padded("Line 0040"));
  EXPECT_EQ(TextRow(2), Padded("The Quick Brown fox"));
  for (int c = 6; c <= 10; ++c) EXPECT_EQ(Attr(3, c), 0x70) << c;
  EXPECT_EQ(Attr(3, 5), Colour);
  EXPECT_EQ(Attr(3, 11), Colour);
}

TEST_F(ViewerTest, SearchNearTheEndShowsTheLastFullPage) {
  std::string text = Numbered(49) + "needle\r\n";
  Search("NEEDLE");
  View(text);
  EXPECT_EQ(TextRow(1), Padded("Line 0029"));
  EXPECT_EQ(TextRow(22), Padded("needle"));
  EXPECT_EQ(Attr(23, 2), 0x70);
}

TEST_F(ViewerTest, FindNextAlongTheLineAndWrapping) {
  const std::string text = "nothing\r\nab cab ab\r\nmore\r\n";
  // Matches at columns 1, 5 and 8 of line 2, then round again to column 1.
  const int expected[] = {1, 5, 8, 1, 5};
  for (int n = 1; n <= 5; ++n) {
    Search("ab");
    for (int i = 1; i < n; ++i) {
      Press(KeyF3);
      Typed("\r");  // the field offers the last search text
    }
    View(text);
    for (int c = 1; c <= 9; ++c) {
      const bool matched = c == expected[n - 1] || c == expected[n - 1] + 1;
      EXPECT_EQ(Attr(3, c + 1), matched ? 0x70 : Colour) << "search " << n << ", column " << c;
    }
  }
}

TEST_F(ViewerTest, FindNextAfterTheViewMovedStartsAtTheTop) {
  std::string text = "ab\r\n" + Numbered(30) + "ab\r\n" + Numbered(30);
  Search("ab");     // line 1
  Press(KeyDown);   // the view moves: the next search starts at the top line (2)
  Press(KeyF3);
  Typed("\r");
  View(text);
  EXPECT_EQ(TextRow(1), Padded("Line 0030"));
  EXPECT_EQ(TextRow(2), Padded("ab"));
  EXPECT_EQ(Attr(3, 2), 0x70);
}

TEST_F(ViewerTest, MatchFarRightScrollsToTheMiddle) {
  const std::string line = std::string(120, '.') + "target";
  Search("target");
  View(line + "\r\n");
  // Match at 121: first column 121 - 39 = 82, the match starts in text column 40.
  EXPECT_EQ(TextRow(1).substr(39, 6), "target");
  EXPECT_EQ(Attr(2, 41), 0x70);
}

TEST_F(ViewerTest, MatchNotFoundLeavesThePage) {
  keys().recordScreens_ = true;
  Press(KeyDown);
  Search("zzz");
  Typed("x");  // any key closes the notice
  View(Numbered(50));
  EXPECT_TRUE(keys().ScreenShowed("Match not found!"));
  EXPECT_EQ(TextRow(1), Padded("Line 0002"));
  EXPECT_EQ(TextRow(22), Padded("Line 0023"));
  for (int r = 2; r <= 23; ++r) EXPECT_EQ(Attr(r, 40), Colour) << r;
  EXPECT_EQ(Row(5).find("Match"), std::string::npos);
}

TEST_F(ViewerTest, SearchBoxShowsThePreviousTextAndEscapeChangesNothing) {
  Search("line 0003");
  Press(KeyF3);
  View(Numbered(50));
  EXPECT_EQ(Row(6, 11, 20), " Enter Search Text: ");
  EXPECT_EQ(Row(6, 32, 37), "LINE 0003" + std::string(28, ' '));
  EXPECT_EQ(Cell(4, 10), 201);
  EXPECT_EQ(Cell(5, 31), 218);
  EXPECT_EQ(Attr(9, 40), 8);

  Press(KeyF3);
  Typed("\x1b");
  View(Numbered(50));
  EXPECT_EQ(TextRow(1), Padded("Line 0001"));
  EXPECT_EQ(Row(6, 2, 20), "Line 0005" + std::string(11, ' '));
}

TEST_F(ViewerTest, EscapeLeavesTheScreenAsItWas) {
  for (int r = 1; r <= ScreenHeight; ++r) WriteText(std::string(80, static_cast<char>('A' + r)), r, 1, r);
  SetCursorPosition(1, 1);
  ShowCursor(true);
  const std::string before = ScreenDump();
  const int attr = Attr(5, 5);
  dir.Write("R.PRN", Numbered(100));
  Press(KeyDown);
  Search("line 0050");
  Typed("\x1b");
  ViewFile("R.PRN", 78, 22, Colour);
  EXPECT_EQ(ScreenDump(), before);
  EXPECT_EQ(Attr(5, 5), attr);
  EXPECT_TRUE(CursorVisible());
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(CursorCol(), 1);
}

TEST_F(ViewerTest, MissingFileShowsNothing) {
  const std::string before = ScreenDump();
  ViewFile("NOSUCH.PRN", 78, 22, Colour);  // would throw if it waited for a key
  EXPECT_EQ(ScreenDump(), before);
  ViewFile("", 78, 22, Colour);
  EXPECT_EQ(ScreenDump(), before);
}

TEST_F(ViewerTest, EmptyFileShowsAnEmptyWindow) {
  keys().recordScreens_ = true;
  Press(KeyEnd);
  Press(KeyPgDn);
  Press(KeyDown);
  Press(KeyRight);
  Search("x");
  Typed("x");
  View("");
  EXPECT_TRUE(keys().ScreenShowed("Match not found!"));
  for (int r = 1; r <= 22; ++r) EXPECT_EQ(TextRow(r), std::string(78, ' '));
}

TEST_F(ViewerTest, LineTooLongForStringMemoryEndsTheViewing) {
  const std::string before = ScreenDump();
  dir.Write("BIG.PRN", std::string(200, 'x') + "\r\n");
  m.dos->freeMemory = 1000;
  EXPECT_TRUE(ViewFile("BIG.PRN", 78, 22, Colour));  // ends without a key
  EXPECT_EQ(ScreenDump(), before);
}

TEST_F(ViewerTest, LineLongerThanAStringIsShownCutWithANote) {
  keys().recordScreens_ = true;
  Typed("x");  // leaves the note
  View("short\r\n" + std::string(40000, 'y') + "\r\nafter\r\n");
  EXPECT_TRUE(keys().ScreenShowed("Lines over 32767 characters are shown cut"));
  EXPECT_EQ(TextRow(1), Padded("short"));
  EXPECT_EQ(TextRow(2), std::string(78, 'y'));
  EXPECT_EQ(TextRow(3), Padded("after"));
}

TEST_F(ViewerTest, ViewingTellsWhetherTheFileWasShown) {
  Typed("\x1b");
  dir.Write("R.PRN", Numbered(3));
  EXPECT_TRUE(ViewFile("R.PRN", 78, 22, Colour));
  EXPECT_FALSE(ViewFile("NOSUCH.PRN", 78, 22, Colour));
}

TEST_F(ViewerTest, SmallWindowAtTheCursor) {
  SetCursorPosition(5, 10);
  dir.Write("S.PRN", Numbered(5));
  EXPECT_THROW(ViewFile("S.PRN", 20, 2, Colour), machine::ScriptExhausted);
  EXPECT_EQ(Cell(5, 10), 201);
  EXPECT_EQ(Cell(5, 31), 187);
  EXPECT_EQ(Row(6, 11, 20), "Line 0001" + std::string(11, ' '));
  EXPECT_EQ(Row(7, 11, 9), "Line 0002");
  EXPECT_EQ(Cell(6, 31), 186);  // two rows: no scroll bar
  EXPECT_EQ(Cell(8, 10), 200);
  EXPECT_EQ(Cell(8, 11), 27);
  // The name fits, the labels do not.
  EXPECT_EQ(Row(5, 15, 11), "[ S.PRN ]\xCD\xCD");
}

TEST_F(ViewerTest, WindowTooLargeIsMadeToFit) {
  Press(KeyEnd);
  View(Numbered(50), "REPORT.PRN", 10, 1);
  EXPECT_EQ(Cell(25, 1), 200);
  // 14 rows of text, 11-24: lines 37-50.
  EXPECT_EQ(Row(11, 2, 9), "Line 0037");
  EXPECT_EQ(Row(24, 2, 9), "Line 0050");
}

}  // namespace
