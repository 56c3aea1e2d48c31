/*
 * Keeps the state of an emulated graphics adapter in one static object and draws into its
 * in-memory pages as colour indices, not RGB. Setting a mode sizes and clears the pages and loads
 * default registers. Drawing calls then write to the drawing page, while consoles read the shown
 * page and its palette. Register changes are turned into RGB at once and copied to the pages, so
 * pixels never need rewriting. A generation counter rises when the visible picture may have
 * changed, which tells a reader when to redraw. Outside graphics modes there is no frame, and
 * drawing calls return without effect.
 */
#include "machine/graphics.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "machine/platform.h"
#include "machine/video.h"

namespace {

struct ModeInfo {
  int mode;
  int width;
  int height;
  int colours;
  int pages;
};

// The colour counts must be powers of two, because ColourIndex masks with count - 1, and the page
// counts must not exceed the two pages Adapter holds. A new count would also need its own case in
// UpdatePalette and TileColour, whose default branches treat it as 256 colours.
constexpr ModeInfo Modes[] = {
    {CgaMode320, 320, 200, 4, 1},   {CgaMode640, 640, 200, 2, 1}, {EgaMonoMode, 640, 350, 16, 2},
    {EgaMode, 640, 350, 16, 2},     {VgaMonoMode, 640, 480, 2, 1}, {VgaMode, 640, 480, 16, 1},
    {Mode256, 320, 200, 256, 1},    {HerculesMode, 720, 348, 2, 2},
};

const ModeInfo* FindMode(int mode) {
  for (const auto& m : Modes)
    if (m.mode == mode) return &m;
  return nullptr;
}

bool IsTextMode(int mode) { return (mode >= 0 && mode <= 3) || mode == MonoTextMode; }

struct Adapter {
  int mode = TextMode80;
  // Null means text mode; this pointer, not the mode number, is what the drawing and palette code
  // tests.
  const ModeInfo* info = nullptr;
  GraphicsFrame pages[2];
  int shown = 0;
  int drawing = 0;
  // Attribute (palette) registers and the DAC, six bits a component, as the adapter holds them.
  uint8_t attr[16] = {};
  uint8_t dac[256][3] = {};
  // CGA 320 x 200 colour select.
  int cgaPalette = 1;
  bool cgaIntense = true;
  int cgaBackground = 0;
  // Never goes back, not even in ResetGraphics, so a reader can detect a change by comparing it
  // with the last value it saw.
  uint64_t generation = 1;
};

Adapter State;

uint8_t Six(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 63)); }
// Scales 0-63 to 0-255 with rounding: 63 gives 255, 42 gives 170 and 21 gives 85, exactly the
// levels used in DosColours.
uint8_t Eight(uint8_t six) { return static_cast<uint8_t>((six * 255 + 31) / 63); }

// The six-bit rgbRGB value of an EGA colour as DAC components.
void EgaValueToDac(int value, uint8_t out[3]) {
  // The low three bits add two thirds of full intensity and the high three add one third. Value
  // 0x14 has bits 2 and 4 set, so red is 42, green 21 and blue 0, which Eight turns into 170, 85,
  // 0.
  const int r = ((value >> 2) & 1) * 42 + ((value >> 5) & 1) * 21;
  const int g = ((value >> 1) & 1) * 42 + ((value >> 4) & 1) * 21;
  const int b = (value & 1) * 42 + ((value >> 3) & 1) * 21;
  out[0] = Six(r);
  out[1] = Six(g);
  out[2] = Six(b);
}

