/*
 * Keeps the text screen in memory as a grid of character and attribute cells, together with the
 * cursor state and the detected adapter code. Callers use 1-based rows and columns; the drawing
 * functions drop what falls off the screen and then raise a generation counter, so a reader can
 * compare VideoGeneration values instead of whole screens. WriteText, FillRegion and DrawBox take
 * attribute 255 as "keep the colours". SaveRegion and RestoreRegion form a pair that must be given
 * the same rectangle.
 */
#include "machine/video.h"

#include <algorithm>
#include <array>
#include <string>

#include "machine/adapters.h"
#include "machine/box_chars.h"
#include "machine/platform.h"

namespace {

// The code DetectAdapter found (0: none yet): the machine's own memory of the hardware.
int AdapterCode = 0;

// Rows lie one after another without gaps, which WriteText relies on when it walks from one row
// into the next.
ScreenCell Cells[ScreenHeight][ScreenWidth];
int CursorAtRow = 1;
int CursorAtCol = 1;
bool CursorOn = false;
int ShapeStart = 5;
int ShapeEnd = 6;
// ResetVideo raises this like any other change and does not set it back, so a number remembered
// from before a reset does not match by accident.
uint64_t Generation = 1;

bool Inside(int row, int col) {
  return row >= 1 && row <= ScreenHeight && col >= 1 && col <= ScreenWidth;
}

// Clips a rectangle to the screen; false when nothing is left.
bool Clip(int& top, int& left, int& bottom, int& right) {
  // The arguments are changed in place, and callers loop over the clipped values: rows -2 to 3
  // become 1 to 3. A rectangle wholly outside ends up inverted, which the return value reports.
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::min(bottom, ScreenHeight);
  right = std::min(right, ScreenWidth);
  return top <= bottom && left <= right;
}

void Touch() { ++Generation; }

// Box characters per style: top-left, top-right, bottom-left, bottom-right, horizontal, vertical.
struct BoxChars {
  unsigned char tl, tr, bl, br, h, v;
};

BoxChars BoxStyle(int style) {
  switch (style) {
    case box::Single: return {218, 191, 192, 217, 196, 179};
    case box::Double:
      return {box::TopLeft, box::TopRight, box::BottomLeft, box::BottomRight, box::Horizontal, box::Vertical};
    case box::DoubleAcross: return {213, 184, 212, 190, box::Horizontal, 179};
    case box::DoubleSides: return {214, 183, 211, 189, 196, box::Vertical};
    default: {
      // Any other style number is itself the character, drawn on all sides and corners.
      auto c = static_cast<unsigned char>(style);
      return {c, c, c, c, c, c};
    }
  }
}

void Put(int row, int col, unsigned char ch, int attr) {
  // Dropping single cells lets DrawBox pass corners and edges that are off the screen and still
  // draw the visible part.
  if (!Inside(row, col)) return;
  ScreenCell& cell = Cells[row - 1][col - 1];
  cell.ch = ch;
  if (attr != 255) cell.attr = static_cast<unsigned char>(attr);
}

}  // namespace

bool MonochromeMonitor(int code) {
  return code == AdapterMda || code == AdapterHercules || code == AdapterEgaMono || code == AdapterVgaMono ||
         code == AdapterPs2AnalogMono || code == AdapterVgaMonoOnColour;
}

int DetectAdapter() {
  if (AdapterCode == 0) {
    // The fallback 7 is remembered too, so a platform installed after the first call is not asked
    // until ForgetDetectedAdapter or ResetVideo clears the code.
    AdapterCode = machine::PlatformInstalled() ? machine::CurrentPlatform().console->AdapterCode() : 7;
  }
  return AdapterCode;
}

