// The window stack: up to 12 framed windows drawn over the screen, each saving what it covers and
// putting it back when closed. A window may carry a list: body rows of text split into columns,
// drawn in the body attribute, with a highlight bar on one row.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "machine/video.h"

constexpr int MaxWindows = 12;
// One slot more, kept for the error box, so that a window that cannot be opened can still be told.
constexpr int MessageWindow = MaxWindows + 1;

struct WindowSlot {
  bool inUse = false;
  int top = 0, left = 0, bottom = 0, right = 0;  // frame corners on the screen
  int scheme = 0;
  int innerWidth = 0;   // right - left - 1
  int headerRows = 0;   // title band under the top frame line
  int footerRows = 0;   // footer band above the bottom frame line
  int bodyRows = 0;     // list rows: bottom - top - headerRows - footerRows + 1
  std::string columnWidths;   // two-digit widths, one per column
  std::string columnJustify;  // one digit per column: "1" left, anything else right
  int columnGap = 0;
  std::string columnStarts;   // two-digit start columns within a list row
  std::string listText;       // bodyRows x innerWidth characters
  int barRow = 0;             // highlighted list row, 0 = none
  std::vector<ScreenCell> saved;  // the screen under the window
};

// The slots themselves (WindowTable, HighestWindow) are the toolkit's (ui/toolkit.h).

// A window to open: its frame corners on the screen and colour scheme; the title band under the
// top frame line (headerRows) and the footer band above the bottom one (footerRows); for a list,
// the column widths as two-digit groups ("2005"), one justify digit per column ("1" left,
// anything else right) and the gap before each column.
struct WindowRequest {
  int top = 0, left = 0, bottom = 0, right = 0;
  int scheme = 0;
  int headerRows = 0;
  int footerRows = 0;
  std::string columnWidths{};
  std::string columnJustify{};
  int columnGap = 0;
};

// Opens a window and returns its number; 0 when all 12 slots are taken (nothing is drawn then).
// The title band and footer band are painted in the scheme's title attribute, the body between
// them in its body attribute, the frame in its frame attribute.
int OpenWindow(const WindowRequest& request);
// The same for the error box: when the 12 slots are taken it opens in the kept slot
// (MessageWindow); 0 only when that one is taken too.
int OpenMessageWindow(const WindowRequest& request);
// A plain framed box: no bands, no list columns.
inline int OpenWindow(int top, int left, int bottom, int right, int scheme) {
  return OpenWindow({.top = top, .left = left, .bottom = bottom, .right = right, .scheme = scheme});
}
// Puts back the screen under the window, frees the slot, and puts the cursor at 1,1 hidden.
// Closing 0 or a window not open does nothing.
void CloseWindow(int win);
// Forgets every window without touching the screen (start-up, and tests between screens).
void ResetWindows();
// True when win is an open window.
bool WindowOpen(int win);
// The slot of an open window; for 0 or a window not open, a slot describing the whole screen
// (1,1 to 25,80, nothing in use).
const WindowSlot& WindowAt(int win);

// Puts a value into the list text at list row / column number, justified and padded or cut to the
// column's width. The screen is not touched.
void SetListCell(std::string_view text, int row, int column, int win);
// The text of a list cell, without blanks and NULs at either end.
std::string GetListCell(int row, int column, int win);
// Hides the cursor and writes every list row: list row r on window row headerRows + r, from
// window column 2, in the body attribute.
void RedrawList(int win);

// The highlight bar paints the attribute only, across the inner width of a list row.
void SetBar(int win, int row);
void ClearBar(int win);
// Remove the bar, move it one row, paint it again (callers check the bounds).
void MoveBarDown(int win);
void MoveBarUp(int win);
// Arrows (24, 25) in the right frame beside the first and last list rows, or the plain frame back.
void ShowScrollMarks(bool on, int win);
