// Text output, frames, background, header and key legend, cell by cell.
#include "ui/screen.h"

#include <gtest/gtest.h>

#include "testkit/screen_fixture.h"
#include "ui/colours.h"
#include "base/league_state.h"
#include "ui/windows.h"
#include "ui/toolkit.h"

namespace {
using screentest::Chars;
using testkit::Attr;
using testkit::Char;
using testkit::Row;

class ScreenPrimitives : public screentest::ScreenTest {};

TEST_F(ScreenPrimitives, ColourTablesFollowTheMonitorSetting) {
  EXPECT_EQ(TheToolkit.FrameAttr[ListScheme], 16);
  EXPECT_EQ(TheToolkit.BarAttr[PromptScheme], 13);
  EXPECT_EQ(TheToolkit.TitleAttr[HelpScheme], 48);
  EXPECT_EQ(TheToolkit.BodyAttr[MenuScheme], 113);
  EXPECT_EQ(TheToolkit.FieldAttr[FormScheme], 79);
  EXPECT_EQ(TheToolkit.LegendKeyAttr, 48);
  EXPECT_EQ(TheToolkit.AlertTextAttr, 111);

  // Changing MonitorSetting alone is not enough: SetColourScheme has to run to fill the tables
  // from it. With "2" every scheme gets the same five attributes.
  TheLeague.MonitorSetting = "2";
  SetColourScheme();
  for (int s = 0; s < SchemeCount; ++s) {
    EXPECT_EQ(TheToolkit.FrameAttr[s], 6);
    EXPECT_EQ(TheToolkit.TitleAttr[s], 7);
    EXPECT_EQ(TheToolkit.FieldAttr[s], 120);
    EXPECT_EQ(TheToolkit.BodyAttr[s], 15);
    EXPECT_EQ(TheToolkit.BarAttr[s], 120);
  }
  EXPECT_EQ(TheToolkit.LegendKeyAttr, 112);
  EXPECT_EQ(TheToolkit.LegendTextAttr, 7);
  EXPECT_EQ(TheToolkit.AlertFrameAttr, 7);
  EXPECT_EQ(TheToolkit.AlertTextAttr, 6);

  TheLeague.MonitorSetting = "3";
  SetColourScheme();
  EXPECT_EQ(TheToolkit.FrameAttr[AlertScheme], 48);
  EXPECT_EQ(TheToolkit.AlertFrameAttr, 96);
  // Both 11 and -1 come back as 0, so a table lookup through SchemeIndex lands on the first entry.
  EXPECT_EQ(SchemeIndex(11), 0);
  EXPECT_EQ(SchemeIndex(-1), 0);
}

TEST_F(ScreenPrimitives, PrintAtWritesAbsoluteOrInsideAWindowAndKeepsAttributesWith255) {
  PrintAt("abc", 3, 10, 0x1e);
  EXPECT_EQ(Row(3, 10, 3), "abc");
  EXPECT_EQ(Attr(3, 11), 0x1e);
  // With 255 only the two characters change; "c" in column 12 is past the text and stays.
  PrintAt("XY", 3, 10, 255);
  EXPECT_EQ(Row(3, 10, 3), "XYc");
  EXPECT_EQ(Attr(3, 10), 0x1e);
  PrintAt("", 3, 10, 0x70);
  EXPECT_EQ(Attr(3, 10), 0x1e);

  const int win = OpenWindow(10, 20, 15, 50, FormScheme);
  // The window's frame corner is its row 1, column 1, so window row 2, column 3 is screen row 10 +
  // 2 - 1 = 11, column 20 + 3 - 1 = 22.
  PrintAt("in", 2, 3, 0x4f, win);
  EXPECT_EQ(Row(11, 22, 2), "in");
  EXPECT_EQ(Attr(11, 22), 0x4f);
  // A window number not open means the whole screen.
  PrintAt("abs", 2, 3, 0x4f, win + 1);
  EXPECT_EQ(Row(2, 3, 3), "abs");
}

TEST_F(ScreenPrimitives, PrintCentredPadsFromColumnTwo) {
  // The "#" filling shows which cells PrintCentred touches: columns 1 and 80, where a frame would
  // stand, must keep both character and attribute.
  PrintAt(Chars('#', 80), 6, 1, 7);
  PrintCentred(6, "Zorvale", 27);
  // (79 - 7) / 2 - 1 = 35 blanks from column 2, then the text, then blanks to column 79.
  EXPECT_EQ(Row(6), "#" + std::string(35, ' ') + "Zorvale" + std::string(36, ' ') + "#");
  EXPECT_EQ(Attr(6, 1), 7);
  EXPECT_EQ(Attr(6, 2), 27);
  EXPECT_EQ(Attr(6, 79), 27);
  EXPECT_EQ(Attr(6, 80), 7);

  // In a window of inner width 13: floor((13 - 4) / 2) = 4 blanks, 12 characters in all.
  const int win = OpenWindow(10, 20, 14, 34, FormScheme);
  PrintAt(Chars('#', 13), 2, 2, 7, win);
  // The window spans columns 20 to 34, so its inside is 21 to 33. The 12 characters end at column
  // 32 and the last inner column keeps its "#"; a longer text is cut to the same 12.
  PrintCentred(2, "ABCD", 0x1f, win);
  EXPECT_EQ(Row(11, 21, 13), "    ABCD    #");
  // A text longer than the row is cut.
  PrintCentred(3, "ABCDEFGHIJKLMNOP", 0x1f, win);
  EXPECT_EQ(Row(12, 21, 13), "ABCDEFGHIJKL ");
}

TEST_F(ScreenPrimitives, FramesAndDividers) {
  DrawFrame(2, 3, 6, 12, 0x17);
  EXPECT_EQ(Row(2, 3, 10), "\xc9" + Chars(205, 8) + "\xbb");
  EXPECT_EQ(Row(4, 3, 1), "\xba");
  EXPECT_EQ(Row(4, 12, 1), "\xba");
  EXPECT_EQ(Row(6, 3, 10), "\xc8" + Chars(205, 8) + "\xbc");
  EXPECT_EQ(Attr(6, 12), 0x17);

  // The arguments run left, right, row here and top, bottom, column in DrawColumnDivider, unlike
  // the top, left, bottom, right of DrawFrame. The end cells become joints with the frame.
  DrawDivider(3, 12, 4, 0x17);
  EXPECT_EQ(Row(4, 3, 10), "\xcc" + Chars(205, 8) + "\xb9");
  DrawColumnDivider(2, 6, 7, 0x17);
  EXPECT_EQ(Char(2, 7), '\xcb');
  EXPECT_EQ(Char(3, 7), '\xba');
  EXPECT_EQ(Char(5, 7), '\xba');
  EXPECT_EQ(Char(6, 7), '\xca');

  // Window-relative.
  const int win = OpenWindow(10, 20, 16, 40, FormScheme);
  DrawDivider(1, 21, 3, TheToolkit.FrameAttr[FormScheme], win);
  EXPECT_EQ(Row(12, 20, 21), "\xcc" + Chars(205, 19) + "\xb9");
  // Rows 3 to 7 and column 11 of the window are screen rows 12 to 16 and column 30. The top joint
  // goes over the divider drawn just before, so the order of the two calls matters.
  DrawColumnDivider(3, 7, 11, TheToolkit.FrameAttr[FormScheme], win);
  EXPECT_EQ(Char(12, 30), '\xcb');
  EXPECT_EQ(Char(14, 30), '\xba');
  EXPECT_EQ(Char(16, 30), '\xca');
}

TEST_F(ScreenPrimitives, BackgroundLinesFieldsAndBlanking) {
  ClearBackground(0);
  for (int r : {1, 13, 25}) {
    EXPECT_EQ(Row(r), Chars(177, 80));
    EXPECT_EQ(Attr(r, 1), 23);
    EXPECT_EQ(Attr(r, 80), 23);
  }
  PrintAt("value", 5, 10, 0x30);
  PrintAt("other", 6, 10, 0x31);
  // Works by attribute, not by position: cells in 0x30 lose their text and keep the colour, while
  // "other" in 0x31 and the shading are untouched.
  BlankAttribute(0x30);
  EXPECT_EQ(Row(5, 10, 5), "     ");
  EXPECT_EQ(Attr(5, 10), 0x30);
  EXPECT_EQ(Row(6, 10, 5), "other");
  EXPECT_EQ(Row(5, 9, 1), "\xb1");

  // Clears four cells from column 3, so columns 2 and 7 keep the shading. ClearLine then puts
  // shading and attribute 23 back over the whole row.
  ClearField(7, 3, 4);
  EXPECT_EQ(Row(7, 2, 6), "\xb1    \xb1");
  EXPECT_EQ(Attr(7, 3), TheToolkit.TitleAttr[FormScheme]);
  ClearLine(7);
  EXPECT_EQ(Row(7), Chars(177, 80));
  EXPECT_EQ(Attr(7, 3), 23);
}

struct HeaderCase {
  const char* week;
  const char* shown;
};

class ScreenHeader : public screentest::ScreenTest, public ::testing::WithParamInterface<HeaderCase> {};

// The number is padded on the right, so the week fills seven cells in each case and the blank of
// "Week 7 " would cover the 2 of an earlier "Week 12".
TEST_P(ScreenHeader, WeekWithoutLeadingZeroPaddedToTwo) {
  TheLeague.CurrentWeek = Week::FromText(GetParam().week);
  ShowHeader("");
  EXPECT_EQ(Row(2, 4, 7), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Weeks, ScreenHeader,
                         ::testing::Values(HeaderCase{"07", "Week 7 "}, HeaderCase{"01", "Week 1 "},
                                           HeaderCase{"12", "Week 12"}, HeaderCase{"17", "Week 17"}));

class Header : public screentest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Set after the base SetUp, so that nothing it prepares can replace these values. The blanks
    // round the name are there for the trimming check.
    TheLeague.LeagueName = "  Test League  ";
    TheLeague.CurrentWeek = Week{7};
  }
};