void WriteText(std::string_view text, int row, int col, int attr) {
  DetectAdapter();
  // Video memory runs on from one row into the next; past the last cell nothing is written.
  // The part of the text that lands on the screen, found once rather than at every character.
  const int64_t first = int64_t(row - 1) * ScreenWidth + (col - 1);
  // A start before the first cell skips characters instead of moving the text: row 1, column -1
  // gives first = -2, so the third character lands in the top left corner. At the other end, three
  // characters from row 1, column 79 put the third at row 2, column 1.
  const int64_t from = std::max<int64_t>(0, -first);
  const int64_t to = std::min<int64_t>(int64_t(text.size()), int64_t(ScreenWidth) * ScreenHeight - first);
  if (from >= to) {
    Touch();
    return;
  }
  const unsigned char* ch = reinterpret_cast<const unsigned char*>(text.data()) + from;
  ScreenCell* cell = &Cells[0][0] + first + from;
  ScreenCell* const end = cell + (to - from);
  if (attr == 255) {
    for (; cell != end; ++cell, ++ch) cell->ch = *ch;
  } else {
    const auto a = static_cast<unsigned char>(attr);
    for (; cell != end; ++cell, ++ch) *cell = ScreenCell{*ch, a};
  }
  Touch();
}

void FillRegion(int top, int left, int bottom, int right, int attr) {
  DetectAdapter();
  // With nothing on the screen this returns before Touch, so the generation stays as it was.
  if (!Clip(top, left, bottom, right)) return;
  for (int r = top; r <= bottom; ++r) {
    ScreenCell* cell = &Cells[r - 1][left - 1];
    ScreenCell* const end = cell + (right - left + 1);
    if (attr == 255) {
      for (; cell != end; ++cell) cell->ch = ' ';
    } else {
      for (; cell != end; ++cell) *cell = ScreenCell{' ', static_cast<unsigned char>(attr)};
    }
  }
  Touch();
}

// Unlike the other drawing calls, this stores 255 as a real attribute; ShowStoredTextImage depends
// on that.
void PaintRegion(int top, int left, int bottom, int right, int attr) {
  DetectAdapter();
  if (!Clip(top, left, bottom, right)) return;
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) Cells[r - 1][c - 1].attr = static_cast<unsigned char>(attr);
  Touch();
}

int RegionSize(int top, int left, int bottom, int right) {
  // Both ends count, so 1, 1, 25, 80 gives 2000. Nothing is clipped, and an inverted rectangle can
  // give zero or less, so callers check or clamp before using it as a size.
  return (bottom - top + 1) * (right - left + 1);
}

void SaveRegion(int top, int left, int bottom, int right, std::vector<ScreenCell>& buffer) {
  DetectAdapter();
  buffer.assign(std::max(0, RegionSize(top, left, bottom, right)), ScreenCell{});
  if (buffer.empty()) return;
  // Row by row, the part of each row on the screen; cells off it stay blank in the buffer.
  const int from = std::max(left, 1), to = std::min(right, ScreenWidth);
  ScreenCell* out = buffer.data();
  // The output moves on by the full unclipped width even for skipped rows, which keeps each cell
  // at the index where RestoreRegion looks for it.
  for (int r = top; r <= bottom; ++r, out += right - left + 1) {
    if (r < 1 || r > ScreenHeight || from > to) continue;
    // With left = -1, from is 1 and the first two buffer cells of the row stay blank.
    std::copy(&Cells[r - 1][from - 1], &Cells[r - 1][to - 1] + 1, out + (from - left));
  }
}

void RestoreRegion(int top, int left, int bottom, int right, const std::vector<ScreenCell>& buffer) {
  DetectAdapter();
  // A buffer shorter than the region puts back what it holds.
  const int64_t width = int64_t(right) - left + 1;
  const int from = std::max(left, 1), to = std::min(right, ScreenWidth);
  int64_t at = 0;  // the buffer's index of the row's first cell
  for (int r = top; r <= bottom && width > 0 && at < int64_t(buffer.size()); ++r, at += width) {
    if (r < 1 || r > ScreenHeight || from > to) continue;
    const int64_t first = at + (from - left);
    // This is the last index to copy, inclusive. A buffer of 100 cells for rows 80 wide restores
    // the first row whole and 20 cells of the second.
    const int64_t last = std::min<int64_t>(at + (to - left), int64_t(buffer.size()) - 1);
    if (first <= last) std::copy(buffer.data() + first, buffer.data() + last + 1, &Cells[r - 1][from - 1]);
  }
  Touch();
}

