// Bar charts: the screen frame, the plot area with its axes, walls, grid and labels, the title,
// and flat or three-dimensional bars, all laid out by ChartSettings. Besides the pixels, every
// line and fill drawn is kept on the frame as a shape and every text as a recorded text, so that
// a chart can be drawn again at any size.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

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

// The top row of a bar of the value in a plot area (the row just above its baseline when the
// value is at the bottom: no bar), clamped to the area.
int BarTopRow(int value, int bottom, int top, int baseline, int height);
