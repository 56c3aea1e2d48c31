#include "machine/pcx.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/scripted.h"

namespace {

// A hand-made PCX picture: header fields and the raw scan lines (all planes of a line in turn).
struct Picture {
  int bpp = 1;
  int planes = 1;
  int xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  int bytesPerLine = 0;
  std::vector<uint8_t> palette;  // 48 bytes or empty
  std::vector<uint8_t> raw;      // the decoded bytes of every line

  std::string Header() const {
    std::string h(128, '\0');
    auto w16 = [&](size_t at, int v) {
      h[at] = static_cast<char>(v & 255);
      h[at + 1] = static_cast<char>(v >> 8);
    };
    h[0] = 0x0A;
    h[1] = 5;
    h[2] = 1;
    h[3] = static_cast<char>(bpp);
    w16(4, xmin);
    w16(6, ymin);
    w16(8, xmax);
    w16(10, ymax);
    for (size_t i = 0; i < palette.size() && i < 48; ++i) h[16 + i] = static_cast<char>(palette[i]);
    h[65] = static_cast<char>(planes);
    w16(66, bytesPerLine);
    return h;
  }
  // ZSoft RLE of the raw bytes: runs of equal bytes as (C0h | n) byte, a byte of C0h or more
  // always as a run. With lineBytes > 0 runs stop at line ends; with 0 they run on.
  std::string Encoded(size_t lineBytes) const {
    std::string out = Header();
    for (size_t i = 0; i < raw.size();) {
      size_t n = 1;
      while (i + n < raw.size() && raw[i + n] == raw[i] && n < 63 && (lineBytes == 0 || (i + n) % lineBytes != 0)) ++n;
      if (n > 1 || raw[i] >= 0xC0) out += static_cast<char>(0xC0 | n);
      out += static_cast<char>(raw[i]);
      i += n;
    }
    return out;
  }
};

class PcxTest : public testkit::ScriptedTest {
 protected:
  void SetUp() override {
    ScriptedTest::SetUp();
    machine::ResetGraphics();
  }
  void TearDown() override { machine::ResetGraphics(); }
  int Pixel(int x, int y) { return GetPixel(x, y); }
};

TEST_F(PcxTest, CgaPictureHasTwoBitsAPixel) {
  ASSERT_TRUE(SetVideoMode(CgaMode320));
  Picture p;
  p.bpp = 2;
  p.xmax = 7;
  p.ymax = 1;
  p.bytesPerLine = 2;
  // Line 0: pixels 0 1 2 3 | 3 3 3 3; line 1: 2 2 2 2 | 0 0 0 1
  p.raw = {0x1B, 0xFF, 0xAA, 0x01};
  ASSERT_TRUE(ShowPcx(p.Encoded(2), PcxCga));
  const int expect[2][8] = {{0, 1, 2, 3, 3, 3, 3, 3}, {2, 2, 2, 2, 0, 0, 0, 1}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(Pixel(x, y), expect[y][x]) << x << "," << y;
  EXPECT_EQ(Pixel(8, 0), 0);
}

TEST_F(PcxTest, HerculesPictureHasOneBitAPixelAcrossTheWholeWidth) {
  ASSERT_TRUE(SetVideoMode(HerculesMode));
  Picture p;
  p.xmax = 719;
  p.ymax = 347;
  p.bytesPerLine = 90;
  p.raw.assign(90 * 348, 0);
  for (int y = 0; y < 348; ++y) p.raw[static_cast<size_t>(y) * 90 + 89] = 0x01;  // right-most pixel
  p.raw[0] = 0x80;                                                             // top-left pixel
  ASSERT_TRUE(ShowPcx(p.Encoded(90), PcxHercules));
  EXPECT_EQ(Pixel(0, 0), 1);
  EXPECT_EQ(Pixel(1, 0), 0);
  EXPECT_EQ(Pixel(719, 0), 1);
  EXPECT_EQ(Pixel(719, 347), 1);
  EXPECT_EQ(Pixel(718, 347), 0);
}

TEST_F(PcxTest, EgaPictureBuildsColoursFromFourPlanesAndLoadsItsPalette) {
  ASSERT_TRUE(SetVideoMode(EgaMode));
  Picture p;
  p.planes = 4;
  p.xmax = 15;
  p.ymax = 0;
  p.bytesPerLine = 2;
  // Pixel x has colour x: plane k holds bit k of each pixel.
  for (int plane = 0; plane < 4; ++plane)
    for (int byte = 0; byte < 2; ++byte) {
      uint8_t b = 0;
      for (int bit = 0; bit < 8; ++bit)
        if (((byte * 8 + bit) >> plane) & 1) b |= static_cast<uint8_t>(0x80 >> bit);
      p.raw.push_back(b);
    }
  // Colour 1 is made bright red, the others keep their usual look.
  for (const Rgb& c : DosColours()) p.palette.insert(p.palette.end(), {c.r, c.g, c.b});
  p.palette[3] = 255;
  p.palette[4] = 85;
  p.palette[5] = 85;
  ASSERT_TRUE(ShowPcx(p.Encoded(8), PcxEga));
  for (int x = 0; x < 16; ++x) EXPECT_EQ(Pixel(x, 0), x);
  const GraphicsFrame& f = *machine::ActiveGraphicsFrame();
  EXPECT_EQ(f.palette[1], (Rgb{255, 85, 85}));
  EXPECT_EQ(f.palette[6], (Rgb{170, 85, 0}));
  EXPECT_EQ(f.palette[14], (Rgb{255, 255, 85}));
}

TEST_F(PcxTest, EgaPictureWithoutPaletteKeepsTheColours) {
  ASSERT_TRUE(SetVideoMode(EgaMode));
  SetPaletteRegister(3, 0x3F);
  Picture p;
  p.planes = 4;
  p.xmax = 7;
  p.bytesPerLine = 1;
  p.raw = {0xFF, 0xFF, 0, 0};
  ASSERT_TRUE(ShowPcx(p.Encoded(4), PcxEga));
  EXPECT_EQ(Pixel(0, 0), 3);
  EXPECT_EQ(machine::ActiveGraphicsFrame()->palette[3], (Rgb{255, 255, 255}));
}

TEST_F(PcxTest, RunsMayRunOnIntoTheNextScanLine) {
  ASSERT_TRUE(SetVideoMode(HerculesMode));
  Picture p;
  p.xmax = 31;
  p.ymax = 2;
  p.bytesPerLine = 4;
  p.raw = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x00, 0x00, 0x00, 0x00, 0x81};
  const std::string stream = p.Encoded(0);
  ASSERT_NE(stream.find(static_cast<char>(0xC5)), std::string::npos) << "one run of five crosses line 0's end";
  ASSERT_TRUE(ShowPcx(stream, PcxHercules));
  for (int x = 0; x < 8; ++x) EXPECT_EQ(Pixel(x, 0), 0);
  for (int x = 8; x < 32; ++x) EXPECT_EQ(Pixel(x, 0), 1) << x;
  for (int x = 0; x < 16; ++x) EXPECT_EQ(Pixel(x, 1), 1) << x;
  EXPECT_EQ(Pixel(20, 1), 1);
  EXPECT_EQ(Pixel(19, 1), 0);
  EXPECT_EQ(Pixel(24, 2), 1);
  EXPECT_EQ(Pixel(31, 2), 1);
  EXPECT_EQ(Pixel(25, 2), 0);
}

TEST_F(PcxTest, TruncatedPictureDrawsTheLinesThatArrived) {
  ASSERT_TRUE(SetVideoMode(EgaMode));
  ClearGraphics(7);
  Picture p;
  p.planes = 4;
  p.xmax = 15;
  p.ymax = 9;
  p.bytesPerLine = 2;
  for (int y = 0; y < 10; ++y)
    for (int i = 0; i < 8; ++i) p.raw.push_back(static_cast<uint8_t>(y * 8 + i + 1));  // no runs
  std::string data = p.Encoded(8);
  // Lines 0-2 and the first plane of line 3 plus half of the second.
  data.resize(128 + 3 * 8 + 3);
  EXPECT_FALSE(ShowPcx(data, PcxEga));
  EXPECT_NE(Pixel(0, 2), 7);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(Pixel(x, 3), 7) << "a pixel missing some planes stays as it was";
  EXPECT_EQ(Pixel(0, 4), 7);

  // A one-plane picture draws the pixels of the bytes that arrived, even in part of a line.
  ASSERT_TRUE(SetVideoMode(HerculesMode));
  Picture h;
  h.xmax = 31;
  h.ymax = 0;
  h.bytesPerLine = 4;
  h.raw = {0xFF, 0xFF, 0xC5, 0x02};
  data = h.Encoded(4);
  ASSERT_EQ(data.substr(128), std::string("\xC2\xFF\xC1\xC5\x02", 5));
  data.resize(128 + 3);  // ends with a run header whose byte is missing
  EXPECT_FALSE(ShowPcx(data, PcxHercules));
  EXPECT_EQ(Pixel(15, 0), 1);
  EXPECT_EQ(Pixel(16, 0), 0);
}

TEST_F(PcxTest, HeaderThatLiesAboutTheSizeDrawsOnlyWhatFits) {
  ASSERT_TRUE(SetVideoMode(CgaMode320));
  Picture p;
  p.bpp = 2;
  p.xmax = 65535;  // far wider and taller than the frame and the data
  p.ymax = 65535;
  p.bytesPerLine = 80;
  p.raw.assign(80 * 3, 0xFF);
  EXPECT_FALSE(ShowPcx(p.Encoded(80), PcxCga));
  EXPECT_EQ(Pixel(319, 0), 3);
  EXPECT_EQ(Pixel(319, 2), 3);
  EXPECT_EQ(Pixel(0, 3), 0);

  // Lines shorter than the width: the pixels they hold.
  ASSERT_TRUE(SetVideoMode(CgaMode320));
  p.xmax = 319;
  p.ymax = 1;
  p.bytesPerLine = 1;
  p.raw = {0xFF, 0x55};
  EXPECT_TRUE(ShowPcx(p.Encoded(1), PcxCga));
  EXPECT_EQ(Pixel(3, 0), 3);
  EXPECT_EQ(Pixel(4, 0), 0);
  EXPECT_EQ(Pixel(3, 1), 1);

  // A picture placed near the frame's corner is cut at its edges.
  ASSERT_TRUE(SetVideoMode(CgaMode320));
  p.xmin = 316;
  p.ymin = 199;
  p.xmax = 323;
  p.ymax = 200;
  p.bytesPerLine = 2;
  p.raw = {0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_TRUE(ShowPcx(p.Encoded(2), PcxCga));
  EXPECT_EQ(Pixel(316, 199), 3);
  EXPECT_EQ(Pixel(319, 199), 3);
  EXPECT_EQ(Pixel(315, 199), 0);
}

TEST_F(PcxTest, RefusesWhatIsNoPictureOrHasNowhereToGo) {
  Picture p;
  p.xmax = 7;
  p.bytesPerLine = 1;
  p.raw = {0xFF};
  const std::string good = p.Encoded(1);
  EXPECT_FALSE(ShowPcx(good, PcxHercules)) << "text mode";
  ASSERT_TRUE(SetVideoMode(HerculesMode));
  EXPECT_FALSE(ShowPcx(good, 0));
  EXPECT_FALSE(ShowPcx(good, 4));
  EXPECT_FALSE(ShowPcx(good.substr(0, 100), PcxHercules));
  EXPECT_FALSE(ShowPcx("", PcxHercules));
  std::string notPcx = good;
  notPcx[0] = 'P';
  EXPECT_FALSE(ShowPcx(notPcx, PcxHercules));
  std::string badDepth = good;
  badDepth[3] = 3;
  EXPECT_FALSE(ShowPcx(badDepth, PcxHercules));
  std::string noLines = good;
  noLines[66] = noLines[67] = 0;
  EXPECT_FALSE(ShowPcx(noLines, PcxHercules));
  EXPECT_EQ(Pixel(0, 0), 0);
  EXPECT_TRUE(ShowPcx(good, PcxHercules));
  EXPECT_EQ(Pixel(0, 0), 1);
}

TEST_F(PcxTest, EncodedFramesComeBackPixelForPixel) {
  struct Case {
    int mode;
    int display;
  };
  for (const Case c : {Case{CgaMode320, PcxCga}, Case{HerculesMode, PcxHercules}, Case{EgaMode, PcxEga}}) {
    SCOPED_TRACE(c.mode);
    ASSERT_TRUE(SetVideoMode(c.mode));
    const GraphicsFrame& f = *machine::DrawingGraphicsFrame();
    // Stripes, a diagonal and noise: long runs and short ones.
    uint32_t seed = 12345;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x) {
        seed = seed * 1103515245 + 12345;
        const int v = y < f.height / 3 ? (x / 40) : (y < 2 * f.height / 3 ? (x == y ? 15 : 0) : static_cast<int>(seed >> 16));
        SetPixel(x, y, v);
      }
    const std::vector<uint8_t> before = f.pixels;
    const std::string pcx = EncodePcx(f);
    ASSERT_GT(pcx.size(), 128u);
    ClearGraphics();
    ASSERT_TRUE(ShowPcx(pcx, c.display));
    EXPECT_TRUE(machine::DrawingGraphicsFrame()->pixels == before);
  }
  ASSERT_TRUE(SetVideoMode(Mode256));
  EXPECT_TRUE(EncodePcx(*machine::DrawingGraphicsFrame()).empty());
}

}  // namespace
