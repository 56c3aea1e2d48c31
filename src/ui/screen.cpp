/*
 * Draws text, lines, the page header and the key legend in character cells. Most window drawing
 * goes through PrintAt, which converts window positions with WindowToScreen and then calls
 * WriteText. If the window number is not an open window, positions are taken as screen positions,
 * so the same calls serve windows and the bare screen. Colours come from the shared TheToolkit or
 * from fixed attributes.
 */
#include "ui/screen.h"

#include <algorithm>
#include <string>

#include "ui/colours.h"
#include "base/league_state.h"
#include "machine/video.h"
#include "machine/box_chars.h"
#include "base/text.h"
#include "ui/windows.h"
#include "ui/toolkit.h"

namespace {
constexpr unsigned char LegendBar = 179;
constexpr int LegendBarCols[] = {2, 27, 54, 79};
// Each item starts two columns right of a bar, at 4, 29 and 56 after the bars at 2, 27 and 54.
// Moving a bar means moving its item too.
constexpr int LegendItemCols[] = {4, 29, 56};

const std::string& BackgroundRow() {
  static const std::string row(ScreenWidth, static_cast<char>(BackgroundChar));
  return row;
}

// An empty line leaves the row untouched, a single blank clears it to the background, and anything
// else is up to three "!"-separated items. "F1=Help!!Esc=Quit" puts "F1" at column 4 and "=Help"
// at 6, leaves the middle cell blank, and puts "Esc" at 56 and "=Quit" at 59.
void LegendLine(int row, std::string_view line) {
  if (line.empty()) return;
  if (line == " ") {
    ClearLine(row);
    return;
  }
  WriteText(std::string(ScreenWidth, ' '), row, 1, TheToolkit.LegendKeyAttr);
  for (int col : LegendBarCols) WriteText(std::string(1, static_cast<char>(LegendBar)), row, col, TheToolkit.LegendKeyAttr);
  size_t from = 0;
  for (int col : LegendItemCols) {
    if (from > line.size()) break;
    const size_t bang = line.find('!', from);
    const std::string_view item = line.substr(from, bang == std::string_view::npos ? std::string_view::npos : bang - from);
    // One past the end marks that no items are left. from equal to the size is still valid, since
    // substr then gives an empty item; anything larger would make it throw.
    from = bang == std::string_view::npos ? line.size() + 1 : bang + 1;
    if (item.empty()) continue;
    const size_t eq = item.find('=');
    if (eq == std::string_view::npos) {
      WriteText(item, row, col, TheToolkit.LegendKeyAttr);
    } else {
      WriteText(item.substr(0, eq), row, col, TheToolkit.LegendKeyAttr);
      WriteText(item.substr(eq), row, col + static_cast<int>(eq), TheToolkit.LegendTextAttr);
    }
  }
}
}  // namespace

void WindowToScreen(int win, int& row, int& col) {
  if (!WindowOpen(win)) return;
  const WindowSlot& w = WindowAt(win);
  // Row 1, column 1 is the window's own corner: with top 9 and left 30, row 4, column 2 becomes
  // screen row 12, column 31.
  row = w.top + row - 1;
  col = w.left + col - 1;
}

void PrintAt(std::string_view text, int row, int col, int attr, int win) {
  if (text.empty()) return;
  WindowToScreen(win, row, col);
  WriteText(text, row, col, attr);
}

void PrintCentred(int row, std::string_view text, int attr, int win) {
  const int length = static_cast<int>(text.size());
  // Blanks before the text: floor((w - L) / 2) in a window, one fewer on the screen; never
  // negative (a text too long for the row starts at column 2 and is cut).
  int lead = 0;
  int width = 78;
  if (WindowOpen(win)) {
    const int inner = WindowAt(win).innerWidth;
    lead = (inner - length) / 2;
    width = inner - 1;
  } else {
    // A text of 7 gets 35 blanks and, since the line begins at column 2, stands at columns 37 to
    // 43.
    lead = (79 - length) / 2 - 1;
  }
  std::string line(static_cast<size_t>(std::max(lead, 0)), ' ');
  line += text;
  // The padding blanks the rest of the row, wiping any earlier text there but leaving the frame
  // columns alone.
  PrintAt(PadRight(line, std::max(width, 0)), row, 2, attr, win);
}

void DrawFrame(int top, int left, int bottom, int right, int attr) {
  DrawBox(top, left, bottom, right, box::Double, attr);
}

void DrawDivider(int fromCol, int toCol, int row, int attr, int win) {
  std::string line(1, static_cast<char>(box::TeeRight));
  // Both ends are included: columns 1 to 24 take two tees and 22 line characters.
  line.append(static_cast<size_t>(std::max(toCol - fromCol - 1, 0)), static_cast<char>(box::Horizontal));
  line += static_cast<char>(box::TeeLeft);
  PrintAt(line, row, fromCol, attr, win);
}

void DrawColumnDivider(int topRow, int bottomRow, int col, int attr, int win) {
  PrintAt(std::string(1, static_cast<char>(box::TeeDown)), topRow, col, attr, win);
  for (int r = topRow + 1; r < bottomRow; ++r)
    PrintAt(std::string(1, static_cast<char>(box::Vertical)), r, col, attr, win);
  PrintAt(std::string(1, static_cast<char>(box::TeeUp)), bottomRow, col, attr, win);
}

void ClearBackground(int) {
  for (int r = 1; r <= ScreenHeight; ++r) ClearLine(r);
}

void ClearLine(int row) { WriteText(BackgroundRow(), row, 1, BackgroundAttr); }

void ClearField(int row, int col, int length) {
  // Uses the FormScheme title attribute, so a field cleared while ShowMessageLines has that entry
  // swapped would take the alert colour.
  if (length > 0) WriteText(std::string(static_cast<size_t>(length), ' '), row, col, TheToolkit.TitleAttr[FormScheme]);
}

void BlankAttribute(int attr) { ScreenBlankAttribute(attr); }

void ShowHeader(std::string_view title) {
  ClearBackground(0);
  DrawFrame(1, 1, title.empty() ? 4 : 5, ScreenWidth, BackgroundAttr);
  // The centred lines come first because each fills columns 2 to 79 of its row; the week, the
  // season and the version are then written over their blanks.
  PrintCentred(2, "Zorvale", HeaderTextAttr);
  PrintCentred(3, TrimText(TheLeague.LeagueName), HeaderTextAttr);
  // The week without its leading zero: week 7 shows as "7 ".
  PrintAt("Week " + PadRight(TheLeague.CurrentWeek.Bare(), 2), 2, 4, HeaderTextAttr);
  PrintAt(TheLeague.SeasonYear + " Season", 2, 67, HeaderTextAttr);
  if (!title.empty()) {
    PrintCentred(4, title, HeaderTextAttr);
    PrintAt(ProgramVersion, 4, 73, HeaderTextAttr);
  }
}

void ShowKeyLegend(std::string_view line1, std::string_view line2, std::string_view line3) {
  LegendLine(23, line1);
  LegendLine(24, line2);
  LegendLine(25, line3);
}
