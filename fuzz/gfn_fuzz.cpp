// Stroke font files from outside: read as a .GFN, then every glyph drawn at a few angles and
// scales, so a font that reads must also draw.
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
  std::string all;
  for (int c = 32; c < 128; ++c) all.push_back(static_cast<char>(c));
  DrawText(0, 0, all, 0, 1, 1);
  DrawText(300, 150, all, 90, 129, 3.5);
  DrawText(-50, 400, all, 33, 1, 0);
  return 0;
}
