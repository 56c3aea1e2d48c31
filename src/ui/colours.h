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

// The attribute tables themselves are the toolkit's (ui/toolkit.h). One column of the colour
// values, by part of a window: the tables' values before SetColourScheme.
enum class SchemePart { Frame, Title, Field, Body, Bar };
std::array<int, SchemeCount> ColourColumn(SchemePart part);

// Fixed whatever the monitor.
constexpr int BackgroundAttr = 23;   // screen header frame and the shaded background
constexpr int HeaderTextAttr = 27;   // screen header text
constexpr unsigned char BackgroundChar = 177;  // light shade
constexpr unsigned char ProgressBlockChar = 219;  // full block
constexpr unsigned char ProgressDotChar = 250;    // progress scale dot
constexpr int BlinkBit = 128;

// Fills the toolkit's tables from MonitorSetting: "2" monochrome, anything else colour. The tables start out
// with the colour values.
void SetColourScheme();

// A scheme number forced into 0..10 (a bad number reads as scheme 0).
int SchemeIndex(int scheme);
