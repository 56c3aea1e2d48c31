#include "machine/frame_render.h"

#include <chafa.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>

namespace machine {
namespace {

struct Sum {
  long r = 0, g = 0, b = 0, n = 0;
  void Add(Rgb c) {
    r += c.r;
    g += c.g;
    b += c.b;
    ++n;
  }
  Rgb Mean() const {
    if (n == 0) return {};
    return {static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n)};
  }
};

long Distance(Rgb a, Rgb b) {
  const long dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  // Weighted a little towards green, as the eye is.
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

int Nearest(Rgb c, int count) {
  const auto& dos = DosColours();
  int best = 0;
  long bestD = LONG_MAX;
  for (int i = 0; i < count; ++i) {
    const long d = Distance(c, dos[static_cast<size_t>(i)]);
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}

// The colour a block of pixels shows as: the average, except that where one colour covers most
// of it, the others (thin lines, dots) count for half against it, so that they do not vanish.
Rgb BlockColour(const GraphicsFrame& f, int x0, int x1, int y0, int y1) {
  std::array<uint16_t, 256> count{};
  Sum all;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t i = f.At(x, y);
      ++count[i];
      all.Add(f.palette[i]);
    }
  const auto major = static_cast<size_t>(std::max_element(count.begin(), count.end()) - count.begin());
  const long minority = all.n - count[major];
  if (minority == 0 || minority * 2 >= all.n) return all.Mean();
  const Rgb m = f.palette[major];
  Sum others;
  others.r = all.r - static_cast<long>(m.r) * count[major];
  others.g = all.g - static_cast<long>(m.g) * count[major];
  others.b = all.b - static_cast<long>(m.b) * count[major];
  others.n = minority;
  const Rgb o = others.Mean();
  return {static_cast<uint8_t>((o.r + m.r) / 2), static_cast<uint8_t>((o.g + m.g) / 2), static_cast<uint8_t>((o.b + m.b) / 2)};
}

unsigned char Attribute(int fg, int bg) { return static_cast<unsigned char>((bg & 7) << 4 | (fg & 15)); }

// The frame as RGBA rows for libchafa.
std::vector<uint8_t> Rgba(const GraphicsFrame& f) {
  std::vector<uint8_t> out(static_cast<size_t>(f.width) * f.height * 4);
  size_t i = 0;
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      const Rgb c = f.ColourAt(x, y);
      out[i++] = c.r;
      out[i++] = c.g;
      out[i++] = c.b;
      out[i++] = 255;
    }
  return out;
}

std::string Encode(const GraphicsFrame& f, ChafaPixelMode mode, int cols, int rows, int cw, int ch) {
  if (f.width <= 0 || f.height <= 0 || f.pixels.size() != static_cast<size_t>(f.width) * f.height) return {};
  if (cols <= 0 || rows <= 0 || cw <= 0 || ch <= 0) return {};
  const std::vector<uint8_t> pixels = Rgba(f);

  std::unique_ptr<ChafaCanvasConfig, void (*)(ChafaCanvasConfig*)> config(chafa_canvas_config_new(),
                                                                           chafa_canvas_config_unref);
  chafa_canvas_config_set_geometry(config.get(), cols, rows);
  chafa_canvas_config_set_cell_geometry(config.get(), cw, ch);
  chafa_canvas_config_set_pixel_mode(config.get(), mode);
  chafa_canvas_config_set_canvas_mode(config.get(), CHAFA_CANVAS_MODE_TRUECOLOR);
  // A picture of few flat colours: no dithering.
  chafa_canvas_config_set_dither_mode(config.get(), CHAFA_DITHER_MODE_NONE);

  std::unique_ptr<ChafaCanvas, void (*)(ChafaCanvas*)> canvas(chafa_canvas_new(config.get()), chafa_canvas_unref);
  if (!canvas) return {};
  chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGBA8_UNASSOCIATED, pixels.data(), f.width, f.height,
                               f.width * 4);

  ChafaTermDb* db = chafa_term_db_get_default();
  std::unique_ptr<ChafaTermInfo, void (*)(ChafaTermInfo*)> info(chafa_term_db_get_fallback_info(db),
                                                               chafa_term_info_unref);
  if (!info) return {};
  GString* text = chafa_canvas_print(canvas.get(), info.get());
  if (!text) return {};
  std::string out(text->str, text->len);
  g_string_free(text, TRUE);
  return out;
}

}  // namespace

int NearestDosColour(Rgb colour) { return Nearest(colour, 16); }

std::string EncodeSixel(const GraphicsFrame& frame, int cellCols, int cellRows, int cellWidthPx, int cellHeightPx) {
  return Encode(frame, CHAFA_PIXEL_MODE_SIXELS, cellCols, cellRows, cellWidthPx, cellHeightPx);
}

std::string EncodeKitty(const GraphicsFrame& frame, int cellCols, int cellRows, int cellWidthPx, int cellHeightPx) {
  std::string out = Encode(frame, CHAFA_PIXEL_MODE_KITTY, cellCols, cellRows, cellWidthPx, cellHeightPx);
  // The terminal is to answer nothing (a reply would arrive as typed keys) and to leave the
  // cursor where it is (an image down to the last row would otherwise scroll the screen).
  const std::string start = "\x1b_Ga=T,";
  if (out.compare(0, start.size(), start) == 0) out.insert(start.size(), "q=2,C=1,");
  return out;
}

