#include "machine/frame_render.h"

#include <gtest/gtest.h>

#include "testkit/scripted.h"

namespace {

class FrameRenderTest : public testkit::ScriptedTest {
 protected:
  void SetUp() override {
    ScriptedTest::SetUp();
    machine::ResetGraphics();
  }
  void TearDown() override { machine::ResetGraphics(); }
  const GraphicsFrame& Frame() { return *machine::ActiveGraphicsFrame(); }
  // In the EGA frame a cell is 8 pixels wide and each half 7 pixels tall.
  static void PaintHalves(int row, int col, int top, int bottom) {
    FillRectangle(col * 8, row * 14, col * 8 + 7, row * 14 + 6, top);
    FillRectangle(col * 8, row * 14 + 7, col * 8 + 7, row * 14 + 13, bottom);
  }
  static ScreenCell At(const std::vector<ScreenCell>& cells, int row, int col) {
    return cells[static_cast<size_t>(row) * ScreenWidth + col];
  }
};

TEST_F(FrameRenderTest, HalvesBecomeHalfBlocksWithoutBlinkingBackgrounds) {
  struct Case {
    int top, bottom;
    ScreenCell expect;
  };
  const Case cases[] = {
      {4, 1, {223, 0x14}},   // upper half red over blue
      {1, 14, {220, 0x1E}},  // a bright lower half turns the block over: lower half yellow on blue
      {14, 14, {219, 0x0E}}, // bright all over: a full block
      {1, 1, {' ', 0x10}},   // dark all over: a blank on that background
      {15, 14, {223, 0x7F}}, // two bright halves: the lower one's nearest dark colour behind
  };
  ASSERT_TRUE(SetVideoMode(EgaMode));
  for (size_t i = 0; i < std::size(cases); ++i) PaintHalves(1, static_cast<int>(i), cases[i].top, cases[i].bottom);
  const auto cells = machine::FrameToCells(Frame());
  ASSERT_EQ(cells.size(), 2000u);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(At(cells, 1, static_cast<int>(i)).ch, cases[i].expect.ch);
    EXPECT_EQ(At(cells, 1, static_cast<int>(i)).attr, cases[i].expect.attr);
  }
  EXPECT_EQ(At(cells, 0, 0), (ScreenCell{' ', 0x00}));
  for (const ScreenCell& c : cells) EXPECT_EQ(c.attr & 0x80, 0);
}

TEST_F(FrameRenderTest, ThinLinesStillShow) {
  ASSERT_TRUE(SetVideoMode(EgaMode));
  DrawLine(0, 3, 639, 3, 15);     // one pixel of a seven-pixel half
  DrawLine(4, 100, 4, 349, 15);   // one column of eight
  const auto cells = machine::FrameToCells(Frame());
  EXPECT_EQ(At(cells, 0, 40).ch, 223);
  EXPECT_NE(At(cells, 0, 40).attr & 0x0F, 0);
  EXPECT_NE(At(cells, 20, 0), (ScreenCell{' ', 0}));
  EXPECT_EQ(At(cells, 20, 1), (ScreenCell{' ', 0}));

  // On a coloured ground too: a white line across green.
  ASSERT_TRUE(SetVideoMode(EgaMode));
  ClearGraphics(2);
  DrawLine(0, 10, 639, 10, 15);
  const auto green = machine::FrameToCells(Frame());
  EXPECT_NE(At(green, 0, 40).attr, At(green, 2, 40).attr);
  EXPECT_EQ(At(green, 2, 40), (ScreenCell{' ', 0x20}));
}

TEST_F(FrameRenderTest, AveragesTheCellsPixels) {
  ASSERT_TRUE(SetVideoMode(CgaMode320));  // 4 x 4 pixels a half cell
  SetCgaPalette(1, true, 0);
  // A checker of white and black averages to dark grey; all white is white.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) SetPixel(x, y, (x + y) % 2 ? 3 : 0);
  FillRectangle(4, 0, 7, 7, 3);
  const auto cells = machine::FrameToCells(Frame());
  EXPECT_EQ(At(cells, 0, 0), (ScreenCell{223, 0x08}));
  EXPECT_EQ(At(cells, 0, 1), (ScreenCell{219, 0x0F}));
}

