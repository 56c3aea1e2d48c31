// The chart engine: adapters and modes, the .GFN reader and metrics, text, and bar charts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "chart_fixture.h"
#include "machine/frame_render.h"
#include "reports/chart/bar_chart.h"
#include "reports/chart/chart_settings.h"
#include "reports/chart/chart_text.h"
#include "reports/chart/gfn_font.h"
#include "testkit/scripted.h"

namespace {

using charttest::ChartTest;

// A .GFN file of record length 8: "X" a cross 0..6 wide, "h" 0..5 wide and 0..9 tall, "i" one
// stroke at x 2; every other glyph empty.
std::string HandMadeFont() {
  std::string header = "8";
  header.resize(6, ' ');
  header += "\r\n";
  std::string out = header;
  for (int code = 32; code < 128; ++code) {
    std::string record(8, '\0');
    auto put = [&](std::initializer_list<int> bytes) {
      record[0] = static_cast<char>(bytes.size());
      int i = 1;
      for (int b : bytes) record[static_cast<size_t>(i++)] = static_cast<char>(b);
    };
    if (code == 'X') put({MakePoint(0, 0), MakePoint(6, 7), MakePoint(6, 0), MakePoint(0, 7)});
    if (code == 'h') put({MakePoint(0, 0), MakePoint(0, 9), MakePoint(0, 4), MakePoint(5, 9)});
    if (code == 'i') put({MakePoint(2, 3), MakePoint(2, 9)});
    out += record;
  }
  return out;
}

TEST_F(ChartTest, FontMetricsComeFromTheGlyphData) {
  GfnFont font;
  std::string reason;
  ASSERT_TRUE(ParseGfn(HandMadeFont(), font, reason)) << reason;
  EXPECT_EQ(GlyphOf(font, 'X').width, 6);
  EXPECT_EQ(GlyphOf(font, 'h').width, 5);
  EXPECT_EQ(GlyphOf(font, 'i').width, 2);
  EXPECT_EQ(GlyphOf(font, ' ').width, 0);
  EXPECT_EQ(font.height, 9);

  dir.Write("HAND.GFN", HandMadeFont());
  ClearFonts();
  SelectFont(1);
  ASSERT_TRUE(LoadFont("HAND", reason)) << reason;
  SetTextSpacing(3, 4);
  EXPECT_EQ(TheChart.settings[StandardWidth], 6);
  EXPECT_EQ(TheChart.settings[LineHeight], 4 + 9);
  EXPECT_EQ(TextWidth("hiX"), (5 + 3) + (2 + 3) + (6 + 3));
  EXPECT_EQ(TextWidth(" \x01"), 3 + 3);  // codes outside 32..127 count as blanks
  // The encoder writes what the reader reads.
  GfnFont again;
  ASSERT_TRUE(ParseGfn(EncodeGfn(font), again, reason)) << reason;
  EXPECT_EQ(GlyphOf(again, 'h').data, GlyphOf(font, 'h').data);
  // A slot outside the slots is ignored.
  SelectFont(FontSlots + 1);
  EXPECT_EQ(TheChart.settings[CurrentFontSlot], 1);
}

TEST_F(ChartTest, DamagedFontFilesSayWhat) {
  const std::string good = HandMadeFont();
  std::string oddCount = good;
  oddCount[8 + 8 * ('X' - 32)] = 3;
  std::string tooLong = good;
  tooLong[8 + 8 * ('X' - 32)] = 12;
  struct Case {
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"", "no record length line"},
      {"eight\r\n", "not a record length"},
      {"2\r\n", "does not fit its header line"},
      {good.substr(0, 8 * 50), "file too short: no glyph for code 81 (\"Q\")"},
      {oddCount, "odd number of point bytes"},
      {tooLong, "longer than its record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    GfnFont font;
    std::string reason;
    EXPECT_FALSE(ParseGfn(c.bytes, font, reason));
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
  }
  std::string reason;
  EXPECT_FALSE(LoadFont("NOSUCH", reason));
  EXPECT_EQ(reason, "file not found");
}

TEST_F(ChartTest, DeliveredFontsHaveTheirNamedHeights) {
  for (auto [name, height] : {std::pair<const char*, int>{"Helv8", 8}, {"Helv12", 12}}) {
    SCOPED_TRACE(name);
    std::string reason;
    ASSERT_TRUE(LoadFont(name, reason)) << reason;
    EXPECT_EQ(CurrentFont().height, height);
    EXPECT_GT(TheChart.settings[StandardWidth], height / 2);
    for (char c = 'A'; c <= 'Z'; ++c) EXPECT_FALSE(GlyphOf(CurrentFont(), static_cast<unsigned char>(c)).data.empty()) << c;
  }
}

TEST_F(ChartTest, AdapterDecidesModeFontAndPatterns) {
  struct Case {
    int shell;        // the machine's adapter code
    int chart;        // the chart engine's, as stored
    int width, height, colours;
    int fontHeight;
  } cases[] = {
      {7, ChartVgaColour, 640, 480, 16, 12}, {6, ChartVgaMono, 640, 480, 2, 12},
      {5, ChartEgaColour, 640, 350, 16, 12}, {4, ChartEgaMono, 640, 350, 16, 8},
      {3, ChartCga640, 640, 200, 2, 8},      {2, ChartHercules, 720, 348, 2, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shell);
    ASSERT_TRUE(InitFor(c.shell, true));
    EXPECT_EQ(TheChart.settings[AdapterEntry], c.chart);
    EXPECT_EQ(CurrentFont().height, c.fontHeight);
    EXPECT_EQ(TheChart.settings[TitleSize], c.chart == ChartCga640 ? 16 : 0);
    ASSERT_TRUE(SetChartVideoMode());
    EXPECT_EQ(TheChart.settings[ScreenWidthPx], c.width);
    EXPECT_EQ(TheChart.settings[ScreenHeightPx], c.height);
    EXPECT_EQ(TheChart.settings[ColourCount], c.colours);
    EXPECT_EQ(Frame().width, c.width);
    EXPECT_EQ(TheChart.settings[AspectFactor], static_cast<int>(c.height / (3.0 * c.width) * 4000));
  }
  EXPECT_FALSE(InitFor(2, false)) << "Hercules without its graphics driver";
  EXPECT_TRUE(InitFor(1));
  EXPECT_FALSE(SetChartVideoMode());
  EXPECT_EQ(testkit::Row(1, 1, 26), "Graphics adapter required.");
}

TEST_F(ChartTest, CgaPlotAreaIs480By90FromX50AtBaseline120) {
  ASSERT_TRUE(InitFor(3));
  ASSERT_TRUE(SetChartVideoMode());
  TheChart.settings[ThreeDWalls] = 0;
  TheChart.settings[AxisBottom] = 0;
  TheChart.settings[AxisTop] = 100;
  TheChart.settings[ValueDivisions] = 2;
  DrawBarChart({100, 50}, {"CAPTION", "A", "B"}, "T");
  EXPECT_EQ(GetPixel(50, 120), 1);
  EXPECT_EQ(GetPixel(50, 30), 1);     // value axis from the baseline up 90 rows
  EXPECT_EQ(GetPixel(50, 29), 0);
  EXPECT_EQ(GetPixel(530, 120), 1);   // baseline 480 across
  EXPECT_EQ(GetPixel(531, 120), 0);
  // The bar of the top value reaches the plot area's top row; the plot entries are reset.
  const int s = 480 / 2 / 2;
  EXPECT_EQ(GetPixel(50 + s / 2, 31), 1);
  for (int e = PlotLeft; e <= PlotHeight; ++e) EXPECT_EQ(TheChart.settings[static_cast<size_t>(e)], 0);
}

// The bars of values on a VGA plot area (60, 380, 480 x 305): each bar's outline reaches the row
// the value gives, and a value at the bottom draws nothing.
TEST_F(ChartTest, BarHeightsFollowTheValues) {
  ASSERT_TRUE(InitFor(7));
  ASSERT_TRUE(SetChartVideoMode());
  TheChart.settings[AxisBottom] = 20;
  TheChart.settings[AxisTop] = 90;
  TheChart.settings[ValueDivisions] = 7;
  const std::vector<int> values = {87, 64, 20, 31};
  DrawBarChart(values, {"", "a", "b", "c", "d"}, "");
  const int s = 480 / 2 / 4;
  for (size_t i = 0; i < values.size(); ++i) {
    SCOPED_TRACE(values[i]);
    const int left = 60 + static_cast<int>(i) * 2 * s + s / 2;
    const int top = BarTopRow(values[i], 20, 90, 380, 305);
    const int inside = left + s / 2;  // the middle column of the front face
    if (values[i] == 20) {
      // Nothing but the background, the walls and the grid inside the slot above the floor.
      std::set<int> seen;
      for (int y = 380 - 305; y < 380 - 40; ++y) seen.insert(GetPixel(inside - 3, y));
      for (int c : {9, 12, 2, 6}) EXPECT_EQ(seen.count(c), 0u) << c;
      continue;
    }
    EXPECT_EQ(GetPixel(left, top), 15) << "outline at the value's row";
    EXPECT_NE(GetPixel(left + 2, top + 2), 0) << "painted face";
    EXPECT_NE(GetPixel(left + 2, top + 2), 15);
  }
  EXPECT_EQ(BarTopRow(20, 20, 90, 380, 305), 381);
  EXPECT_EQ(BarTopRow(90, 20, 90, 380, 305), 76);
  EXPECT_EQ(BarTopRow(55, 20, 90, 380, 305), 380 - 152 + 1);
}

struct LabelStepCase {
  int divisions, axisHeight, spacing, every;
};

TEST(ValueAxisLabels, EveryKthDivisionKeepsLabelsApart) {
  const LabelStepCase cases[] = {
      {7, 305, 20, 1},    // 43 pixels a division: every one
      {24, 305, 20, 2},   // 12.7: every second
      {24, 90, 12, 5},    // 3.75: every fifth
      {24, 305, 13, 2},   // a division just short of the spacing
      {25, 250, 10, 1},   // exactly the spacing
      {300, 90, 12, 50},
      {40, 10, 12, 40},   // never more than the whole axis
      {1, 5, 50, 1},
  };
  for (const LabelStepCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.divisions) + " in " + std::to_string(c.axisHeight));
    EXPECT_EQ(ValueLabelEvery(c.divisions, c.axisHeight, c.spacing), c.every);
  }
  EXPECT_EQ(ValueLabelSpacing(12, 480), 20);  // a VGA text row of 19.2 pixels
  EXPECT_EQ(ValueLabelSpacing(12, 200), 18);  // a line and a half of the font
  EXPECT_EQ(ValueLabelSpacing(8, 200), 12);
}

