#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "testkit/screen_fixture.h"
#include "ui/colours.h"
#include "ui/input.h"
#include "machine/keys.h"
#include "base/league_state.h"
#include "machine/video.h"
#include "ui/menus.h"
#include "ui/messages.h"
#include "ui/windows.h"
#include "testkit/scripted.h"
#include "ui/toolkit.h"

namespace {

using testkit::Attr;
using testkit::Char;
using testkit::Row;

unsigned char Cell(int row, int col) { return static_cast<unsigned char>(Char(row, col)); }

class ScrollListTest : public screentest::ScreenTest {
 protected:
  // "", Item01 ... ItemNN: element 0 is blank, so the list starts at 1.
  static std::vector<std::string> Numbered(int n) {
    std::vector<std::string> items{""};
    for (int i = 1; i <= n; ++i) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "Item%02d", i);
      items.push_back(buf);
    }
    return items;
  }

  struct Picked {
    int key = 0;
    int index = 0;
    int rows = 0;
    std::string value;
  };
  Picked Pick(std::vector<std::string>& items, int rows, int index = 0, int first = 0,
               const std::string& prompt = "") {
    Picked o;
    o.rows = rows;
    o.index = index;
    o.value = "old";
    const ListChoice c = ScrollList(
        items, {.title = "T", .rows = rows, .scheme = ListScheme, .top = index, .first = first, .prompt = prompt});
    o.key = c.key;
    o.rows = c.rows;
    if (c.outcome == Outcome::Chosen) o.index = c.item;
    o.value = c.value;
    return o;
  }
};

TEST_F(ScrollListTest, ThreeItemsInTenRowsShowAThreeRowList) {
  std::vector<std::string> items = {"", "Alpha", "Beta", "Gamma"};
  EXPECT_THROW((void)ScrollList(items, {.title = "Pick", .rows = 10, .scheme = ListScheme}), machine::ScriptExhausted);
  // Three rows: W = 16, H = 7: rows 10-16, columns 32-47.
  EXPECT_EQ(Cell(10, 32), 201);
  EXPECT_EQ(Cell(16, 32), 200);
  EXPECT_EQ(Cell(16, 47), 188);
  EXPECT_NE(Row(11, 33, 14).find("Pick"), std::string::npos);
  EXPECT_EQ(Cell(12, 32), 204);
  EXPECT_EQ(Row(13, 34, 5), "Alpha");
  EXPECT_EQ(Row(14, 34, 4), "Beta");
  EXPECT_EQ(Row(15, 34, 5), "Gamma");
  EXPECT_EQ(Attr(13, 33), TheToolkit.BarAttr[ListScheme]);
  EXPECT_EQ(Attr(13, 46), TheToolkit.BarAttr[ListScheme]);
  EXPECT_NE(Attr(14, 34), TheToolkit.BarAttr[ListScheme]);
  // No scroll marks in a pick list.
  EXPECT_EQ(Cell(13, 47), 186);
  EXPECT_EQ(Cell(15, 47), 186);
}

TEST_F(ScrollListTest, KeysChooseAndEnd) {
  struct Case {
    const char* name;
    int items;
    int rows;
    int index;               // top item on entry
    std::vector<int> codes;  // extended keys, then Enter
    int chosen;
  };
  const std::vector<Case> cases = {
      {"Enter on the first row", 3, 10, 0, {}, 1},
      {"Down moves the bar", 3, 10, 0, {KeyDown}, 2},
      {"Down stops at the last item", 3, 10, 0, {KeyDown, KeyDown, KeyDown, KeyDown}, 3},
      {"Up stops at the first item", 3, 10, 0, {KeyUp}, 1},
      {"Down on the last row scrolls", 20, 5, 0, {KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyDown}, 7},
      {"Up on the first row scrolls back", 20, 5, 4, {KeyUp, KeyUp}, 2},
      {"PgDn pages", 20, 5, 0, {KeyPgDn, KeyDown}, 7},
      {"PgDn stops when the page would pass the end", 12, 5, 0, {KeyPgDn, KeyPgDn, KeyPgDn}, 11},
      {"PgUp does not go before the first", 20, 5, 3, {KeyPgUp}, 1},
      {"PgUp pages back", 20, 5, 11, {KeyPgUp}, 6},
      {"the index starts the list", 20, 5, 5, {}, 5},
      {"other keys do nothing", 5, 5, 0, {KeyF10, KeyHome}, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> items = Numbered(c.items);
    for (int code : c.codes) keys().Extended(code);
    keys().Plain(KeyEnter);
    Picked o = Pick(items, c.rows, c.index);
    EXPECT_EQ(o.key, KeyEnter) << c.name;
    EXPECT_EQ(o.index, c.chosen) << c.name;
    EXPECT_EQ(o.value, items[static_cast<size_t>(c.chosen)]) << c.name;
    ASSERT_EQ(keys().Pending(), 0u) << c.name;
    ASSERT_FALSE(WindowOpen(1)) << c.name;
  }
}

// The item asked to be highlighted starts under the bar, the list scrolled just far enough.
TEST_F(ScrollListTest, TheHighlightedItemStartsUnderTheBar) {
  struct Case {
    int items, rows, highlighted, firstShown, chosen;
  } cases[] = {{10, 6, 3, 1, 3}, {10, 6, 9, 4, 9}, {10, 6, 0, 1, 1}, {3, 6, 7, 1, 1}};
  keys().recordScreens_ = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.highlighted);
    std::vector<std::string> items = Numbered(c.items);
    keys().screens_.clear();
    keys().Delay(1);
    keys().Plain(KeyEnter);
    const ListChoice chosen = ScrollList(items, {.title = "T", .rows = c.rows, .scheme = ListScheme, .highlighted = c.highlighted});
    EXPECT_EQ(chosen.item, c.chosen);
    char name[16];
    std::snprintf(name, sizeof name, "Item%02d", c.firstShown);
    EXPECT_TRUE(keys().ScreenShowed(name)) << name;
    if (c.firstShown > 1) {
      std::snprintf(name, sizeof name, "Item%02d", c.firstShown - 1);
      EXPECT_FALSE(keys().ScreenShowed(name)) << name;
    }
  }
}

