/*
 * Paints a text screen, then loops over input and writes the code of each keystroke and each
 * change of the mouse on its own line of that screen. The colour variables are chosen once, before
 * the first drawing, because the drawing functions read them. DrawScreen repaints everything, so
 * whoever calls it must put back the highlighted bar and the key line. Each turn of the loop
 * empties the keystroke queue first and then compares the mouse with its last known state.
 */
#include "app/key_codes.h"

#include <cstdio>
#include <string>

#include "machine/graphics.h"
#include "machine/keyboard.h"
#include "machine/keys.h"
#include "machine/mouse.h"
#include "machine/platform.h"
#include "machine/video.h"
#include "machine/box_chars.h"

namespace {

// Colours, or their monochrome stand-ins.
int Background = 0x17;  // grey on blue
int Frame = 0x1F;
int Title = 0x1E;
int ListBody = 0x30;    // black on cyan
int Bar = 0x4F;         // bright white on red

// On the listed adapters only normal (0x07), bright (0x0F) and reverse video (0x70) are used.
// ListBody then equals Background, so the bar stands out by reverse video alone.
void ChooseAttributes() {
  const int adapter = DetectAdapter();
  if (adapter == 1 || adapter == 2 || adapter == 4 || adapter == 6 || adapter == 8 || adapter == 11) {
    Background = 0x07, Frame = 0x0F, Title = 0x0F, ListBody = 0x07, Bar = 0x70;
  }
}
// ListTop is the row of the box's top border, so item i lies on row ListTop + i: items 1 to 6 take
// rows 10 to 15 and the bottom border row 16.
constexpr int ListTop = 9;
constexpr int ListLeft = 20;
constexpr int ListWidth = 40;
constexpr int ListItems = 6;
constexpr int KeyRow = 18;
constexpr int MouseRow = 19;

// Padding to a fixed width lets a short text wipe out a longer one written there before, and cuts
// a text that would run into the frame.
void Line(int row, const std::string& text, int attr) {
  std::string padded = text;
  padded.resize(ScreenWidth - 4, ' ');
  WriteText(padded, row, 3, attr);
}

// Items count from 1. Only an attribute is passed, so the item's text stays as DrawScreen wrote
// it.
void PaintBar(int item, int attr) { PaintRegion(ListTop + item, ListLeft, ListTop + item, ListLeft + ListWidth - 1, attr); }

void DrawScreen(bool mouse) {
  FillRegion(1, 1, ScreenHeight, ScreenWidth, Background);
  DrawBox(1, 1, ScreenHeight, ScreenWidth, box::Double, Frame);
  const std::string title = " Zorvale key codes ";
  WriteText(title, 1, (ScreenWidth - static_cast<int>(title.size())) / 2 + 1, Title);
  Line(3, "Press keys or click: each one's plain or extended code is shown below.", Background);
  Line(4, "Up and Down move the bar, G shows a picture, T the text again. F10 twice or", Background);
  Line(5, "Escape three times ends. C shows the cursor, Ins changes its shape.", Background);
  // The sixteen colours on black, and the eight backgrounds.
  WriteText("Colours:", 6, 3, Background);
  // Colour 0 would be black on black, so it is shown as black on grey (0x70) instead.
  for (int c = 0; c < 16; ++c) WriteText(" \xFE ", 6, 12 + 3 * c, c == 0 ? 0x70 : c);
  // The background sits in bits 4 to 6 of the attribute: blue, c = 1, gives 0x1F with a bright
  // white foreground.
  for (int c = 0; c < 8; ++c) WriteText("   ", 7, 12 + 3 * c, (c << 4) | 15);
  // Bit 7 of the attribute asks for blinking; the remaining 0x0E is yellow on black.
  WriteText(" blink ", 7, 40, 0x8E);
  DrawBox(ListTop, ListLeft - 1, ListTop + ListItems + 1, ListLeft + ListWidth, box::Single, Background);
  for (int i = 1; i <= ListItems; ++i) {
    std::string item = "  Item " + std::to_string(i);
    item.resize(ListWidth, ' ');
    WriteText(item, ListTop + i, ListLeft, ListBody);
  }
  Line(KeyRow, "Key 0: none", Background);
  Line(MouseRow, "Mouse 0: none", Background);
  char info[64];
  std::snprintf(info, sizeof info, "Adapter %d, mouse %s", DetectAdapter(), mouse ? "yes" : "no");
  Line(21, info, Background);
  ShowCursor(false);
}

// A picture in the EGA mode: colour bars and a caption, to see how the terminal shows graphics.
void ShowTestPicture() {
  SetVideoMode(EgaMode);
  // Sixteen bars of 40 pixels fill the width exactly: the last runs from 600 to 639.
  for (int c = 0; c < 16; ++c) FillRectangle(40 * c, 0, 40 * c + 39, 279, c);
  FillRectangle(0, 280, 639, 349, 1);
  const std::string caption = "Zorvale graphics";
  RecordGraphicsText(caption, 256, 308, 14, 14, false, 128);
}

}  // namespace

