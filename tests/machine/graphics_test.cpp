/*
 * Drives the graphics layer through its public calls and checks the pixels, palette and recorded
 * texts of the resulting frames. The drawing state is shared by the whole process: a video mode
 * has to be set before anything is drawn, and the fixture resets that state around each test.
 * Drawing goes to the drawing page while the screen shows the display page, so the tests look at
 * both frames, and a generation number tells when the shown picture has changed. The last tests
 * write frames as PNG files and read them back with libpng to compare colours.
 */
#include "machine/graphics.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <memory>

#include "testkit/scripted.h"

namespace {

class GraphicsTest : public testkit::ScriptedTest {
 protected:
  void SetUp() override {
    ScriptedTest::SetUp();
    // The graphics state outlives a test, so it is reset here and again in TearDown; otherwise a
    // mode or page left by one test would reach the next.
    machine::ResetGraphics();
  }
  void TearDown() override { machine::ResetGraphics(); }
  // In text mode there is no frame and the pointer is null, so Shown and Drawn may be called only
  // after a graphics mode is set.
  const GraphicsFrame& Shown() { return *machine::ActiveGraphicsFrame(); }
  const GraphicsFrame& Drawn() { return *machine::DrawingGraphicsFrame(); }
};

struct ModeCase {
  int mode, width, height, colours, pages;
};

TEST_F(GraphicsTest, EveryModeGetsAClearedFrameOfItsSize) {
  const ModeCase cases[] = {
      {CgaMode320, 320, 200, 4, 1}, {CgaMode640, 640, 200, 2, 1},  {EgaMode, 640, 350, 16, 2},
      {EgaMonoMode, 640, 350, 16, 2}, {VgaMode, 640, 480, 16, 1}, {VgaMonoMode, 640, 480, 2, 1},
      {Mode256, 320, 200, 256, 1},  {HerculesMode, 720, 348, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_TRUE(SetVideoMode(c.mode));
    ASSERT_NE(machine::ActiveGraphicsFrame(), nullptr);
    EXPECT_EQ(Shown().width, c.width);
    EXPECT_EQ(Shown().height, c.height);
    EXPECT_EQ(Shown().colours, c.colours);
    EXPECT_EQ(PageCount(), c.pages);
    EXPECT_EQ(Shown().pixels.size(), static_cast<size_t>(c.width * c.height));
    // The block drawn at the end of the previous round would show up here if a mode change did not
    // clear the frame. Its colour 1 exists even in the modes of two colours.
    EXPECT_TRUE(std::all_of(Shown().pixels.begin(), Shown().pixels.end(), [](uint8_t p) { return p == 0; }));
    // Leaves the last mode's drawing behind.
    FillRectangle(0, 0, 10, 10, 1);
  }
}

TEST_F(GraphicsTest, TextModeBringsBackAClearedTextScreen) {
  WriteText("HELLO", 3, 3, 0x1E);
  ASSERT_TRUE(SetVideoMode(EgaMode));
  RecordGraphicsText("AXIS", 10, 10, 15, 8);
  // Taken after the drawing, so that only the change to text mode can account for a different
  // number.
  const uint64_t before = machine::GraphicsGeneration();
  ASSERT_TRUE(SetVideoMode(TextMode80));
  EXPECT_EQ(machine::ActiveGraphicsFrame(), nullptr);
  EXPECT_FALSE(InGraphicsMode());
  EXPECT_NE(machine::GraphicsGeneration(), before);
  EXPECT_EQ(testkit::Row(3, 3, 5), "     ");
  EXPECT_EQ(testkit::Attr(3, 3), 7);
  // Back in a graphics mode, nothing of the last picture is left.
  ASSERT_TRUE(SetVideoMode(EgaMode));
  EXPECT_TRUE(Shown().texts.empty());
  EXPECT_EQ(GetPixel(0, 0), 0);
}

TEST_F(GraphicsTest, UnknownModeChangesNothing) {
  ASSERT_TRUE(SetVideoMode(VgaMode));
  SetPixel(5, 5, 3);
  // The refusal has to come before anything is cleared, as the mode and the pixel set above must
  // both survive.
  EXPECT_FALSE(SetVideoMode(0x55));
  EXPECT_EQ(CurrentVideoMode(), VgaMode);
  EXPECT_EQ(GetPixel(5, 5), 3);
}

TEST_F(GraphicsTest, DrawingOnTheHiddenPageShowsOnlyWhenItIsShown) {
  ASSERT_TRUE(SetVideoMode(EgaMode));
  SetDrawingPage(0);
  SetDisplayPage(1);
  // Read after both pages are chosen, because changing the display page changes the number too.
  const uint64_t generation = machine::GraphicsGeneration();
  FillRectangle(0, 0, 639, 349, 9);
  EXPECT_EQ(machine::GraphicsGeneration(), generation) << "the shown picture did not change";
  EXPECT_EQ(Shown().At(100, 100), 0);
  EXPECT_EQ(Drawn().At(100, 100), 9);
  SetDisplayPage(0);
  EXPECT_NE(machine::GraphicsGeneration(), generation);
  EXPECT_EQ(Shown().At(100, 100), 9);

  // Modes with one page ignore other pages.
  ASSERT_TRUE(SetVideoMode(VgaMode));
  SetDisplayPage(1);
  SetDrawingPage(1);
  EXPECT_EQ(DisplayPage(), 0);
  EXPECT_EQ(DrawingPage(), 0);
}

TEST_F(GraphicsTest, PrimitivesStayInsideTheFrame) {
  ASSERT_TRUE(SetVideoMode(CgaMode320));
  FillRectangle(5, 5, -10, -10, 2);  // corners in any order, clipped at the top left
  EXPECT_EQ(GetPixel(0, 0), 2);
  EXPECT_EQ(GetPixel(5, 5), 2);
  EXPECT_EQ(GetPixel(6, 5), 0);
  // The far corner is cut back to 319, 199, while the near edge stays at 315 and leaves column 314
  // alone.
  FillRectangle(315, 195, 100000, 100000, 3);
  EXPECT_EQ(GetPixel(319, 199), 3);
  EXPECT_EQ(GetPixel(314, 199), 0);
  FillRectangle(400, 0, 500, 10, 1);  // wholly outside
  SetPixel(-1, 0, 1);
  SetPixel(320, 0, 1);
  // Colours start at 0, so -1 can only mean a place outside the frame.
  EXPECT_EQ(GetPixel(-1, 0), -1);
  EXPECT_EQ(GetPixel(320, 0), -1);

  // A line reaching far beyond both edges covers the whole row and nothing else.
  ASSERT_TRUE(SetVideoMode(CgaMode320));
  // The ends are 4,000,000,000 apart, more than a 32-bit int holds, so the clipping needs wider
  // arithmetic.
  DrawLine(-2000000000, 50, 2000000000, 50, 1);
  int lit = 0;
  for (uint8_t p : Drawn().pixels) lit += p != 0;
  EXPECT_EQ(lit, 320);
  for (int x = 0; x < 320; ++x) ASSERT_EQ(GetPixel(x, 50), 1) << x;
  // The line's rows do overlap the frame's; only its columns, all below 0, keep it out. The count
  // therefore has to stay at the 320 pixels of the first line.
  DrawLine(-50, -50, -10, 400, 2);  // never crosses the frame
  lit = 0;
  for (uint8_t p : Drawn().pixels) lit += p != 0;
  EXPECT_EQ(lit, 320);
}

TEST_F(GraphicsTest, LinesAndOutlinesHitTheirEndPoints) {
  ASSERT_TRUE(SetVideoMode(VgaMode));
  // Drawn from the lower right to the upper left, so a line must also run backwards and include
  // both ends.
  DrawLine(3, 3, 0, 0, 4);
  for (int i = 0; i <= 3; ++i) EXPECT_EQ(GetPixel(i, i), 4);
  EXPECT_EQ(GetPixel(1, 0), 0);
  // For a slope of 3 in 6 only the ends are checked; which pixels lie between them depends on
  // rounding.
  DrawLine(10, 20, 16, 23, 5);
  EXPECT_EQ(GetPixel(10, 20), 5);
  EXPECT_EQ(GetPixel(16, 23), 5);
  DrawRectangle(100, 100, 110, 105, 6);
  EXPECT_EQ(GetPixel(100, 100), 6);
  EXPECT_EQ(GetPixel(110, 105), 6);
  EXPECT_EQ(GetPixel(105, 105), 6);
  EXPECT_EQ(GetPixel(105, 103), 0);
}

TEST_F(GraphicsTest, ColoursWrapToTheModesColours) {
  ASSERT_TRUE(SetVideoMode(CgaMode320));
  // The number wraps by the mode's count of colours: 5 mod 4 is 1, below 15 mod 2 is 1, and 300
  // mod 256 is 44.
  SetPixel(0, 0, 5);
  EXPECT_EQ(GetPixel(0, 0), 1);
  ASSERT_TRUE(SetVideoMode(HerculesMode));
  SetPixel(0, 0, 15);
  EXPECT_EQ(GetPixel(0, 0), 1);
  ASSERT_TRUE(SetVideoMode(Mode256));
  SetPixel(0, 0, 300);
  EXPECT_EQ(GetPixel(0, 0), 44);
}

TEST_F(GraphicsTest, FloodFillStopsAtTheBorderAndTilesByPlane) {
  ASSERT_TRUE(SetVideoMode(EgaMode));
  DrawRectangle(10, 10, 30, 20, 15);
  FloodFill(15, 15, 4, 15);
  EXPECT_EQ(GetPixel(11, 11), 4);
  EXPECT_EQ(GetPixel(29, 19), 4);
  EXPECT_EQ(GetPixel(10, 10), 15);
  EXPECT_EQ(GetPixel(9, 15), 0);
  EXPECT_EQ(GetPixel(31, 15), 0);

  // A tile of four planes a row: plane 0 all set, plane 2 the left half -> colours 5 and 1.
  DrawRectangle(100, 100, 140, 120, 15);
  // The length is given because the tile contains zero bytes, and a plain literal would end at the
  // first one.
  FloodFillTile(120, 110, std::string("\xFF\x00\xF0\x00", 4), 15);
  // The tile lines up with multiples of eight on the screen, not with the box. 104 is bit 0 of its
  // group, set in 0xFF and 0xF0, so planes 0 and 2 give 1 + 4 = 5. 101 is five further on from 96,
  // where 0xF0 is clear, which leaves 1.
  EXPECT_EQ(GetPixel(104, 110), 5);  // the first pixel of an eight-pixel group: left half
  EXPECT_EQ(GetPixel(101, 110), 1);  // the sixth: right half
  EXPECT_EQ(GetPixel(100, 110), 15);

  // Starting on the border fills nothing; filling the whole frame terminates.
  FloodFill(10, 10, 2, 15);
  EXPECT_EQ(GetPixel(10, 10), 15);
  ASSERT_TRUE(SetVideoMode(CgaMode640));
  // Fill and border are the same colour here, so each filled pixel becomes border itself, and the
  // frame's edges are all that hold the fill in.
  FloodFill(0, 0, 1, 1);
  EXPECT_EQ(GetPixel(639, 199), 1);
}

TEST_F(GraphicsTest, PaletteRegistersAndDacSetTheColours) {
  ASSERT_TRUE(SetVideoMode(EgaMode));
  EXPECT_EQ(Shown().palette[6], (Rgb{170, 85, 0})) << "brown";
  EXPECT_EQ(Shown().palette[15], (Rgb{255, 255, 255}));
  // An EGA register value has six bits: the low three add 170 to blue, green and red, the high
  // three add 85. 0x3F thus gives 255 in all three, and 0x04 only red at 170.
  SetPaletteRegister(1, 0x3F);
  EXPECT_EQ(Shown().palette[1], (Rgb{255, 255, 255}));
  SetPaletteRegister(2, 0x04);
  EXPECT_EQ(Shown().palette[2], (Rgb{170, 0, 0}));

  ASSERT_TRUE(SetVideoMode(VgaMode));
  // DAC parts run from 0 to 63 and are stretched to 0 to 255, so 63 becomes 255.
  SetDacRegister(3, 63, 0, 0);  // attribute 3 points at DAC 3
  EXPECT_EQ(Shown().palette[3], (Rgb{255, 0, 0}));

  ASSERT_TRUE(SetVideoMode(Mode256));
  EXPECT_EQ(Shown().palette[4], (Rgb{170, 0, 0}));
  EXPECT_EQ(Shown().palette[31], (Rgb{255, 255, 255}));
  SetDacRegister(200, 0, 63, 0);
  EXPECT_EQ(Shown().palette[200], (Rgb{0, 255, 0}));

  ASSERT_TRUE(SetVideoMode(CgaMode320));
  EXPECT_EQ(Shown().palette[3], (Rgb{255, 255, 255}));
  // The arguments choose the palette, its brightness and the background: palette 0 is green, red
  // and brown, false keeps it dark, and 1 makes colour 0 blue. The mode itself starts with the
  // other palette, whose colour 3 is white.
  SetCgaPalette(0, false, 1);
  EXPECT_EQ(Shown().palette[0], (Rgb{0, 0, 170}));
  EXPECT_EQ(Shown().palette[1], (Rgb{0, 170, 0}));
  EXPECT_EQ(Shown().palette[3], (Rgb{170, 85, 0}));
}

TEST_F(GraphicsTest, RecordedTextsBelongToTheirPageAndGoWithAClear) {
  ASSERT_TRUE(SetVideoMode(HerculesMode));
  SetDrawingPage(1);
  // Page 0 is still the one shown, so the text may appear only in the drawn frame.
  RecordGraphicsText("SEASON", 100, 5, 1, 12, false, 90);
  EXPECT_TRUE(Shown().texts.empty());
  ASSERT_EQ(Drawn().texts.size(), 1u);
  EXPECT_EQ(Drawn().texts[0].text, "SEASON");
  EXPECT_EQ(Drawn().texts[0].width, 90);
  ClearGraphics();
  EXPECT_TRUE(Drawn().texts.empty());
  SetVideoMode(TextMode80);
  RecordGraphicsText("ignored", 0, 0, 1, 8);  // text mode: nowhere to record
  EXPECT_EQ(machine::DrawingGraphicsFrame(), nullptr);
}

TEST_F(GraphicsTest, HerculesDriverIsAskedOfTheConsole) {
  EXPECT_FALSE(GraphicsDriverPresent());
  // The second answer has to follow the flag, so the result of the first call must not be kept.
  m.console->hercules_ = true;
  EXPECT_TRUE(GraphicsDriverPresent());
}

// Reads a PNG back: size and the colour of one pixel.
bool ReadPng(const std::string& path, int& width, int& height, int x, int y, Rgb& colour) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // The format has to be set before PNG_IMAGE_SIZE, which works out the buffer from it: three
  // bytes a pixel for RGB.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return false;
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  // For 719, 347 in a frame 720 wide this is (347 * 720 + 719) * 3 = 751677.
  const size_t at = (static_cast<size_t>(y) * image.width + x) * 3;
  colour = {pixels[at], pixels[at + 1], pixels[at + 2]};
  return true;
}

TEST_F(GraphicsTest, FrameIsWrittenAsAPngOfItsSize) {
  EXPECT_FALSE(WriteFramePng(dir.path() + "/text.png")) << "no frame in text mode";
  ASSERT_TRUE(SetVideoMode(HerculesMode));
  SetPixel(719, 347, 1);
  const std::string path = dir.path() + "/frame.png";
  ASSERT_TRUE(WriteFramePng(path));
  int w = 0, h = 0;
  Rgb c;
  ASSERT_TRUE(ReadPng(path, w, h, 719, 347, c));
  EXPECT_EQ(w, 720);
  EXPECT_EQ(h, 348);
  EXPECT_EQ(c, (Rgb{255, 255, 255}));
  ASSERT_TRUE(ReadPng(path, w, h, 0, 0, c));
  EXPECT_EQ(c, (Rgb{0, 0, 0}));
  // A file that cannot be created is reported by the result.
  EXPECT_FALSE(WriteFramePng(dir.path() + "/no/such/dir/frame.png"));
}

// Every pixel comes back as its palette colour, at each number of colours (rows of an odd width,
// whose last byte is packed only in part), and a colour number past the frame's count too.
TEST_F(GraphicsTest, APngHoldsEveryPixelsColourAtEachNumberOfColours) {
  struct Case {
    int colours;
    int highest;  // the highest colour number drawn
  };
  // In the last case the pixels hold numbers that one bit cannot store, though the frame says it
  // has two colours.
  for (const Case& c : {Case{2, 1}, Case{4, 3}, Case{16, 15}, Case{256, 255}, Case{2, 9}}) {
    SCOPED_TRACE(std::to_string(c.colours) + " colours, up to " + std::to_string(c.highest));
    GraphicsFrame frame;
    // A row of 13 pixels takes 13 bits at two colours, so its second byte is used for 5 bits only;
    // at sixteen colours it takes 52 bits, six and a half bytes.
    frame.width = 13;
    frame.height = 21;
    frame.colours = c.colours;
    // The three parts change differently from entry to entry, so swapped parts or a neighbouring
    // entry would be noticed. Entry 100 is 100, 155 and 188, as 700 wraps at 256.
    for (size_t k = 0; k < frame.palette.size(); ++k)
      frame.palette[k] = {uint8_t(k), uint8_t(255 - k), uint8_t(k * 7)};
    // The 273 pixels are enough to reach all 256 colours, since steps of 5 skip none of them. With
    // a highest of 9 the numbers are 0 and 5, and 5 is past the frame's two colours.
    for (int k = 0; k < frame.width * frame.height; ++k) frame.pixels.push_back(uint8_t(k * 5 % (c.highest + 1)));
    const std::string path = dir.path() + "/colours.png";
    ASSERT_TRUE(WriteFramePng(frame, path));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    ASSERT_EQ(rgb.size(), frame.pixels.size() * 3);
    for (size_t k = 0; k < frame.pixels.size(); ++k) {
      const Rgb want = frame.palette[frame.pixels[k]];
      ASSERT_EQ((Rgb{rgb[k * 3], rgb[k * 3 + 1], rgb[k * 3 + 2]}), want) << "pixel " << k;
    }
  }
}

}  // namespace