std::vector<ScreenCell> FrameToCells(const GraphicsFrame& f) {
  std::vector<ScreenCell> cells(static_cast<size_t>(ScreenWidth) * ScreenHeight, ScreenCell{' ', 0});
  if (f.width <= 0 || f.height <= 0 || f.pixels.size() != static_cast<size_t>(f.width) * f.height) return cells;
  const auto& dos = DosColours();
  auto px = [&](int col) { return static_cast<int>(static_cast<long>(col) * f.width / ScreenWidth); };
  auto py = [&](int half) { return static_cast<int>(static_cast<long>(half) * f.height / (ScreenHeight * 2)); };
  // A half cell narrower than a pixel (never, in the modes there are) still takes one.
  auto span = [](int a, int b) { return std::max(b, a + 1); };

  for (int r = 0; r < ScreenHeight; ++r) {
    for (int c = 0; c < ScreenWidth; ++c) {
      const int x0 = px(c), x1 = span(x0, px(c + 1));
      const int ya = py(2 * r), yb = span(ya, py(2 * r + 1)), yc = span(yb, py(2 * r + 2));
      const int top = NearestDosColour(BlockColour(f, x0, x1, ya, yb));
      const int bottom = NearestDosColour(BlockColour(f, x0, x1, yb, yc));
      ScreenCell& cell = cells[static_cast<size_t>(r) * ScreenWidth + c];
      if (top == bottom) {
        cell = top < 8 ? ScreenCell{' ', Attribute(0, top)} : ScreenCell{219, Attribute(top, 0)};
      } else if (bottom < 8) {
        cell = {223, Attribute(top, bottom)};
      } else if (top < 8) {
        cell = {220, Attribute(bottom, top)};
      } else {
        cell = {223, Attribute(top, Nearest(dos[static_cast<size_t>(bottom)], 8))};
      }
    }
  }

  // Texts over the picture: the cells their box covers are cleared to the background under the
  // box, and the characters written centred in them.
  auto colOf = [&](long x) { return static_cast<int>(std::clamp(x * ScreenWidth / f.width, -1L, long{ScreenWidth})); };
  auto rowOf = [&](long y) { return static_cast<int>(std::clamp(y * ScreenHeight / f.height, -1L, long{ScreenHeight})); };
  const int colourMask = f.colours >= 2 && f.colours <= 256 ? f.colours - 1 : 255;
  for (const RecordedText& t : f.texts) {
    const long len = static_cast<long>(t.text.size());
    const long size = std::max(t.size, 1);
    const long along = t.vertical ? t.y : t.x;
    const long across = t.vertical ? static_cast<long>(t.x) + size / 2 : static_cast<long>(t.y) + size / 2;
    const int line = t.vertical ? colOf(across) : rowOf(across);
    const int lineLimit = t.vertical ? ScreenWidth : ScreenHeight;
    if (line < 0 || line >= lineLimit) continue;
    const int cellsAlong = t.vertical ? ScreenHeight : ScreenWidth;
    auto cellOf = [&](long v) { return t.vertical ? rowOf(v) : colOf(v); };
    int first = cellOf(along);
    int last = t.width > 0 ? cellOf(along + t.width - 1) : first + static_cast<int>(len) - 1;
    last = std::max(last, first);
    // Where the box is wider than the text, the text sits in its middle.
    int start = first + std::max(0, (last - first + 1 - static_cast<int>(len)) / 2);
    auto cellAt = [&](int i) -> ScreenCell* {
      if (i < 0 || i >= cellsAlong) return nullptr;
      return t.vertical ? &cells[static_cast<size_t>(i) * ScreenWidth + line]
                        : &cells[static_cast<size_t>(line) * ScreenWidth + i];
    };
    // The background: the dark colour nearest the colour most of the box shows, apart from the
    // text's own strokes (unless there is nothing else).
    const int textIndex = t.colour & colourMask;
    std::array<int, 256> count{};
    for (int i = first; i <= last; ++i) {
      if (!cellAt(i)) continue;
      const int c = t.vertical ? line : i, r = t.vertical ? i : line;
      const int x0 = px(c), x1 = span(x0, px(c + 1)), y0 = py(2 * r), y1 = span(y0, py(2 * r + 2));
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) ++count[f.At(x, y)];
    }
    int under = textIndex;
    for (int i = 0; i < 256; ++i)
      if (i != textIndex && count[static_cast<size_t>(i)] > 0 &&
          (under == textIndex || count[static_cast<size_t>(i)] > count[static_cast<size_t>(under)]))
        under = i;
    const int bg = Nearest(f.palette[static_cast<size_t>(under)], 8);
    int fg = NearestDosColour(f.palette[static_cast<size_t>(textIndex)]);
    if (fg == bg) fg = bg == 0 ? 15 : (bg == 7 ? 0 : 15);
    for (int i = first; i <= last; ++i)
      if (ScreenCell* cell = cellAt(i)) *cell = {' ', Attribute(0, bg)};
    for (long k = 0; k < len; ++k)
      if (ScreenCell* cell = cellAt(start + static_cast<int>(k)))
        *cell = {static_cast<unsigned char>(t.text[static_cast<size_t>(k)]), Attribute(fg, bg)};
  }
  return cells;
}

}  // namespace machine
