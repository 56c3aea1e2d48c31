/*
 * Keeps the pointer's state in one shared record, which console events write and the driver calls
 * read. MouseEvent drops events until MouseReset has found a device, so MouseReset has to come
 * first. Events, set positions and new limits all end in Confine, which holds the position inside
 * the current limits.
 */
#include "machine/mouse.h"

#include <algorithm>

#include "machine/platform.h"
#include "machine/video.h"

namespace {
struct MouseState {
  bool present = false;
  bool shown = false;
  int x = 0;
  int y = 0;
  int held = 0;      // buttons down now
  int latched = 0;   // pressed since the last read
  int minX = 0, maxX = (ScreenWidth - 1) * MouseCellWidth;
  int minY = 0, maxY = (ScreenHeight - 1) * MouseCellHeight;
};
MouseState Mouse;

// The inner max keeps the upper bound from falling below the lower one, which std::clamp requires.
void Confine() {
  Mouse.x = std::clamp(Mouse.x, Mouse.minX, std::max(Mouse.minX, Mouse.maxX));
  Mouse.y = std::clamp(Mouse.y, Mouse.minY, std::max(Mouse.minY, Mouse.maxY));
}
}  // namespace

bool MouseReset() {
  Mouse = MouseState{};
  Mouse.present = machine::PlatformInstalled() && machine::CurrentPlatform().console->MouseAvailable();
  Mouse.x = (ScreenWidth / 2) * MouseCellWidth;
  Mouse.y = (ScreenHeight / 2) * MouseCellHeight;
  return Mouse.present;
}

void MouseShowPointer() { Mouse.shown = true; }
void MouseHidePointer() { Mouse.shown = false; }
bool MousePointerShown() { return Mouse.shown; }

void MouseSetPosition(int x, int y) {
  Mouse.x = x;
  Mouse.y = y;
  Confine();
}

void MouseGetState(int& buttons, int& x, int& y) {
  // PollInput may feed MouseEvent, so it has to run before the state is read.
  if (machine::PlatformInstalled()) machine::PollInput();
  buttons = Mouse.held | Mouse.latched;
  Mouse.latched = 0;
  x = Mouse.x;
  y = Mouse.y;
}

void MouseReleaseButtons() {
  Mouse.held = 0;
  Mouse.latched = 0;
}

void MouseSetHorizontalLimits(int minX, int maxX) {
  // Limits given in reverse order are swapped: 600 and 100 become 100 to 600.
  Mouse.minX = std::min(minX, maxX);
  Mouse.maxX = std::max(minX, maxX);
  Confine();
}

void MouseSetVerticalLimits(int minY, int maxY) {
  Mouse.minY = std::min(minY, maxY);
  Mouse.maxY = std::max(minY, maxY);
  Confine();
}

void MouseSetTextPointer(int, int) {}
void MouseSetRatio(int, int) {}

namespace machine {
// Leaves present false, so events are ignored until the next MouseReset.
void ResetMouse() { Mouse = MouseState{}; }

void MouseEvent(const InputEvent& event) {
  if (!Mouse.present) return;
  if (event.wheel != 0) {
    // The wheel moves the pointer a row, as rolling a mouse up or down would.
    Mouse.y += event.wheel * MouseCellHeight;
  } else if (event.row > 0 && event.col > 0) {
    // Cells count from 1 and pixels from 0: column 10 becomes x 72.
    Mouse.x = (event.col - 1) * MouseCellWidth;
    Mouse.y = (event.row - 1) * MouseCellHeight;
  }
  Confine();
  Mouse.latched |= event.pressed;
  Mouse.held = event.buttons;
}
}  // namespace machine
