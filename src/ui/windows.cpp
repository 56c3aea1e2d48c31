/*
 * Keeps a fixed table of window slots and draws for them. Opening a window takes a free slot,
 * saves the screen beneath, works out the geometry and paints bands and frame; closing puts the
 * saved cells back. A list lives in its slot as one flat text buffer: SetListCell changes the
 * buffer, RedrawList copies it to the screen in the body attribute, and the bar functions repaint
 * the attributes of one row. A redraw therefore wipes the bar from the screen, and SetBar has to
 * follow it.
 */
#include "ui/windows.h"

#include <algorithm>
#include <cstdio>

#include "ui/colours.h"
#include "ui/screen.h"
#include "base/text.h"
#include "ui/toolkit.h"
#include "machine/box_chars.h"


namespace {
constexpr unsigned char ArrowUp = 24;
constexpr unsigned char ArrowDown = 25;

// The range is tested before the table is indexed, so callers may pass 0 or a stale number; on
// null they do nothing or fall back to a default.
WindowSlot* Slot(int win) {
  if (win < 1 || win > MessageWindow || !TheToolkit.WindowTable[win].inUse) return nullptr;
  return &TheToolkit.WindowTable[win];
}

// Built on the first call and shared after that. inUse stays false, so its geometry can be read
// like a window's although no slot stands behind it.
const WindowSlot& WholeScreen() {
  static WindowSlot screen = [] {
    WindowSlot s;
    s.top = 1;
    s.left = 1;
    s.bottom = ScreenHeight;
    s.right = ScreenWidth;
    s.innerWidth = ScreenWidth - 2;
    return s;
  }();
  return screen;
}

// Screen row of a list row.
int ListScreenRow(const WindowSlot& w, int row) { return w.top + w.headerRows + row - 1; }

// Leaves out the two side columns, so the frame keeps its own attribute. The row is not checked
// against bodyRows; that is up to the caller.
void PaintBar(const WindowSlot& w, int attr) {
  if (w.barRow < 1) return;
  const int r = ListScreenRow(w, w.barRow);
  PaintRegion(r, w.left + 1, r, w.right - 1, attr);
}
}  // namespace

void ResetWindows() {
  for (auto& w : TheToolkit.WindowTable) w = WindowSlot{};
  TheToolkit.HighestWindow = 0;
}

bool WindowOpen(int win) { return Slot(win) != nullptr; }

const WindowSlot& WindowAt(int win) {
  const WindowSlot* w = Slot(win);
  return w ? *w : WholeScreen();
}

namespace {
// The lowest free slot up to last; a slot freed below the highest one in use is taken again.
int FreeSlot(int last) {
  for (int i = 1; i <= last; ++i)
    if (!TheToolkit.WindowTable[i].inUse) return i;
  return 0;
}

int OpenInSlot(int win, const WindowRequest& request) {
  // These names bind by position, so they must stay in the order of WindowRequest's members.
  const auto& [top, left, bottom, right, scheme, headerRows, footerRows, columnWidths, columnJustify, columnGap] =
      request;
  if (win == 0) return 0;
  TheToolkit.HighestWindow = std::max(TheToolkit.HighestWindow, win);

  WindowSlot& w = TheToolkit.WindowTable[win];
  w = WindowSlot{};
  // Must come before the drawing below, or closing would put back the window's own cells.
  SaveRegion(top, left, bottom, right, w.saved);
  w.top = top;
  w.left = left;
  w.bottom = bottom;
  w.right = right;
  w.scheme = SchemeIndex(scheme);
  w.innerWidth = right - left - 1;
  w.headerRows = headerRows;
  w.footerRows = footerRows;
  // The last list row falls on bottom - footerRows. With top 5, bottom 18, 3 header rows and 1
  // footer row this gives 10 rows, on screen rows 8 to 17.
  w.bodyRows = bottom - top - headerRows - footerRows + 1;
  w.columnWidths = columnWidths;
  w.columnJustify = columnJustify;
  w.columnGap = columnGap;
  // Starts count from 1 within the inner width, with a gap before the first column too. Widths
  // "2005" and gap 1 give starts 2 and 2 + 20 + 1 = 23.
  int start = columnGap + 1;
  const int columns = static_cast<int>(columnWidths.size()) / 2;
  for (int c = 1; c <= columns; ++c) {
    w.columnStarts += TwoDigits(start);
    start += SpecField(columnWidths, c, 2) + columnGap;
  }
  if (w.bodyRows > 0 && w.innerWidth > 0)
    w.listText.assign(static_cast<size_t>(w.bodyRows) * static_cast<size_t>(w.innerWidth), ' ');
  w.barRow = 0;

  // Title band, body, footer band; the later bands overwrite the rows they share.
  const int s = w.scheme;
  if (headerRows > 0) FillRegion(top + 1, left, top + headerRows, right, TheToolkit.TitleAttr[s]);
  FillRegion(top + headerRows, left, bottom - footerRows, right, TheToolkit.BodyAttr[s]);
  if (footerRows > 0) FillRegion(bottom - footerRows, left, bottom - 1, right, TheToolkit.TitleAttr[s]);
  // The frame goes last because the fills cover the side columns, and without a header band the
  // body fill also covers the top line.
  DrawFrame(top, left, bottom, right, TheToolkit.FrameAttr[s]);
  w.inUse = true;
  return win;
}
}  // namespace