// Sixteen franchises from 250 down to 12 points: 24 divisions of ten. On every adapter the value
// labels stand apart in pixels and in the text cells a console shows, every division keeps its
// mark, and the labels read are every k-th division from the bottom.
TEST_F(ChartTest, ValueLabelsNeverOverlapOnAnyAdapter) {
  for (int shell : {7, 6, 5, 4, 2}) {
    SCOPED_TRACE(shell);
    ASSERT_TRUE(InitFor(shell, true));
    ASSERT_TRUE(SetChartVideoMode());
    TheChart.settings[AxisBottom] = 10;
    TheChart.settings[AxisTop] = 250;
    TheChart.settings[ValueDivisions] = 24;
    SetTextSpacing(4, 3);
    DrawBarChart({250, 200, 120, 12}, {"FRANCHISE   NAMES", "Aces", "Bears", "Colts", "Dolphins"}, "SEASON    STANDINGS");
    const PlotArea area = AdapterPlotArea(ChartDrawingAdapter());
    std::vector<RecordedText> labels;
    for (const RecordedText& t : Frame().texts)
      if (t.x + t.width < area.left && std::isdigit(static_cast<unsigned char>(t.text[0]))) labels.push_back(t);
    ASSERT_GE(labels.size(), 3u);
    for (size_t i = 0; i < labels.size(); ++i)
      for (size_t j = i + 1; j < labels.size(); ++j)
        EXPECT_TRUE(labels[i].y + labels[i].size <= labels[j].y || labels[j].y + labels[j].size <= labels[i].y)
            << labels[i].text << " and " << labels[j].text << " overlap";
    // Every label whole in the cells, one row each, at an even step from the bottom.
    const std::vector<ScreenCell> cells = machine::FrameToCells(Frame());
    const int axisColumn = area.left * ScreenWidth / Frame().width;
    std::vector<int> read;
    for (int r = ScreenHeight - 1; r >= 0; --r) {
      std::string row;
      for (int c = 0; c < axisColumn; ++c) row += static_cast<char>(cells[static_cast<size_t>(r * ScreenWidth + c)].ch);
      const size_t digit = row.find_first_of("0123456789");
      if (digit != std::string::npos) read.push_back(std::stoi(row.substr(digit)));
    }
    ASSERT_EQ(read.size(), labels.size());
    EXPECT_EQ(read.front(), 10);
    const int step = read[1] - read[0];
    EXPECT_TRUE(step == 10 || step == 20 || step == 50 || step == 100) << step;
    for (size_t i = 1; i < read.size(); ++i) EXPECT_EQ(read[i] - read[i - 1], step);
    EXPECT_GT(read.back() + step, 250 - step);
    // The grid keeps all 24 divisions: a tick left of the axis at each.
    for (int i = 0; i <= 24; ++i) EXPECT_NE(GetPixel(area.left - 2, area.baseline - i * area.height / 24), 0) << i;
  }
}

