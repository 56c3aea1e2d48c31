/*
 * Turns bar values, labels and a title into a chart in two passes. BarChartLayout works out the
 * positions as plain numbers in a BarChartGeometry and paints nothing; DrawBarChart then draws
 * from that geometry, back to front: walls, axis and grid, title, labels, bars. Both passes read
 * TheChart.settings and the current font, so the video mode must be set and a font loaded first.
 * Tiles are painted by flood fill up to the axis colour, which is why outlines are closed before
 * anything is painted inside them. Filled areas are also recorded as polygons with one colour and
 * a coverage.
 */
#include "reports/chart/bar_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "machine/clock.h"
#include "machine/graphics.h"
#include "machine/video.h"
#include "reports/chart/chart_settings.h"
#include "reports/chart/chart_text.h"
#include "reports/chart/gfn_font.h"

namespace {

constexpr int MaxTitleLines = 11;
constexpr size_t MaxTitleLine = 23;

int Entry(int n) { return TheChart.settings[static_cast<size_t>(n)]; }

using Layout = BarChartGeometry;

// The colour a sixteen-colour tile paints (every pattern of those adapters is one colour).
int PatternColour(const std::string& tile, int bar) {
  // Only the top-left dot of the tile is read: bit 7 of each of its first four bytes, byte p
  // giving bit p of the colour. Other colour counts, and tiles under four bytes, take the bar
  // number as the colour.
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
// Counts the tile's dots by colour, unpacking the bytes as the current colour count demands, so it
// must run after the video mode is set. Dots of colour 0 raise the total but are not covered. In
// 16 colours the bytes 128, 0, 128, 0 make one dot of colour 5 and seven of colour 0, giving
// colour 5 and coverage 1/8 = 0.125.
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
      // Four consecutive bytes, one per plane, make eight dots, so work is done only at every
      // fourth byte, and an incomplete group at the end is ignored.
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
    // The map runs from the lowest colour up and the test is strict, so on a tie the lower colour
    // wins.
    if (n > most) {
      most = n;
      look.colour = c;
    }
  }
  // An empty tile has no dots; it gives coverage 0 instead of dividing by zero.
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
  // A start point already in the axis colour lies on an outline and not inside one, so there is
  // nothing to fill from there.
  if (GetPixel(x, y) == ChartColour(Entry(AxisColour))) return;
  FloodFillTile(x, y, tile, ChartColour(Entry(AxisColour)));
}

// The corners must be given in order around the shape; the modulo joins the last one back to the
// first, closing the border that PaintInside relies on.
void Outline(const std::array<ChartPoint, 4>& q, int colour) {
  for (size_t i = 0; i < 4; ++i) DrawLine(q[i].x, q[i].y, q[(i + 1) % 4].x, q[(i + 1) % 4].y, colour);
}

