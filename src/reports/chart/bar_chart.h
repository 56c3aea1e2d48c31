// Bar charts: the screen frame, the plot area with its axes, walls, grid and labels, the title,
// and flat or three-dimensional bars, all laid out by TheChart.settings. Besides the pixels, every
// line and fill drawn is kept on the frame as a shape and every text as a recorded text, so that
// a chart can be drawn again at any size.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "reports/chart/chart_settings.h"

struct ChartPoint {
  int x = 0, y = 0;
};

// A rectangle around the whole screen in the frame colour.
void DrawScreenFrame();
// Fills the four-cornered polygon with the colour: its edges traced point by point, each pixel
// row filled between its leftmost and rightmost edge points.
void FillQuad(const std::array<ChartPoint, 4>& corners, int colour);

// Splits a title into its lines at "_": at most 11 lines, each cut to 23 characters (with a
// beep for every line that was longer).
std::vector<std::string> TitleLines(std::string_view title);

// One complete chart: values[0..k-1] are the bars; labels[0] is the category-axis caption and
// labels[i] belongs to bar i. Bars run from the axis bottom (or zero, when the bottom is below
// it); a value at the bottom draws no bar. The plot area entries are 0 again afterwards.
void DrawBarChart(const std::vector<int>& values, const std::vector<std::string>& labels, std::string_view title);

// The value axis is labelled at every k-th division, k the first of 1, 2, 5, 10, 20, 50 ... that
// puts labels at least `spacing` pixels apart on an axis of axisHeight pixels; the grid keeps
// every division.
int ValueLabelEvery(int divisions, int axisHeight, int spacing);
// The least distance between two value labels so that none overlaps another: a line and a half
// of the font, and one text row of the screen (a console showing the chart as text cells writes
// each label in the row of its middle).
int ValueLabelSpacing(int fontHeight, int screenHeight);

// Where a chart's pieces go, in pixels of its screen: what DrawBarChart draws, for anything else
// that shows the same chart (the league pages draw it as SVG).
enum class LabelAlign { Left, Centre, Right };
struct ChartLabel {
  std::string text;
  // The box the text takes: (x, y) its top-left corner, as DrawText places it.
  int x = 0, y = 0, width = 0, height = 0;
  LabelAlign align = LabelAlign::Left;
};
struct ChartBar {
  int slot = 0;  // 1..bars
  int value = 0;
  int left = 0, top = 0, right = 0, bottom = 0;  // the front face, corners included
};
struct BarChartGeometry {
  PlotArea plot;
  int axisBottom = 0, axisTop = 0, divisions = 1, labelEvery = 1;
  int bars = 1, slot = 0, barWidth = 0, depth = 0;
  std::vector<int> divisionRows;         // the row of each division mark, bottom (0) first
  std::vector<ChartLabel> valueLabels;   // the labelled divisions, bottom first
  std::vector<ChartLabel> categoryLabels;  // the caption first, then each slot's label
  std::vector<ChartLabel> titleLines;
  double titleScale = 1;
  std::vector<ChartBar> shownBars;       // the bars that rise above their foot
};
// The chart DrawBarChart draws for the values, labels and title in the plot area of a screen of
// screenWidth x screenHeight pixels, with the current font and TheChart.settings.
struct ChartScreen {
  PlotArea plot;
  int width = 0, height = 0;
};
BarChartGeometry BarChartLayout(const std::vector<int>& values, const std::vector<std::string>& labels,
                                std::string_view title, const ChartScreen& screen);

// The top row of a bar of the value in a plot area (the row just above its baseline when the
// value is at the bottom: no bar), clamped to the area.
int BarTopRow(int value, int bottom, int top, int baseline, int height);
