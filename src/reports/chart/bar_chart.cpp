#include "reports/chart/bar_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "machine/clock.h"
#include "machine/graphics.h"
#include "reports/chart/chart_settings.h"
#include "reports/chart/chart_text.h"
#include "reports/chart/gfn_font.h"

namespace {

constexpr int MaxTitleLines = 11;
constexpr size_t MaxTitleLine = 23;

int Entry(int n) { return ChartSettings[static_cast<size_t>(n)]; }

struct Layout {
  int left, baseline, width, height;
  int bottom, top;
  int bars;
  int slot, bar, depth;
};

// The colour a sixteen-colour tile paints (every pattern of those adapters is one colour).
int PatternColour(const std::string& tile, int bar) {
  if (Entry(ColourCount) == 16 && tile.size() >= 4) {
    int c = 0;
    for (int p = 0; p < 4; ++p) c |= ((static_cast<unsigned char>(tile[static_cast<size_t>(p)]) >> 7) & 1) << p;
    return c;
  }
  return ChartColour(bar);
}

// The frame keeps every line drawn as a shape; the fills of a chart are kept here (a flood fill
// has no outline of its own), so that the chart can be drawn again at another size.

// What a fill tile paints, as one colour: the colour most of its dots have, and the part of the
// tile they cover.
struct TileLook {
  int colour = 0;
  double coverage = 0;
};
TileLook LookOfTile(const std::string& tile) {
  std::map<int, int> dots;  // colour -> dots
  int total = 0;
  auto dot = [&](int c) {
    ++total;
    if (c != 0) ++dots[c];
  };
  const int colours = Entry(ColourCount);
  for (size_t i = 0; i < tile.size(); ++i) {
    const auto byte = static_cast<unsigned char>(tile[i]);
    if (colours == 16) {
      if (i % 4 != 0 || i + 3 >= tile.size()) continue;
      for (int bit = 7; bit >= 0; --bit) {
        int c = 0;
        for (size_t plane = 0; plane < 4; ++plane) c |= ((static_cast<unsigned char>(tile[i + plane]) >> bit) & 1) << plane;
        dot(c);
      }
    } else if (colours == 4) {
      for (int shift = 6; shift >= 0; shift -= 2) dot((byte >> shift) & 3);
    } else if (colours == 2) {
      for (int bit = 7; bit >= 0; --bit) dot((byte >> bit) & 1);
    } else {
      dot(byte);
    }
  }
  TileLook look;
  int most = 0, covered = 0;
  for (const auto& [c, n] : dots) {
    covered += n;
    if (n > most) {
      most = n;
      look.colour = c;
    }
  }
  look.coverage = total > 0 ? static_cast<double>(covered) / total : 0;
  return look;
}

void RecordFill(const std::array<ChartPoint, 4>& q, const std::string& tile) {
  const TileLook look = LookOfTile(tile);
  RecordGraphicsFill({{q[0].x, q[0].y}, {q[1].x, q[1].y}, {q[2].x, q[2].y}, {q[3].x, q[3].y}}, look.colour,
                     look.coverage);
}

// Paints the inside of a closed outline of the axis colour with a tile, from a point inside.
void PaintInside(int x, int y, const std::string& tile) {
  if (GetPixel(x, y) == ChartColour(Entry(AxisColour))) return;
  FloodFillTile(x, y, tile, ChartColour(Entry(AxisColour)));
}

void Outline(const std::array<ChartPoint, 4>& q, int colour) {
  for (size_t i = 0; i < 4; ++i) DrawLine(q[i].x, q[i].y, q[(i + 1) % 4].x, q[(i + 1) % 4].y, colour);
}

// A value on the axis as the labels write it: whole numbers plainly, others with one decimal.
std::string AxisNumber(double v) {
  const double r = std::round(v);
  if (std::fabs(v - r) < 1e-9) return std::to_string(static_cast<long>(r));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

void DrawWalls(const Layout& l) {
  const int axis = ChartColour(Entry(AxisColour));
  const int d = l.depth;
  const int top = l.baseline - l.height;
  const int right = l.left + l.width;
  const std::array<ChartPoint, 4> back = {{{l.left + d, top}, {right, top}, {right, l.baseline - d}, {l.left + d, l.baseline - d}}};
  const std::array<ChartPoint, 4> floor = {{{l.left, l.baseline}, {right - d, l.baseline}, {right, l.baseline - d}, {l.left + d, l.baseline - d}}};
  const std::array<ChartPoint, 4> side = {{{l.left, top + d}, {l.left + d, top}, {l.left + d, l.baseline - d}, {l.left, l.baseline}}};
  // Kept fills first, so that the outlines lie over them wherever the chart is drawn again.
  if (d >= 2) {
    RecordFill(back, WallPatterns[1]);
    RecordFill(floor, WallPatterns[2]);
    RecordFill(side, WallPatterns[3]);
  }
  Outline(back, axis);
  Outline(floor, axis);
  Outline(side, axis);
  if (d < 2) return;
  PaintInside(l.left + d + 1, top + 1, WallPatterns[1]);
  PaintInside(l.left + l.width / 2, l.baseline - d / 2, WallPatterns[2]);
  PaintInside(l.left + d / 2, l.baseline - l.height / 2, WallPatterns[3]);
}

void DrawValueAxis(const Layout& l) {
  const int axis = ChartColour(Entry(AxisColour));
  const int divisions = std::max(1, Entry(ValueDivisions));
  const int fontHeight = CurrentFont().height;
  int widest = 0;
  for (int i = 0; i <= divisions; ++i) {
    const int y = l.baseline - i * l.height / divisions;
    if (i > 0) DrawLine(l.left, y, l.left + l.width, y, axis);
    DrawLine(l.left - 4, y, l.left, y, axis);
    const std::string number = AxisNumber(l.bottom + static_cast<double>(i) * (l.top - l.bottom) / divisions);
    const int w = TextWidth(number);
    widest = std::max(widest, w);
    DrawText(l.left - 6 - w, y - fontHeight / 2, number, 0, axis, 1);
  }
  DrawLine(l.left, l.baseline - l.height, l.left, l.baseline, axis);
  DrawLine(l.left, l.baseline, l.left + l.width, l.baseline, axis);
  if (Entry(AxisOptions) != 0) {
    const std::string caption = "POINTS";
    const int x = std::max(1, l.left - 10 - widest - fontHeight);
    DrawTextVertical(x, l.baseline - l.height / 2 + TextWidth(caption) / 2, caption, axis, 1);
  }
}

void DrawTitleLines(std::string_view title) {
  const std::vector<std::string> lines = TitleLines(title);
  if (lines.empty()) return;
  double scale = Entry(TitleSize) == 0 ? 1.0 : Entry(TitleSize) / 10.0;
  const int adapter = ChartDrawingAdapter();
  if (adapter == ChartCga640) scale *= 0.9;
  if (adapter != ChartHercules && adapter != ChartEgaColour && adapter != ChartVgaColour) scale *= 0.8;
  int longest = 0;
  for (const auto& line : lines) longest = std::max(longest, TextWidth(line));
  const double half = longest * scale / 2;
  double centre = Entry(ScreenWidthPx) / 2.0;
  if (Entry(TitleAlign) == 0) centre = half + 5;
  if (Entry(TitleAlign) == 2) centre = Entry(ScreenWidthPx) - half - 5;
  double y = 1;
  for (const auto& line : lines) {
    const int x = static_cast<int>(std::lround(centre - TextWidth(line) * scale / 2));
    DrawText(x, static_cast<int>(y), line, 0, Entry(TitleColour), scale);
    y += Entry(LineHeight) * scale;
  }
}

void DrawCategoryLabels(const Layout& l, const std::vector<std::string>& labels) {
  const int axis = ChartColour(Entry(AxisColour));
  const int colour = Entry(LabelColour);
  for (int i = 1; i <= l.bars; ++i) {
    const int middle = l.left + (i - 1) * l.slot + l.slot / 2;
    if (Entry(SlotTicks) != 0) {
      DrawLine(middle, l.baseline + 5, middle, l.baseline, axis);
      if (Entry(GridStyle) == 0) {
        DrawLine(middle, l.baseline, middle, l.baseline - l.height, axis);
      } else {
        for (int y = l.baseline; y >= l.baseline - l.height; y -= 2) SetPixel(middle, y, axis);
      }
    }
    if (static_cast<size_t>(i) < labels.size() && !labels[static_cast<size_t>(i)].empty()) {
      const std::string& label = labels[static_cast<size_t>(i)];
      DrawText(middle - TextWidth(label) / 2, l.baseline + 8, label, 0, colour, 1);
    }
  }
  if (!labels.empty() && !labels[0].empty()) {
    DrawText(l.left + l.width / 2 - TextWidth(labels[0]) / 2, l.baseline + 8 + Entry(LineHeight), labels[0], 0, colour, 1);
  }
}

void DrawBar(const Layout& l, int i, int value) {
  const int axis = ChartColour(Entry(AxisColour));
  // Rows of value lines: a bar fills the rows between its foot (the baseline, or the zero line
  // when the bottom is negative) and the row just inside its value.
  auto line = [&](int v) { return BarTopRow(v, l.bottom, l.top, l.baseline, l.height) - 1; };
  const int foot = l.bottom < 0 ? line(0) : l.baseline;
  const int head = line(value);
  if (head == foot) return;
  const int y1 = head < foot ? head + 1 : foot;
  const int y2 = head < foot ? foot : head - 1;
  const int left = l.left + (i - 1) * l.slot + l.bar / 2;
  const int right = left + l.bar;
  const std::string& tile = BarPatterns[static_cast<size_t>((i - 1) % 6 + 1)];
  if (right - left >= 2 && y2 - y1 >= 2) FillRectangle(left + 1, y1 + 1, right - 1, y2 - 1, 0);
  RecordFill({{{left, y1}, {right, y1}, {right, y2}, {left, y2}}}, tile);
  DrawRectangle(left, y1, right, y2, axis);
  if (right - left >= 2 && y2 - y1 >= 2) PaintInside(left + 1, y1 + 1, tile);
  if (Entry(ThreeDBars) == 0 || l.depth <= 0) return;
  const int d = l.depth;
  const int face = PatternColour(tile, i);
  const bool twoColours = Entry(ColourCount) == 2;
  const std::array<ChartPoint, 4> topFace = {{{left, y1}, {right, y1}, {right + d, y1 - d}, {left + d, y1 - d}}};
  const std::array<ChartPoint, 4> sideFace = {{{right, y1}, {right + d, y1 - d}, {right + d, y2 - d}, {right, y2}}};
  FillQuad(topFace, twoColours ? 0 : face);
  FillQuad(sideFace, face);
  Outline(topFace, axis);
  Outline(sideFace, axis);
}

}  // namespace

void DrawScreenFrame() {
  DrawRectangle(0, 0, Entry(ScreenWidthPx) - 1, Entry(ScreenHeightPx) - 1, ChartColour(Entry(FrameColour)));
}

void FillQuad(const std::array<ChartPoint, 4>& corners, int colour) {
  std::map<int, std::pair<int, int>> rows;  // y -> leftmost, rightmost edge point
  auto mark = [&](int x, int y) {
    auto [it, fresh] = rows.try_emplace(y, x, x);
    if (!fresh) {
      it->second.first = std::min(it->second.first, x);
      it->second.second = std::max(it->second.second, x);
    }
  };
  for (size_t i = 0; i < 4; ++i) {
    int x = corners[i].x, y = corners[i].y;
    const int x2 = corners[(i + 1) % 4].x, y2 = corners[(i + 1) % 4].y;
    const int dx = std::abs(x2 - x), dy = -std::abs(y2 - y);
    const int sx = x < x2 ? 1 : -1, sy = y < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      mark(x, y);
      if (x == x2 && y == y2) break;
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y += sy;
      }
    }
  }
  const int shown = ChartColour(colour) == 0 && colour != 0 ? 0 : ChartColour(colour);
  // The rows are no shapes of their own: the polygon is kept whole.
  const bool keep = KeepDrawnShapes(false);
  for (const auto& [y, span] : rows) DrawLine(span.first, y, span.second, y, shown);
  KeepDrawnShapes(keep);
  RecordGraphicsFill({{corners[0].x, corners[0].y}, {corners[1].x, corners[1].y}, {corners[2].x, corners[2].y},
                      {corners[3].x, corners[3].y}},
                     shown, 1);
}