// A value on the axis as the labels write it: whole numbers plainly, others with one decimal.
std::string AxisNumber(double v) {
  const double r = std::round(v);
  // The tolerance absorbs the rounding error left by dividing the axis range, so a computed
  // 11.9999999999 is still written as 12.
  if (std::fabs(v - r) < 1e-9) return std::to_string(static_cast<long>(r));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// Draws the room behind the bars: the back wall is shifted right and up by the depth d, and the
// floor and side wall are the slanted quads joining it to the axes. At depth 1 only the outlines
// are drawn, as the slanted quads have no inside to paint.
void DrawWalls(const Layout& g) {
  const int axis = ChartColour(Entry(AxisColour));
  const int d = g.depth;
  const PlotArea& l = g.plot;
  const int top = l.baseline - l.height;
  const int right = l.left + l.width;
  const std::array<ChartPoint, 4> back = {{{l.left + d, top}, {right, top}, {right, l.baseline - d}, {l.left + d, l.baseline - d}}};
  const std::array<ChartPoint, 4> floor = {{{l.left, l.baseline}, {right - d, l.baseline}, {right, l.baseline - d}, {l.left + d, l.baseline - d}}};
  const std::array<ChartPoint, 4> side = {{{l.left, top + d}, {l.left + d, top}, {l.left + d, l.baseline - d}, {l.left, l.baseline}}};
  // Kept fills first, so that the outlines lie over them wherever the chart is drawn again.
  if (d >= 2) {
    RecordFill(back, TheChart.wallPatterns[1]);
    RecordFill(floor, TheChart.wallPatterns[2]);
    RecordFill(side, TheChart.wallPatterns[3]);
  }
  Outline(back, axis);
  Outline(floor, axis);
  Outline(side, axis);
  if (d < 2) return;
  // Each start point must fall strictly inside its own quad: one pixel in from the back wall's
  // top-left corner, and near the middle of the floor and of the side wall.
  PaintInside(l.left + d + 1, top + 1, TheChart.wallPatterns[1]);
  PaintInside(l.left + l.width / 2, l.baseline - d / 2, TheChart.wallPatterns[2]);
  PaintInside(l.left + d / 2, l.baseline - l.height / 2, TheChart.wallPatterns[3]);
}

void DrawValueAxis(const Layout& g) {
  const int axis = ChartColour(Entry(AxisColour));
  const PlotArea& l = g.plot;
  for (size_t i = 0; i < g.divisionRows.size(); ++i) {
    const int y = g.divisionRows[i];
    // Division 0 lies on the baseline, which is drawn as an axis line further down, so it gets
    // only its tick.
    if (i > 0) DrawLine(l.left, y, l.left + l.width, y, axis);
    DrawLine(l.left - 4, y, l.left, y, axis);
  }
  int widest = 0;
  for (const ChartLabel& label : g.valueLabels) {
    widest = std::max(widest, label.width);
    DrawText(label.x, label.y, label.text, 0, axis, 1);
  }
  DrawLine(l.left, l.baseline - l.height, l.left, l.baseline, axis);
  DrawLine(l.left, l.baseline, l.left + l.width, l.baseline, axis);
  if (Entry(AxisOptions) != 0) {
    const std::string caption = "POINTS";
    const int fontHeight = CurrentFont().height;
    // The caption stands left of the widest number, and is held at column 1 when the numbers leave
    // too little room.
    const int x = std::max(1, l.left - 10 - widest - fontHeight);
    DrawTextVertical(x, l.baseline - l.height / 2 + TextWidth(caption) / 2, caption, axis, 1);
  }
}

// The title's lines, each centred on a common centre (the screen's middle, or half the longest
// line in from the left or the right edge).
void LayOutTitle(Layout& g, std::string_view title, int screenWidth) {
  const std::vector<std::string> lines = TitleLines(title);
  if (lines.empty()) return;
  // TitleSize counts tenths, with 0 meaning normal size. The adapter factors multiply: ChartCga640
  // with TitleSize 16 gives 1.6 * 0.9 * 0.8 = 1.152.
  double scale = Entry(TitleSize) == 0 ? 1.0 : Entry(TitleSize) / 10.0;
  const int adapter = ChartDrawingAdapter();
  if (adapter == ChartCga640) scale *= 0.9;
  if (adapter != ChartHercules && adapter != ChartEgaColour && adapter != ChartVgaColour) scale *= 0.8;
  g.titleScale = scale;
  int longest = 0;
  for (const auto& line : lines) longest = std::max(longest, TextWidth(line));
  const double half = longest * scale / 2;
  double centre = screenWidth / 2.0;
  // At the edges the longest line keeps 5 pixels of margin and the shorter ones are centred on it.
  // Any alignment other than 0 or 2 leaves the title in the middle of the screen.
  if (Entry(TitleAlign) == 0) centre = half + 5;
  if (Entry(TitleAlign) == 2) centre = screenWidth - half - 5;
  const int height = static_cast<int>(std::lround(CurrentFont().height * scale));
  double y = 1;
  for (const auto& line : lines) {
    const int width = static_cast<int>(std::lround(TextWidth(line) * scale));
    const int x = static_cast<int>(std::lround(centre - TextWidth(line) * scale / 2));
    g.titleLines.push_back({line, x, static_cast<int>(y), width, height, LabelAlign::Centre});
    // y stays fractional and is cut to a whole row only when stored, so rounding does not add up
    // from line to line.
    y += Entry(LineHeight) * scale;
  }
}

void DrawTitleLines(const Layout& g) {
  for (const ChartLabel& line : g.titleLines) DrawText(line.x, line.y, line.text, 0, Entry(TitleColour), g.titleScale);
}

// Slots count from 1. The middle is one barWidth in from the slot's left edge, which is also the
// centre LayOutBars gives the bar, to within a pixel.
int SlotMiddle(const Layout& g, int i) { return g.plot.left + (i - 1) * g.slot + g.slot / 2; }

void DrawCategoryLabels(const Layout& g) {
  const int axis = ChartColour(Entry(AxisColour));
  const PlotArea& l = g.plot;
  // SlotTicks at 0 turns off both the ticks and the vertical grid lines; the labels are still
  // drawn.
  for (int i = 1; i <= g.bars && Entry(SlotTicks) != 0; ++i) {
    const int middle = SlotMiddle(g, i);
    DrawLine(middle, l.baseline + 5, middle, l.baseline, axis);
    if (Entry(GridStyle) == 0) {
      DrawLine(middle, l.baseline, middle, l.baseline - l.height, axis);
    } else {
      // Setting every second pixel makes the dotted form of the grid line.
      for (int y = l.baseline; y >= l.baseline - l.height; y -= 2) SetPixel(middle, y, axis);
    }
  }
  for (const ChartLabel& label : g.categoryLabels)
    if (!label.text.empty()) DrawText(label.x, label.y, label.text, 0, Entry(LabelColour), 1);
}

void DrawBar(const Layout& g, const ChartBar& b) {
  const int axis = ChartColour(Entry(AxisColour));
  const int left = b.left, right = b.right, y1 = b.top, y2 = b.bottom;
  // The six bar patterns repeat and index 0 is unused: slot 6 takes pattern 6 and slot 7 takes
  // pattern 1 again.
  const std::string& tile = TheChart.barPatterns[static_cast<size_t>((b.slot - 1) % 6 + 1)];
  // Grid lines already run through this area in the axis colour, and a flood fill stops at that
  // colour. Clearing the inside first lets the tile reach all of the bar.
  if (right - left >= 2 && y2 - y1 >= 2) FillRectangle(left + 1, y1 + 1, right - 1, y2 - 1, 0);
  RecordFill({{{left, y1}, {right, y1}, {right, y2}, {left, y2}}}, tile);
  DrawRectangle(left, y1, right, y2, axis);
  if (right - left >= 2 && y2 - y1 >= 2) PaintInside(left + 1, y1 + 1, tile);
  if (Entry(ThreeDBars) == 0 || g.depth <= 0) return;
  const int d = g.depth;
  const int face = PatternColour(tile, b.slot);
  const bool twoColours = Entry(ColourCount) == 2;
  const std::array<ChartPoint, 4> topFace = {{{left, y1}, {right, y1}, {right + d, y1 - d}, {left + d, y1 - d}}};
  const std::array<ChartPoint, 4> sideFace = {{{right, y1}, {right + d, y1 - d}, {right + d, y2 - d}, {right, y2}}};
  // With two colours the top face is left in colour 0, so that it stands apart from the side face.
  FillQuad(topFace, twoColours ? 0 : face);
  FillQuad(sideFace, face);
  Outline(topFace, axis);
  Outline(sideFace, axis);
}

// The value axis: a mark per division, a number at every labelEvery-th, right-aligned 6 pixels
// left of the axis and centred on its mark.
void LayOutValueAxis(Layout& g, int screenHeight) {
  const PlotArea& l = g.plot;
  const int fontHeight = CurrentFont().height;
  g.labelEvery = ValueLabelEvery(g.divisions, l.height, ValueLabelSpacing(fontHeight, screenHeight));
  for (int i = 0; i <= g.divisions; ++i) {
    // Multiplying before dividing keeps the rows evenly spread and puts the last one exactly at
    // the top. With baseline 380, height 305 and 25 divisions, division 1 is at 380 - 12 = 368 and
    // division 25 at 75.
    const int y = l.baseline - i * l.height / g.divisions;
    g.divisionRows.push_back(y);
    if (i % g.labelEvery != 0) continue;
    const std::string number = AxisNumber(g.axisBottom + static_cast<double>(i) * (g.axisTop - g.axisBottom) / g.divisions);
    const int w = TextWidth(number);
    g.valueLabels.push_back({number, l.left - 6 - w, y - fontHeight / 2, w, fontHeight, LabelAlign::Right});
  }
}

void LayOutCategoryLabels(Layout& g, const std::vector<std::string>& labels) {
  const PlotArea& l = g.plot;
  const int fontHeight = CurrentFont().height;
  const std::string caption = labels.empty() ? "" : labels[0];
  // The caption is stored even when empty, so that categoryLabels[i] stays the label of slot i. It
  // sits one LineHeight below the slot labels.
  g.categoryLabels.push_back({caption, l.left + l.width / 2 - TextWidth(caption) / 2, l.baseline + 8 + Entry(LineHeight),
                              TextWidth(caption), fontHeight, LabelAlign::Centre});
  for (int i = 1; i <= g.bars; ++i) {
    // Slots without a label get an empty one, which DrawCategoryLabels skips.
    const std::string label = static_cast<size_t>(i) < labels.size() ? labels[static_cast<size_t>(i)] : "";
    g.categoryLabels.push_back(
        {label, SlotMiddle(g, i) - TextWidth(label) / 2, l.baseline + 8, TextWidth(label), fontHeight, LabelAlign::Centre});
  }
}

// Rows of value lines: a bar fills the rows between its foot (the baseline, or the zero line when
// the bottom is negative) and the row just inside its value; none when the two meet.
void LayOutBars(Layout& g, const std::vector<int>& values) {
  const PlotArea& l = g.plot;
  auto line = [&](int v) { return BarTopRow(v, g.axisBottom, g.axisTop, l.baseline, l.height) - 1; };
  // On an axis from -50 to 50 with baseline 380 and height 305, the zero line is 380 - 152 = 228.
  // Value 20 has its line at 167 and fills rows 168 to 228; value -20 has its line at 289 and
  // hangs from 228 to 288.
  const int foot = g.axisBottom < 0 ? line(0) : l.baseline;
  // BarCountEntry may ask for more bars than there are values, in which case the last slots stay
  // empty; values beyond the bar count are dropped.
  for (int i = 1; i <= g.bars && static_cast<size_t>(i) <= values.size(); ++i) {
    const int value = values[static_cast<size_t>(i - 1)];
    const int head = line(value);
    if (head == foot) continue;
    ChartBar b;
    b.slot = i;
    b.value = value;
    b.top = head < foot ? head + 1 : foot;
    b.bottom = head < foot ? foot : head - 1;
    b.left = l.left + (i - 1) * g.slot + g.barWidth / 2;
    b.right = b.left + g.barWidth;
    g.shownBars.push_back(b);
  }
}

}  // namespace

