#include "ui/colours.h"

#include "base/league_state.h"

namespace {
struct SchemeValues {
  int frame, title, field, body, bar;
};

constexpr SchemeValues ColourValues[SchemeCount] = {
    {112, 113, 79, 116, 112}, {16, 27, 63, 31, 116},   {87, 95, 121, 95, 13},
    {48, 49, 112, 63, 112},   {113, 121, 31, 113, 31}, {80, 95, 117, 91, 95},
    {32, 47, 114, 43, 47},    {96, 111, 116, 107, 111}, {112, 127, 15, 123, 127},
    {48, 48, 112, 63, 63},    {0, 0, 0, 0, 0},
};
constexpr SchemeValues MonochromeValues = {6, 7, 120, 15, 120};

std::array<int, SchemeCount> Column(int SchemeValues::*part) {
  std::array<int, SchemeCount> t{};
  for (int i = 0; i < SchemeCount; ++i) t[i] = ColourValues[i].*part;
  return t;
}
}  // namespace

std::array<int, SchemeCount> FrameAttr = Column(&SchemeValues::frame);
std::array<int, SchemeCount> TitleAttr = Column(&SchemeValues::title);
std::array<int, SchemeCount> FieldAttr = Column(&SchemeValues::field);
std::array<int, SchemeCount> BodyAttr = Column(&SchemeValues::body);
std::array<int, SchemeCount> BarAttr = Column(&SchemeValues::bar);
int LegendKeyAttr = 48;
int LegendTextAttr = 49;
int AlertFrameAttr = 96;
int AlertTextAttr = 111;

void SetColourScheme() {
  const bool mono = MonitorSetting == "2";
  for (int i = 0; i < SchemeCount; ++i) {
    const SchemeValues& v = mono ? MonochromeValues : ColourValues[i];
    FrameAttr[i] = v.frame;
    TitleAttr[i] = v.title;
    FieldAttr[i] = v.field;
    BodyAttr[i] = v.body;
    BarAttr[i] = v.bar;
  }
  LegendKeyAttr = mono ? 112 : 48;
  LegendTextAttr = mono ? 7 : 49;
  AlertFrameAttr = mono ? 7 : 96;
  AlertTextAttr = mono ? 6 : 111;
}

int SchemeIndex(int scheme) { return scheme >= 0 && scheme < SchemeCount ? scheme : 0; }
