// Keyboard and mouse input, the mouse set-up and a timed pause.
#pragma once
#include <string>

// The mouse state (MousePresent, MouseRow, ...) is the toolkit's (ui/toolkit.h).

// ReadKey modes.
constexpr int MenuInput = 1;  // the mouse steers: buttons are Enter / Escape, moving is Up / Down
constexpr int ListInput = 2;  // the mouse clicks: left click reported through click, right = Escape

// One input event. For a key exactly one of extended and plain is non-zero and text is the raw
// one- or two-byte text (NUL + scan code for an extended key). For a left click in list mode,
// click is true, no key is reported, and row/col (also MouseRow/MouseCol) tell where.
struct KeyEvent {
  std::string text{};
  int extended = 0;
  int plain = 0;
  bool click = false;
  int row = 0;
  int col = 0;
  // The extended code when there is one, else the plain code (0 for a click).
  int Code() const { return extended != 0 ? extended : plain; }
};

// Waits for one input event in the given mode. In list mode a left button held down is reported
// again on every tick it stays down; a caller that acts once per click calls WaitMouseRelease
// after acting on it.
KeyEvent ReadKey(int mode);
// One ReadKey in mode 1; the extended code when there is one, else the plain code.
int WaitKey();
// Waits until the time of day has moved on by seconds, or a key comes (which is consumed).
void Pause(double seconds);

// Resets the mouse driver and, when a mouse is there, confines the pointer to the screen.
void InitMouse();
// Mode 1 shows the pointer, and with a window confines it to the list rows, puts it on the bar row
// and draws the scroll marks; mode 2 hides the pointer and waits for the buttons to be up. In all
// other cases (mode 0 or 2, or window 0) the pointer may go anywhere and is parked at 25,80.
// Nothing happens without a mouse.
void SetMouseArea(int mode, int win);
// Waits until the left and then the right button are up.
void WaitMouseRelease();