void DrawScreenFrame() {
  DrawRectangle(0, 0, Entry(ScreenWidthPx) - 1, Entry(ScreenHeightPx) - 1, ChartColour(Entry(FrameColour)));
}

// Keeps one span per row, so the shape must have no notch in its sides: a gap between two edges on
// the same row would be filled over.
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
    // Integer line tracing: err weighs the horizontal against the vertical step, and both may
    // happen in one pass. From (0,0) to (4,2) it marks (0,0), (1,1), (2,1), (3,2), (4,2).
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
  // At least one line always comes out: an empty title gives one empty line, and a trailing "_"
  // adds an empty last line. Text after the eleventh line is dropped without a beep.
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

// Returns one row below the value's line, so callers that want the line itself subtract 1. With
// axis 0 to 100, baseline 380 and height 305, value 50 gives 380 - 152 + 1 = 229. An axis without
// a range is treated as having no bar.
int BarTopRow(int value, int bottom, int top, int baseline, int height) {
  if (top <= bottom) return baseline + 1;
  const int v = std::clamp(value, bottom, top);
  return baseline - static_cast<int>(static_cast<long>(v - bottom) * height / (top - bottom)) + 1;
}

// The test is multiplied out, so no rounding creeps in. For 25 divisions on 305 pixels with
// spacing 20, 305 * 1 falls short of 500 and 305 * 2 passes, so every 2nd division is labelled.
int ValueLabelEvery(int divisions, int axisHeight, int spacing) {
  if (divisions <= 1) return 1;
  for (int every = 1;; every *= 10) {
    for (int k : {every, 2 * every, 5 * every}) {
      // Past the whole axis only its bottom and top are labelled.
      if (k >= divisions) return divisions;
      if (static_cast<long>(axisHeight) * k >= static_cast<long>(spacing) * divisions) return k;
    }
  }
}