TEST_F(Header, WithTitleFiveRowFrameTitleAndVersion) {
  ShowHeader("League Set Up");
  EXPECT_EQ(Row(1), "\xc9" + Chars(205, 78) + "\xbb");
  for (int r = 2; r <= 4; ++r) {
    EXPECT_EQ(Char(r, 1), '\xba') << r;
    EXPECT_EQ(Char(r, 80), '\xba') << r;
  }
  EXPECT_EQ(Row(5), "\xc8" + Chars(205, 78) + "\xbc");
  EXPECT_EQ(Attr(1, 1), 23);
  EXPECT_EQ(Attr(5, 80), 23);
  // Row 2: week at 4, "Zorvale" centred (35 blanks after column 1), season at 67.
  EXPECT_EQ(Row(2, 2, 78), "  Week 7" + std::string(27, ' ') + "Zorvale" + std::string(23, ' ') +
                               "1992 Season" + "  ");
  // Row 2 adds up to 78 cells: 8 + 27 put "Zorvale" in column 37, 23 blanks lead to the season in
  // column 67, and two blanks reach the frame.
  EXPECT_EQ(Attr(2, 4), 27);
  EXPECT_EQ(Attr(2, 40), 27);
  EXPECT_EQ(Attr(2, 67), 27);
  // League name trimmed and centred: (79 - 11) / 2 - 1 = 33 blanks.
  EXPECT_EQ(Row(3, 2, 78), std::string(33, ' ') + "Test League" + std::string(34, ' '));
  EXPECT_EQ(Attr(3, 35), 27);
  // Title centred, version at 73.
  EXPECT_EQ(Row(4, 2, 78), std::string(32, ' ') + "League Set Up" + std::string(26, ' ') + ProgramVersion +
                               std::string(78 - 71 - ProgramVersion.size(), ' '));
  // The title of 13 characters gets (79 - 13) / 2 - 1 = 32 blanks and ends at column 46; 26 more
  // lead to column 73. ProgramVersion may have at most 7 characters: a longer one would make the
  // unsigned blank count above wrap round.
  EXPECT_EQ(Row(4, 73, static_cast<int>(ProgramVersion.size())), ProgramVersion);
  EXPECT_EQ(Attr(4, 73), 27);
  // The rest of the screen is the shaded background.
  for (int r = 6; r <= 25; ++r) EXPECT_EQ(Row(r), Chars(177, 80)) << r;
  EXPECT_EQ(Attr(6, 1), 23);
}

