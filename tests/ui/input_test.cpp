// Keys, the pause and the mouse rules of ReadKey.
#include "ui/input.h"

#include <gtest/gtest.h>

#include "testkit/screen_fixture.h"
#include "machine/keys.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "ui/windows.h"
#include "ui/toolkit.h"

namespace {
using testkit::Char;

using Read = KeyEvent;

Read ReadOnce(int mode) { return ReadKey(mode); }

class Input : public screentest::ScreenTest {
 protected:
  void WithMouse() {
    m.console->mouse_ = true;
    InitMouse();
    ASSERT_TRUE(TheToolkit.MousePresent);
  }
  // A mouse event at a cell: the buttons held after it and those it pressed.
  void QueueMouse(int row, int col, int buttons, int pressed) {
    machine::InputEvent e;
    e.kind = machine::InputEvent::Kind::Mouse;
    e.row = row;
    e.col = col;
    e.buttons = buttons;
    e.pressed = pressed;
    keys().Queue(e);
  }
};

TEST_F(Input, KeysWithoutAMouse) {
  keys().Type("a");
  keys().Extended(KeyF10);
  keys().Plain(KeyEnter);
  Read r = ReadOnce(MenuInput);
  EXPECT_EQ(r.plain, 'a');
  EXPECT_EQ(r.extended, 0);
  EXPECT_EQ(r.text, "a");
  EXPECT_EQ(r.click, false);
  r = ReadOnce(ListInput);
  EXPECT_EQ(r.plain, 0);
  EXPECT_EQ(r.extended, KeyF10);
  EXPECT_EQ(r.text, std::string("\0D", 2));
  r = ReadOnce(ListInput);
  EXPECT_EQ(r.plain, KeyEnter);
  // Without a mouse, clicks mean nothing and the wait is for a key.
  keys().Click(5, 5);
  EXPECT_THROW((void)ReadOnce(ListInput), machine::ScriptExhausted);
}

TEST_F(Input, WaitKeyGivesOneCodeForBothKinds) {
  keys().Extended(KeyF10);
  keys().Plain('D');
  keys().Extended(KeyUp);
  keys().Plain(KeyEscape);
  EXPECT_EQ(WaitKey(), 68);
  EXPECT_EQ(WaitKey(), 68);
  EXPECT_EQ(WaitKey(), KeyUp);
  EXPECT_EQ(WaitKey(), KeyEscape);
}

TEST_F(Input, PauseRunsItsTimeOrEndsOnAKeyWhichIsConsumed) {
  const int64_t start = m.clock->now_;
  Pause(5);
  EXPECT_EQ(m.clock->now_ - start, 5000);

  keys().Delay(1500);
  keys().Type("xy");
  const int64_t second = m.clock->now_;
  Pause(5);
  EXPECT_EQ(m.clock->now_ - second, 1500);
  // Exactly one key is left: the next one to take, and nothing after it.
  ASSERT_TRUE(KeyWaiting());
  Keystroke k;
  ASSERT_TRUE(TakeKeystroke(k));
  EXPECT_EQ(k.ascii, 'y');
  EXPECT_FALSE(KeyWaiting());

  // A click is not a key.
  m.console->mouse_ = true;
  InitMouse();
  keys().Delay(1000);
  keys().Click(3, 3);
  const int64_t third = m.clock->now_;
  Pause(2);
  EXPECT_EQ(m.clock->now_ - third, 2000);
}

TEST_F(Input, MenuModeMouseButtonsAndMovement) {
  WithMouse();
  keys().Click(5, 5);
  Read r = ReadOnce(MenuInput);
  EXPECT_EQ(r.plain, KeyEnter);
  EXPECT_EQ(r.extended, 0);
  keys().Click(20, 70, true);
  r = ReadOnce(MenuInput);
  EXPECT_EQ(r.plain, KeyEscape);
  keys().MoveMouse(3, 40);
  EXPECT_EQ(ReadOnce(MenuInput).extended, KeyUp);
  keys().MoveMouse(20, 40);
  EXPECT_EQ(ReadOnce(MenuInput).extended, KeyDown);
  // Each read puts the pointer back on row 12, so the wheel moves it from there.
  keys().Wheel(1);
  EXPECT_EQ(ReadOnce(MenuInput).extended, KeyDown);
  keys().Wheel(-1);
  EXPECT_EQ(ReadOnce(MenuInput).extended, KeyUp);
  // Sideways on row 12 is no event; the key after it is.
  keys().MoveMouse(12, 70);
  keys().Type("q");
  r = ReadOnce(MenuInput);
  EXPECT_EQ(r.plain, 'q');
  // Nothing more: menu mode waits.
  EXPECT_THROW((void)ReadOnce(MenuInput), machine::ScriptExhausted);
}

TEST_F(Input, ListModeClicksRightButtonAndPosition) {
  WithMouse();
  keys().Click(7, 30);
  Read r = ReadOnce(ListInput);
  EXPECT_EQ(r.click, true);
  EXPECT_EQ(r.plain, 0);
  EXPECT_EQ(r.extended, 0);
  EXPECT_EQ(r.row, 7);
  EXPECT_EQ(r.col, 30);
  EXPECT_EQ(TheToolkit.MouseRow, 7);
  EXPECT_EQ(TheToolkit.MouseCol, 30);
  // Moving is no event in list mode.
  keys().MoveMouse(3, 3);
  keys().Click(9, 12, true);
  r = ReadOnce(ListInput);
  EXPECT_EQ(r.click, false);
  EXPECT_EQ(r.plain, KeyEscape);
  // A button held down clicks on every tick until it is let go.
  QueueMouse(8, 20, 1, 1);
  keys().Delay(500);
  QueueMouse(8, 20, 0, 0);
  keys().Type("k");
  EXPECT_EQ(ReadOnce(ListInput).click, true);
  const int64_t held = m.clock->now_;
  EXPECT_EQ(ReadOnce(ListInput).click, true);
  EXPECT_EQ(ReadOnce(ListInput).click, true);
  EXPECT_LE(m.clock->now_ - held, 120);  // about a tick each
  WaitMouseRelease();
  EXPECT_GE(m.clock->now_ - held, 400);
  r = ReadOnce(ListInput);
  EXPECT_EQ(r.click, false);
  EXPECT_EQ(r.plain, 'k');
  // A key already waiting comes before the mouse.
  keys().Type("z");
  keys().Click(4, 4);
  EXPECT_EQ(ReadOnce(ListInput).plain, 'z');
  EXPECT_EQ(ReadOnce(ListInput).click, true);
  EXPECT_EQ(TheToolkit.MouseRow, 4);
}

TEST_F(Input, MouseAreaOfAWindowAndOfTheScreen) {
  WithMouse();
  // List rows 6..9, away from row 12.
  const int win = OpenWindow({.top = 3, .left = 10, .bottom = 10, .right = 31, .scheme = ListScheme, .headerRows = 3,
                              .footerRows = 1, .columnWidths = "20", .columnJustify = "1"});
  SetBar(win, 2);
  SetMouseArea(MenuInput, win);
  EXPECT_TRUE(TheToolkit.MousePointerOn);
  EXPECT_TRUE(MousePointerShown());
  EXPECT_EQ(Char(6, 31), '\x18');
  EXPECT_EQ(Char(9, 31), '\x19');
  int buttons = 0, x = 0, y = 0;
  MouseGetState(buttons, x, y);
  EXPECT_EQ(y / 8 + 1, 7);  // on the bar row
  // The pointer cannot leave the list rows.
  keys().MoveMouse(20, 60);
  keys().Type("q");
  machine::PollInput();
  MouseGetState(buttons, x, y);
  EXPECT_EQ(y / 8 + 1, 9);
  EXPECT_EQ(x / 8 + 1, 31);
  EXPECT_EQ(ReadOnce(MenuInput).plain, 'q');
  // Held away from row 12 by the window, the pointer does not read as moving.
  keys().Delay(100);
  keys().Type("w");
  EXPECT_EQ(ReadOnce(MenuInput).plain, 'w');

  SetMouseArea(ListInput, 0);
  EXPECT_FALSE(TheToolkit.MousePointerOn);
  EXPECT_FALSE(MousePointerShown());
  MouseGetState(buttons, x, y);
  EXPECT_EQ(y / 8 + 1, 25);
  EXPECT_EQ(x / 8 + 1, 80);
  keys().MoveMouse(1, 1);
  machine::PollInput();
  MouseGetState(buttons, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

TEST_F(Input, WaitMouseReleaseWaitsForBothButtons) {
  WithMouse();
  QueueMouse(5, 5, 3, 3);
  machine::PollInput();
  keys().Delay(300);
  QueueMouse(5, 5, 2, 0);
  keys().Delay(300);
  QueueMouse(5, 5, 0, 0);
  const int64_t start = m.clock->now_;
  WaitMouseRelease();
  EXPECT_GE(m.clock->now_ - start, 600);
  EXPECT_EQ(keys().Pending(), 0u);
}

TEST_F(Input, WithoutAMouseTheMouseRoutinesDoNothing) {
  EXPECT_FALSE(TheToolkit.MousePresent);
  const int win = OpenWindow({.top = 3, .left = 10, .bottom = 10, .right = 31, .scheme = ListScheme, .headerRows = 3,
                              .footerRows = 1, .columnWidths = "20", .columnJustify = "1"});
  SetMouseArea(MenuInput, win);
  EXPECT_FALSE(TheToolkit.MousePointerOn);
  EXPECT_EQ(Char(6, 31), '\xba');
  WaitMouseRelease();
}

}  // namespace
