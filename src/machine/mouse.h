// The mouse driver's functions, on terminal pointer reporting. Positions are in pixels as the
// driver counts them in text mode: 8 per column, 8 per row.
#pragma once

constexpr int MouseCellWidth = 8;
constexpr int MouseCellHeight = 8;

// Reset and presence test: true when a pointing device is there.
bool MouseReset();
void MouseShowPointer();
void MouseHidePointer();
bool MousePointerShown();
void MouseSetPosition(int x, int y);
// Buttons (bit 0 left, bit 1 right) and position. A press that came and went since the last
// read still reads as held once, so quick clicks are never lost.
void MouseGetState(int& buttons, int& x, int& y);
// The buttons are taken as up until the pointer reports them again (a release that never came).
void MouseReleaseButtons();
void MouseSetHorizontalLimits(int minX, int maxX);
void MouseSetVerticalLimits(int minY, int maxY);
void MouseSetTextPointer(int screenMask, int cursorMask);
void MouseSetRatio(int horizontal, int vertical);

namespace machine {
struct InputEvent;
void ResetMouse();
// Feeds a pointer event from the console into the driver state.
void MouseEvent(const InputEvent& event);
}  // namespace machine
