#include "reports/chart/chart_text.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "machine/graphics.h"
#include "reports/chart/chart_settings.h"
#include "reports/chart/gfn_font.h"

namespace {

// The value of pi the charts have always turned their text by.
constexpr double ChartPi = 3.142857;

double Radians(double degrees) { return degrees * ChartPi / 180.0; }

// Draws the characters once, without recording.
void DrawStrokes(double x, double y, std::string_view text, double angle, int colour, double scale) {
  const GfnFont& font = CurrentFont();
  const double a = Radians(angle);
  const double ax = std::cos(a), ay = -std::sin(a);
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    DrawGlyph(x, y, u, angle, colour, scale);
    const double advance = (GlyphOf(font, u).width + TheChart.settings[CharSpacing]) * scale;
    x += advance * ax;
    y += advance * ay;
  }
}

}  // namespace

void DrawGlyph(double x, double y, unsigned char c, double angle, int colour, double scale) {
  const GfnGlyph& glyph = GlyphOf(CurrentFont(), c);
  const double a = Radians(angle);
  const double cs = std::cos(a), sn = std::sin(a);
  // A glyph's x runs along the text, its y down across it; turned so that angle 90 writes upwards.
  auto place = [&](unsigned char p, int& px, int& py) {
    const double gx = PointX(p) * scale, gy = PointY(p) * scale;
    px = static_cast<int>(std::lround(x + gx * cs + gy * sn));
    py = static_cast<int>(std::lround(y - gx * sn + gy * cs));
  };
  const int lines = static_cast<int>(scale - 0.5) + 1 + std::max(0, static_cast<int>(TheChart.settings[BoldStrokes]));
  const int shown = ChartColour(colour);
  // A glyph's strokes are no shapes of the chart: its text is recorded whole.
  const bool keep = KeepDrawnShapes(false);
  for (size_t i = 0; i + 1 < glyph.data.size(); i += 2) {
    int x1, y1, x2, y2;
    place(static_cast<unsigned char>(glyph.data[i]), x1, y1);
    place(static_cast<unsigned char>(glyph.data[i + 1]), x2, y2);
    // Thicker strokes: parallel lines one pixel apart, across the segment's main direction.
    const bool flat = std::abs(x2 - x1) >= std::abs(y2 - y1);
    for (int k = 0; k < lines; ++k) {
      if (flat) {
        DrawLine(x1, y1 + k, x2, y2 + k, shown);
      } else {
        DrawLine(x1 + k, y1, x2 + k, y2, shown);
      }
    }
  }
  KeepDrawnShapes(keep);
}

void DrawText(int x, int y, std::string_view text, int angle, int colour, double scale) {
  if (scale < 0.001) scale = 1;
  colour &= 255;
  if (colour > 127) {
    DrawStrokes(x + static_cast<int>(scale * 0.6 + 1), y + static_cast<int>(scale * 0.3 + 1), text, angle,
                TheChart.settings[ShadowColour], scale);
    colour -= 128;
  }
  DrawStrokes(x, y, text, angle, colour, scale);

  const int size = static_cast<int>(std::lround(CurrentFont().height * scale));
  const int length = static_cast<int>(std::lround(TextWidth(text) * scale));
  if (angle == TheChart.settings[VerticalAngle]) {
    // Written upwards from (x, y): the box spans x .. x + size across and y - length .. y along.
    RecordGraphicsText(text, x, y - length, ChartColour(colour), size, true, length);
  } else {
    RecordGraphicsText(text, x, y, ChartColour(colour), size, false, length);
  }
}

void DrawTextVertical(int x, int y, std::string_view text, int colour, double scale) {
  DrawText(x, y, text, TheChart.settings[VerticalAngle], colour, scale);
}