void DrawBox(int top, int left, int bottom, int right, int style, int attr) {
  DetectAdapter();
  const BoxChars b = BoxStyle(style);
  for (int c = left + 1; c < right; ++c) {
    Put(top, c, b.h, attr);
    Put(bottom, c, b.h, attr);
  }
  for (int r = top + 1; r < bottom; ++r) {
    Put(r, left, b.v, attr);
    Put(r, right, b.v, attr);
  }
  // Corners come after the edges, and the bottom pair last, so a box one row high ends with the
  // bottom corners.
  Put(top, left, b.tl, attr);
  Put(top, right, b.tr, attr);
  Put(bottom, left, b.bl, attr);
  Put(bottom, right, b.br, attr);
  Touch();
}

// Only the characters are wiped; the attribute stays, so later text written with 255 still takes
// this colour.
void ScreenBlankAttribute(int attr) {
  for (auto& row : Cells)
    for (auto& cell : row)
      if (cell.attr == attr) cell.ch = ' ';
  Touch();
}

int ScreenRows() { return ScreenHeight; }

void SetCursorPosition(int row, int col) {
  // A position off the screen moves to the nearest edge and is not ignored, so the cursor readers
  // return a valid cell.
  CursorAtRow = std::clamp(row, 1, ScreenHeight);
  CursorAtCol = std::clamp(col, 1, ScreenWidth);
  Touch();
}
int CursorRow() { return CursorAtRow; }
int CursorCol() { return CursorAtCol; }
void ShowCursor(bool visible) {
  CursorOn = visible;
  Touch();
}
bool CursorVisible() { return CursorOn; }
void SetCursorShape(int startLine, int endLine) {
  ShapeStart = startLine;
  ShapeEnd = endLine;
  Touch();
}
int CursorShapeStart() { return ShapeStart; }
int CursorShapeEnd() { return ShapeEnd; }

ScreenCell ScreenCellAt(int row, int col) {
  return Inside(row, col) ? Cells[row - 1][col - 1] : ScreenCell{};
}

std::string ScreenRowText(int row) {
  std::string s;
  if (row < 1 || row > ScreenHeight) return s;
  for (const auto& cell : Cells[row - 1]) s += static_cast<char>(cell.ch);
  return s;
}

std::string ScreenDump() {
  // Made a row at a time: the scripted console takes a dump at every wait it finds empty. What
  // has no plain character shows as a dot.
  static constexpr auto Dumped = [] {
    std::array<char, 256> table{};
    for (int c = 0; c < 256; ++c) table[size_t(c)] = c >= 32 && c < 127 ? static_cast<char>(c) : '.';
    return table;
  }();
  std::string s;
  // A row takes five characters besides its cells: two digits, two bars and the line break.
  s.reserve(static_cast<size_t>(ScreenHeight) * (ScreenWidth + 6));
  for (int r = 1; r <= ScreenHeight; ++r) {
    char num[8];
    snprintf(num, sizeof num, "%2d|", r);
    s += num;
    char row[ScreenWidth];
    size_t n = 0;
    for (const auto& cell : Cells[r - 1]) row[n++] = Dumped[cell.ch];
    // The row buffer has no terminator, so its length must be passed.
    s.append(row, n);
    s += "|\n";
  }
  return s;
}

namespace machine {
void ResetVideo() {
  for (auto& row : Cells)
    for (auto& cell : row) cell = ScreenCell{};
  CursorAtRow = CursorAtCol = 1;
  CursorOn = false;
  ShapeStart = 5;
  ShapeEnd = 6;
  AdapterCode = 0;
  Touch();
}
uint64_t VideoGeneration() { return Generation; }
void ForgetDetectedAdapter() { AdapterCode = 0; }
}  // namespace machine