TEST_F(ChartTest, TitlesSplitAtUnderscoresAndLongLinesAreCut) {
  const int bells = keys().bells_;
  EXPECT_EQ(TitleLines("SEASON_STANDINGS_1992"), (std::vector<std::string>{"SEASON", "STANDINGS", "1992"}));
  EXPECT_EQ(keys().bells_, bells);
  const std::string thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
  EXPECT_EQ(TitleLines(thirty + "_X"), (std::vector<std::string>{thirty.substr(0, 23), "X"}));
  EXPECT_EQ(keys().bells_, bells + 1);
  EXPECT_EQ(TitleLines("a_b_c_d_e_f_g_h_i_j_k_l_m").size(), 11u);

  // On the screen: one recorded text per line, each centred on the screen's middle.
  ASSERT_TRUE(InitFor(7));
  ASSERT_TRUE(SetChartVideoMode());
  DrawBarChart({50}, {"", "x"}, "SEASON_STANDINGS");
  std::vector<RecordedText> title;
  for (const auto& t : Frame().texts)
    if (t.text == "SEASON" || t.text == "STANDINGS") title.push_back(t);
  ASSERT_EQ(title.size(), 2u);
  EXPECT_EQ(title[0].y, 1);
  EXPECT_GT(title[1].y, title[0].y + 12);
  for (const auto& t : title) EXPECT_NEAR(t.x + t.width / 2.0, 320, 2) << t.text;
}