int ShowKeyCodes() {
  ChooseAttributes();
  const bool mouse = MouseReset();
  if (mouse) MouseShowPointer();
  DrawScreen(mouse);
  int bar = 1;
  PaintBar(bar, Bar);
  int keys = 0, clicks = 0, f10 = 0, escapes = 0;
  bool insert = false;
  SetCursorShape(6, 7);
  int lastButtons = 0, lastX = 0, lastY = 0;
  // The starting state is read here so that the pointer's first position is not counted as an
  // event.
  if (mouse) MouseGetState(lastButtons, lastX, lastY);
  for (;;) {
    machine::WaitForInput(-1);
    Keystroke key;
    while (TakeKeystroke(key)) {
      ++keys;
      // An ASCII code of 0 marks an extended key, told by its scan code. The two ranges overlap:
      // 68 is F10 when extended and "D" when plain, so each test below checks the kind too.
      const bool extended = key.ascii == 0;
      const int code = extended ? key.scan : key.ascii;
      Line(KeyRow, "Key " + std::to_string(keys) + (extended ? ": extended " : ": plain ") + std::to_string(code),
           Background);
      // Another key in between sets the count back to zero: F10, A, F10 leaves it at 1.
      f10 = extended && code == KeyF10 ? f10 + 1 : 0;
      escapes = !extended && code == KeyEscape ? escapes + 1 : 0;
      if (f10 >= 2 || escapes >= 3) return 0;
      if (!extended && (code == 'g' || code == 'G')) ShowTestPicture();
      // C shows or hides the cursor (at the end of the key line), Ins changes its shape.
      if (!extended && (code == 'c' || code == 'C')) {
        ShowCursor(!CursorVisible());
        SetCursorPosition(KeyRow, 45);
      }
      if (extended && code == KeyIns) {
        insert = !insert;
        if (insert) SetCursorShape(0, 7);
        else SetCursorShape(6, 7);
      }
      if (!extended && (code == 't' || code == 'T') && InGraphicsMode()) {
        SetVideoMode(TextMode80);
        DrawScreen(mouse);
        PaintBar(bar, Bar);
        // DrawScreen has just reset this line to "Key 0: none", so the T keystroke is written
        // again.
        Line(KeyRow, "Key " + std::to_string(keys) + ": plain " + std::to_string(code), Background);
      }
      if (extended && (code == KeyUp || code == KeyDown)) {
        PaintBar(bar, ListBody);
        // The bar wraps round: Up from item 1 goes to 6, Down from item 6 goes to 1.
        bar = code == KeyUp ? (bar > 1 ? bar - 1 : ListItems) : (bar < ListItems ? bar + 1 : 1);
        PaintBar(bar, Bar);
      }
    }
    if (!mouse) continue;
    int buttons, x, y;
    MouseGetState(buttons, x, y);
    // Moves and button releases differ from the last state as well, so the counter covers them and
    // not just presses.
    if (buttons == lastButtons && x == lastX && y == lastY) continue;
    lastButtons = buttons, lastX = x, lastY = y;
    ++clicks;
    // Turns the pointer's position, counted from 0, into text cells counted from 1.
    const int row = y / MouseCellHeight + 1, col = x / MouseCellWidth + 1;
    Line(MouseRow,
         "Mouse " + std::to_string(clicks) + ": row " + std::to_string(row) + " col " + std::to_string(col) +
             " buttons " + std::to_string(buttons),
         Background);
    // A left click on an item puts the bar there.
    if ((buttons & 1) && row > ListTop && row <= ListTop + ListItems && col >= ListLeft &&
        col < ListLeft + ListWidth) {
      PaintBar(bar, ListBody);
      // A click on row 12 selects item 3.
      bar = row - ListTop;
      PaintBar(bar, Bar);
    }
  }
}