constexpr uint8_t DefaultAttr[16] = {0, 1, 2, 3, 4, 5, 0x14, 7, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

// The VGA's default 256-colour table: the sixteen colours, a grey ramp, then hue circles at three
// brightnesses and three saturations, and eight blacks.
void Default256Dac(uint8_t dac[256][3]) {
  for (int i = 0; i < 16; ++i) EgaValueToDac(DefaultAttr[i], dac[i]);
  constexpr uint8_t greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) dac[16 + i][0] = dac[16 + i][1] = dac[16 + i][2] = greys[i];
  constexpr int highs[3] = {63, 28, 16};
  constexpr int lows[3][3] = {{0, 31, 45}, {0, 14, 20}, {0, 8, 11}};
  int n = 32;
  for (int v = 0; v < 3; ++v) {
    for (int s = 0; s < 3; ++s) {
      const int hi = highs[v], lo = lows[v][s];
      // Quarter steps from lo to hi, multiplied before dividing to keep precision: for 0 and 63
      // they are 0, 15, 31, 47 and 63. Each segment uses only four of them, since the fifth is the
      // start of the next segment.
      auto step = [&](int k) { return lo + (hi - lo) * k / 4; };
      // Blue to magenta to red to yellow to green to cyan and back towards blue.
      for (int k = 0; k < 24; ++k) {
        int r, g, b;
        const int seg = k / 4, t = k % 4;
        switch (seg) {
          case 0: r = step(t); g = lo; b = hi; break;
          case 1: r = hi; g = lo; b = step(4 - t); break;
          case 2: r = hi; g = step(t); b = lo; break;
          case 3: r = step(4 - t); g = hi; b = lo; break;
          case 4: r = lo; g = hi; b = step(t); break;
          default: r = lo; g = step(4 - t); b = hi; break;
        }
        dac[n][0] = Six(r);
        dac[n][1] = Six(g);
        dac[n][2] = Six(b);
        ++n;
      }
    }
  }
  for (; n < 256; ++n) dac[n][0] = dac[n][1] = dac[n][2] = 0;
}

void Touch() { ++State.generation; }
// Drawing on the hidden page changes nothing visible, so it asks for no redraw; SetDisplayPage
// bumps the generation when that page is brought up.
void TouchIfShown() {
  if (State.drawing == State.shown) Touch();
}

// Rebuilds the frames' palettes from the adapter's registers.
void UpdatePalette() {
  if (!State.info) return;
  std::array<Rgb, 256> pal{};
  auto fromDac = [](const uint8_t c[3]) { return Rgb{Eight(c[0]), Eight(c[1]), Eight(c[2])}; };
  switch (State.info->colours) {
    // Two-colour modes ignore the registers, so palette calls leave them black and white.
    case 2:
      pal[0] = {0, 0, 0};
      pal[1] = {255, 255, 255};
      break;
    case 4: {
      const auto& dos = DosColours();
      pal[0] = dos[static_cast<size_t>(State.cgaBackground & 15)];
      // Palette 0: green, red, brown; palette 1: cyan, magenta, light grey (bright: +8).
      const int base[2][3] = {{2, 4, 6}, {3, 5, 7}};
      for (int i = 0; i < 3; ++i) {
        // With palette 1 and high intensity, pixel value 1 becomes 3 + 8 = 11, bright cyan. Pixel
        // value 0 is the separately chosen background.
        int c = base[State.cgaPalette & 1][i] + (State.cgaIntense ? 8 : 0);
        pal[static_cast<size_t>(i + 1)] = dos[static_cast<size_t>(c)];
      }
      break;
    }
    case 16:
      // Two lookups: the attribute register picks a DAC entry, and that entry gives the colour. By
      // default index 6 goes through entry 0x14, so changing DAC entry 6 does not alter it, but
      // changing entry 20 does.
      for (int i = 0; i < 16; ++i) pal[static_cast<size_t>(i)] = fromDac(State.dac[State.attr[i] & 63]);
      break;
    default:
      for (int i = 0; i < 256; ++i) pal[static_cast<size_t>(i)] = fromDac(State.dac[i]);
      break;
  }
  // The registers belong to the adapter and not to a page, so both pages get the same palette and
  // a page flip needs no recalculation.
  for (auto& p : State.pages) p.palette = pal;
  Touch();
}