TEST_F(ChartTest, TextIsScaledShadowedAndTurned) {
  ASSERT_TRUE(InitFor(7));
  ASSERT_TRUE(SetChartVideoMode());
  TheChart.settings[ShadowColour] = 8;
  DrawText(100, 100, "I", 0, 128 + 14, 2);
  // "I" is one vertical stroke 12 high; at scale 2 it is 24 high and INT(2 - 0.5) + 1 = 2 wide,
  // with its shadow INT(2 * 0.6 + 1) = 2 across and INT(2 * 0.3 + 1) = 1 down.
  std::set<int> xs;
  int lowest = 0;
  for (int y = 90; y < 140; ++y)
    for (int x = 90; x < 120; ++x)
      if (GetPixel(x, y) == 14) {
        xs.insert(x);
        lowest = std::max(lowest, y);
      }
  EXPECT_EQ(xs.size(), 2u);
  EXPECT_EQ(lowest, 124);
  EXPECT_EQ(GetPixel(*xs.begin() + 2 + 1, 125), 8) << "shadow below and right";
  // Vertical text runs upwards.
  ClearGraphics();
  DrawTextVertical(200, 300, "HH", 15, 1);
  int top = 999, bottom = 0;
  for (int y = 200; y < 320; ++y)
    for (int x = 195; x < 220; ++x)
      if (GetPixel(x, y) == 15) top = std::min(top, y), bottom = std::max(bottom, y);
  EXPECT_EQ(bottom, 300);
  EXPECT_LT(top, 300 - 12);
  ASSERT_FALSE(Frame().texts.empty());
  EXPECT_TRUE(Frame().texts.back().vertical);
}

