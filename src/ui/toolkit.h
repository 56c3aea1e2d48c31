// The screen toolkit's own state, one instance (TheToolkit) for the whole run: the window stack,
// the mouse as the toolkit sees it, the colour tables, the message flag and the help display.
// A test starts from a fresh toolkit with `TheToolkit = Toolkit{};` (then SetColourScheme and
// InitMouse, as start-up does).
#pragma once
#include <array>
#include <string>

#include "machine/mouse.h"
#include "ui/colours.h"
#include "ui/windows.h"

// The help display that F1 in a menu or list calls: topic (HelpContext), screen number and
// placement (3 for an item in the first half of a menu, 4 otherwise). The help code installs it;
// while it is empty F1 does nothing.
using HelpDisplay = void (*)(const std::string& topic, int screen, int placement);

// The file viewer's last search and where it matched, kept from one viewing to the next: the
// text (upper case), the line and column of the match, and the line below the page it was found
// on, so that F3 again goes on from there while the page has not moved.
struct ViewerSearch {
  std::string text;
  int matchLine = 0;
  int matchPos = 0;
  int matchNextLine = 0;
};

struct Toolkit {
  // Window slots 1..12 and the error box's kept slot 13 (entry 0 is never used), and the highest
  // slot in use.
  std::array<WindowSlot, MessageWindow + 1> WindowTable{};
  int HighestWindow = 0;

  // Whether a mouse is there (InitMouse), the pixel height of a text row, whether the text
  // pointer is shown, and the pointer's cell as last read in list mode.
  bool MousePresent = false;
  int MouseRowPixels = MouseCellHeight;
  bool MousePointerOn = false;
  int MouseRow = 0;
  int MouseCol = 0;
  // The rows SetMouseArea confines the pointer to, and its last horizontal position in pixels.
  int MouseAreaTop = 1;
  int MouseAreaBottom = ScreenHeight;
  int MouseLastX = 0;

  // Attribute tables by scheme (SetColourScheme fills them for the monitor; they start with the
  // colour values): window frame and dividers; title band and pop-up text; a field being edited;
  // body text and menu items; the selection bar.
  std::array<int, SchemeCount> FrameAttr = ColourColumn(SchemePart::Frame);
  std::array<int, SchemeCount> TitleAttr = ColourColumn(SchemePart::Title);
  std::array<int, SchemeCount> FieldAttr = ColourColumn(SchemePart::Field);
  std::array<int, SchemeCount> BodyAttr = ColourColumn(SchemePart::Body);
  std::array<int, SchemeCount> BarAttr = ColourColumn(SchemePart::Bar);
  // Key legend bar and key names; legend text from "=" on; error box frame and title; error box text.
  int LegendKeyAttr = 48;
  int LegendTextAttr = 49;
  int AlertFrameAttr = 96;
  int AlertTextAttr = 111;

  // Set by ShowMessage; the field editor reads and clears it, and so does every key read (a field
  // starts as an edit under way only when it is re-opened right after its own error box).
  bool MessageShown = false;
  // Set when a field ended itself because typing filled it; the next key read then skips an
  // Enter (the one typed to end that field), and any other key or an error box clears it.
  bool FieldRanOff = false;
  HelpDisplay HelpHook = nullptr;
  ViewerSearch LastSearch;
};

extern Toolkit TheToolkit;