GraphicsFrame* Drawing() {
  if (!State.info) return nullptr;
  return &State.pages[State.drawing];
}

// Drops pixels outside the frame, which lets DrawLine step through off-screen points. It does not
// bump the generation; the caller does that once when it has finished.
inline void Plot(GraphicsFrame& f, int x, int y, uint8_t c) {
  if (f.Inside(x, y)) f.pixels[static_cast<size_t>(y) * f.width + x] = c;
}

// Masking works as a modulo because the colour count is a power of two. In sixteen colours 17
// becomes 1, and -1 becomes 15 because the conversion to unsigned comes first.
uint8_t ColourIndex(const GraphicsFrame& f, int colour) {
  return static_cast<uint8_t>(static_cast<unsigned>(colour) & static_cast<unsigned>(f.colours - 1));
}

// Cohen-Sutherland clipping of a far-reaching line to a generous box around the frame, so that
// stepping along it stays short.
bool ClipFar(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin, double xmax, double ymax) {
  auto code = [&](double x, double y) {
    int c = 0;
    if (x < xmin) c |= 1;
    if (x > xmax) c |= 2;
    if (y < ymin) c |= 4;
    if (y > ymax) c |= 8;
    return c;
  };
  int c1 = code(x1, y1), c2 = code(x2, y2);
  for (int guard = 0; guard < 8; ++guard) {
    if (!(c1 | c2)) return true;
    // Both ends lie beyond the same edge, so no part can be inside. Passing this test also means
    // the ends differ in the coordinate divided by below, so the divisor is not zero.
    if (c1 & c2) return false;
    const int c = c1 ? c1 : c2;
    double x = 0, y = 0;
    if (c & 8) {
      x = x1 + (x2 - x1) * (ymax - y1) / (y2 - y1);
      y = ymax;
    } else if (c & 4) {
      x = x1 + (x2 - x1) * (ymin - y1) / (y2 - y1);
      y = ymin;
    } else if (c & 2) {
      y = y1 + (y2 - y1) * (xmax - x1) / (x2 - x1);
      x = xmax;
    } else {
      y = y1 + (y2 - y1) * (xmin - x1) / (x2 - x1);
      x = xmin;
    }
    if (c == c1) {
      x1 = x;
      y1 = y;
      c1 = code(x1, y1);
    } else {
      x2 = x;
      y2 = y;
      c2 = code(x2, y2);
    }
  }
  return !(c1 | c2);
}

// The tile's colour for a pixel, in the layout of the mode.
uint8_t TileColour(const GraphicsFrame& f, std::string_view tile, int x, int y) {
  auto byte = [&](size_t i) { return i < tile.size() ? static_cast<uint8_t>(tile[i]) : uint8_t{0}; };
  const int bit = 7 - (x & 7);
  switch (f.colours) {
    case 16: {
      const size_t rows = std::max<size_t>(1, tile.size() / 4);
      const size_t row = static_cast<size_t>(y) % rows;
      int c = 0;
      // Gathers one bit from each of the row's four plane bytes, plane 0 lowest. Row bytes 0x80,
      // 0, 0x80, 0 give colour 1 + 4 = 5 at x = 0. Bytes missing from a short tile read as 0.
      for (int p = 0; p < 4; ++p) c |= ((byte(row * 4 + p) >> bit) & 1) << p;
      return static_cast<uint8_t>(c);
    }
    case 4: {
      const uint8_t b = byte(static_cast<size_t>(y) % tile.size());
      // The leftmost pixel sits in the top two bits: byte 0x1B gives colours 0, 1, 2, 3 across
      // four pixels.
      return static_cast<uint8_t>((b >> (6 - 2 * (x & 3))) & 3);
    }
    case 2: return static_cast<uint8_t>((byte(static_cast<size_t>(y) % tile.size()) >> bit) & 1);
    default: {
      const size_t rows = std::max<size_t>(1, tile.size() / 8);
      return byte((static_cast<size_t>(y) % rows) * 8 + static_cast<size_t>(x & 7));
    }
  }
}