TEST_F(ChartTest, FillQuadFillsBetweenItsEdges) {
  ASSERT_TRUE(InitFor(7));
  ASSERT_TRUE(SetChartVideoMode());
  FillQuad({{{10, 10}, {30, 10}, {40, 20}, {20, 20}}}, 5);
  EXPECT_EQ(GetPixel(25, 15), 5);
  EXPECT_EQ(GetPixel(10, 10), 5);
  EXPECT_EQ(GetPixel(40, 20), 5);
  EXPECT_EQ(GetPixel(12, 18), 0);  // left of the slanted edge
  EXPECT_EQ(GetPixel(38, 12), 0);
}

}  // namespace

namespace {

// Every adapter draws a whole chart inside its frame, the bars in their slots; the pictures are
// kept as test artifacts.
TEST_F(ChartTest, EveryAdapterDrawsTheChartInsideItsFrame) {
  const std::string artifacts = std::string(ZORVALE_BINARY_DIR) + "/test-artifacts";
  std::filesystem::create_directories(artifacts);
  for (int shell : {7, 6, 5, 4, 3, 2}) {
    SCOPED_TRACE(shell);
    ASSERT_TRUE(InitFor(shell, true));
    ASSERT_TRUE(SetChartVideoMode());
    TheChart.settings[AxisBottom] = 20;
    TheChart.settings[AxisTop] = 90;
    TheChart.settings[ValueDivisions] = 7;
    DrawScreenFrame();
    SetTextSpacing(4, 3);
    DrawBarChart({87, 64, 53, 31}, {"FRANCHISE   NAMES", "Aces", "Bears", "Colts", "Dolphins"}, "SEASON    STANDINGS");
    ASSERT_TRUE(WriteFramePng(Frame(), artifacts + "/chart-adapter-" + std::to_string(shell) + ".png"));
    const PlotArea area = AdapterPlotArea(ChartDrawingAdapter());
    EXPECT_LE(area.left + area.width, Frame().width);
    EXPECT_LT(area.baseline + 8 + 2 * TheChart.settings[LineHeight], Frame().height);
    const int s = area.width / 2 / 4;
    for (int i = 0; i < 4; ++i) {
      const int left = area.left + i * 2 * s + s / 2;
      EXPECT_NE(GetPixel(left, area.baseline - 1), 0) << "bar " << i + 1 << " stands on the baseline";
    }
    for (const RecordedText& t : Frame().texts) {
      EXPECT_GE(t.x, 0) << t.text;
      EXPECT_LE(t.x + t.width, Frame().width) << t.text;
      EXPECT_NE(t.colour, 0) << t.text << " is drawn in a colour the mode shows";
    }
  }
}

}  // namespace