TEST_F(Header, WithoutTitleFourRowFrameAndNoVersion) {
  // The pattern leaves old contents on the screen, so row 5 shows that ShowHeader itself shades
  // what lies below the shorter frame.
  screentest::PaintPattern();
  ShowHeader("");
  EXPECT_EQ(Row(1), "\xc9" + Chars(205, 78) + "\xbb");
  EXPECT_EQ(Row(4), "\xc8" + Chars(205, 78) + "\xbc");
  EXPECT_EQ(Row(5), Chars(177, 80));
  EXPECT_EQ(Attr(5, 1), 23);
  EXPECT_EQ(Row(2, 4, 7), "Week 7 ");
  EXPECT_EQ(Row(2, 67, 11), "1992 Season");
  // A league of today shows its season.
  TheLeague.SeasonYear = "2026";
  ShowHeader("");
  EXPECT_EQ(Row(2, 67, 11), "2026 Season");
  TheLeague.SeasonYear = "1992";
  EXPECT_EQ(Row(3, 35, 11), "Test League");
  EXPECT_EQ(Row(4, 73, 5), Chars(205, 5));
}

TEST_F(ScreenPrimitives, KeyLegendBarsItemsAndKeyTextSplit) {
  PrintAt("untouched", 25, 30, 0x5a);
  ShowKeyLegend("F1=Help!F2=Change Week!ESC=Exit", " ", "");
  // Row 23: bars at 2, 27, 54, 79 and three items at 4, 29, 56.
  std::string expect(80, ' ');
  // Screen columns count from 1 and string positions from 0, so the bar of column 27 is at 26 and
  // the item of column 29 replaces from 28.
  for (int c : {2, 27, 54, 79}) expect[static_cast<size_t>(c - 1)] = static_cast<char>(179);
  expect.replace(3, 7, "F1=Help");
  expect.replace(28, 14, "F2=Change Week");
  expect.replace(55, 8, "ESC=Exit");
  EXPECT_EQ(Row(23), expect);
  EXPECT_EQ(Attr(23, 1), TheToolkit.LegendKeyAttr);
  EXPECT_EQ(Attr(23, 2), TheToolkit.LegendKeyAttr);
  EXPECT_EQ(Attr(23, 4), TheToolkit.LegendKeyAttr);
  EXPECT_EQ(Attr(23, 5), TheToolkit.LegendKeyAttr);
  EXPECT_EQ(Attr(23, 6), TheToolkit.LegendTextAttr);  // "=" starts the text part
  EXPECT_EQ(Attr(23, 10), TheToolkit.LegendTextAttr);
  // The text attribute ends with the item in column 10; the gap up to the next bar is back in the
  // key attribute.
  EXPECT_EQ(Attr(23, 11), TheToolkit.LegendKeyAttr);
  EXPECT_EQ(Attr(23, 30), TheToolkit.LegendKeyAttr);
  EXPECT_EQ(Attr(23, 31), TheToolkit.LegendTextAttr);
  EXPECT_EQ(Attr(23, 58), TheToolkit.LegendKeyAttr);
  EXPECT_EQ(Attr(23, 59), TheToolkit.LegendTextAttr);
  EXPECT_EQ(Attr(23, 80), TheToolkit.LegendKeyAttr);
  // " " shades the row; "" leaves it as it was.
  EXPECT_EQ(Row(24), Chars(177, 80));
  EXPECT_EQ(Attr(24, 40), 23);
  EXPECT_EQ(Row(25, 30, 9), "untouched");
  EXPECT_EQ(Attr(25, 30), 0x5a);
}

