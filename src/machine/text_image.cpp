/*
 * Packs rectangles of screen cells into run-length bytes, unpacks them, and draws them in timed
 * steps. The built-in title goes through the same encoder while the program is compiled:
 * ParseTitle overlays three text grids into cells, and BuildTitle turns these into bytes. At run
 * time ShowStoredTextImage decodes an image, takes the drawing order from RevealSteps, and writes
 * one cell at a time. EncodeCells and DecodeTextImage must change together, since both carry the
 * escape rule.
 */
#include "machine/text_image.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "machine/clock.h"
#include "machine/platform.h"

namespace {

constexpr unsigned char Escape = 7;

// The encoder, usable at compile time: writes into out when it is given, and returns the length.
constexpr size_t EncodeCells(int top, int left, int bottom, int right, const ScreenCell* cells, size_t count,
                             unsigned char* out) {
  // Callers run this twice, first without a buffer to learn the size and then to fill one of
  // exactly that size, so nothing but the writes may depend on out.
  size_t n = 0;
  auto put = [&](unsigned char b) {
    if (out) out[n] = b;
    ++n;
  };
  put(static_cast<unsigned char>(top));
  put(static_cast<unsigned char>(left));
  put(static_cast<unsigned char>(bottom));
  put(static_cast<unsigned char>(right));
  for (size_t i = 0; i < count;) {
    // The run stops at 256 because the count byte holds run - 1, at most 255.
    size_t run = 1;
    while (i + run < count && run < 256 && cells[i + run] == cells[i]) ++run;
    // An escaped run takes four bytes whatever its length and a plain cell two, so escaping pays
    // from three cells on: five cells of 'A' with attribute 7 become 7, 4, 65, 7. A cell whose
    // character is the escape itself needs one even when alone, or the decoder would take its
    // attribute for a count.
    if (run >= 3 || cells[i].ch == Escape) {
      put(Escape);
      put(static_cast<unsigned char>(run - 1));
    } else {
      run = 1;
    }
    put(cells[i].ch);
    put(cells[i].attr);
    i += run;
  }
  return n;
}

// The readable source of the title: the picture, its foreground and its background grids.
constexpr const char* TitleSource[3] = {
#include "../../assets/title/zorvale_title.inc"
};

constexpr unsigned char PictureChar(char c) {
  switch (c) {
    case '#': return 219;
    case '^': return 223;
    case '_': return 220;
    case '[': return 221;
    case ']': return 222;
    case '`': return 176;
    case '~': return 177;
    case '%': return 178;
    case '=': return 205;
    case '|': return 179;
    case '+': return 216;
    case '@': return 15;
    case '&': return 250;
    default: return static_cast<unsigned char>(c);
  }
}

constexpr int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

struct TitleCells {
  ScreenCell cells[ScreenWidth * ScreenHeight]{};
};

// Lines of a grid after its opening line break; short lines are padded (blanks, colour 0).
constexpr void ReadGrid(const char* text, int grid, TitleCells& t) {
  const char* p = text;
  if (*p == '\n') ++p;
  for (int r = 0; r < ScreenHeight; ++r) {
    int c = 0;
    // Once the text has ended, p stays on its terminator, so missing rows pass through here as
    // empty lines.
    while (*p && *p != '\n') {
      if (c < ScreenWidth) {
        ScreenCell& cell = t.cells[r * ScreenWidth + c];
        if (grid == 0) {
          cell.ch = PictureChar(*p);
        } else {
          const int v = HexDigit(*p);
          const int d = v < 0 ? 0 : v;
          // The foreground digit replaces the low four bits and the background digit the high
          // four, each leaving the other half alone: E and then 1 give 0x1E. A character that is
          // no hex digit counts as 0.
          cell.attr = static_cast<unsigned char>(grid == 1 ? ((cell.attr & 0xF0) | d) : ((cell.attr & 0x0F) | (d << 4)));
        }
      }
      ++c, ++p;
    }
    if (grid == 0)
      for (; c < ScreenWidth; ++c) t.cells[r * ScreenWidth + c].ch = ' ';
    if (*p == '\n') ++p;
  }
}

constexpr TitleCells ParseTitle() {
  TitleCells t;
  for (auto& cell : t.cells) cell = ScreenCell{' ', 0};
  for (int g = 0; g < 3; ++g) ReadGrid(TitleSource[g], g, t);
  return t;
}

// The array type needs its length as a constant, so the title is parsed and measured here, then
// parsed again in BuildTitle.
constexpr size_t TitleSize = EncodeCells(1, 1, ScreenHeight, ScreenWidth, ParseTitle().cells,
                                         ScreenWidth * ScreenHeight, nullptr);

constexpr std::array<unsigned char, TitleSize> BuildTitle() {
  std::array<unsigned char, TitleSize> out{};
  const TitleCells t = ParseTitle();
  EncodeCells(1, 1, ScreenHeight, ScreenWidth, t.cells, ScreenWidth * ScreenHeight, out.data());
  return out;
}

// Made when the program is compiled.
constexpr std::array<unsigned char, TitleSize> TitleImage = BuildTitle();

// The cells of each step (indices into the rectangle), in the order of the effect. Cells off the screen are left out (they
// are drawn nowhere, and an image may be 255 x 255), but every step is kept: each takes a tick.
std::vector<std::vector<size_t>> RevealSteps(int effect, int rows, int cols, int top, int left) {
  std::vector<std::vector<size_t>> steps;
  auto rowShown = [&](int r) { return top + r >= 1 && top + r <= ScreenHeight; };
  auto colShown = [&](int c) { return left + c >= 1 && left + c <= ScreenWidth; };
  auto rowStep = [&](int r) {
    std::vector<size_t> s;
    if (!rowShown(r)) return s;
    for (int c = 0; c < cols; ++c)
      if (colShown(c)) s.push_back(static_cast<size_t>(r) * cols + c);
    return s;
  };
  switch (effect) {
    case 0:
      for (int r = 0; r < rows; ++r) steps.push_back(rowStep(r));
      break;
    case 1:
      for (int r = rows - 1; r >= 0; --r) steps.push_back(rowStep(r));
      break;
    case 2:
      for (int c0 = 0; c0 < cols; c0 += 4) {
        std::vector<size_t> s;
        for (int r = 0; r < rows; ++r)
          for (int c = c0; c < std::min(cols, c0 + 4); ++c)
            if (rowShown(r) && colShown(c)) s.push_back(static_cast<size_t>(r) * cols + c);
        steps.push_back(s);
      }
      break;
    case 3:
      for (int d = 0; d <= rows / 2; ++d) {
        std::vector<size_t> s;
        // With an odd height both indices start on the one middle row (25 rows: 12 and 12), which
        // must be listed once; with an even height they start on neighbours (4 rows: 1 and 2).
        const int up = (rows - 1) / 2 - d, down = rows / 2 + d;
        const bool pair = down < rows && down != up;
        if (up >= 0) s = rowStep(up);
        if (pair) {
          auto more = rowStep(down);
          s.insert(s.end(), more.begin(), more.end());
        }
        // For an even height the last round has both rows outside the image, and it must not add
        // an empty step that costs a tick.
        if (up >= 0 || pair) steps.push_back(s);
      }
      break;
    case 4: {
      // Every cell lands in one of sixteen steps, spread by a fixed scramble.
      constexpr int Parts = 16;
      steps.resize(Parts);
      for (size_t i = 0; i < static_cast<size_t>(rows) * cols; ++i) {
        if (!rowShown(static_cast<int>(i) / cols) || !colShown(static_cast<int>(i) % cols)) continue;
        // The product wraps modulo 2^32, which is defined for unsigned values, so the pattern is
        // the same each time: cell 0 lands in step 0 and cell 1 in step 13.
        uint32_t h = static_cast<uint32_t>(i) * 2654435761u;
        h ^= h >> 15;
        steps[(h >> 4) % Parts].push_back(i);
      }
      break;
    }
    default: {
      std::vector<size_t> all;
      for (size_t i = 0; i < static_cast<size_t>(rows) * cols; ++i)
        if (rowShown(static_cast<int>(i) / cols) && colShown(static_cast<int>(i) % cols)) all.push_back(i);
      steps.push_back(all);
      break;
    }
  }
  return steps;
}

}  // namespace

