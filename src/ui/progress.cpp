/*
 * Draws the fixed-height windows that report on long operations, one with a growing bar and one
 * with a changing value. Both openers build the same frame through OpenLongWindow and hand back
 * the column where their updates start. No state is kept here: the caller holds the window number,
 * the bar length and the current column, and passes them to each update.
 */
#include "ui/progress.h"

#include <algorithm>
#include <string>

#include "ui/colours.h"
#include "ui/screen.h"
#include "base/text.h"
#include "ui/windows.h"
#include "ui/toolkit.h"

namespace {
constexpr int ProgressTop = 8;
constexpr int ProgressBottom = 16;
constexpr int BarRow = 4;
constexpr int BarStart = 5;

// The frame shared by the progress and counter windows: title, two dividers, the abort line.
int OpenLongWindow(std::string_view title, int width, int scheme, bool escapable) {
  // right is x + width, so the frame is width + 1 columns wide and the dividers run to width + 1.
  // Width 37 gives x = 21 and screen columns 21 to 58.
  const int s = SchemeIndex(scheme);
  const int x = (80 - width) / 2;
  const int win = OpenWindow({.top = ProgressTop, .left = x, .bottom = ProgressBottom, .right = x + width, .scheme = s,
                              .headerRows = 3, .footerRows = 3});
  PrintCentred(2, title, TheToolkit.TitleAttr[s], win);
  DrawDivider(1, width + 1, 3, TheToolkit.FrameAttr[s], win);
  DrawDivider(1, width + 1, 7, TheToolkit.FrameAttr[s], win);
  const std::string abort = escapable ? "ESC To Abort" : "Do Not Interrupt";
  PrintAt(abort, 8, (width - static_cast<int>(abort.size()) + 1) / 2, TheToolkit.TitleAttr[s], win);
  return win;
}
}  // namespace

int OpenProgress(std::string_view title, int scheme, bool escapable, int& startCol, int& barLength) {
  const int width = std::max(static_cast<int>(title.size()) + 4, 37);
  const int win = OpenLongWindow(title, width, scheme, escapable);
  // The scale begins at column 3, so "0%" fills columns 3 and 4 and the first dot stands at column
  // 5, where the bar starts. Width 37 gives 27 dots and a bar over columns 5 to 31.
  const std::string scale = "0%" + std::string(static_cast<size_t>(width - 10), static_cast<char>(ProgressDotChar)) + "100%";
  PrintAt(scale, 5, 3, TheToolkit.TitleAttr[SchemeIndex(scheme)], win);
  startCol = BarStart;
  barLength = width - 10;
  return win;
}

void StepProgress(int barLength, int total, int done, int& col, int win) {
  // Also keeps the divisions below from dividing by zero.
  if (total == 0 || barLength == 0) return;
  const WindowSlot& w = WindowAt(win);
  const int attr = TheToolkit.TitleAttr[w.scheme];
  const auto blocks = [](int n) { return std::string(static_cast<size_t>(std::max(n, 0)), static_cast<char>(ProgressBlockChar)); };
  // Fills up to column barLength + 4. With length 27 and col at 10 that is 22 blocks; col then
  // becomes 32, so a repeated call adds nothing.
  if (done == 0) {
    PrintAt(blocks(barLength + 4 - col + 1), BarRow, col, attr, win);
    col = std::max(col, barLength + 5);
  } else if (barLength > total) {
    // Fewer items than columns: 10 items on 27 columns give 2 blocks each, 20 in all, and the call
    // with done = 0 supplies the other 7. No column limit is checked here, so call it once per
    // item.
    const int n = barLength / total;
    PrintAt(blocks(n), BarRow, col, attr, win);
    col += n;
  } else {
    // The + 1 keeps the bar from running past its length: 100 items on 27 columns draw a block at
    // each 4th item, 25 in all.
    const int every = total / barLength + 1;
    if (done % every == 0 && col < w.right - w.left) {
      PrintAt(blocks(1), BarRow, col, attr, win);
      ++col;
    }
  }
}

int OpenCounter(std::string_view title, std::string_view label, int counterWidth, int scheme,
                bool escapable, int& valueCol) {
  const int labelLength = static_cast<int>(label.size());
  // A label of 10 and a counter of 6 need width 22: the value takes columns 16 to 21, leaving one
  // blank before the frame at 23.
  const int width = std::max(static_cast<int>(title.size()) + 4, counterWidth + labelLength + 6);
  const int win = OpenLongWindow(title, width, scheme, escapable);
  PrintAt(std::string(label) + " :", 5, 3, TheToolkit.TitleAttr[SchemeIndex(scheme)], win);
  valueCol = labelLength + 6;
  return win;
}

void ShowCounter(std::string_view value, int width, int valueCol, int win) {
  // The padding erases what is left of a longer earlier value.
  PrintAt(PadRight(value, width), 5, valueCol, TheToolkit.BodyAttr[WindowAt(win).scheme], win);
}
