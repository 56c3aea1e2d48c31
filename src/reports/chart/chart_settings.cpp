/*
 * Holds the one shared chart state and prepares it for the screen in use. ChartInit comes first:
 * it resets the settings, detects the adapter, loads the font and builds the fill tiles.
 * SetChartVideoMode then switches to that adapter's mode and records the screen size and colour
 * count, which ChartColour and the drawing code depend on. The remaining functions are lookups by
 * adapter or colour.
 */
#include "reports/chart/chart_settings.h"

#include <cmath>

#include "machine/graphics.h"
#include "machine/video.h"
#include "reports/chart/gfn_font.h"

ChartState TheChart;

namespace {

// Why the last ChartInit could not load its font; empty when the font loaded.
std::string FontError;

struct EntryDefault {
  int entry;
  int value;
};
// Entries not listed here start at 0, because ChartInit clears the whole array before applying
// these. Some are replaced later: AxisColour 15, for example, holds only in modes with more than
// four colours.
constexpr EntryDefault Defaults[] = {
    {SlotTicks, 1},     {ThreeDWalls, 1},     {AxisTop, 100},      {AxisBottom, 0},   {ValueDivisions, 25},
    {ThreeDBars, 1},    {TitleColour, 9},     {TitleShown, 1},      {ShadowColour, 0}, {BoldStrokes, 0},
    {AxisOptions, 0},   {BarCountEntry, 0},   {VerticalAngle, 90}, {TitleAlign, 1},   {TitleSize, 0},
    {FontSlotCount, FontSlots}, {CurrentFontSlot, 1}, {PlotLeft, 0}, {PlotBaseline, 0}, {PlotWidth, 0},
    {PlotHeight, 0},    {BarsPerSlot, 1},     {CharSpacing, 2},    {LineSpacing, 2},  {AxisColour, 15},
    {FrameColour, 0},   {LabelColour, 2},     {GridStyle, 0}};

// A tile of `rows` copies of the bytes.
std::string Tile(std::initializer_list<int> bytes, int rows) {
  // Bytes are appended one at a time, so zeros inside a tile are kept as data and do not end the
  // string.
  std::string one;
  for (int b : bytes) one.push_back(static_cast<char>(b));
  std::string tile;
  for (int i = 0; i < rows; ++i) tile += one;
  return tile;
}

// Index 0 is an empty filler in both sets, so that patterns are numbered from 1: bars use 1 to 6,
// and walls use 1 for the back, 2 for the floor and 3 for the side. The tiles have to match the
// way the adapter's mode packs its dots.
void BuildPatterns(int adapter) {
  if (adapter == ChartEgaColour || adapter == ChartVgaColour) {
    TheChart.barPatterns = {"",
                   Tile({255, 0, 0, 255}, 8),
                   Tile({0, 0, 255, 255}, 8),
                   Tile({0, 255, 0, 0}, 8),
                   Tile({0, 255, 255, 0}, 8),
                   Tile({255, 255, 255, 0}, 8),
                   Tile({255, 0, 255, 255}, 8)};
    TheChart.wallPatterns = {"",
                    Tile({0, 0, 129, 0, 0, 0, 66, 0, 0, 0, 36, 0, 0, 0, 24, 0,
                          0, 0, 24, 0, 0, 0, 36, 0, 0, 0, 66, 0, 0, 0, 129, 0}, 1),
                    Tile({0, 129, 0, 0, 0, 66, 0, 0, 0, 36, 0, 0, 0, 24, 0, 0,
                          0, 24, 0, 0, 0, 36, 0, 0, 0, 66, 0, 0, 0, 129, 0, 0}, 1),
                    Tile({0, 0, 0, 255, 0, 0, 0, 128, 0, 0, 0, 128, 0, 0, 0, 128,
                          0, 0, 0, 255, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 0, 16}, 1)};
  } else if (adapter == ChartHercules || adapter == ChartCga640) {
    TheChart.barPatterns = {"",
                   Tile({170, 170, 170, 170}, 1),
                   Tile({0, 0, 0, 0}, 1),
                   Tile({17, 17, 17, 17}, 1),
                   Tile({85, 85, 85, 85}, 1),
                   Tile({255, 255, 255, 255}, 1),
                   Tile({170, 0, 170, 0}, 1)};
    TheChart.wallPatterns = {"", Tile({0, 0, 0, 1}, 1), Tile({144, 0, 144, 0}, 1), Tile({0, 0, 0, 1}, 1)};
  } else {
    TheChart.barPatterns = {"",
                   Tile({170, 170, 170, 170}, 1),
                   Tile({170, 85, 170, 85}, 1),
                   Tile({85, 85, 85, 85}, 1),
                   Tile({10, 10, 10, 10}, 1),
                   Tile({204, 204, 204, 204}, 1),
                   Tile({170, 204, 170, 204}, 1)};
    TheChart.wallPatterns = {"", Tile({0, 0, 0, 0}, 1), Tile({170, 0, 170, 0}, 1), Tile({0, 0, 128, 0}, 1)};
  }
}

// The graphics mode of each adapter code (the monochrome text adapter has none).
int ModeOf(int adapter) {
  switch (adapter) {
    case ChartEgaMono: return EgaMonoMode;
    case ChartHercules: return HerculesMode;
    case ChartCga320: return CgaMode320;
    case ChartEgaColour: return EgaMode;
    case ChartCga640: return CgaMode640;
    case ChartVgaMono: return VgaMonoMode;
    case ChartVgaColour: return VgaMode;
    case Chart256: return Mode256;
    // 0 tells SetChartVideoMode that there is no graphics mode to switch to.
    default: return 0;
  }
}

}  // namespace

