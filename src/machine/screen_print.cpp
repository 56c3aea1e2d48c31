#include "machine/screen_print.h"

#include <algorithm>

namespace {

// Ordered dither: a dot where the pixel's ink is above the threshold of its place.
constexpr int Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

bool Ink(const GraphicsFrame& frame, int x, int y) {
  const uint8_t index = frame.At(x, y);
  if (index == 0) return false;
  const Rgb c = frame.palette[index];
  const int light = (c.r * 30 + c.g * 59 + c.b * 11) / 100;  // 0..255
  // Dim colours still print a light pattern, so nothing drawn disappears.
  const int ink = std::max(64, light);
  return ink * 16 / 256 > Bayer[y % 4][x % 4];
}

}  // namespace

std::string GraphicsScreenDump(const GraphicsFrame& frame, std::string_view resolution) {
  std::string out;
  if (frame.width <= 0 || frame.height <= 0) return out;
  if (resolution == "100") {
    const int bytes = (frame.width + 7) / 8;
    out += "\x1b*t100R\x1b*r" + std::to_string(frame.width) + "S\x1b*r" + std::to_string(frame.height) + "T";
    out += "\x1b*b0M\x1b*r1A";
    for (int y = 0; y < frame.height; ++y) {
      std::string row(static_cast<size_t>(bytes), '\0');
      for (int x = 0; x < frame.width; ++x)
        if (Ink(frame, x, y)) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
      out += "\x1b*b" + std::to_string(bytes) + "W" + row;
    }
    out += "\x1b*rB\r\n";
    return out;
  }
  // Bands of 8 rows, 24/216 inch apart so they meet; 90 dots to the inch across (60 for the
  // narrow modes), so the picture keeps about the screen's shape.
  const unsigned char mode = frame.width <= 320 ? 0 : 6;
  out += "\x1b" "3";
  out.push_back(24);
  for (int top = 0; top < frame.height; top += 8) {
    out += "\x1b*";
    out.push_back(static_cast<char>(mode));
    out.push_back(static_cast<char>(frame.width & 0xFF));
    out.push_back(static_cast<char>(frame.width >> 8));
    for (int x = 0; x < frame.width; ++x) {
      unsigned char column = 0;
      for (int bit = 0; bit < 8; ++bit)
        if (top + bit < frame.height && Ink(frame, x, top + bit)) column |= static_cast<unsigned char>(0x80 >> bit);
      out.push_back(static_cast<char>(column));
    }
    out += "\r\n";
  }
  out += "\x1b" "2";  // back to six lines to the inch
  return out;
}
