// The colour schemes: five attribute tables indexed by scheme number, filled for a colour or a
// monochrome monitor, and the fixed attributes and characters of the screen furniture.
#pragma once
#include <array>

constexpr int SchemeCount = 11;  // schemes 0..10

// Scheme numbers shared by every screen.
constexpr int FormScheme = 0;
constexpr int ListScheme = 1;
constexpr int PromptScheme = 2;
constexpr int AlertScheme = 3;
constexpr int MenuScheme = 4;
constexpr int HelpScheme = 9;

// Attribute tables by scheme: window frame and dividers; title band and pop-up text; a field being
// edited; body text and menu items; the selection bar.
extern std::array<int, SchemeCount> FrameAttr;
extern std::array<int, SchemeCount> TitleAttr;
extern std::array<int, SchemeCount> FieldAttr;
extern std::array<int, SchemeCount> BodyAttr;
extern std::array<int, SchemeCount> BarAttr;

// Key legend bar and key names; legend text from "=" on; error box frame and title; error box text.
extern int LegendKeyAttr;
extern int LegendTextAttr;
extern int AlertFrameAttr;
extern int AlertTextAttr;

// Fixed whatever the monitor.
constexpr int BackgroundAttr = 23;   // screen header frame and the shaded background
constexpr int HeaderTextAttr = 27;   // screen header text
constexpr unsigned char BackgroundChar = 177;  // light shade
constexpr unsigned char ProgressBlockChar = 219;  // full block
constexpr unsigned char ProgressDotChar = 250;    // progress scale dot
constexpr int BlinkBit = 128;

// Fills the tables from MonitorSetting: "2" monochrome, anything else colour. The tables start out
// with the colour values.
void SetColourScheme();

// A scheme number forced into 0..10 (a bad number reads as scheme 0).
int SchemeIndex(int scheme);