int ValueLabelSpacing(int fontHeight, int screenHeight) {
  // Rounds up: 480 screen rows over 25 text rows give 20, and 200 give 8.
  const int textRow = (screenHeight + ScreenHeight - 1) / ScreenHeight;
  return std::max({(3 * fontHeight + 1) / 2, textRow, 1});
}

// Reads settings but changes none of them, though a title line that is too long still beeps here
// through TitleLines.
BarChartGeometry BarChartLayout(const std::vector<int>& values, const std::vector<std::string>& labels,
                                std::string_view title, const ChartScreen& screen) {
  Layout g{};
  const PlotArea& plot = screen.plot;
  g.plot = plot;
  // The lower limits on bars, axis range and divisions keep the divisions in the layout from ever
  // dividing by zero.
  g.bars = std::max(Entry(BarCountEntry) > 0 ? Entry(BarCountEntry) : static_cast<int>(values.size()), 1);
  g.axisBottom = Entry(AxisBottom);
  g.axisTop = std::max(Entry(AxisTop), g.axisBottom + 1);
  g.divisions = std::max(1, Entry(ValueDivisions));
  // Each slot is half bar, half gap, and the depth is about 0.3 of a bar, so a three-dimensional
  // side never reaches the next bar. A 480-pixel plot with 10 bars gives barWidth 24, slot 48 and
  // depth 24 - 17 = 7.
  g.barWidth = plot.width / 2 / g.bars;
  g.slot = 2 * g.barWidth;
  g.depth = g.barWidth - static_cast<int>(g.barWidth * 0.7 + 0.5);
  LayOutValueAxis(g, screen.height);
  if (Entry(TitleShown) != 0) LayOutTitle(g, title, screen.width);
  LayOutCategoryLabels(g, labels);
  LayOutBars(g, values);
  return g;
}