std::string_view TitleTextImage() {
  return {reinterpret_cast<const char*>(TitleImage.data()), TitleImage.size()};
}

std::string EncodeTextImage(int top, int left, int bottom, int right, const std::vector<ScreenCell>& cells) {
  // A list longer than the rectangle is cut; a shorter one gives an image that DecodeTextImage
  // reports as incomplete. Each coordinate is stored in one byte, so it must lie in 0 to 255.
  const size_t count = std::min(cells.size(), static_cast<size_t>(std::max(0, RegionSize(top, left, bottom, right))));
  std::string out(EncodeCells(top, left, bottom, right, cells.data(), count, nullptr), '\0');
  EncodeCells(top, left, bottom, right, cells.data(), count, reinterpret_cast<unsigned char*>(out.data()));
  return out;
}

bool DecodeTextImage(std::string_view image, int& top, int& left, int& bottom, int& right,
                     std::vector<ScreenCell>& cells) {
  cells.clear();
  top = left = bottom = right = 0;
  if (image.size() < 4) return false;
  auto byte = [&](size_t i) { return static_cast<unsigned char>(image[i]); };
  top = byte(0);
  left = byte(1);
  bottom = byte(2);
  right = byte(3);
  // The coordinates stay set here but cells is empty, which is how ShowStoredTextImage tells an
  // image with nothing to draw from a short one.
  if (bottom < top || right < left) return false;
  const size_t count = static_cast<size_t>(RegionSize(top, left, bottom, right));
  cells.assign(count, ScreenCell{});
  size_t at = 4, n = 0;
  while (n < count && at + 1 < image.size()) {
    size_t repeat = 1;
    if (byte(at) == Escape) {
      repeat = static_cast<size_t>(byte(at + 1)) + 1;
      at += 2;
      if (at + 1 >= image.size()) break;
    }
    const ScreenCell cell{byte(at), byte(at + 1)};
    at += 2;
    // The bound on n cuts a run that would go past the rectangle, which keeps the writes inside
    // cells.
    for (size_t k = 0; k < repeat && n < count; ++k) cells[n++] = cell;
  }
  return n == count;
}