int OpenWindow(const WindowRequest& request) { return OpenInSlot(FreeSlot(MaxWindows), request); }

int OpenMessageWindow(const WindowRequest& request) { return OpenInSlot(FreeSlot(MessageWindow), request); }

void CloseWindow(int win) {
  WindowSlot* w = Slot(win);
  if (!w) return;
  // Puts back the cells as they were at opening, so overlapping windows must be closed in reverse
  // order. The slot is cleared afterwards, since that drops the saved cells. HighestWindow then
  // steps down past free slots: with 1 and 3 open, closing 3 leaves it at 1.
  RestoreRegion(w->top, w->left, w->bottom, w->right, w->saved);
  *w = WindowSlot{};
  while (TheToolkit.HighestWindow > 0 && !TheToolkit.WindowTable[TheToolkit.HighestWindow].inUse) --TheToolkit.HighestWindow;
  SetCursorPosition(1, 1);
  ShowCursor(false);
}

void SetListCell(std::string_view text, int row, int column, int win) {
  WindowSlot* w = Slot(win);
  if (!w || row < 1 || row > w->bodyRows || column < 1 || column * 2 > static_cast<int>(w->columnWidths.size()))
    return;
  const int width = SpecField(w->columnWidths, column, 2);
  const int start = SpecField(w->columnStarts, column, 2);
  const bool left = static_cast<int>(w->columnJustify.size()) >= column && w->columnJustify[column - 1] == '1';
  const std::string cell = left ? PadRight(text, width) : PadLeft(text, width);
  const size_t rowStart = static_cast<size_t>(row - 1) * static_cast<size_t>(w->innerWidth);
  for (int i = 0; i < width; ++i) {
    const int at = start - 1 + i;  // offset within the list row
    // Without this clipping, a column reaching past the inner width would run on into the next
    // list row of the flat buffer.
    if (at < 0 || at >= w->innerWidth) continue;
    w->listText[rowStart + static_cast<size_t>(at)] = cell[static_cast<size_t>(i)];
  }
}

std::string GetListCell(int row, int column, int win) {
  const WindowSlot* w = Slot(win);
  if (!w || row < 1 || row > w->bodyRows || column < 1 || column * 2 > static_cast<int>(w->columnWidths.size()))
    return "";
  const int width = SpecField(w->columnWidths, column, 2);
  const int start = SpecField(w->columnStarts, column, 2);
  // Both ends are clamped to the row, so a column that reaches past the inner width is read back
  // cut off.
  const int from = std::clamp(start - 1, 0, w->innerWidth);
  const int to = std::clamp(start - 1 + width, 0, w->innerWidth);
  const size_t rowStart = static_cast<size_t>(row - 1) * static_cast<size_t>(w->innerWidth);
  return TrimText(std::string_view(w->listText).substr(rowStart + static_cast<size_t>(from), static_cast<size_t>(to - from)));
}

void RedrawList(int win) {
  ShowCursor(false);
  const WindowSlot* w = Slot(win);
  if (!w || w->innerWidth <= 0) return;
  for (int r = 1; r <= w->bodyRows; ++r) {
    const std::string_view text = std::string_view(w->listText).substr(
        static_cast<size_t>(r - 1) * static_cast<size_t>(w->innerWidth), static_cast<size_t>(w->innerWidth));
    WriteText(text, ListScreenRow(*w, r), w->left + 1, TheToolkit.BodyAttr[w->scheme]);
  }
}

// Does not remove a bar already shown on another row; call ClearBar first, while barRow still
// holds the old row.
void SetBar(int win, int row) {
  WindowSlot* w = Slot(win);
  if (!w) return;
  w->barRow = row;
  PaintBar(*w, TheToolkit.BarAttr[w->scheme]);
}

void ClearBar(int win) {
  WindowSlot* w = Slot(win);
  if (!w) return;
  PaintBar(*w, TheToolkit.BodyAttr[w->scheme]);
  w->barRow = 0;
}

void MoveBarDown(int win) {
  WindowSlot* w = Slot(win);
  if (!w) return;
  PaintBar(*w, TheToolkit.BodyAttr[w->scheme]);
  ++w->barRow;
  PaintBar(*w, TheToolkit.BarAttr[w->scheme]);
}

void MoveBarUp(int win) {
  WindowSlot* w = Slot(win);
  if (!w) return;
  PaintBar(*w, TheToolkit.BodyAttr[w->scheme]);
  --w->barRow;
  PaintBar(*w, TheToolkit.BarAttr[w->scheme]);
}

void ShowScrollMarks(bool on, int win) {
  const WindowSlot* w = Slot(win);
  if (!w || w->bodyRows < 1) return;
  // With a single list row both marks fall on the same cell, and the down arrow, written second,
  // is the one that shows.
  const int first = ListScreenRow(*w, 1);
  const int last = ListScreenRow(*w, w->bodyRows);
  if (on) {
    WriteText(std::string(1, static_cast<char>(ArrowUp)), first, w->right, TheToolkit.TitleAttr[w->scheme]);
    WriteText(std::string(1, static_cast<char>(ArrowDown)), last, w->right, TheToolkit.TitleAttr[w->scheme]);
  } else {
    WriteText(std::string(1, static_cast<char>(box::Vertical)), first, w->right, TheToolkit.FrameAttr[w->scheme]);
    WriteText(std::string(1, static_cast<char>(box::Vertical)), last, w->right, TheToolkit.FrameAttr[w->scheme]);
  }
}