void DrawBarChart(const std::vector<int>& values, const std::vector<std::string>& labels, std::string_view title) {
  // PlotLeft at 0 means that no area was chosen. A caller with its own area must set all four
  // entries, with a left edge other than 0, before each chart.
  if (Entry(PlotLeft) == 0) {
    const PlotArea area = AdapterPlotArea(ChartDrawingAdapter());
    TheChart.settings[PlotLeft] = static_cast<int16_t>(area.left);
    TheChart.settings[PlotBaseline] = static_cast<int16_t>(area.baseline);
    TheChart.settings[PlotWidth] = static_cast<int16_t>(area.width);
    TheChart.settings[PlotHeight] = static_cast<int16_t>(area.height);
  }
  const PlotArea plot{Entry(PlotLeft), Entry(PlotBaseline), Entry(PlotWidth), Entry(PlotHeight)};
  const Layout g = BarChartLayout(values, labels, title, {plot, Entry(ScreenWidthPx), Entry(ScreenHeightPx)});
  TheChart.settings[BarsShown] = static_cast<int16_t>(g.bars);
  TheChart.settings[BarsPerSlot] = 1;
  TheChart.settings[SlotWidth] = static_cast<int16_t>(g.slot);
  TheChart.settings[BarWidth] = static_cast<int16_t>(g.barWidth);

  if (Entry(ThreeDWalls) != 0 && g.depth > 0) DrawWalls(g);
  DrawValueAxis(g);
  DrawTitleLines(g);
  DrawCategoryLabels(g);
  for (const ChartBar& b : g.shownBars) DrawBar(g, b);
  // Drawn last so that the zero line stays visible across the bars; it is the same row LayOutBars
  // uses as their foot.
  if (g.axisBottom < 0) {
    const int zero = BarTopRow(0, g.axisBottom, g.axisTop, plot.baseline, plot.height) - 1;
    DrawLine(plot.left, zero, plot.left + plot.width, zero, ChartColour(Entry(AxisColour)));
  }
  // Clears by number every entry from PlotLeft to PlotHeight, so the plot area entries must stay
  // next to each other.
  for (int e = PlotLeft; e <= PlotHeight; ++e) TheChart.settings[static_cast<size_t>(e)] = 0;
}
