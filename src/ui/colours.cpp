/*
 * Supplies the screen attributes of the window schemes from two constant sources, one row per
 * scheme for colour and a single row for monochrome. SetColourScheme copies them into TheToolkit's
 * tables, so a changed monitor setting has no effect there until it is called again. ColourColumn
 * reads the colour values alone and leaves the toolkit untouched.
 */
#include "ui/colours.h"

#include "base/league_state.h"
#include "ui/toolkit.h"

namespace {
struct SchemeValues {
  int frame, title, field, body, bar;
};

// Rows are indexed by scheme number, three to a line here, so scheme 3 starts the second line.
// Reordering them recolours every window of the schemes moved.
constexpr SchemeValues ColourValues[SchemeCount] = {
    {112, 113, 79, 116, 112}, {16, 27, 63, 31, 116},   {87, 95, 121, 95, 13},
    {48, 49, 112, 63, 112},   {113, 121, 31, 113, 31}, {80, 95, 117, 91, 95},
    {32, 47, 114, 43, 47},    {96, 111, 116, 107, 111}, {112, 127, 15, 123, 127},
    {48, 48, 112, 63, 63},    {0, 0, 0, 0, 0},
};
constexpr SchemeValues MonochromeValues = {6, 7, 120, 15, 120};

}  // namespace

std::array<int, SchemeCount> ColourColumn(SchemePart part) {
  std::array<int, SchemeCount> t{};
  for (int i = 0; i < SchemeCount; ++i) {
    const SchemeValues& v = ColourValues[i];
    switch (part) {
      case SchemePart::Frame: t[i] = v.frame; break;
      case SchemePart::Title: t[i] = v.title; break;
      case SchemePart::Field: t[i] = v.field; break;
      case SchemePart::Body: t[i] = v.body; break;
      case SchemePart::Bar: t[i] = v.bar; break;
    }
  }
  return t;
}

void SetColourScheme() {
  const bool mono = TheLeague.MonitorSetting == "2";
  for (int i = 0; i < SchemeCount; ++i) {
    const SchemeValues& v = mono ? MonochromeValues : ColourValues[i];
    TheToolkit.FrameAttr[i] = v.frame;
    TheToolkit.TitleAttr[i] = v.title;
    TheToolkit.FieldAttr[i] = v.field;
    TheToolkit.BodyAttr[i] = v.body;
    TheToolkit.BarAttr[i] = v.bar;
  }
  TheToolkit.LegendKeyAttr = mono ? 112 : 48;
  TheToolkit.LegendTextAttr = mono ? 7 : 49;
  TheToolkit.AlertFrameAttr = mono ? 7 : 96;
  TheToolkit.AlertTextAttr = mono ? 6 : 111;
}

// Callers index the attribute tables with the result, so it must stay within 0..10.
int SchemeIndex(int scheme) { return scheme >= 0 && scheme < SchemeCount ? scheme : 0; }
