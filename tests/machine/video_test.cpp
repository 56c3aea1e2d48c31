/*
 * Checks the text screen, the adapter query, the keyboard queue and the limits on polling for
 * input. The screen tests write or fill cells through free functions that share one screen, then
 * read them back; rows and columns count from 1, and a region includes both its corners. The input
 * tests run on the scripted console, where a wait or a spin with nothing queued ends in
 * ScriptExhausted instead of hanging.
 */
#include <gtest/gtest.h>

#include "machine/keyboard.h"
#include "machine/video.h"
#include "testkit/scripted.h"

namespace {

class VideoTest : public testkit::ScriptedTest {};

TEST_F(VideoTest, RegionSizeCountsCells) {
  EXPECT_EQ(RegionSize(1, 1, 25, 80), 2000);
  EXPECT_EQ(RegionSize(3, 4, 3, 4), 1);
}

TEST_F(VideoTest, AttributeSpecialValueWritesCharactersOnly) {
  FillRegion(1, 1, 1, 10, 0x1E);
  WriteText("ABC", 1, 2, 255);
  EXPECT_EQ(testkit::Row(1, 1, 5), " ABC ");
  for (int c = 1; c <= 10; ++c) EXPECT_EQ(testkit::Attr(1, c), 0x1E);
  // 255 as the fill attribute blanks the characters of columns 1 to 3 and keeps their 0x1E; C in
  // column 4 is outside and stays.
  FillRegion(1, 1, 1, 3, 255);
  EXPECT_EQ(testkit::Row(1, 1, 4), "   C");
  EXPECT_EQ(testkit::Attr(1, 1), 0x1E);
}

TEST_F(VideoTest, WriteRunsOnIntoNextRowAndStopsAtTheEnd) {
  WriteText("XYZ", 1, 79, 7);
  EXPECT_EQ(testkit::Row(1, 79), "XY");
  EXPECT_EQ(testkit::Row(2, 1, 1), "Z");
  WriteText("QRS", 25, 79, 7);  // nothing beyond the last cell
  EXPECT_EQ(testkit::Row(25, 79), "QR");
}

TEST_F(VideoTest, SaveAndRestoreRegionPutsEveryCellBack) {
  WriteText("hello", 5, 10, 0x17);
  std::vector<ScreenCell> saved;
  SaveRegion(5, 10, 6, 14, saved);
  ASSERT_EQ(saved.size(), 10u);
  FillRegion(1, 1, 25, 80, 0x70);
  RestoreRegion(5, 10, 6, 14, saved);
  EXPECT_EQ(testkit::Row(5, 10, 5), "hello");
  EXPECT_EQ(testkit::Attr(5, 10), 0x17);
  EXPECT_EQ(testkit::Attr(5, 9), 0x70);
}

TEST_F(VideoTest, BoxStyles) {
  struct Case { int style; unsigned char tl, h, v, br; };
  // Styles 1 to 4 choose line-drawing characters; for '*' the style value is itself the character
  // for corners and sides.
  const Case cases[] = {{1, 218, 196, 179, 217}, {2, 201, 205, 186, 188},
                        {3, 213, 205, 179, 190}, {4, 214, 196, 186, 189}, {'*', '*', '*', '*', '*'}};
  for (const auto& c : cases) {
    DrawBox(2, 2, 5, 10, c.style, 0x1F);
    EXPECT_EQ(ScreenCellAt(2, 2).ch, c.tl) << c.style;
    EXPECT_EQ(ScreenCellAt(2, 5).ch, c.h) << c.style;
    EXPECT_EQ(ScreenCellAt(3, 2).ch, c.v) << c.style;
    EXPECT_EQ(ScreenCellAt(5, 10).ch, c.br) << c.style;
    EXPECT_EQ(ScreenCellAt(3, 5).ch, ' ') << "inside untouched";
  }
}

TEST_F(VideoTest, ScreenBlankAttributeBlanksOnlyThatAttribute) {
  WriteText("AB", 1, 1, 0x10);
  WriteText("CD", 1, 3, 0x20);
  ScreenBlankAttribute(0x10);
  EXPECT_EQ(testkit::Row(1, 1, 4), "  CD");
}

TEST_F(VideoTest, AdapterComesFromTheConsole) {
  m.console->adapter_ = AdapterVgaMono;
  // Forgets the remembered adapter, so that the next DetectAdapter asks the console again.
  machine::ResetVideo();
  EXPECT_EQ(DetectAdapter(), 6);
  m.console->adapter_ = AdapterVgaColour;
  EXPECT_EQ(DetectAdapter(), 6) << "remembered";
}

TEST_F(VideoTest, StuffKeyboardQueuesKeystrokes) {
  StuffKeyboard("XZOR\r\n");
  EXPECT_EQ(KeystrokesWaiting(), 6);
  // The explicit length keeps the zero byte in the string. Stuffing replaces the six keys still
  // waiting, and 0 with the byte after it makes one keystroke, scan code 59.
  StuffKeyboard(std::string("A\0\x3B", 3));
  Keystroke k;
  ASSERT_TRUE(TakeKeystroke(k));
  EXPECT_EQ(k.ascii, 'A');
  ASSERT_TRUE(TakeKeystroke(k));
  EXPECT_EQ(k.ascii, 0);
  EXPECT_EQ(k.scan, 59);
  EXPECT_FALSE(TakeKeystroke(k));
  StuffKeyboard(std::string(20, 'k'));
  EXPECT_EQ(KeystrokesWaiting(), KeyboardBufferSize);
}

TEST_F(VideoTest, ScriptedWaitWithNothingQueuedFailsAtOnce) {
  EXPECT_THROW(machine::WaitForInput(-1), machine::ScriptExhausted);
}

// Looking for a key with nothing queued: a loop that does nothing else is stopped as a spin, while
// a long pass that looks at every record and moves its counter on runs to its end.
TEST_F(VideoTest, ScriptedPollingStopsASpinButNotAPassThatMovesOn) {
  EXPECT_THROW(
      {
        for (;;) (void)KeyWaiting();
      },
      machine::ScriptExhausted);
  for (int n = 0; n < 3000000; ++n) {
    ASSERT_FALSE(KeyWaiting());
    // The changing number alters the screen every 1000 polls, which keeps three million polls from
    // counting as a spin.
    if (n % 1000 == 0) WriteText(std::to_string(n), 1, 1, 7);
  }
  EXPECT_THROW(
      {
        for (;;) {
          (void)KeyWaiting();
          // After the first write the same text leaves the screen as it was, so it does not count
          // as progress.
          WriteText("same", 1, 1, 7);
        }
      },
      machine::ScriptExhausted);
}

// Looking for input without waiting, on an empty script, a million times is a program spinning;
// the count belongs to one script, so many scripts on one console (a fuzz target) never add up.
TEST_F(VideoTest, AnEmptyScriptPolledWithoutWaitingIsJudgedSpinningPerScript) {
  machine::ScriptedConsole& console = *m.console;
  machine::InputEvent e;
  for (int script = 0; script < 3; ++script) {
    console.StartScript();
    // A million polls are allowed and the next one throws; three scripts make three million
    // without a throw because StartScript begins the count again.
    for (int poll = 0; poll < 1000000; ++poll) ASSERT_FALSE(console.NextEvent(e, 0)) << script << " " << poll;
  }
  EXPECT_THROW(console.NextEvent(e, 0), machine::ScriptExhausted) << "spinning within one script";
  console.Type("A");
  console.StartScript();
  EXPECT_EQ(console.Pending(), 0u) << "what the last script queued goes";
}

}  // namespace