bool ShowStoredTextImage(std::string_view image, int effect) {
  int top, left, bottom, right;
  std::vector<ScreenCell> cells;
  const bool whole = DecodeTextImage(image, top, left, bottom, right, cells);
  if (cells.empty()) return false;
  const int rows = bottom - top + 1, cols = right - left + 1;
  const auto steps = RevealSteps(effect, rows, cols, top, left);
  for (size_t s = 0; s < steps.size(); ++s) {
    for (size_t i : steps[s]) {
      const int r = top + static_cast<int>(i) / cols, c = left + static_cast<int>(i) % cols;
      // WriteText would carry a column past the right edge into the next row, so such a cell must
      // not reach it.
      if (r < 1 || r > ScreenHeight || c < 1 || c > ScreenWidth) continue;
      const ScreenCell cell = cells[i];
      WriteText(std::string_view(reinterpret_cast<const char*>(&cell.ch), 1), r, c, cell.attr);
      // To WriteText attribute 255 means "characters only"; here it is the cell's colour.
      if (cell.attr == 255) PaintRegion(r, c, r, c, 255);
    }
    // No tick follows the last step, and without a platform the steps are drawn in one go.
    if (s + 1 < steps.size() && machine::PlatformInstalled()) WaitTicks(1);
  }
  return whole;
}

void ShowTextImage(int effect) { ShowStoredTextImage(TitleTextImage(), effect); }