std::vector<std::string> TitleLines(std::string_view title) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (static_cast<int>(lines.size()) < MaxTitleLines) {
    const size_t bar = title.find('_', start);
    std::string line(title.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (line.size() > MaxTitleLine) {
      Beep();
      line.resize(MaxTitleLine);
    }
    lines.push_back(std::move(line));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return lines;
}

int BarTopRow(int value, int bottom, int top, int baseline, int height) {
  if (top <= bottom) return baseline + 1;
  const int v = std::clamp(value, bottom, top);
  return baseline - static_cast<int>(static_cast<long>(v - bottom) * height / (top - bottom)) + 1;
}

void DrawBarChart(const std::vector<int>& values, const std::vector<std::string>& labels, std::string_view title) {
  int bars = Entry(BarCountEntry) > 0 ? Entry(BarCountEntry) : static_cast<int>(values.size());
  bars = std::max(bars, 1);
  ChartSettings[BarsShown] = static_cast<int16_t>(bars);
  ChartSettings[BarsPerSlot] = 1;
  if (Entry(PlotLeft) == 0) {
    const PlotArea area = AdapterPlotArea(ChartDrawingAdapter());
    ChartSettings[PlotLeft] = static_cast<int16_t>(area.left);
    ChartSettings[PlotBaseline] = static_cast<int16_t>(area.baseline);
    ChartSettings[PlotWidth] = static_cast<int16_t>(area.width);
    ChartSettings[PlotHeight] = static_cast<int16_t>(area.height);
  }
  Layout l{};
  l.left = Entry(PlotLeft);
  l.baseline = Entry(PlotBaseline);
  l.width = Entry(PlotWidth);
  l.height = Entry(PlotHeight);
  l.bottom = Entry(AxisBottom);
  l.top = std::max(Entry(AxisTop), l.bottom + 1);
  l.bars = bars;
  l.bar = l.width / 2 / bars;
  l.slot = 2 * l.bar;
  l.depth = l.bar - static_cast<int>(l.bar * 0.7 + 0.5);
  ChartSettings[SlotWidth] = static_cast<int16_t>(l.slot);
  ChartSettings[BarWidth] = static_cast<int16_t>(l.bar);

  if (Entry(ThreeDWalls) != 0 && l.depth > 0) DrawWalls(l);
  DrawValueAxis(l);
  if (Entry(TitleShown) != 0) DrawTitleLines(title);
  DrawCategoryLabels(l, labels);
  for (int i = 1; i <= bars && static_cast<size_t>(i) <= values.size(); ++i) DrawBar(l, i, values[static_cast<size_t>(i - 1)]);
  if (l.bottom < 0) {
    const int zero = BarTopRow(0, l.bottom, l.top, l.baseline, l.height) - 1;
    DrawLine(l.left, zero, l.left + l.width, zero, ChartColour(Entry(AxisColour)));
  }
  for (int e = PlotLeft; e <= PlotHeight; ++e) ChartSettings[static_cast<size_t>(e)] = 0;
}