TEST_F(ScreenPrimitives, KeyLegendItemsWithoutEqualsEmptyItemsAndExtraItems) {
  // An empty item keeps its place, so "F10=Done" stays third at column 56; a row takes three items
  // and "F9=Ignored" is dropped. The "!" at the end of the other two rows draws nothing.
  ShowKeyLegend("ENTER!!F10=Done!F9=Ignored", "A=1!B=2!C=3!", "F1=Help!");
  EXPECT_EQ(Row(23, 4, 5), "ENTER");
  // Without "=" there is no text part, so even the last letter is in the key attribute.
  EXPECT_EQ(Attr(23, 8), TheToolkit.LegendKeyAttr);
  EXPECT_EQ(Row(23, 27, 5), "\xb3    ");  // the empty second item draws nothing
  EXPECT_EQ(Row(23, 56, 8), "F10=Done");
  EXPECT_EQ(Row(23).find("F9"), std::string::npos);
  EXPECT_EQ(Row(24, 56, 3), "C=3");
  EXPECT_EQ(Row(24, 59, 20), std::string(20, ' '));
  EXPECT_EQ(Row(25, 4, 7), "F1=Help");
  EXPECT_EQ(Row(25, 29, 10), std::string(10, ' '));

  TheLeague.MonitorSetting = "2";
  SetColourScheme();
  ShowKeyLegend("F1=Help", "", "");
  EXPECT_EQ(Attr(23, 4), 112);
  EXPECT_EQ(Attr(23, 6), 7);
}

}  // namespace
