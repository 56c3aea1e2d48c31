#include "ui/input.h"

#include <algorithm>
#include <cmath>

#include "machine/keys.h"
#include "machine/clock.h"
#include "machine/dos.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "machine/platform.h"
#include "machine/video.h"
#include "ui/windows.h"
#include "ui/toolkit.h"


namespace {
constexpr int TickMs = 55;      // one clock tick, 1/18.2 s
constexpr int MenuHomeRow = 12;  // where menu mode parks the pointer to sense movement
constexpr int LeftButton = 1;
constexpr int RightButton = 2;

void ReadMouse(int& buttons, int& row, int& col) {
  int x = 0, y = 0;
  MouseGetState(buttons, x, y);
  TheToolkit.MouseLastX = x;
  row = y / std::max(TheToolkit.MouseRowPixels, 1) + 1;
  col = x / MouseCellWidth + 1;
}

// A key typed while the button still reads as down ends the wait: the release was lost (let go
// outside the terminal), and the button is taken as up, so that it does not click again.
void WaitButtonUp(int button) {
  for (;;) {
    int buttons = 0, row = 0, col = 0;
    ReadMouse(buttons, row, col);
    if (!(buttons & button)) return;
    if (KeyWaiting()) {
      MouseReleaseButtons();
      return;
    }
    machine::WaitForInput(TickMs);
  }
}

void Confine(int top, int left, int bottom, int right) {
  TheToolkit.MouseAreaTop = top;
  TheToolkit.MouseAreaBottom = bottom;
  MouseSetVerticalLimits((top - 1) * TheToolkit.MouseRowPixels, (bottom - 1) * TheToolkit.MouseRowPixels);
  MouseSetHorizontalLimits((left - 1) * MouseCellWidth, (right - 1) * MouseCellWidth);
}

void PlacePointer(int row, int col) {
  TheToolkit.MouseLastX = (col - 1) * MouseCellWidth;
  MouseSetPosition(TheToolkit.MouseLastX, (row - 1) * TheToolkit.MouseRowPixels);
}

// The braces build a two-byte string; a C string would end at the NUL and lose the scan code.
KeyEvent Report(int ext, int pl) {
  KeyEvent e;
  e.extended = ext;
  e.plain = pl;
  e.text = ext != 0 ? std::string{'\0', static_cast<char>(ext)} : std::string(1, static_cast<char>(pl));
  return e;
}
}  // namespace

KeyEvent ReadKey(int mode) {
  // A key read anywhere but at the start of a field means the user has gone on from the last
  // error box: only the field re-opened right after it starts as an edit under way.
  TheToolkit.MessageShown = false;
  // The Enter typed after a field ended itself by filling up was meant for that field.
  bool dropEnter = TheToolkit.FieldRanOff;
  TheToolkit.FieldRanOff = false;
  // Menu mode senses movement against the row the pointer was put on; a pointer confined away
  // from row 12 rests where the confinement holds it.
  int homeRow = MenuHomeRow;
  if (mode == MenuInput && TheToolkit.MousePresent) {
    homeRow = std::clamp(MenuHomeRow, TheToolkit.MouseAreaTop, std::max(TheToolkit.MouseAreaTop, TheToolkit.MouseAreaBottom));
    MouseSetPosition(TheToolkit.MouseLastX, (homeRow - 1) * TheToolkit.MouseRowPixels);
  }
  for (;;) {
    Keystroke key;
    if (TakeKeystroke(key)) {
      if (dropEnter && key.ascii == KeyEnter) {
        dropEnter = false;
        continue;
      }
      return key.ascii != 0 ? Report(0, key.ascii) : Report(key.scan, 0);
    }
    int buttons = 0, row = 0, col = 0;
    if (TheToolkit.MousePresent && mode == MenuInput) {
      ReadMouse(buttons, row, col);
      if (buttons & LeftButton) {
        WaitButtonUp(LeftButton);
        return Report(0, KeyEnter);
      }
      if (buttons & RightButton) {
        WaitButtonUp(RightButton);
        return Report(0, KeyEscape);
      }
      if (row < homeRow) return Report(KeyUp, 0);
      if (row > homeRow) return Report(KeyDown, 0);
      machine::WaitForInput(-1);
    } else if (TheToolkit.MousePresent && mode == ListInput) {
      machine::WaitForInput(TickMs);
      ReadMouse(buttons, row, col);
      TheToolkit.MouseRow = row;
      TheToolkit.MouseCol = col;
      // A held button clicks again every tick (holding a scroll arrow keeps scrolling).
      if (buttons & LeftButton) {
        KeyEvent e;
        e.click = true;
        e.row = row;
        e.col = col;
        return e;
      }
      if (buttons & RightButton) {
        WaitButtonUp(RightButton);
        return Report(0, KeyEscape);
      }
    } else {
      machine::WaitForInput(-1);
    }
  }
}

int WaitKey() { return ReadKey(MenuInput).Code(); }

void Pause(double seconds) {
  const double start = TimeOfDay();
  for (;;) {
    Keystroke key;
    if (TakeKeystroke(key)) return;
    double elapsed = TimeOfDay() - start;
    // From 86399.5 to 0.5 the difference is -86399, which becomes 1 second.
    if (elapsed < 0) elapsed += 24 * 3600.0;  // past midnight
    if (elapsed >= seconds) return;
    // Rounded up, so 0.4 ms left still waits 1 ms; an early wake-up only goes round again.
    const int ms = static_cast<int>(std::ceil((seconds - elapsed) * 1000.0));
    machine::WaitForInput(std::max(ms, 1));
  }
}

void InitMouse() {
  TheToolkit.MousePointerOn = false;
  TheToolkit.MousePresent = MouseReset();
  if (!TheToolkit.MousePresent) return;
  const int rows = ScreenRows();
  // Must be set before Confine, which multiplies by it.
  TheToolkit.MouseRowPixels = rows > 43 && DosVersion() >= 1000 ? 7 : MouseCellHeight;
  Confine(1, 1, rows, ScreenWidth);
  MouseSetRatio(18, 18);
}

void SetMouseArea(int mode, int win) {
  if (!TheToolkit.MousePresent) return;
  if (mode == MenuInput) {
    if (!TheToolkit.MousePointerOn) {
      MouseShowPointer();
      TheToolkit.MousePointerOn = true;
    }
  } else if (mode == ListInput && TheToolkit.MousePointerOn) {
    MouseHidePointer();
    TheToolkit.MousePointerOn = false;
    Confine(1, 1, ScreenHeight, ScreenWidth);
    WaitMouseRelease();
  }
  if (mode == MenuInput && WindowOpen(win)) {
    const WindowSlot& w = WindowAt(win);
    const int first = w.top + w.headerRows;
    // A window with top 5, 3 header rows and 10 body rows gives rows 8 to 17; an empty body still
    // gives one row.
    const int last = first + std::max(w.bodyRows, 1) - 1;
    Confine(first, w.left, last, w.right);
    PlacePointer(first + std::max(w.barRow, 1) - 1, (w.left + w.right) / 2);
    ShowScrollMarks(true, win);
  } else {
    Confine(1, 1, ScreenHeight, ScreenWidth);
    PlacePointer(ScreenHeight, ScreenWidth);
  }
}

void WaitMouseRelease() {
  if (!TheToolkit.MousePresent) return;
  WaitButtonUp(LeftButton);
  WaitButtonUp(RightButton);
}
