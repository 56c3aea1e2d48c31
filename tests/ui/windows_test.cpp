// The window stack: painting, saving and restoring, slots, list cells and the bar.
#include "ui/windows.h"

#include <gtest/gtest.h>

#include "testkit/screen_fixture.h"
#include "ui/colours.h"
#include "ui/screen.h"
#include "ui/toolkit.h"

namespace {
using screentest::Chars;
using testkit::Attr;
using testkit::Char;
using testkit::Row;

class Windows : public screentest::ScreenTest {};

// The screen starts filled with a non-blank pattern, so a blank cell proves the window painted it,
// and a non-blank cell in row 4 or column 9 proves the painting stopped at the frame.
TEST_F(Windows, OpeningPaintsBandsBodyAndFrame) {
  screentest::PaintPattern();
  // Rows 5..14: title band 6..8, body 8..12, footer band 12..13; later bands win on shared rows.
  const int win = OpenWindow({.top = 5, .left = 10, .bottom = 14, .right = 30, .scheme = ListScheme, .headerRows = 3,
                              .footerRows = 2});
  ASSERT_EQ(win, 1);
  EXPECT_EQ(Row(5, 10, 21), "\xc9" + Chars(205, 19) + "\xbb");
  EXPECT_EQ(Row(14, 10, 21), "\xc8" + Chars(205, 19) + "\xbc");
  for (int r = 6; r <= 13; ++r) {
    EXPECT_EQ(Row(r, 10, 21), "\xba" + std::string(19, ' ') + "\xba") << r;
    EXPECT_EQ(Attr(r, 10), TheToolkit.FrameAttr[ListScheme]);
    EXPECT_EQ(Attr(r, 30), TheToolkit.FrameAttr[ListScheme]);
  }
  // Row 8 belongs to both the title band and the body, and carries the body colour because the
  // body is painted later. That leaves rows 6 and 7 in the title colour.
  for (int r : {6, 7}) EXPECT_EQ(Attr(r, 11), TheToolkit.TitleAttr[ListScheme]) << r;
  for (int r : {8, 9, 10, 11}) EXPECT_EQ(Attr(r, 20), TheToolkit.BodyAttr[ListScheme]) << r;
  for (int r : {12, 13}) EXPECT_EQ(Attr(r, 29), TheToolkit.TitleAttr[ListScheme]) << r;
  // Just outside, nothing changed.
  EXPECT_NE(Row(4, 10, 1), " ");
  EXPECT_NE(Char(10, 9), ' ');

  const WindowSlot& w = WindowAt(win);
  EXPECT_EQ(w.innerWidth, 19);
  // The body runs over rows 8 to 12, counting row 12 although the footer band takes its colour.
  // The list text therefore holds 5 rows of 19 blanks, 95 characters, with no separators.
  EXPECT_EQ(w.bodyRows, 5);
  EXPECT_EQ(w.barRow, 0);
  EXPECT_EQ(w.listText, std::string(5 * 19, ' '));
}

// Three overlapping windows are closed in the reverse of the order they were opened. Each close
// must bring back what lay under that window when it opened, so the snapshots are compared from
// the newest to the oldest; another order would restore cells that a window still open covers.
TEST_F(Windows, NestedWindowsPutTheScreenBackExactly) {
  ShowHeader("Roster");
  ShowKeyLegend("F1=Help!ESC=Exit", " ", "F10=Done");
  screentest::PaintPattern();
  const auto original = screentest::Snapshot();

  const int a = OpenWindow({.top = 4, .left = 5, .bottom = 18, .right = 60, .scheme = FormScheme, .headerRows = 3,
                            .footerRows = 1});
  PrintAt("first window", 4, 3, TheToolkit.BodyAttr[FormScheme], a);
  const auto withA = screentest::Snapshot();
  // columnWidths takes two digits a column, here 10 and 5, while columnJustify takes one digit a
  // column, 1 for left and 2 for right.
  const int b = OpenWindow({.top = 8, .left = 20, .bottom = 22, .right = 75, .scheme = ListScheme, .headerRows = 3,
                            .footerRows = 1, .columnWidths = "1005", .columnJustify = "12", .columnGap = 1});
  SetListCell("x", 1, 1, b);
  RedrawList(b);
  SetBar(b, 1);
  // Taken after the cell, the redraw and the bar, so closing the full-screen window c has to bring
  // back the later drawing in b as well as its freshly opened state.
  const auto withB = screentest::Snapshot();
  const int c = OpenWindow(1, 1, 25, 80, AlertScheme);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(TheToolkit.HighestWindow, 3);

  CloseWindow(c);
  EXPECT_EQ(screentest::Snapshot(), withB);
  CloseWindow(b);
  EXPECT_EQ(screentest::Snapshot(), withA);
  CloseWindow(a);
  EXPECT_EQ(screentest::Snapshot(), original);
  EXPECT_EQ(TheToolkit.HighestWindow, 0);
  EXPECT_FALSE(WindowOpen(a));
  EXPECT_FALSE(CursorVisible());
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(CursorCol(), 1);

  // Closing 0 or a window not open does nothing.
  const auto now = screentest::Snapshot();
  CloseWindow(0);
  CloseWindow(a);
  // Slots run from 1 to 12, so 13 is a number just past the table and must be turned away like a
  // closed slot.
  CloseWindow(13);
  EXPECT_EQ(screentest::Snapshot(), now);
}

TEST_F(Windows, ThirteenthWindowIsRefusedAndDrawsNothing) {
  // Slots are handed out from 1 upwards, and the returned number is the handle for later calls.
  // The largest window here ends at row 17, column 32, so every one fits the screen.
  for (int i = 1; i <= MaxWindows; ++i) EXPECT_EQ(OpenWindow(i, i, i + 5, i + 20, FormScheme), i);
  EXPECT_EQ(TheToolkit.HighestWindow, 12);
  screentest::PaintPattern();
  const auto before = screentest::Snapshot();
  const int refused = OpenWindow(10, 10, 20, 70, ListScheme);
  // Refusal is reported as handle 0 and nothing is thrown. A caller that goes on drawing with that
  // 0 writes to the screen itself, as the next two prints show.
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(screentest::Snapshot(), before);
  // Writes for the refused window land at absolute positions.
  PrintAt("abs", 2, 3, 0x1f, refused);
  EXPECT_EQ(Row(2, 3, 3), "abs");
  PrintCentred(24, "centre", 0x1f, refused);
  // Six letters on an 80-column row start at (80 - 6) / 2 = 37, leaving 36 columns on the left and
  // 38 on the right.
  EXPECT_EQ(Row(24, 37, 6), "centre");

  // A freed slot is taken again, the lowest first, even below the highest in use.
  CloseWindow(5);
  CloseWindow(3);
  // HighestWindow follows the highest slot still open, not the number of open windows: ten are
  // open here, yet it stays 12.
  EXPECT_EQ(TheToolkit.HighestWindow, 12);
  EXPECT_EQ(OpenWindow(2, 2, 6, 20, FormScheme), 3);
  EXPECT_EQ(OpenWindow(2, 2, 6, 20, FormScheme), 5);
  // The two holes are filled again, so the table is full and the next open is refused.
  EXPECT_EQ(OpenWindow(2, 2, 6, 20, FormScheme), 0);
  for (int i = MaxWindows; i >= 1; --i) CloseWindow(i);
  EXPECT_EQ(TheToolkit.HighestWindow, 0);
}

TEST_F(Windows, ListCellsAreJustifiedCutAndTrimmed) {
  // Inner width 20, columns of 5 (left) and 3 (right) with one blank between: starts 2 and 8.
  const int win = OpenWindow({.top = 3, .left = 10, .bottom = 10, .right = 31, .scheme = ListScheme, .headerRows = 3,
                              .footerRows = 1, .columnWidths = "0503", .columnJustify = "12", .columnGap = 1});
  // The starts are positions inside the inner width, counted from 1, two digits a column: the
  // second is 2 + 5 + 1 = 8.
  EXPECT_EQ(WindowAt(win).columnStarts, "0208");
  SetListCell("AB", 1, 1, win);
  SetListCell("7", 1, 2, win);
  SetListCell("TOOLONGVALUE", 2, 1, win);
  // A right-justified value that is too long still loses its right end, so 1234 becomes 123 and
  // not 234.
  SetListCell("1234", 2, 2, win);
  SetListCell("ignored", 9, 1, win);   // past the body rows
  SetListCell("ignored", 1, 3, win);   // no such column
  // Rows lie one after another in listText, 20 characters each, so row 2 begins at offset 20. The
  // 7 is right-justified in positions 8 to 10 and lands on position 10.
  EXPECT_EQ(WindowAt(win).listText.substr(0, 20), " AB      7          ");
  EXPECT_EQ(WindowAt(win).listText.substr(20, 20), " TOOLO 123          ");
  EXPECT_EQ(GetListCell(1, 1, win), "AB");
  EXPECT_EQ(GetListCell(1, 2, win), "7");
  EXPECT_EQ(GetListCell(2, 1, win), "TOOLO");
  EXPECT_EQ(GetListCell(3, 1, win), "");
  EXPECT_EQ(GetListCell(1, 3, win), "");
  EXPECT_EQ(GetListCell(1, 1, 0), "");
  // Nothing on screen until the list is drawn.
  EXPECT_EQ(Row(6, 11, 20), std::string(20, ' '));

  // The cursor is switched on first, otherwise finding it hidden after RedrawList would prove
  // nothing.
  ShowCursor(true);
  RedrawList(win);
  EXPECT_FALSE(CursorVisible());
  // List row r on window row 3 + r, from window column 2.
  EXPECT_EQ(Row(6, 11, 20), " AB      7          ");
  EXPECT_EQ(Row(7, 11, 20), " TOOLO 123          ");
  EXPECT_EQ(Attr(6, 12), TheToolkit.BodyAttr[ListScheme]);
  EXPECT_EQ(Attr(9, 12), TheToolkit.BodyAttr[ListScheme]);  // the last list row sits in the footer band
  EXPECT_EQ(Char(6, 10), '\xba');
  EXPECT_EQ(Char(6, 31), '\xba');
}

// The bar goes from row 2 to 3, back to 2 and then to 1. After each check the text must be
// unchanged and the row left behind must have the body colour again.
TEST_F(Windows, BarPaintsOnlyTheAttributeAcrossTheInnerWidth) {
  const int win = OpenWindow({.top = 3, .left = 10, .bottom = 10, .right = 31, .scheme = ListScheme, .headerRows = 3,
                              .footerRows = 1, .columnWidths = "20", .columnJustify = "1"});
  for (int r = 1; r <= 4; ++r) SetListCell("item " + std::to_string(r), r, 1, win);
  RedrawList(win);
  const int bar = TheToolkit.BarAttr[ListScheme];
  const int body = TheToolkit.BodyAttr[ListScheme];
  SetBar(win, 2);
  EXPECT_EQ(WindowAt(win).barRow, 2);
  EXPECT_EQ(Row(7, 11, 6), "item 2");
  EXPECT_EQ(Attr(7, 11), bar);
  EXPECT_EQ(Attr(7, 30), bar);
  EXPECT_EQ(Attr(7, 10), TheToolkit.FrameAttr[ListScheme]);
  EXPECT_EQ(Attr(7, 31), TheToolkit.FrameAttr[ListScheme]);
  EXPECT_EQ(Attr(6, 11), body);
  MoveBarDown(win);
  EXPECT_EQ(Attr(7, 11), body);
  EXPECT_EQ(Attr(8, 20), bar);
  MoveBarUp(win);
  MoveBarUp(win);
  EXPECT_EQ(WindowAt(win).barRow, 1);
  EXPECT_EQ(Attr(6, 11), bar);
  EXPECT_EQ(Attr(8, 20), body);
  EXPECT_EQ(Row(6, 11, 6), "item 1");
  ClearBar(win);
  EXPECT_EQ(WindowAt(win).barRow, 0);
  EXPECT_EQ(Attr(6, 11), body);
  // Without a bar, moving up paints nothing outside the list.
  MoveBarUp(win);
  // Screen row 5 is where a list row 0 would fall, so its title colour shows that barRow 0 was not
  // taken for a real row.
  EXPECT_EQ(Attr(5, 11), TheToolkit.TitleAttr[ListScheme]);
}

TEST_F(Windows, ScrollMarksInTheRightFrame) {
  const int win = OpenWindow({.top = 3, .left = 10, .bottom = 10, .right = 31, .scheme = ListScheme, .headerRows = 3,
                              .footerRows = 1, .columnWidths = "20", .columnJustify = "1"});
  // List rows are screen rows 6..9.
  ShowScrollMarks(true, win);
  // The up and down arrows of the PC character set replace the frame character on the first and
  // last list rows; the rows between keep the frame.
  EXPECT_EQ(Char(6, 31), '\x18');
  EXPECT_EQ(Char(9, 31), '\x19');
  EXPECT_EQ(Attr(6, 31), TheToolkit.TitleAttr[ListScheme]);
  EXPECT_EQ(Char(7, 31), '\xba');
  // Switching the marks off has to put back both the frame character and the frame colour, since
  // the marks had changed both.
  ShowScrollMarks(false, win);
  EXPECT_EQ(Char(6, 31), '\xba');
  EXPECT_EQ(Char(9, 31), '\xba');
  EXPECT_EQ(Attr(9, 31), TheToolkit.FrameAttr[ListScheme]);
}

}  // namespace