TEST_F(ScrollListTest, PagingKeepsTheBarOnTheList) {
  std::vector<std::string> items = Numbered(12);
  keys().Extended(KeyDown);
  keys().Extended(KeyDown);
  keys().Extended(KeyDown);
  keys().Extended(KeyPgDn);
  keys().Extended(KeyPgDn);  // top 11: two items left, the bar was on row 4
  EXPECT_THROW((void)ScrollList(items, {.title = "T", .rows = 5, .scheme = ListScheme}), machine::ScriptExhausted);
  // H = 9, rows 9-17: list rows on screen rows 12-16.
  EXPECT_EQ(Row(12, 34, 6), "Item11");
  EXPECT_EQ(Row(13, 34, 6), "Item12");
  EXPECT_EQ(Row(14, 34, 6), "      ");
  EXPECT_EQ(Attr(13, 34), TheToolkit.BarAttr[ListScheme]);
  EXPECT_NE(Attr(15, 34), TheToolkit.BarAttr[ListScheme]);
}

TEST_F(ScrollListTest, EscapeAndInsEndWithAnEmptyValue) {
  for (int code : {KeyEscape, KeyIns}) {
    std::vector<std::string> items = Numbered(3);
    if (code == KeyEscape) keys().Plain(code);
    else keys().Extended(code);
    Picked o = Pick(items, 3, 0);
    EXPECT_EQ(o.key, code);
    EXPECT_EQ(o.value, "");
    EXPECT_EQ(o.index, 0);
  }
}

TEST_F(ScrollListTest, OneCodeForAKey) {
  // A plain "P" has the code of Down: the list does not tell them apart.
  std::vector<std::string> items = Numbered(3);
  keys().Type("P\r");
  EXPECT_EQ(Pick(items, 3).index, 2);
}

TEST_F(ScrollListTest, CountRules) {
  // Blank items at the end are not part of a pick list.
  std::vector<std::string> items = {"", "A", "B", "", "  "};
  keys().Extended(KeyDown);
  keys().Extended(KeyDown);
  keys().Extended(KeyDown);
  keys().Plain(KeyEnter);
  Picked o = Pick(items, 10);
  EXPECT_EQ(o.rows, 2);
  EXPECT_EQ(o.index, 2);
  EXPECT_EQ(o.value, "B");

  // A non-blank element 0 starts the list at 0.
  std::vector<std::string> fromZero = {"Zero", "One"};
  keys().Plain(KeyEnter);
  o = Pick(fromZero, 5);
  EXPECT_EQ(o.index, 0);
  EXPECT_EQ(o.value, "Zero");

  // An explicit count stops the list early.
  std::vector<std::string> many = Numbered(10);
  for (int i = 0; i < 6; ++i) keys().Extended(KeyDown);
  keys().Plain(KeyEnter);
  const ListChoice early = ScrollList(many, {.title = "T", .rows = 10, .scheme = ListScheme, .first = 1, .count = 4});
  EXPECT_EQ(early.rows, 4);
  EXPECT_EQ(early.item, 4);

  // Nothing to show: one blank row, and Enter gives an empty value.
  std::vector<std::string> blank = {"", "", ""};
  keys().Plain(KeyEnter);
  o = Pick(blank, 5);
  EXPECT_EQ(o.key, KeyEnter);
  EXPECT_EQ(o.value, "");
}

TEST_F(ScrollListTest, PromptRowPushesTheListDown) {
  std::vector<std::string> items = Numbered(3);
  EXPECT_THROW((void)ScrollList(items, {.title = "T", .rows = 3, .scheme = ListScheme, .prompt = "Find:"}),
               machine::ScriptExhausted);
  // H = 8: top = 10 (9.5 to even); the prompt on window row 4, the list from row 5.
  EXPECT_EQ(Cell(10, 32), 201);
  EXPECT_EQ(Row(13, 33, 5), "Find:");
  EXPECT_EQ(Attr(13, 33), TheToolkit.TitleAttr[ListScheme]);
  EXPECT_EQ(Row(14, 34, 6), "Item01");
  EXPECT_EQ(Attr(14, 34), TheToolkit.BarAttr[ListScheme]);
}

