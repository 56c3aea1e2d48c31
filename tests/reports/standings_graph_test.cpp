// The standings graph: value axis, charts of four, what each chart is given, the printed pages,
// and the picture itself, written as PNG and measured against the values.
#include "reports/standings_graph.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "machine/graphics.h"
#include "machine/print_layout.h"
#include "reports/chart/bar_chart.h"
#include "reports/chart/chart_settings.h"
#include "reports/chart/gfn_font.h"
#include "machine/keys.h"
#include "testkit/scripted.h"

namespace {

struct RangeCase {
  int largest, smallest, bottom, top, divisions;
};

TEST(ChartAxisRange, TopAndBottomAreTheTensAroundTheValues) {
  const RangeCase cases[] = {
      {87, 31, 20, 90, 7},  // 87, 64, 53, 31
      {0, 0, 0, 10, 1},     // all at zero
      {95, 40, 30, 100, 7}, // a smallest of exactly 40
      {64, 19, 0, 70, 7},   // below 20: the bottom is 0
      {100, 100, 90, 110, 2},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.largest) + "/" + std::to_string(c.smallest));
    const AxisRange r = ChartAxisRange(c.largest, c.smallest);
    EXPECT_EQ(r.bottom, c.bottom);
    EXPECT_EQ(r.top, c.top);
    EXPECT_EQ(r.divisions, c.divisions);
  }
  // Points below zero still leave the axis room above its bottom.
  const AxisRange negative = ChartAxisRange(-5, -15);
  EXPECT_GT(negative.top, negative.bottom);
}

TEST(StandingsCharts, FourFranchisesToAChartTheLastOneFilledWithEmptySlots) {
  EXPECT_EQ(StandingsChartCount(4), 1);
  EXPECT_EQ(StandingsChartCount(5), 2);
  EXPECT_EQ(StandingsChartCount(8), 2);
  EXPECT_EQ(StandingsChartCount(10), 3);
  EXPECT_EQ(StandingsChartCount(16), 4);

  StandingsGraphRequest r;
  for (int k = 0; k < 10; ++k) {
    r.values.push_back(k == 9 ? 0 : 100 - 5 * k);
    r.names.push_back("Franchise Number " + std::to_string(k + 1));
  }
  const AxisRange range = ChartAxisRange(r.values.front(), r.values.back());
  std::vector<int> values;
  std::vector<std::string> labels;
  StandingsChartBars(r, 0, range, values, labels);
  EXPECT_EQ(values, (std::vector<int>{100, 95, 90, 85}));
  EXPECT_EQ(labels, (std::vector<std::string>{"FRANCHISE   NAMES", "Franchise Nu", "Franchise Nu", "Franchise Nu",
                                              "Franchise Nu"}));
  StandingsChartBars(r, 2, range, values, labels);
  // The tenth has 0 points: drawn at the bottom, so no bar; two empty slots after it.
  EXPECT_EQ(values, (std::vector<int>{60, range.bottom, range.bottom, range.bottom}));
  EXPECT_EQ(labels.size(), 5u);
  EXPECT_EQ(labels[3], "");
  EXPECT_EQ(labels[4], "");
}

class StandingsGraphTest : public testkit::ScriptedTest {
 protected:
  void SetUp() override {
    ScriptedTest::SetUp();
    machine::ResetGraphics();
    for (const char* font : {"Helv8.GFN", "Helv12.GFN"})
      std::filesystem::copy_file(std::string(ZORVALE_BINARY_DIR) + "/share/zorvale/" + font, dir.path() + "/" + font);
    ASSERT_TRUE(ChartInit());
    ASSERT_TRUE(ChartFontError().empty()) << ChartFontError();
  }
  void TearDown() override { machine::ResetGraphics(); }
  StandingsGraphRequest EightFranchises() {
    StandingsGraphRequest r;
    r.values = {87, 80, 72, 64, 53, 45, 38, 31};
    r.names = {"Aces", "Bears", "Colts", "Dolphins", "Eagles", "Falcons", "Giants", "Hawks of the North"};
    return r;
  }
};

// An RGB PNG read back.
struct Picture {
  int width = 0, height = 0;
  std::vector<png_byte> rgb;
  Rgb At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};
bool ReadPng(const std::string& path, Picture& p) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  p.width = static_cast<int>(image.width);
  p.height = static_cast<int>(image.height);
  p.rgb.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr) != 0;
}