// A scanline fill with its own stack, so large areas do not deepen the call stack. It spreads over
// every colour except the border, not just the colour found at the start, and only sideways and up
// or down, so it does not slip through diagonal gaps. A start on a border pixel or outside the
// frame does nothing.
void Fill(int x, int y, int colour, std::string_view tile, bool tiled, int border) {
  GraphicsFrame* f = Drawing();
  if (!f || !f->Inside(x, y)) return;
  const uint8_t stop = ColourIndex(*f, border);
  if (f->At(x, y) == stop) return;
  const uint8_t solid = ColourIndex(*f, colour);
  // Painted pixels are marked here because their new colour usually differs from the border and
  // would look open again; without the marks the fill would not end.
  std::vector<uint8_t> seen(f->pixels.size(), 0);
  std::vector<std::pair<int, int>> stack{{x, y}};
  auto open = [&](int px, int py) {
    const size_t i = static_cast<size_t>(py) * f->width + px;
    return !seen[i] && f->pixels[i] != stop;
  };
  while (!stack.empty()) {
    auto [sx, sy] = stack.back();
    stack.pop_back();
    // A waiting start may have been painted meanwhile as part of another run, so it is tested
    // again.
    if (!open(sx, sy)) continue;
    int l = sx, r = sx;
    while (l > 0 && open(l - 1, sy)) --l;
    while (r < f->width - 1 && open(r + 1, sy)) ++r;
    for (int px = l; px <= r; ++px) {
      const size_t i = static_cast<size_t>(sy) * f->width + px;
      seen[i] = 1;
      f->pixels[i] = tiled ? TileColour(*f, tile, px, sy) : solid;
    }
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= f->height) continue;
      bool inRun = false;
      for (int px = l; px <= r; ++px) {
        if (open(px, ny)) {
          // Only the first open pixel of each stretch is pushed. The rest of the stretch,
          // including any part beyond l and r, is found when it is popped.
          if (!inRun) stack.emplace_back(px, ny);
          inRun = true;
        } else {
          inRun = false;
        }
      }
    }
  }
  TouchIfShown();
}

}  // namespace

const std::array<Rgb, 16>& DosColours() {
  static const std::array<Rgb, 16> colours = {{{0, 0, 0},
                                               {0, 0, 170},
                                               {0, 170, 0},
                                               {0, 170, 170},
                                               {170, 0, 0},
                                               {170, 0, 170},
                                               {170, 85, 0},
                                               {170, 170, 170},
                                               {85, 85, 85},
                                               {85, 85, 255},
                                               {85, 255, 85},
                                               {85, 255, 255},
                                               {255, 85, 85},
                                               {255, 85, 255},
                                               {255, 255, 85},
                                               {255, 255, 255}}};
  return colours;
}

