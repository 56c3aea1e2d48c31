// Stroke font files from outside: read as a .GFN, then every glyph drawn at one of a few angles
// and scales, so a font that reads must also draw.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "machine/graphics.h"
#include "reports/chart/chart_text.h"
#include "reports/chart/gfn_font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GfnFont font;
  std::string reason;
  if (!ParseGfn(std::string_view(reinterpret_cast<const char*>(data), size), font, reason)) return 0;
  SetVideoMode(CgaMode640);
  SelectFont(1);
  InstallFont(font);
  // Each glyph at one of the three settings in turn: every glyph drawn, every setting with a third
  // of them, at a third of the cost of drawing them all three times.
  struct Setting {
    int x, y, angle, colour;
    double scale;
  };
  static const Setting settings[] = {{0, 0, 0, 1, 1}, {300, 150, 90, 129, 3.5}, {-50, 400, 33, 1, 0}};
  for (int c = 32; c < 128; ++c) {
    const Setting& s = settings[c % 3];
    DrawText(s.x, s.y, std::string(1, static_cast<char>(c)), s.angle, s.colour, s.scale);
  }
  return 0;
}