TEST_F(StandingsGraphTest, ThePngOfEightFranchisesShowsTheValues) {
  const std::string artifacts = std::string(ZORVALE_BINARY_DIR) + "/test-artifacts";
  std::filesystem::create_directories(artifacts);
  StandingsGraphRequest r = EightFranchises();
  r.target = GraphTarget::PngFiles;
  r.pngPath = artifacts + "/standings-8.png";
  std::string error;
  ASSERT_TRUE(DrawStandingsGraph(r, error)) << error;
  EXPECT_FALSE(InGraphicsMode());
  ASSERT_TRUE(std::filesystem::exists(artifacts + "/standings-8-2.png"));
  EXPECT_FALSE(std::filesystem::exists(artifacts + "/standings-8-3.png"));

  const auto& dos = DosColours();
  const Rgb white = dos[15], green = dos[2];
  const Rgb barColours[] = {dos[9], dos[12], dos[2], dos[6]};
  const PlotArea area = AdapterPlotArea(ChartVgaColour);  // 60, 380, 480 x 305
  for (int chart = 0; chart < 2; ++chart) {
    SCOPED_TRACE(chart);
    Picture p;
    ASSERT_TRUE(ReadPng(StandingsPngPath(r.pngPath, chart), p));
    ASSERT_EQ(p.width, 640);
    ASSERT_EQ(p.height, 480);
    // The plot area: value axis and baseline in the axis colour, nothing of them beyond.
    EXPECT_EQ(p.At(area.left, area.baseline - area.height), white);
    EXPECT_EQ(p.At(area.left, area.baseline), white);
    EXPECT_EQ(p.At(area.left + area.width, area.baseline), white);
    EXPECT_NE(p.At(area.left + area.width + 1, area.baseline), white);
    const int s = area.width / 2 / FranchisesPerChart;
    for (int slot = 0; slot < FranchisesPerChart; ++slot) {
      const int value = r.values[static_cast<size_t>(chart * 4 + slot)];
      SCOPED_TRACE(value);
      const int left = area.left + slot * 2 * s + s / 2;
      const int top = BarTopRow(value, 20, 90, area.baseline, area.height);
      // The front face is outlined at the value's row and painted in the bar's colour below it.
      EXPECT_EQ(p.At(left, top), white);
      EXPECT_EQ(p.At(left + 2, top + 2), barColours[slot]);
      EXPECT_EQ(p.At(left + 2, area.baseline - 2), barColours[slot]);
      EXPECT_NE(p.At(left + 1, top - 3), barColours[slot]);
      // The label: strokes in the label colour under the slot's middle, below the baseline.
      // (Rows up to the caption's line, which sits under the whole plot area.)
      const int middle = area.left + slot * 2 * s + s;
      const std::string name = r.names[static_cast<size_t>(chart * 4 + slot)].substr(0, 12);
      const int half = TextWidth(name) / 2 + 2;
      int labelPixels = 0, outside = 0;
      for (int y = area.baseline + 8; y < area.baseline + 8 + TheChart.settings[LineHeight]; ++y)
        for (int x = middle - s; x < middle + s; ++x) {
          if (!(p.At(x, y) == green)) continue;
          ++labelPixels;
          if (std::abs(x - middle) > half) ++outside;
        }
      EXPECT_GT(labelPixels, 20);
      EXPECT_EQ(outside, 0);
    }
  }
}

TEST_F(StandingsGraphTest, ChartsOnTheScreenWaitForAKeyEach) {
  StandingsGraphRequest r = EightFranchises();
  r.values.push_back(20);
  r.names.push_back("Ibis");
  keys().Delay(1);
  keys().Type("abc");
  std::string error;
  ASSERT_TRUE(DrawStandingsGraph(r, error)) << error;
  EXPECT_EQ(keys().Pending(), 0u);
  EXPECT_FALSE(InGraphicsMode());
}

TEST_F(StandingsGraphTest, PrintedChartsEndTheirPages) {
  struct Case {
    const char* resolution;
    int franchises;
    int formFeeds;
  } cases[] = {
      {"", 10, 3 + 1},     // ordinary printer: a page a chart, then the final form feed
      {"100", 16, 1 + 1},  // laser: three charts on the first page, the rest on the second
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resolution);
    m.printer->printed.clear();
    StandingsGraphRequest r;
    for (int k = 0; k < c.franchises; ++k) {
      r.values.push_back(90 - k);
      r.names.push_back("F" + std::to_string(k));
    }
    r.target = GraphTarget::Printer;
    r.graphicsResolution = c.resolution;
    std::string error;
    ASSERT_TRUE(DrawStandingsGraph(r, error)) << error;
    // The screen image itself, as the printer's raster graphics (whose bytes may hold a 12 too).
    const std::string raster = std::string(c.resolution) == "100" ? "\x1b*t100R" : "\x1b*";
    EXPECT_NE(m.printer->printed.find(raster), std::string::npos);
    int formFeeds = 0;
    machine::LayOutPrintJob(m.printer->printed, machine::LetterPaper, &formFeeds);
    EXPECT_EQ(formFeeds, c.formFeeds);
    EXPECT_EQ(m.printer->printed.back(), '\f');
  }
}

// The refusals are said on the screen: no graphics on this hardware, and a font that cannot be
// read (its file name and why); nothing is drawn.
TEST_F(StandingsGraphTest, RefusalsAreSaidOnTheScreen) {
  FranchiseTotals totals(3);
  for (int f = 1; f <= 2; ++f) totals[static_cast<size_t>(f)].franchiseNo = f;
  const ReportOutput screen{ScreenTarget, 0, OrdinaryPrinter, ""};
  keys().recordScreens_ = true;
  keys().Delay(1);
  keys().Extended(KeyF10);
  ShowStandingsGraph(totals, screen, false);
  EXPECT_TRUE(keys().ScreenShowed("CANNOT DISPLAY GRAPHS ON THIS HARDWARE"));

  struct Case {
    const char* bytes;  // nullptr: no file at all
    const char* reason;
  } cases[] = {{nullptr, "Helv12.GFN: file not found"}, {"12\r\nshort", "Helv12.GFN: file too short"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    std::filesystem::remove(dir.path() + "/Helv12.GFN");
    if (c.bytes) dir.Write("Helv12.GFN", c.bytes);
    ASSERT_TRUE(StartGraphs());
    keys().screens_.clear();
    keys().Delay(1);
    keys().Extended(KeyF10);
    ShowStandingsGraph(totals, screen, true);
    EXPECT_TRUE(keys().ScreenShowed(c.reason));
    EXPECT_FALSE(InGraphicsMode());
    EXPECT_EQ(keys().Pending(), 0u);
  }
}

}  // namespace