// Text modes are handled first because they have no entry in Modes. An unknown number returns
// before any state is touched.
bool SetVideoMode(int mode) {
  if (IsTextMode(mode)) {
    const bool wasGraphics = State.info != nullptr;
    State.mode = mode;
    State.info = nullptr;
    // Empties both pages, so their pixel memory and recorded texts and shapes are released.
    for (auto& p : State.pages) p = GraphicsFrame{};
    State.shown = State.drawing = 0;
    FillRegion(1, 1, ScreenHeight, ScreenWidth, 7);
    SetCursorPosition(1, 1);
    if (wasGraphics) Touch();
    return true;
  }
  const ModeInfo* info = FindMode(mode);
  if (!info) return false;
  State.mode = mode;
  State.info = info;
  for (int i = 0; i < 2; ++i) {
    GraphicsFrame& p = State.pages[i];
    // The page's memory is kept for the next mode: a mode switch costs a clear, not an allocation.
    std::vector<uint8_t> pixels = std::move(p.pixels);
    p = GraphicsFrame{};
    // A page the mode lacks stays empty with zero size, and the memory moved out of it is freed
    // here.
    if (i >= info->pages) continue;
    p.mode = mode;
    p.width = info->width;
    p.height = info->height;
    p.colours = info->colours;
    pixels.assign(static_cast<size_t>(info->width) * info->height, 0);
    p.pixels = std::move(pixels);
  }
  State.shown = State.drawing = 0;
  std::copy(std::begin(DefaultAttr), std::end(DefaultAttr), State.attr);
  if (info->colours == 256) {
    Default256Dac(State.dac);
  } else {
    // Outside 256 colours, entry i holds the colour of EGA value i, so a six-bit attribute value
    // can be used directly as a DAC index.
    for (int i = 0; i < 64; ++i) EgaValueToDac(i, State.dac[i]);
    for (int i = 64; i < 256; ++i) State.dac[i][0] = State.dac[i][1] = State.dac[i][2] = 0;
  }
  State.cgaPalette = 1;
  State.cgaIntense = true;
  State.cgaBackground = 0;
  // Needs State.info and the registers set above, and must follow the page reset, which would
  // otherwise wipe the palettes it stores.
  UpdatePalette();
  Touch();
  return true;
}

int CurrentVideoMode() { return State.mode; }
bool InGraphicsMode() { return State.info != nullptr; }

int PageCount() { return State.info ? State.info->pages : 1; }

void SetDisplayPage(int page) {
  if (page < 0 || page >= PageCount() || page == State.shown) return;
  State.shown = page;
  Touch();
}

// No generation bump: choosing where to draw does not change what is shown.
void SetDrawingPage(int page) {
  if (page < 0 || page >= PageCount()) return;
  State.drawing = page;
}

int DisplayPage() { return State.shown; }
int DrawingPage() { return State.drawing; }

void SetPixel(int x, int y, int colour) {
  GraphicsFrame* f = Drawing();
  if (!f || !f->Inside(x, y)) return;
  Plot(*f, x, y, ColourIndex(*f, colour));
  TouchIfShown();
}

int GetPixel(int x, int y) {
  GraphicsFrame* f = Drawing();
  if (!f || !f->Inside(x, y)) return -1;
  return f->At(x, y);
}

// Whether lines drawn are kept as shapes of the frame.
bool KeepShapes = true;

void DrawLine(int x1, int y1, int x2, int y2, int colour) {
  GraphicsFrame* f = Drawing();
  if (!f) return;
  // Recorded before clipping, so the shape keeps the end points the caller gave even where they
  // lie far outside the frame.
  if (KeepShapes) RecordGraphicsLine(x1, y1, x2, y2, colour);
  const uint8_t c = ColourIndex(*f, colour);
  // Lines reaching far outside are cut to a box around the frame first; nearer ones are stepped
  // exactly, pixel by pixel, with the outside pixels dropped.
  constexpr int Far = 4096;
  auto far = [&](int v, int limit) { return v < -Far || v > limit + Far; };
  if (far(x1, f->width) || far(x2, f->width) || far(y1, f->height) || far(y2, f->height)) {
    double ax = x1, ay = y1, bx = x2, by = y2;
    if (!ClipFar(ax, ay, bx, by, -Far, -Far, f->width + Far, f->height + Far)) return;
    x1 = static_cast<int>(ax);
    y1 = static_cast<int>(ay);
    x2 = static_cast<int>(bx);
    y2 = static_cast<int>(by);
  }
  // Bresenham's method for all directions, with dy kept negative so that one error term serves
  // both axes. Both tests use the same e2, so one round can step diagonally. (0, 0)-(3, 1) starts
  // with err = 2 and plots (0, 0), (1, 0), (2, 1), (3, 1). Both ends are drawn, and equal ends
  // give one pixel.
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Plot(*f, x1, y1, c);
    if (x1 == x2 && y1 == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
  TouchIfShown();
}

// Goes through DrawLine, so the outline is recorded as four separate line shapes while keeping is
// on.
void DrawRectangle(int x1, int y1, int x2, int y2, int colour) {
  DrawLine(x1, y1, x2, y1, colour);
  DrawLine(x1, y2, x2, y2, colour);
  DrawLine(x1, y1, x1, y2, colour);
  DrawLine(x2, y1, x2, y2, colour);
}

void FillRectangle(int x1, int y1, int x2, int y2, int colour) {
  GraphicsFrame* f = Drawing();
  if (!f) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, f->width - 1);
  y2 = std::min(y2, f->height - 1);
  // A rectangle wholly outside ends up reversed after clamping: x from 330 to 340 on a 320-wide
  // frame becomes 330 to 319. Going on would hand std::fill a backwards range.
  if (x1 > x2 || y1 > y2) return;
  const uint8_t c = ColourIndex(*f, colour);
  for (int y = y1; y <= y2; ++y) {
    auto row = f->pixels.begin() + static_cast<ptrdiff_t>(y) * f->width;
    std::fill(row + x1, row + x2 + 1, c);
  }
  TouchIfShown();
}

