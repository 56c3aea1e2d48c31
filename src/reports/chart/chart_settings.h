// The chart engine's settings: one program-wide table of 16-bit entries (ChartSettings) that
// every drawing procedure reads, the adapter the charts are drawn for, its graphics mode and its
// fill patterns. ChartInit sets it up once when the reports program starts.
#pragma once
#include <array>
#include <cstdint>
#include <string>

// Entry numbers of ChartSettings.
enum ChartEntry : int {
  SlotTicks = 3,        // a tick and a vertical grid line at each bar slot
  ThreeDWalls = 4,      // the plot area's back wall and floor in three dimensions
  AxisTop = 5,
  AxisBottom = 6,
  ValueDivisions = 7,   // grid lines and labels of the value axis
  ThreeDBars = 8,       // false: flat bars
  TitleColour = 9,
  TitleShown = 12,
  ShadowColour = 14,
  AxisOptions = 15,     // non-zero: the caption "POINTS" along the value axis
  BarCountEntry = 19,   // 0: as many bars as values
  BoldStrokes = 23,     // extra parallel lines per stroke
  VerticalAngle = 24,   // the text angle that means vertical text
  TitleAlign = 25,      // 0 left, 1 centred, 2 right
  TitleSize = 27,       // tenths; 0 means 1.0
  AdapterEntry = 31,
  AdapterMemory = 32,   // 64 KB units, stored x 64
  FontSlotCount = 33,
  CurrentFontSlot = 34,
  StandardWidth = 35,   // width of "X" in the current font
  LineHeight = 36,      // line spacing + font height
  PlotLeft = 37,        // plot area; all 0: taken from the adapter at the next chart
  PlotBaseline = 38,
  PlotWidth = 39,
  PlotHeight = 40,
  SlotWidth = 41,
  BarWidth = 42,
  ScreenWidthPx = 43,
  ScreenHeightPx = 44,
  BarsShown = 45,
  BarsPerSlot = 46,
  CharSpacing = 47,
  LineSpacing = 48,
  AspectFactor = 49,
  ColourCount = 50,
  AxisColour = 56,
  FrameColour = 57,
  LabelColour = 58,
  GridStyle = 61        // line style of the vertical grid lines: 0 solid, else dotted
};
constexpr int ChartEntryCount = 71;

// Adapter codes of the chart engine (not the shell's codes).
enum ChartAdapter : int {
  ChartEgaMono = 1,
  ChartHercules = 2,
  ChartMonoText = 3,
  ChartCga320 = 4,
  ChartEgaColour = 5,
  ChartCga640 = 6,
  ChartVgaMono = 7,
  ChartVgaColour = 8,
  Chart256 = 9
};

// What the chart engine holds between ChartInit and the charts it draws: its settings and the
// adapter's fill patterns. One instance; ChartInit fills it, and a test starts from
// `TheChart = ChartState{};`.
struct ChartState {
  std::array<int16_t, ChartEntryCount + 1> settings{};  // entries 1..71 (index 0 unused)
  // The six bar patterns and three wall patterns of the adapter (tile strings for FloodFillTile).
  std::array<std::string, 7> barPatterns{};   // 1..6
  std::array<std::string, 4> wallPatterns{};  // 1..3
};
extern ChartState TheChart;

struct DetectedChartAdapter {
  int adapter = 0;
  int memory = 0;  // 64 KB units, 0 when not an EGA
};
// The adapter as the chart engine names it, from the machine's display adapter.
DetectedChartAdapter ChartDetectAdapter();

// Stores the defaults, detects the adapter, loads the font of the adapter ("Helv12" or "Helv8")
// into slot 1 and builds the patterns. False only for a Hercules adapter without its resident
// graphics driver. A font that cannot be loaded leaves ChartFontError() saying why (the charts
// then draw no text).
bool ChartInit();
// Empty when ChartInit loaded its font; else "NAME.GFN: reason".
const std::string& ChartFontError();
// The font ChartInit loads for an adapter.
std::string ChartFontName(int adapter);

// Switches to the adapter's graphics mode and stores its size, colours and aspect. False for
// the monochrome text adapter: the screen is cleared and "Graphics adapter required." shown;
// the caller ends the program.
bool SetChartVideoMode();

// The adapter the charts are laid out for: the monochrome EGA draws as the colour EGA, the
// monochrome VGA as the colour VGA.
int ChartDrawingAdapter();

// The adapter's plot area (left, baseline, width, height in pixels).
struct PlotArea {
  int left = 0, baseline = 0, width = 0, height = 0;
};
PlotArea AdapterPlotArea(int adapter);

// A colour the mode can show: in two- and four-colour modes every non-zero colour stays
// non-zero (the defaults are chosen for sixteen colours).
int ChartColour(int colour);