DetectedChartAdapter ChartDetectAdapter() {
  // The shell's codes name what the BIOS answered; the chart engine asks the same questions in
  // its own order: display combination 7 or 8 first, then the EGA, then the CRT controller.
  switch (DetectAdapter()) {
    case 1: return {ChartMonoText, 0};
    case 2: return {ChartHercules, 0};
    case 4: return {ChartEgaMono, 4};
    case 5: return {ChartEgaColour, 4};
    case 6:
    case 11: return {ChartVgaMono, 0};
    case 7: return {ChartVgaColour, 0};
    default: return {ChartCga320, 0};  // CGA, PS/2 displays without a VGA BIOS, EGA set for CGA
  }
}

// Goes by the detected code, not the one from ChartDrawingAdapter; whatever is not listed gets
// Helv8.
std::string ChartFontName(int adapter) {
  switch (adapter) {
    case ChartHercules:
    case ChartEgaColour:
    case ChartVgaMono:
    case ChartVgaColour: return "Helv12";
    default: return "Helv8";
  }
}

// False is returned only for a Hercules adapter without its graphics driver, and even then the
// setup is completed. A font that fails to load does not change the result, so callers have to ask
// ChartFontError as well.
bool ChartInit() {
  TheChart.settings.fill(0);
  for (const auto& d : Defaults) TheChart.settings[static_cast<size_t>(d.entry)] = static_cast<int16_t>(d.value);
  DetectedChartAdapter detected = ChartDetectAdapter();
  // ChartCga320 is also the answer for unrecognised displays, so all of these end up in the
  // 640-pixel mode, with the larger title size set below.
  if (detected.adapter == ChartCga320) detected.adapter = ChartCga640;
  TheChart.settings[AdapterEntry] = static_cast<int16_t>(detected.adapter);
  // The detected memory counts blocks of 64, so 4 is stored as 256.
  TheChart.settings[AdapterMemory] = static_cast<int16_t>(detected.memory * 64);
  if (detected.adapter == ChartCga640) TheChart.settings[TitleSize] = 16;
  const bool possible = detected.adapter != ChartHercules || GraphicsDriverPresent();

  ClearFonts();
  SelectFont(1);
  const std::string font = ChartFontName(detected.adapter);
  std::string reason;
  FontError.clear();
  if (!LoadFont(font, reason)) FontError = FontFileName(font) + ": " + reason;
  SelectFont(1);
  BuildPatterns(detected.adapter);
  return possible;
}

const std::string& ChartFontError() { return FontError; }

// Needs the adapter entry from ChartInit. On false the screen is in text mode with a message on
// it, and the size and colour entries keep their earlier values.
bool SetChartVideoMode() {
  const int mode = ModeOf(TheChart.settings[AdapterEntry]);
  if (mode == 0) {
    SetVideoMode(TextMode80);
    WriteText("Graphics adapter required.", 1, 1, 7);
    return false;
  }
  SetVideoMode(mode);
  const GraphicsFrame* frame = machine::DrawingGraphicsFrame();
  // Without a frame the sizes and the colour count become 0, and the width test below avoids a
  // division by zero.
  const int width = frame ? frame->width : 0;
  const int height = frame ? frame->height : 0;
  const int colours = frame ? frame->colours : 0;
  TheChart.settings[ScreenWidthPx] = static_cast<int16_t>(width);
  TheChart.settings[ScreenHeightPx] = static_cast<int16_t>(height);
  TheChart.settings[ColourCount] = static_cast<int16_t>(colours);
  // Pixel shape in thousandths for a 4:3 screen, where 1000 means square: 640 x 480 gives 480 /
  // 1920 * 4000 = 1000, and 640 x 200 gives 416 after rounding down.
  TheChart.settings[AspectFactor] =
      static_cast<int16_t>(width > 0 ? std::floor(static_cast<double>(height) / (3.0 * width) * 4000.0) : 0);
  // These replace whatever axis and frame colours were set before, so a caller's own choice has to
  // be made after this call.
  if (colours == 2) {
    TheChart.settings[AxisColour] = 1;
    TheChart.settings[FrameColour] = 0;
  } else if (colours == 4) {
    TheChart.settings[AxisColour] = 3;
    TheChart.settings[FrameColour] = 0;
  }
  return true;
}

// The mono EGA and VGA share the layout of their colour counterparts, so plot areas and title
// scales need no cases of their own for them.
int ChartDrawingAdapter() {
  const int adapter = TheChart.settings[AdapterEntry];
  if (adapter == ChartEgaMono) return ChartEgaColour;
  if (adapter == ChartVgaMono) return ChartVgaColour;
  return adapter;
}

// The numbers are left, baseline, width and height, with the height measured upward from the
// baseline: the VGA area covers columns 60 to 540 and rows 75 to 380. Pass a code from
// ChartDrawingAdapter, since the mono codes would fall to the default.
PlotArea AdapterPlotArea(int adapter) {
  switch (adapter) {
    case ChartHercules:
    case ChartEgaColour: return {54, 260, 540, 180};
    case ChartVgaColour: return {60, 380, 480, 305};
    case ChartCga640: return {50, 120, 480, 90};
    default: return {50, 130, 230, 90};
  }
}

// Fits a colour to the current mode so that a colour above 0 never turns into 0 and vanishes.
// Four-colour modes cycle through 1 to 3: 3 stays 3, 4 becomes 1 and 15 becomes 14 % 3 + 1 = 3.
int ChartColour(int colour) {
  const int colours = TheChart.settings[ColourCount];
  if (colour <= 0) return 0;
  if (colours == 2) return 1;
  if (colours == 4) return (colour - 1) % 3 + 1;
  return colour;
}