void ClearGraphics(int colour) {
  GraphicsFrame* f = Drawing();
  if (!f) return;
  std::fill(f->pixels.begin(), f->pixels.end(), ColourIndex(*f, colour));
  // The recorded texts and shapes describe the picture just wiped; left behind, they would show up
  // again over the empty page.
  f->texts.clear();
  f->shapes.clear();
  TouchIfShown();
}

void FloodFill(int x, int y, int colour, int border) { Fill(x, y, colour, {}, false, border); }

void FloodFillTile(int x, int y, std::string_view tile, int border) {
  Fill(x, y, 0, tile, !tile.empty(), border);
}

void SetPaletteRegister(int index, int value) {
  if (!State.info || index < 0 || index > 15) return;
  // The mask keeps the value within DAC entries 0-63. The register is stored in every graphics
  // mode, but only sixteen-colour modes read it.
  State.attr[index] = static_cast<uint8_t>(value & 63);
  UpdatePalette();
}

void SetDacRegister(int index, int red, int green, int blue) {
  if (!State.info || index < 0 || index > 255) return;
  State.dac[index][0] = Six(red);
  State.dac[index][1] = Six(green);
  State.dac[index][2] = Six(blue);
  UpdatePalette();
}

// Only the four-colour mode uses these settings. Values given in text mode are stored but have no
// effect, as the next graphics mode set restores the defaults.
void SetCgaPalette(int palette, bool intense, int background) {
  State.cgaPalette = palette & 1;
  State.cgaIntense = intense;
  State.cgaBackground = background & 15;
  UpdatePalette();
}

// Stores the text beside the pixels without painting it. The generation still rises when the page
// is shown, because a console showing cells draws from this list. A negative width is stored as 0,
// meaning unknown.
void RecordGraphicsText(std::string_view text, int x, int y, int colour, int size, bool vertical, int width) {
  GraphicsFrame* f = Drawing();
  if (!f || text.empty()) return;
  f->texts.push_back(RecordedText{std::string(text), x, y, colour, size, vertical, std::max(width, 0)});
  TouchIfShown();
}

// Returning the old setting lets callers nest: turn keeping off, draw, then pass the returned
// value back. The flag lives outside State, so neither a mode change nor ResetGraphics restores
// it.
bool KeepDrawnShapes(bool keep) {
  const bool was = KeepShapes;
  KeepShapes = keep;
  return was;
}

// Adds geometry only and leaves the generation alone, since the pixels are painted separately by
// the drawing calls.
void RecordGraphicsLine(int x1, int y1, int x2, int y2, int colour) {
  GraphicsFrame* f = Drawing();
  if (!f) return;
  f->shapes.push_back(RecordedShape{RecordedShape::Kind::Line, {{x1, y1}, {x2, y2}}, ColourIndex(*f, colour), 1});
}

