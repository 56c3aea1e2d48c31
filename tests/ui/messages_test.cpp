// The error/warning box and the pop-up notice: geometry, attributes, timing and keys.
#include "ui/messages.h"

#include <gtest/gtest.h>

#include "testkit/screen_fixture.h"
#include "ui/colours.h"
#include "machine/keys.h"
#include "machine/keyboard.h"
#include "ui/windows.h"
#include "ui/toolkit.h"

namespace {
using screentest::Chars;
using testkit::Attr;
using testkit::Char;
using testkit::Row;

struct BoxCase {
  const char* text;
  int kind;
  int top, left, bottom, right;
};

class MessageBox : public screentest::ScreenTest, public ::testing::WithParamInterface<BoxCase> {};

// The box as it stands while the message waits: kind 1 is caught at its first wait, the other
// kinds by a script without F10.
std::vector<ScreenCell> ScreenWhileShown(machine::ScriptedConsole& keys, const BoxCase& c) {
  std::vector<ScreenCell> seen;
  if (c.kind == MessageError) {
    screentest::OnWait() = [&] {
      if (seen.empty()) seen = screentest::Snapshot();
    };
    ShowMessage(c.text, c.kind);
    screentest::OnWait() = nullptr;
  } else {
    EXPECT_THROW(ShowMessage(c.text, c.kind), machine::ScriptExhausted);
    seen = screentest::Snapshot();
  }
  (void)keys;
  return seen;
}

TEST_P(MessageBox, GeometryTitleDividerAndLines) {
  const BoxCase& c = GetParam();
  screentest::PaintPattern();
  const std::vector<ScreenCell> before = screentest::Snapshot();
  const std::vector<ScreenCell> seen = ScreenWhileShown(keys(), c);
  ASSERT_EQ(seen.size(), 2000u);
  auto at = [&](int r, int col) { return seen[static_cast<size_t>((r - 1) * 80 + col - 1)]; };
  auto text = [&](int r, int col, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(at(r, col + i).ch);
    return s;
  };

  // Frame corners exactly where the rounding puts them, in the alert frame attribute.
  EXPECT_EQ(at(c.top, c.left).ch, 201);
  EXPECT_EQ(at(c.top, c.right).ch, 187);
  EXPECT_EQ(at(c.bottom, c.left).ch, 200);
  EXPECT_EQ(at(c.bottom, c.right).ch, 188);
  EXPECT_EQ(at(c.top, c.left).attr, TheToolkit.AlertFrameAttr);
  EXPECT_EQ(at(c.bottom, c.right).attr, TheToolkit.AlertFrameAttr);
  // Nothing outside the box changed.
  EXPECT_EQ(at(c.top - 1, c.left), before[static_cast<size_t>((c.top - 2) * 80 + c.left - 1)]);
  EXPECT_EQ(at(c.top, c.left - 1), before[static_cast<size_t>((c.top - 1) * 80 + c.left - 2)]);
  EXPECT_EQ(at(c.bottom, c.right + 1), before[static_cast<size_t>((c.bottom - 1) * 80 + c.right)]);

  const int inner = c.right - c.left - 1;
  const std::string title = c.kind == 1 ? "- ERROR -"
                            : c.kind == 2 ? "Error - Press 'F10' To Continue"
                                          : "- Warning - Press 'F10' To Continue";
  const int titleCol = c.left + 1 + (inner - static_cast<int>(title.size())) / 2;
  EXPECT_EQ(text(c.top + 1, titleCol, static_cast<int>(title.size())), title);
  EXPECT_EQ(at(c.top + 1, titleCol).attr, TheToolkit.AlertFrameAttr);
  EXPECT_EQ(text(c.top + 2, c.left, c.right - c.left + 1), "\xcc" + Chars(205, inner) + "\xb9");
  EXPECT_EQ(at(c.top + 2, c.left + 3).attr, TheToolkit.AlertFrameAttr);

  // The lines, centred, and the whole inside of their rows in the alert text attribute.
  std::vector<std::string> lines;
  std::string t = c.text;
  for (size_t from = 0;;) {
    const size_t bang = t.find('!', from);
    lines.push_back(t.substr(from, bang == std::string::npos ? std::string::npos : bang - from));
    if (bang == std::string::npos) break;
    from = bang + 1;
  }
  ASSERT_EQ(c.bottom - c.top - 3, static_cast<int>(lines.size()));
  for (size_t i = 0; i < lines.size(); ++i) {
    const int r = c.top + 3 + static_cast<int>(i);
    const int col = c.left + 1 + (inner - static_cast<int>(lines[i].size())) / 2;
    EXPECT_EQ(text(r, col, static_cast<int>(lines[i].size())), lines[i]);
    for (int k = c.left + 1; k < c.right; ++k) EXPECT_EQ(at(r, k).attr, TheToolkit.AlertTextAttr) << r << "," << k;
    EXPECT_EQ(at(r, c.left).ch, 186);
  }
}

// W = longest of lines and title, made even, plus 2; x = (79 - W) / 2 and y = (21 - n) / 2 with
// halves to even; the box runs from y, x - 1 to y + n + 3, x + W + 1.
INSTANTIATE_TEST_SUITE_P(
    Boxes, MessageBox,
    ::testing::Values(BoxCase{"ABCDEFGHIJ", 1, 10, 33, 14, 47},          // even 10: W 12, x 33.5 -> 34
                      BoxCase{"ABCDEFGHIJK", 1, 10, 31, 14, 47},         // odd 11: W 14, x 32.5 -> 32
                      BoxCase{"AB!CD", 1, 10, 33, 15, 47},               // title 9 -> W 12; y 9.5 -> 10
                      BoxCase{"One!Two!Three", 1, 9, 33, 15, 47},        // y 9
                      BoxCase{"Disk full", 3, 10, 19, 14, 59},           // title 35: W 38, x 20.5 -> 20
                      BoxCase{"1!2!3!4", 2, 8, 21, 15, 57}));            // title 31: W 34, y 8.5 -> 8

class Message : public screentest::ScreenTest {};

TEST_F(Message, ErrorClosesAfterTwoSecondsAndRestoresEverything) {
  screentest::PaintPattern();
  const std::vector<ScreenCell> before = screentest::Snapshot();
  int64_t shownAt = -1;
  screentest::OnWait() = [&] {
    if (shownAt < 0) shownAt = m.clock->now_;
  };
  ShowMessage("ERROR 5 CREATING PLAYS.DAT", MessageError);
  screentest::OnWait() = nullptr;
  const int64_t closedAt = m.clock->now_;
  ASSERT_GE(shownAt, 0);
  EXPECT_EQ(closedAt - shownAt, 2000);
  EXPECT_LT(closedAt, 2500);  // the sound before the wait is short
  EXPECT_EQ(m.console->bells_, 1);
  EXPECT_EQ(screentest::Snapshot(), before);
  EXPECT_TRUE(TheToolkit.MessageShown);
  EXPECT_EQ(TheToolkit.FrameAttr[FormScheme], 112);
  EXPECT_EQ(TheToolkit.TitleAttr[FormScheme], 113);
  EXPECT_EQ(TheToolkit.HighestWindow, 0);
}

TEST_F(Message, ErrorEndsEarlyOnAKeyAndSwallowsTheKeysTypedMeanwhile) {
  keys().Delay(500);
  keys().Type("ab");
  keys().Delay(5000);
  keys().Type("c");
  const int64_t start = m.clock->now_;
  ShowMessage("Bad week", MessageError);
  EXPECT_LT(m.clock->now_ - start, 1000);
  EXPECT_EQ(KeystrokesWaiting(), 0);
  // What comes later is still to be read.
  EXPECT_EQ(keys().Pending(), 2u);
}

TEST_F(Message, WaitingKindsCloseOnlyOnF10) {
  for (int kind : {2, 3}) {
    screentest::PaintPattern();
    const std::vector<ScreenCell> before = screentest::Snapshot();
    keys().Type("x\r\x1b");
    keys().Extended(KeyF9);
    keys().Plain('D');  // the same code as F10, but a plain key
    keys().Extended(KeyF10);
    keys().Type("z");
    ShowMessage("Disk full", kind);
    EXPECT_EQ(screentest::Snapshot(), before) << kind;
    EXPECT_EQ(TheToolkit.FrameAttr[FormScheme], 112);
    // The key after F10 is left for the screen underneath.
    // Exactly one key is left: the next one to take, and nothing after it.
    ASSERT_TRUE(KeyWaiting());
    Keystroke k;
    ASSERT_TRUE(TakeKeystroke(k));
    EXPECT_EQ(k.ascii, 'z');
    EXPECT_FALSE(KeyWaiting());
  }
}

TEST_F(Message, WaitingKindWithoutF10KeepsWaiting) {
  keys().Type("\r\x1b q");
  keys().Extended(KeyF1);
  EXPECT_THROW(ShowMessage("Warning", MessageWarning), machine::ScriptExhausted);
}

TEST_F(Message, OversizedTextIsCutToTwelveLinesAndTheScreenComesBack) {
  screentest::PaintPattern();
  const std::vector<ScreenCell> before = screentest::Snapshot();
  std::string text = std::string(100, 'W');
  for (int i = 2; i <= 15; ++i) text += "!line " + std::to_string(i);
  int rows = 0;
  screentest::OnWait() = [&] {
    for (int r = 1; r <= 25; ++r) rows += testkit::Row(r).find("line ") != std::string::npos;
  };
  ShowMessage(text, MessageError);
  screentest::OnWait() = nullptr;
  EXPECT_EQ(rows, 11);  // the long line and lines 2..12
  EXPECT_EQ(screentest::Snapshot(), before);
  ShowMessage("", MessageError);
  EXPECT_EQ(screentest::Snapshot(), before);
}

TEST_F(Message, PopupStaysOpenInTheSchemeTitleAttributeBlinkingOrWithSound) {
  screentest::PaintPattern();
  const std::vector<ScreenCell> before = screentest::Snapshot();
  int win = -1;
  // W = 11 + 2 = 13, x = (81 - 13) / 2 = 34, y = (23 - 2) / 2 = 10.5 -> 10.
  EXPECT_EQ(ShowPopup("Loading!Please Wait", MenuScheme, true, win), win);
  ASSERT_GE(win, 1);
  EXPECT_TRUE(WindowOpen(win));
  EXPECT_EQ(Char(10, 33), '\xc9');
  EXPECT_EQ(Char(13, 48), '\xbc');
  EXPECT_EQ(Attr(10, 33), TheToolkit.FrameAttr[MenuScheme]);
  // Inner width 14: "Loading" after 3 blanks, "Please Wait" after 1.
  EXPECT_EQ(Row(11, 34, 14), "   Loading    ");
  EXPECT_EQ(Row(12, 34, 14), " Please Wait  ");
  EXPECT_EQ(Attr(11, 37), TheToolkit.TitleAttr[MenuScheme] | 128);
  EXPECT_EQ(Attr(12, 35), TheToolkit.TitleAttr[MenuScheme] | 128);
  EXPECT_EQ(m.console->bells_, 0);
  CloseWindow(win);
  EXPECT_EQ(screentest::Snapshot(), before);

  ShowPopup("Notice", AlertScheme, false, win);
  EXPECT_EQ(m.console->bells_, 1);
  EXPECT_EQ(Row(12, 37, 6), "Notice");
  EXPECT_EQ(Attr(12, 37), TheToolkit.TitleAttr[AlertScheme]);
  CloseWindow(win);
  EXPECT_EQ(screentest::Snapshot(), before);
}

}  // namespace