TEST_F(FrameRenderTest, UnevenCellSizesCoverTheWholeFrame) {
  ASSERT_TRUE(SetVideoMode(HerculesMode));  // 9 pixels a cell, 6.96 a half
  ClearGraphics(1);
  for (const ScreenCell& c : machine::FrameToCells(Frame())) ASSERT_EQ(c, (ScreenCell{219, 0x0F}));
  ASSERT_TRUE(SetVideoMode(HerculesMode));
  FillRectangle(0, 341, 719, 347, 1);  // the last half row
  const auto cells = machine::FrameToCells(Frame());
  EXPECT_EQ(At(cells, 24, 79), (ScreenCell{220, 0x0F}));
  EXPECT_EQ(At(cells, 23, 79), (ScreenCell{' ', 0}));
}

TEST_F(FrameRenderTest, RecordedTextsAreWrittenAsCharacters) {
  ASSERT_TRUE(SetVideoMode(EgaMode));
  FillRectangle(0, 140, 639, 181, 1);  // rows 10-12 blue
  // Drawn strokes of the texts, which the characters replace.
  DrawLine(16, 30, 31, 30, 14);
  FillRectangle(32, 28, 79, 41, 14);
  RecordGraphicsText("AB", 16, 28, 14, 14);                  // row 2, from column 2
  RecordGraphicsText("CD", 16, 154, 12, 14, false, 64);      // row 11, centred in columns 2-9
  RecordGraphicsText("EF", 200, 168, 1, 14);                 // blue on blue: made readable
  RecordGraphicsText("PTS", 8, 0, 15, 8, true, 42);          // down column 1, rows 0-2
  RecordGraphicsText("LONG TEXT", 620, 336, 10, 14);         // runs off the right edge
  RecordGraphicsText("GONE", 0, 100000, 10, 14);             // below the frame
  const auto cells = machine::FrameToCells(Frame());
  EXPECT_EQ(At(cells, 2, 2), (ScreenCell{'A', 0x0E}));
  EXPECT_EQ(At(cells, 2, 3), (ScreenCell{'B', 0x0E}));
  EXPECT_EQ(At(cells, 2, 4), (ScreenCell{219, 0x0E})) << "strokes outside the text's cells stay";
  for (int c = 2; c <= 9; ++c) EXPECT_EQ(At(cells, 11, c).attr >> 4, 1) << c;
  EXPECT_EQ(At(cells, 11, 5), (ScreenCell{'C', 0x1C}));
  EXPECT_EQ(At(cells, 11, 6), (ScreenCell{'D', 0x1C}));
  EXPECT_EQ(At(cells, 11, 2).ch, ' ');
  EXPECT_EQ(At(cells, 12, 25), (ScreenCell{'E', 0x1F}));
  EXPECT_EQ(At(cells, 0, 1).ch, 'P');
  EXPECT_EQ(At(cells, 1, 1).ch, 'T');
  EXPECT_EQ(At(cells, 2, 1), (ScreenCell{'S', 0x0F}));
  EXPECT_EQ(At(cells, 24, 77).ch, 'L');
  EXPECT_EQ(At(cells, 24, 79).ch, 'N');
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) EXPECT_NE(At(cells, r, c).ch, 'G');
}

TEST_F(FrameRenderTest, NearestDosColourPicksTheSixteen) {
  for (int i = 0; i < 16; ++i) EXPECT_EQ(machine::NearestDosColour(DosColours()[static_cast<size_t>(i)]), i);
  EXPECT_EQ(machine::NearestDosColour({250, 10, 10}), 4);
  EXPECT_EQ(machine::NearestDosColour({255, 100, 90}), 12);
  EXPECT_EQ(machine::NearestDosColour({10, 10, 10}), 0);
}

TEST_F(FrameRenderTest, SixelAndKittyImagesAreWholeEscapeSequences) {
  ASSERT_TRUE(SetVideoMode(EgaMode));
  FillRectangle(100, 100, 300, 200, 4);
  const std::string sixel = machine::EncodeSixel(Frame(), 80, 25, 8, 16);
  ASSERT_GT(sixel.size(), 20u);
  EXPECT_EQ(sixel.substr(0, 2), "\x1bP");
  EXPECT_NE(sixel.find('q'), std::string::npos);
  EXPECT_EQ(sixel.substr(sixel.size() - 2), "\x1b\\");
  const std::string kitty = machine::EncodeKitty(Frame(), 80, 25, 8, 16);
  ASSERT_GT(kitty.size(), 20u);
  EXPECT_EQ(kitty.substr(0, 15), "\x1b_Ga=T,q=2,C=1,") << "no reply, cursor stays";
  EXPECT_EQ(kitty.substr(kitty.size() - 2), "\x1b\\");
  EXPECT_TRUE(machine::EncodeSixel(GraphicsFrame{}, 80, 25).empty());
  EXPECT_TRUE(machine::EncodeKitty(Frame(), 0, 25).empty());
}

}  // namespace