// Fewer than three corners enclose no area and are ignored. The corner list is taken by value and
// moved into the frame, so a caller that passes a temporary pays for no copy.
void RecordGraphicsFill(std::vector<FramePoint> corners, int colour, double coverage) {
  GraphicsFrame* f = Drawing();
  if (!f || corners.size() < 3) return;
  f->shapes.push_back(
      RecordedShape{RecordedShape::Kind::Fill, std::move(corners), ColourIndex(*f, colour), std::clamp(coverage, 0.0, 1.0)});
}

void ClearRecordedTexts() {
  GraphicsFrame* f = Drawing();
  if (!f) return;
  f->texts.clear();
  TouchIfShown();
}

bool GraphicsDriverPresent() {
  // The order matters: the platform is asked for its console only once one is known to be
  // installed.
  return machine::PlatformInstalled() && machine::CurrentPlatform().console->HerculesDriverResident();
}

namespace machine {
// The pointer leads into the static state, so its contents change with later drawing, and a switch
// to text mode empties the page behind it. Fetch it again for each redraw.
const GraphicsFrame* ActiveGraphicsFrame() { return State.info ? &State.pages[State.shown] : nullptr; }
const GraphicsFrame* DrawingGraphicsFrame() { return Drawing(); }
uint64_t GraphicsGeneration() { return State.generation; }
void ResetGraphics() {
  const uint64_t generation = State.generation;
  State = Adapter{};
  // Continues the count instead of restarting at 1, which could equal the number a console last
  // saw and hide the change.
  State.generation = generation + 1;
}
}  // namespace machine

bool WriteFramePng(const std::string& path) {
  const GraphicsFrame* f = machine::ActiveGraphicsFrame();
  return f && WriteFramePng(*f, path);
}

bool WriteFramePng(const GraphicsFrame& frame, const std::string& path) {
  // The rows are later read straight from the pixel vector, so its size must match the dimensions
  // exactly.
  if (frame.width <= 0 || frame.height <= 0 ||
      frame.pixels.size() != static_cast<size_t>(frame.width) * frame.height)
    return false;
  // The file closes itself on every return path, including the one taken after a libpng error.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // The frame's own palette and colour numbers: a third of the bytes of RGB to filter and
  // compress, and the same picture. Enough entries for every colour number in the frame.
  std::vector<png_color> palette(static_cast<size_t>(std::clamp(frame.colours, 2, 256)));
  // Grows the palette to cover stray indices, since a PNG index must have a palette entry. A
  // two-colour frame holding a pixel of 5 gets 6 entries and so a depth of 4 bits. An index is at
  // most 255, so the size stays within the frame's 256 entries.
  for (const uint8_t p : frame.pixels)
    if (p >= palette.size()) palette.resize(size_t(p) + 1);
  for (size_t k = 0; k < palette.size(); ++k) palette[k] = {frame.palette[k].r, frame.palette[k].g, frame.palette[k].b};
  // libpng reports errors by long jump; nothing here owns resources that the jump would skip
  // except the vectors, which are created before it is armed.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  // (The sizes come from the palette itself: no number of ours lives across the long jump.)
  png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height),
               palette.size() <= 2 ? 1 : palette.size() <= 4 ? 2 : palette.size() <= 16 ? 4 : 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  png_write_info(png, info);
  // One colour number a byte in; libpng packs them to the depth.
  png_set_packing(png);
  for (size_t y = 0; y < static_cast<size_t>(frame.height); ++y)
    png_write_row(png, frame.pixels.data() + y * static_cast<size_t>(frame.width));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // Output may still sit in the stdio buffer, so a full disk can show up only at this flush.
  return std::fflush(file.get()) == 0;
}
