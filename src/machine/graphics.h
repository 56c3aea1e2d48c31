// The graphics adapter: one pixel frame buffer per graphics mode, with its palette, display and
// drawing pages, and the texts the chart engine drew (so a console that can only show text cells
// can write them over the picture as real characters). Text modes bring back the text screen.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// BIOS video mode numbers of the modes the program uses; Hercules graphics has no BIOS mode, so
// it gets a number of its own.
enum VideoModeNumber : int {
  TextMode40 = 1,       // 40 x 25 colour text (treated as the 80 x 25 text screen)
  TextMode80 = 3,       // 80 x 25 colour text
  CgaMode320 = 4,       // 320 x 200, four colours
  CgaMode640 = 6,       // 640 x 200, two colours
  MonoTextMode = 7,     // 80 x 25 monochrome text
  EgaMonoMode = 0x0F,   // 640 x 350, monochrome EGA (kept as sixteen colours)
  EgaMode = 0x10,       // 640 x 350, sixteen colours, two pages
  VgaMonoMode = 0x11,   // 640 x 480, two colours
  VgaMode = 0x12,       // 640 x 480, sixteen colours
  Mode256 = 0x13,       // 320 x 200, 256 colours
  HerculesMode = 0x100  // 720 x 348, two colours, two pages
};

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// A text the chart engine drew on the frame: the top-left pixel of the box it covers, its colour
// index, character height in pixels (across the text), whether it runs downwards (vertical
// captions: shown top to bottom), and the box's extent along the text in pixels (0: unknown).
struct RecordedText {
  std::string text;
  int x = 0;
  int y = 0;
  int colour = 15;
  int size = 8;
  bool vertical = false;
  int width = 0;
};

// A shape the chart engine drew, kept as geometry so that it can be drawn again at another size
// (a printed page): a line between two points, or a polygon filled in a colour whose pattern
// covers `coverage` of it (1 solid).
struct FramePoint {
  int x = 0;
  int y = 0;
};
struct RecordedShape {
  enum class Kind { Line, Fill };
  Kind kind = Kind::Line;
  std::vector<FramePoint> points;
  int colour = 15;
  double coverage = 1;
};

// One page of a graphics mode: colour indices, row-major, width x height.
struct GraphicsFrame {
  int mode = 0;
  int width = 0;
  int height = 0;
  int colours = 0;  // 2, 4, 16 or 256
  std::vector<uint8_t> pixels;
  std::array<Rgb, 256> palette{};  // index -> colour (only the first `colours` are used)
  std::vector<RecordedText> texts;
  std::vector<RecordedShape> shapes;

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  uint8_t At(int x, int y) const { return Inside(x, y) ? pixels[static_cast<size_t>(y) * width + x] : 0; }
  Rgb ColourAt(int x, int y) const { return palette[At(x, y)]; }
};

// Switches the adapter's mode. A graphics mode gets a fresh, cleared frame (both pages where the
// mode has two), its default palette, no recorded texts or shapes, page 0 shown and drawn on. A text mode
// (0-3, 7) returns to the text screen and clears it, as the BIOS does. False for an unknown mode
// (nothing changes).
bool SetVideoMode(int mode);
// The current mode number (3 until a graphics mode is set).
int CurrentVideoMode();
bool InGraphicsMode();

// Pages: EGA and Hercules have two; in other modes only page 0 exists and other numbers are
// ignored.
void SetDisplayPage(int page);
void SetDrawingPage(int page);
int DisplayPage();
int DrawingPage();
int PageCount();

// Drawing on the drawing page. Everything is clipped to the frame; colours are taken modulo the
// mode's number of colours. Nothing happens in text mode.
void SetPixel(int x, int y, int colour);
int GetPixel(int x, int y);  // -1 outside the frame or in text mode
void DrawLine(int x1, int y1, int x2, int y2, int colour);
void DrawRectangle(int x1, int y1, int x2, int y2, int colour);  // outline
void FillRectangle(int x1, int y1, int x2, int y2, int colour);  // corners in any order
void ClearGraphics(int colour = 0);
// Fills the area around (x, y) bounded by pixels of the border colour (or the frame edge).
// With a tile the fill takes the tile's pattern: in sixteen-colour modes 4 bytes per row (one per
// plane, bit 7 leftmost), in four-colour modes 1 byte per row (2 bits a pixel), in two-colour
// modes 1 byte per row (1 bit a pixel); in 256-colour mode 8 bytes per row. An empty tile fills
// with the colour.
void FloodFill(int x, int y, int colour, int border);
void FloodFillTile(int x, int y, std::string_view tile, int border);

// Palette. EGA palette register: attribute index 0-15 gets a six-bit rgbRGB colour value.
// VGA DAC: register 0-255 gets six-bit red, green, blue. CGA 320 x 200: palette 0 (green, red,
// brown) or 1 (cyan, magenta, white), high intensity, and the background colour (0-15).
// Hercules and CGA 640 x 200 keep black and white.
void SetPaletteRegister(int index, int value);
void SetDacRegister(int index, int red, int green, int blue);
void SetCgaPalette(int palette, bool intense, int background);
// The sixteen DOS colours (the colour text attributes use).
const std::array<Rgb, 16>& DosColours();

// Texts drawn on the drawing page, for consoles that show the frame as cells.
void RecordGraphicsText(std::string_view text, int x, int y, int colour, int size, bool vertical = false,
                        int width = 0);
void ClearRecordedTexts();
// Shapes drawn on the drawing page, in the order they were painted (cleared with the page).
// Every line drawn (and so every rectangle's outline) is kept unless keeping is turned off:
// what draws many lines that are no shape of their own (a glyph's strokes, a fill's rows) turns
// it off meanwhile. KeepDrawnShapes answers the setting it replaced.
bool KeepDrawnShapes(bool keep);
void RecordGraphicsLine(int x1, int y1, int x2, int y2, int colour);
void RecordGraphicsFill(std::vector<FramePoint> corners, int colour, double coverage);

// True when the resident Hercules graphics driver answers (asks the console).
bool GraphicsDriverPresent();

namespace machine {
// The page being shown, or nullptr in text mode (the console shows video memory then).
const GraphicsFrame* ActiveGraphicsFrame();
// The drawing page (tests and the screen dump); nullptr in text mode.
const GraphicsFrame* DrawingGraphicsFrame();
// Bumped on every change to the shown picture, palette or mode, so the console knows when to
// redraw.
uint64_t GraphicsGeneration();
// Back to text mode without touching video memory (platform installation).
void ResetGraphics();
}  // namespace machine

// Writes the shown page as an RGB PNG of the frame's size. False when not in a graphics mode or
// the file cannot be written.
bool WriteFramePng(const std::string& path);
// The same for any frame.
bool WriteFramePng(const GraphicsFrame& frame, const std::string& path);