TEST_F(ScrollListTest, MouseClicksOnRowsAndOnTheFrame) {
  m.console->mouse_ = true;
  InitMouse();
  // 20 items in 5 rows: window rows 9-17, columns 32-47; list rows on screen rows 12-16.
  std::vector<std::string> items = Numbered(20);
  keys().Click(14, 40);  // row 3: the bar moves there
  keys().Delay(100);
  keys().Click(14, 40);  // on the bar: chosen
  Picked o = Pick(items, 5);
  EXPECT_EQ(o.key, KeyEnter);
  EXPECT_EQ(o.index, 3);

  // The right frame: second-to-last row pages down, second row pages up, the last row is Down.
  keys().Click(15, 47);
  keys().Delay(100);
  keys().Click(15, 47);
  keys().Delay(100);
  keys().Click(13, 47);
  keys().Delay(100);
  keys().Click(16, 47);
  keys().Delay(100);
  keys().Click(13, 40);  // on the bar (row 2): chosen
  o = Pick(items, 5);
  EXPECT_EQ(o.index, 7);  // top 1 -> 6 -> 11 -> 6, then Down

  // First row on the frame is Up; a right click is Escape.
  keys().Click(12, 47);
  keys().Delay(100);
  keys().Click(14, 40, true);
  o = Pick(items, 5, 4);
  EXPECT_EQ(o.key, KeyEscape);
  EXPECT_EQ(o.value, "");
}

TEST_F(ScrollListTest, ClickOnABlankRowDoesNothing) {
  m.console->mouse_ = true;
  InitMouse();
  std::vector<std::string> items = {"", "A", "B", "C", "D"};
  // Top 4: rows show D and two blank rows... the list is 4 long, so only D.
  keys().Click(14, 40);  // list row 3 would be item 6: blank
  keys().Delay(100);
  keys().Click(12, 40);  // the bar
  Picked o = Pick(items, 3, 4);
  EXPECT_EQ(o.index, 4);
}

TEST_F(ScrollListTest, EditModeEditsRowsInPlace) {
  std::vector<std::string> items = {"", "a", "b"};
  keys().Type("X\r");       // row 1 becomes X, Enter moves down
  keys().Type("Y\r");       // row 2 becomes Y; Enter on the last row stays
  keys().Plain(KeyEscape);  // an untouched field: the list ends
  ListChoice c = ScrollList(
      items, {.title = "Help", .rows = 5, .width = 5, .scheme = HelpScheme, .first = 1, .count = 2, .editMode = true});
  EXPECT_EQ(c.outcome, Outcome::Escaped);
  EXPECT_EQ(c.key, KeyEscape);
  EXPECT_EQ(c.value, "");
  EXPECT_EQ(items, (std::vector<std::string>{"", "X", "Y"}));

  // Up throws the typing away and moves up. Ins belongs to the field being edited: it switches
  // insert mode on rather than ending the list.
  items = {"", "a", "b", ""};
  keys().Extended(KeyDown);
  keys().Type("Q");
  keys().Extended(KeyUp);
  keys().Extended(KeyDown);
  keys().Extended(KeyDown);  // edit mode keeps blank items: row 3 exists
  keys().Type("new\r");
  keys().Extended(KeyIns);
  keys().Type("Z\r");
  keys().Plain(KeyEscape);
  c = ScrollList(items, {.title = "Help", .rows = 5, .width = 5, .scheme = HelpScheme, .first = 1, .editMode = true});
  EXPECT_EQ(c.key, KeyEscape);
  EXPECT_EQ(c.rows, 3);
  EXPECT_EQ(items, (std::vector<std::string>{"", "a", "b", "Znew"}));
}

TEST_F(ScrollListTest, EditFieldSitsOnTheBarRow) {
  std::vector<std::string> items = {"", "one", "two"};
  keys().Extended(KeyDown);
  EXPECT_THROW((void)ScrollList(items, {.title = "Help", .rows = 2, .width = 8, .scheme = HelpScheme, .first = 1,
                                        .count = 2, .editMode = true}),
               machine::ScriptExhausted);
  // W = 14, H = 6: rows 10-15 (10.5 to even), columns 33-46; row 2 of the list is screen row 14,
  // the field from window column 3.
  EXPECT_EQ(Cell(10, 33), 201);
  EXPECT_EQ(Row(14, 35, 8), "two     ");
  EXPECT_EQ(Attr(14, 35), TheToolkit.FieldAttr[HelpScheme]);
  EXPECT_EQ(CursorRow(), 14);
  EXPECT_EQ(CursorCol(), 35);
}

}  // namespace
