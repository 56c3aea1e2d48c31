/*
 * Drives MenuBox, PickMenu and PromptBox with scripted keys and mouse events, then checks what
 * they return and what they leave on the screen. Input has to be queued before the call, because
 * the routine under test reads it while it runs. Where a test wants the box still drawn, it lets
 * the script run dry: ScriptExhausted ends the call in mid-wait and the cells can be read
 * afterwards. The tests share the toolkit's colour tables and its window slots, so a box left open
 * this way has to be reset before another one in the same test is measured.
 */
#include "ui/menus.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testkit/screen_fixture.h"
#include "ui/colours.h"
#include "ui/input.h"
#include "machine/keys.h"
#include "base/league_state.h"
#include "machine/video.h"
#include "ui/messages.h"
#include "ui/windows.h"
#include "testkit/scripted.h"
#include "ui/toolkit.h"

namespace {

using testkit::Attr;
using testkit::Char;
using testkit::Row;

const std::vector<std::string> MainMenuItems = {
    "A!League Set Up",      "B!Draft Night",        "C!Select Starting Players",
    "D!Make Trades",        "E!Waivers",            "F!Injured Reserve",
    "G!Update Weekly Scoring", "H!Reports and Graphs", "I!File Indexing",
    "X!END ZOR PROGRAM"};

// How a menu ended, as a test states it: "chosen 3", "escaped", "exit 60".
std::string Said(const Choice& c) {
  // The item number appears only for a chosen item and the key only for an exit key, so a test
  // that cares where the bar stood after Escape must look at the highlight separately.
  switch (c.outcome) {
    case Outcome::Chosen: return "chosen " + std::to_string(c.item);
    case Outcome::Escaped: return "escaped";
    case Outcome::ExitKey: return "exit " + std::to_string(c.key);
  }
  // Reached only when the outcome is none of the three values above; no test expects "?", so such
  // a result fails its comparison.
  return "?";
}

class MenuTest : public screentest::ScreenTest {
 protected:

  // The argument goes in as the item to highlight and comes out as the item the bar was on when
  // the menu ended. If the script runs out, the exception passes through before the write-back and
  // the argument keeps its old value.
  std::string MainMenu(int& choice) {
    const MenuChoice picked = MenuBox({.title = "Select Option",
                                       .items = MainMenuItems,
                                       .columns = 2,
                                       .spaced = true,
                                       .scheme = MenuScheme,
                                       .highlighted = choice,
                                       .exitKeys = {KeyF2},
                                       .legend = "F1=Help!F2=Change Week!"});
    choice = picked.highlighted;
    return Said(picked);
  }
  // Runs the main menu until it waits for a key the script lacks: the screen is then as shown.
  void MainMenuWaiting(int choice) {
    // Any key still queued would be acted on before the wait, so the caller queues only what
    // should change the picture. The window stays open after the throw.
    EXPECT_THROW((void)MainMenu(choice), machine::ScriptExhausted);
  }
};

// Screen cells of the main menu: window rows 8-20, columns 9-71.
constexpr int MenuTop = 8, MenuLeft = 9, MenuBottom = 20, MenuRight = 71;

// Window coordinates start at 1, so a screen cell is the window's corner plus the window
// coordinate minus 1: window column 32 is 9 + 32 - 1 = 40.
TEST_F(MenuTest, MainMenuGeometry) {
  MainMenuWaiting(1);
  // The cast matters where char is signed: frame codes above 127 would otherwise compare as
  // negative numbers.
  EXPECT_EQ(static_cast<unsigned char>(Char(MenuTop, MenuLeft)), 201);
  EXPECT_EQ(static_cast<unsigned char>(Char(MenuBottom, MenuRight)), 188);
  EXPECT_NE(Row(MenuTop + 1).find("Select Option"), std::string::npos);
  EXPECT_EQ(Attr(MenuTop + 1, 38), TheToolkit.TitleAttr[MenuScheme]);
  // Divider on window row 3, column divider from there to the bottom at window column 32.
  EXPECT_EQ(static_cast<unsigned char>(Char(MenuTop + 2, MenuLeft)), 204);
  EXPECT_EQ(static_cast<unsigned char>(Char(MenuTop + 2, MenuRight)), 185);
  EXPECT_EQ(static_cast<unsigned char>(Char(MenuTop + 2, 40)), 203);
  EXPECT_EQ(static_cast<unsigned char>(Char(15, 40)), 186);
  EXPECT_EQ(static_cast<unsigned char>(Char(MenuBottom, 40)), 202);
  // Items A-E on the left, every other row from window row 4; F-I and X on the right.
  const char* left[] = {"A League Set Up", "B Draft Night", "C Select Starting Players",
                        "D Make Trades", "E Waivers"};
  const char* right[] = {"F Injured Reserve", "G Update Weekly Scoring", "H Reports and Graphs",
                         "I File Indexing", "X END ZOR PROGRAM"};
  // Item rows are 11, 13, 15, 17 and 19. The letter sits in one column and the label three columns
  // further on, so the expected text is compared in two pieces; the length minus 2 leaves out the
  // letter and the single space, for example 13 of the 15 characters of "A League Set Up".
  for (int i = 0; i < 5; ++i) {
    int row = MenuTop + 3 + 2 * i;
    std::string l = left[i];
    std::string r = right[i];
    EXPECT_EQ(Row(row, 12, 1) + " " + Row(row, 15, static_cast<int>(l.size()) - 2), l) << row;
    EXPECT_EQ(Row(row, 43, 1) + " " + Row(row, 46, static_cast<int>(r.size()) - 2), r) << row;
  }
  EXPECT_EQ(Row(MenuTop + 4, 10, 30), std::string(30, ' '));  // blank row between items
  // Item A highlighted over window columns 4-30.
  EXPECT_EQ(Attr(11, 12), TheToolkit.BarAttr[MenuScheme]);
  // The bar ends at screen column 9 + 30 - 1 = 38, so column 39 next to the divider keeps the body
  // colour, as does the item across from it at column 43.
  EXPECT_EQ(Attr(11, 38), TheToolkit.BarAttr[MenuScheme]);
  EXPECT_EQ(Attr(11, 39), TheToolkit.BodyAttr[MenuScheme]);
  EXPECT_EQ(Attr(13, 12), TheToolkit.BodyAttr[MenuScheme]);
  EXPECT_EQ(Attr(11, 43), TheToolkit.BodyAttr[MenuScheme]);
  // Legend: rows 23 and 24 shaded, the legend on row 25.
  EXPECT_EQ(Row(23), std::string(80, static_cast<char>(BackgroundChar)));
  EXPECT_EQ(Attr(24, 40), BackgroundAttr);
  EXPECT_EQ(Row(25, 4, 2), "F1");
  EXPECT_EQ(Row(25, 29, 2), "F2");
}

// Item 7 is the second of the right column, so its row is 8 + 3 + 2 = 13. The bar covers columns
// 43 to 69, and the cells just outside both ends, 42 and 70, must stay in the body colour.
TEST_F(MenuTest, RightColumnHighlight) {
  MainMenuWaiting(7);
  // G: window row 6, columns 35-61.
  EXPECT_EQ(Attr(13, 43), TheToolkit.BarAttr[MenuScheme]);
  EXPECT_EQ(Attr(13, 69), TheToolkit.BarAttr[MenuScheme]);
  EXPECT_EQ(Attr(13, 70), TheToolkit.BodyAttr[MenuScheme]);
  EXPECT_EQ(Attr(13, 42), TheToolkit.BodyAttr[MenuScheme]);
}

TEST_F(MenuTest, MovesAndChoices) {
  struct Key {
    // Plain and extended keys have separate code ranges that overlap: code 60 is F2 only when
    // extended, and the table has a case for each.
    bool extended;
    int code;
  };
  struct Case {
    const char* name;
    int start;
    std::vector<Key> keys;
    std::string result;
    // Needed beside the result because "escaped" does not say where the bar stood: Down from 4 and
    // then Escape must leave 5.
    int choiceAfter;
  };
  const Key enter{false, KeyEnter}, escape{false, KeyEscape}, up{true, KeyUp}, down{true, KeyDown},
      left{true, KeyLeft}, right{true, KeyRight};
  // Up and Down walk the items as one list, crossing from 5 to 6 between the columns, while Left
  // and Right jump by the column height of five, so B (2) leads to G (7). A move with no target
  // leaves the bar where it is.
  const std::vector<Case> cases = {
      {"a letter highlights without choosing", 1, {{false, 'c'}, enter}, "chosen 3", 3},
      {"upper-case letter", 1, {{false, 'X'}, enter}, "chosen 10", 10},
      {"unknown letter does nothing", 2, {{false, 'z'}, enter}, "chosen 2", 2},
      {"Right from B goes to G", 2, {right, enter}, "chosen 7", 7},
      {"Right from E goes to X", 5, {right, enter}, "chosen 10", 10},
      {"Left from X goes back to E", 10, {left, enter}, "chosen 5", 5},
      {"Left in the left column stays", 3, {left, enter}, "chosen 3", 3},
      {"Right in the right column stays", 8, {right, enter}, "chosen 8", 8},
      {"Down from E goes to F", 5, {down, enter}, "chosen 6", 6},
      {"Up from F goes back to E", 6, {up, enter}, "chosen 5", 5},
      {"Up from A stays", 1, {up, enter}, "chosen 1", 1},
      {"Down from X stays", 10, {down, enter}, "chosen 10", 10},
      {"choice 0 means 1", 0, {enter}, "chosen 1", 1},
      {"Escape keeps the highlight", 4, {down, escape}, "escaped", 5},
      {"F2 is the extra key", 3, {{true, KeyF2}}, "exit 60", 3},
      {"a plain 60 is not F2", 3, {{false, 60}, escape}, "escaped", 3},
      {"F10 is no extra key", 3, {{true, KeyF10}, escape}, "escaped", 3},
  };
  for (const Case& c : cases) {
    for (const Key& k : c.keys) {
      if (k.extended) keys().Extended(k.code);
      else keys().Plain(k.code);
    }
    int choice = c.start;
    const std::string result = MainMenu(choice);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(choice, c.choiceAfter) << c.name;
    // These two stop the whole test, since a leftover key or an open window would carry over into
    // the next case and make its failure misleading.
    ASSERT_EQ(keys().Pending(), 0u) << c.name;
    ASSERT_FALSE(WindowOpen(1)) << c.name;
  }
}

// A move onto a missing or empty item is refused. With three items in two columns, Right from 2
// would need item 4, which does not exist.
TEST_F(MenuTest, OddItemCountAndEmptyItemsStopTheBar) {
  std::vector<std::string> items = {"A!One", "B!Two", "C!Three"};  // two columns: A B | C
  keys().Extended(KeyRight);  // B has nothing to its right
  keys().Plain(KeyEnter);
  EXPECT_EQ(Said(MenuBox({.title = "T", .items = items, .columns = 2, .scheme = MenuScheme, .highlighted = 2})),
            "chosen 2");

  // The first Down goes from 1 to 2; the second would land on the empty third item, so the bar
  // stays on 2 and does not skip ahead to D.
  std::vector<std::string> withBlank = {"A!One", "B!Two", "", "D!Four"};
  keys().Extended(KeyDown);
  keys().Extended(KeyDown);
  keys().Plain(KeyEnter);
  EXPECT_EQ(Said(MenuBox({.title = "T", .items = withBlank, .scheme = MenuScheme})), "chosen 2");
}

// Without spacing the items take consecutive rows from window row 4: 12 + 3 = 15 and then 16. The
// right edge is 26 + 28 - 1 = 53 and the bottom 12 + 6 - 1 = 17.
TEST_F(MenuTest, OneColumnGeometry) {
  std::vector<std::string> items = {"A!One", "B!Two"};
  EXPECT_THROW(
      (void)MenuBox({.title = "Pick Something Long", .items = items, .scheme = ListScheme, .highlighted = 2, .legend = "ESC=Back"}),
               machine::ScriptExhausted);
  // A = 1, B = 19 (the title): W = 28, left = 26 (26.5 to even); H = 6, top = 12.
  EXPECT_EQ(static_cast<unsigned char>(Char(12, 26)), 201);
  EXPECT_EQ(static_cast<unsigned char>(Char(17, 53)), 188);
  EXPECT_EQ(Row(15, 29, 1), "A");
  EXPECT_EQ(Row(15, 32, 3), "One");
  EXPECT_EQ(Row(16, 32, 3), "Two");
  EXPECT_EQ(Attr(16, 29), TheToolkit.BarAttr[ListScheme]);
  EXPECT_EQ(Attr(16, 51), TheToolkit.BarAttr[ListScheme]);
  EXPECT_EQ(Attr(16, 52), TheToolkit.TitleAttr[ListScheme]);  // the last item row is the footer band
  EXPECT_EQ(Attr(15, 29), TheToolkit.BodyAttr[ListScheme]);
}

TEST_F(MenuTest, ScreenAndLegendRowsComeBack) {
  // Each row gets its own letter, starting with 'b' on row 1, so a row put back in the wrong place
  // or not at all shows up in the comparison.
  for (int r = 1; r <= ScreenHeight; ++r) WriteText(std::string(80, static_cast<char>('a' + r)), r, 1, r);
  std::vector<ScreenCell> before;
  SaveRegion(1, 1, ScreenHeight, ScreenWidth, before);
  keys().Plain(KeyEscape);
  int choice = 1;
  (void)MainMenu(choice);
  std::vector<ScreenCell> after;
  SaveRegion(1, 1, ScreenHeight, ScreenWidth, after);
  EXPECT_TRUE(before == after);
  EXPECT_FALSE(WindowOpen(1));
}

// One call of the help hook: the arguments it was given, and the colour of item C at that moment.
struct HelpCall {
  std::string topic;
  int screen = 0;
  int placement = 0;
  int barAttrOnItem3 = 0;
};
// The hook is a free function with no test object to write to, so its calls are gathered here; a
// test clears the list before installing the hook.
std::vector<HelpCall> HelpCalls;

// The colour is read during the call because the menu is closed by the time the test can look; it
// shows whether the bar was on item C when help was asked for.
void RecordHelp(const std::string& topic, int screen, int placement) {
  // Item C of the main menu is on screen row 15, column 12.
  HelpCalls.push_back({topic, screen, placement, Attr(15, 12)});
}

TEST_F(MenuTest, F1CallsTheHelpHookWithTheHighlightedItem) {
  keys().Extended(KeyF1);  // no hook yet: nothing happens
  keys().Plain(KeyEnter);
  int choice = 3;
  EXPECT_EQ(MainMenu(choice), "chosen 3");

  HelpCalls.clear();
  TheToolkit.HelpHook = RecordHelp;
  TheLeague.HelpContext = "MAINMENU";
  // F1 leaves the menu running, so one run gives two calls: the first on item 3, the second after
  // three Downs on item 6. The bar has then left item C, which is back in the body colour.
  keys().Extended(KeyF1);
  keys().Extended(KeyDown);
  keys().Extended(KeyDown);
  keys().Extended(KeyDown);
  keys().Extended(KeyF1);
  keys().Plain(KeyEnter);
  choice = 3;
  EXPECT_EQ(MainMenu(choice), "chosen 6");
  // Stops the test here if the count is wrong, since the lines below index both entries.
  ASSERT_EQ(HelpCalls.size(), 2u);
  EXPECT_EQ(HelpCalls[0].topic, "MAINMENU");
  EXPECT_EQ(HelpCalls[0].screen, 3);
  EXPECT_EQ(HelpCalls[0].placement, 3);
  EXPECT_EQ(HelpCalls[0].barAttrOnItem3, TheToolkit.BarAttr[MenuScheme]);
  EXPECT_EQ(HelpCalls[1].screen, 6);
  // The placement differs with the item: 3 for item 3 in the left column, 4 for item 6 in the
  // right.
  EXPECT_EQ(HelpCalls[1].placement, 4);
  EXPECT_EQ(HelpCalls[1].barAttrOnItem3, TheToolkit.BodyAttr[MenuScheme]);
}

TEST_F(MenuTest, MouseInAMenu) {
  // The console must have its mouse before InitMouse runs, as the toolkit learns there whether one
  // is present.
  m.console->mouse_ = true;
  InitMouse();
  // A left click chooses the highlighted item.
  keys().Click(3, 3);
  // The click at row 3, column 3 lies outside the menu's window, yet item 4 is chosen: a left
  // click acts as Enter, wherever the pointer is.
  int choice = 4;
  EXPECT_EQ(MainMenu(choice), "chosen 4");
  // Moving the pointer up moves the bar up; a right click is Escape.
  keys().MoveMouse(5, 40);
  // The delay keeps the move and the click apart. The move to row 5 reads as Up and takes the bar
  // from 4 to 3, where the right click then leaves it.
  keys().Delay(100);
  keys().Click(12, 40, true);
  choice = 4;
  EXPECT_EQ(MainMenu(choice), "escaped");
  EXPECT_EQ(choice, 3);
}

TEST_F(MenuTest, APressWhoseReleaseNeverComesFreezesNoMenu) {
  m.console->mouse_ = true;
  InitMouse();
  // The left button goes down on the bar and its release is lost.
  machine::InputEvent press;
  press.kind = machine::InputEvent::Kind::Mouse;
  press.row = 12;
  press.col = 40;
  // Button 1 is reported as held and no later event reports it as up, so the button stays down for
  // the rest of the test.
  press.buttons = 1;
  press.pressed = 1;
  keys().Queue(press);
  keys().Delay(500);
  keys().Type("y");
  keys().Plain(KeyEnter);
  // The press is the click that chooses the bar's item; the key typed ends the wait for the
  // release, and the next menu takes keys without taking the button for another click.
  EXPECT_EQ(Said(PickMenu("Delete SMITH, JOE", "Yes!No", MenuScheme, 2)), "chosen 2");
  // Also opens on item 2, so "chosen 1" proves that 'y' was not used up by the earlier wait: it
  // moves the bar to Yes and Enter takes it. A held button read as a new click would have given
  // "chosen 2".
  EXPECT_EQ(Said(PickMenu("Delete SMITH, JOE", "Yes!No", MenuScheme, 2)), "chosen 1");
  EXPECT_EQ(keys().Pending(), 0u);
}

// Each case queues its plain keys, then its extended keys, then the closing key. A starting choice
// outside the list is brought to the nearest item, so 0 becomes 1 and 9 becomes 3, and a letter
// looks only at how an item begins: 'a' does not find "Maybe".
TEST_F(MenuTest, PickMenuDefaultsLettersAndEscape) {
  struct Case {
    const char* name;
    int choice;
    std::vector<int> plain;     // plain keys first
    std::vector<int> extended;  // then extended keys
    int last;                   // then this plain key
    std::string result;
  };
  const std::vector<Case> cases = {
      {"choice 0 is the first item", 0, {}, {}, KeyEnter, "chosen 1"},
      {"choice past the end is the last", 9, {}, {}, KeyEnter, "chosen 3"},
      {"Escape", 2, {}, {}, KeyEscape, "escaped"},
      {"a letter moves the bar", 1, {'m'}, {}, KeyEnter, "chosen 2"},
      {"letters match the first character only", 1, {'a'}, {}, KeyEnter, "chosen 1"},
      {"Down stops at the last item", 1, {}, {KeyDown, KeyDown, KeyDown}, KeyEnter, "chosen 3"},
      {"Up stops at the first item", 2, {}, {KeyUp, KeyUp}, KeyEnter, "chosen 1"},
      {"other keys do nothing", 2, {}, {KeyF10, KeyPgDn}, KeyEnter, "chosen 2"},
  };
  for (const Case& c : cases) {
    for (int k : c.plain) keys().Plain(k);
    for (int k : c.extended) keys().Extended(k);
    keys().Plain(c.last);
    EXPECT_EQ(Said(PickMenu("Choose", "Yes!Maybe!No", MenuScheme, c.choice)), c.result) << c.name;
    EXPECT_EQ(keys().Pending(), 0u) << c.name;
  }
  // No key is queued here, so an empty list has to answer at once; waiting would throw
  // ScriptExhausted.
  EXPECT_EQ(Said(PickMenu("Nothing", "", MenuScheme, 1)), "escaped");
}

TEST_F(MenuTest, PickMenuGeometry) {
  // M is the length of the longest text, the 12 characters of "ABORT REPORT". The bar spans the
  // full inside width, columns 34 to 47, one cell beyond the text on the left.
  EXPECT_THROW((void)PickMenu("ABORT REPORT", "YES!NO", AlertScheme, 2), machine::ScriptExhausted);
  // M = 12: x = 34 (33.5 to even), y = 11; window rows 11-16, columns 33-48.
  EXPECT_EQ(static_cast<unsigned char>(Char(11, 33)), 201);
  EXPECT_EQ(static_cast<unsigned char>(Char(16, 48)), 188);
  EXPECT_EQ(Row(12, 35, 12), "ABORT REPORT");
  EXPECT_EQ(Attr(12, 35), TheToolkit.TitleAttr[AlertScheme]);
  EXPECT_EQ(static_cast<unsigned char>(Char(13, 33)), 204);
  EXPECT_EQ(Row(14, 35, 3), "YES");
  EXPECT_EQ(Row(15, 35, 2), "NO");
  EXPECT_EQ(Attr(15, 34), TheToolkit.BarAttr[AlertScheme]);
  EXPECT_EQ(Attr(15, 47), TheToolkit.BarAttr[AlertScheme]);
  EXPECT_EQ(Attr(14, 35), TheToolkit.BodyAttr[AlertScheme]);
}

TEST_F(MenuTest, PickMenuLetterMovesTheWholeBar) {
  keys().Type("n");
  EXPECT_THROW((void)PickMenu("ABORT REPORT", "YES!NO", AlertScheme, 1), machine::ScriptExhausted);
  EXPECT_EQ(Attr(15, 35), TheToolkit.BarAttr[AlertScheme]);
  EXPECT_EQ(Attr(14, 35), TheToolkit.BodyAttr[AlertScheme]);  // the old bar is gone
}

// A menu or question that finds all 12 windows open shows an error box (in the slot kept for it)
// naming it and waits for F10, then answers "not chosen", leaving the screen as it was.
TEST_F(MenuTest, NoWindowFreeIsAShownError) {
  // A slot number of 0 means that no window was opened, so the test goes on only once the slots
  // are truly used up.
  for (int i = 1; i <= MaxWindows; ++i) ASSERT_NE(OpenWindow(i, 1, i + 2, 30, FormScheme), 0);
  const auto before = screentest::Snapshot();
  // The error box is gone when the call returns, so the recorded screens are the only place to
  // find it.
  m.console->recordScreens_ = true;
  const std::vector<std::function<std::string()>> asks = {
      [] { return Said(PickMenu("Ready To Re-Index", "Yes!No", MenuScheme, 2)); },
      [] { return Said(MenuBox({.title = "Select Option", .items = MainMenuItems, .columns = 2, .spaced = true, .scheme = MenuScheme})); },
      [] {
        const EditedField typed = PromptBox({.prompt = "How Many Copies?", .length = 2});
        // The text is joined on so that only an empty answer together with the Escape key gives
        // exactly "escaped".
        return typed.text + (typed.key == KeyEscape ? "escaped" : "");
      },
  };
  // The order must match the calls in asks, as both are read with the same index.
  const char* titles[] = {"'Ready To Re-Index'", "'Select Option'", "'How Many Copies?'"};
  for (size_t k = 0; k < asks.size(); ++k) {
    SCOPED_TRACE(titles[k]);
    // Drops the screens of the previous round, which would otherwise satisfy the search for the
    // error text even if this call showed no box.
    m.console->screens_.clear();
    keys().Delay(1);
    keys().Extended(KeyF10);
    EXPECT_EQ(asks[k](), "escaped");
    EXPECT_TRUE(m.console->ScreenShowed("UNABLE TO OPEN A WINDOW FOR"));
    EXPECT_TRUE(m.console->ScreenShowed(titles[k]));
    EXPECT_EQ(screentest::Snapshot(), before);
    EXPECT_FALSE(WindowOpen(MessageWindow));
  }
  ResetWindows();
}

TEST_F(MenuTest, PickMenuOfTenItemsStartsOnRowEight) {
  EXPECT_THROW((void)PickMenu("T", "A!B!C!D!E!F!G!H!I!J", MenuScheme, 1), machine::ScriptExhausted);
  // y = 7 would be above row 8.
  EXPECT_EQ(static_cast<unsigned char>(Char(8, 38)), 201);
  // The title is on row 9 and the divider on row 10, so the ten items fill rows 11 to 20.
  EXPECT_EQ(Row(11, 40, 1), "A");
  EXPECT_EQ(Row(20, 40, 1), "J");
}

TEST_F(MenuTest, PromptBoxGeometryAndEnding) {
  // No Enter is queued, yet the key returned is KeyEnter: filling the field counts as accepting
  // it.
  keys().Type("12");  // fills the two-character field: ends by itself
  const EditedField typed = PromptBox({.prompt = "Enter Current Week", .value = "07", .length = 2});
  EXPECT_EQ(typed.text, "12");
  EXPECT_EQ(typed.key, KeyEnter);
  EXPECT_FALSE(CursorVisible());
  EXPECT_FALSE(WindowOpen(1));

  // With no keys queued the prompt stops while waiting and stays drawn with the offered value. The
  // inner width is the 18 characters of the prompt plus 4, and the frame adds one column on each
  // side: 30 to 53.
  EXPECT_THROW((void)PromptBox({.prompt = "Enter Current Week", .value = "07", .length = 2}),
               machine::ScriptExhausted);
  // Inner width 22, x = 30 (29.5 to even): rows 9-13, columns 30-53.
  EXPECT_EQ(static_cast<unsigned char>(Char(9, 30)), 201);
  EXPECT_EQ(static_cast<unsigned char>(Char(13, 53)), 188);
  EXPECT_EQ(Row(10, 32, 18), "Enter Current Week");
  EXPECT_EQ(static_cast<unsigned char>(Char(11, 30)), 204);
  EXPECT_EQ(Row(12, 31, 2), "07");
  EXPECT_EQ(Attr(12, 31), TheToolkit.FieldAttr[PromptScheme]);
  // The interrupted prompt left its window open; it has to go before the next box is measured.
  ResetWindows();

  // A short prompt: the field sets the width.
  EXPECT_THROW((void)PromptBox({.prompt = "X", .length = 10}), machine::ScriptExhausted);
  // The frame runs from column 36 to 48, an inner width of 11, one more than the field's length of
  // 10.
  EXPECT_EQ(static_cast<unsigned char>(Char(9, 36)), 201);  // x = 36 (35.5 to even)
  EXPECT_EQ(static_cast<unsigned char>(Char(13, 48)), 188);
}

TEST_F(MenuTest, PromptBoxTypingReplacesTheOfferedAnswerAndF8EmptiesIt) {
  struct Case {
    const char* name;
    // The sign only marks which queue call to use and is removed again before the key is queued.
    std::vector<int> keys;  // plain codes, or extended codes as negatives
    std::string text;
  };
  auto typed = [](const std::string& t) { return std::vector<int>(t.begin(), t.end()); };
  // The "\r" at the end plays the Enter key. The field holds 25 characters, so none of these texts
  // fills it and ends the edit early.
  std::vector<int> renamed = typed("Renamed\r");
  std::vector<int> afterF8 = typed("Renamed");
  afterF8.push_back(-KeyF8);
  for (int c : typed("Ours\r")) afterF8.push_back(c);
  std::vector<int> untouchedF8 = {-KeyF8, KeyEnter};
  // Right moves the cursor from the first letter to the second and turns off the replacing of the
  // whole value; 'x' then overwrites the 'o' instead of being inserted.
  std::vector<int> editedTail = {-KeyRight, 'x', KeyEnter};
  const Case cases[] = {
      {"the first key typed replaces the name offered", renamed, "Renamed"},
      {"F8 after typing empties the field, the edit goes on", afterF8, "Ours"},
      {"F8 on the offered name empties it", untouchedF8, ""},
      {"typing after moving the cursor changes only that letter", editedTail, "Cxmmissioners League"},
  };
  for (const Case& c : cases) {
    for (int k : c.keys) {
      if (k < 0) keys().Extended(-k);
      else keys().Plain(k);
    }
    const EditedField typed =
        PromptBox({.prompt = "Enter The Name of Your League", .value = "Commissioners League", .length = 25});
    EXPECT_EQ(typed.text, c.text) << c.name;
    EXPECT_EQ(typed.key, KeyEnter) << c.name;
    EXPECT_EQ(keys().Pending(), 0u) << c.name;
  }
}

// What ends the edit depends on exitKeys: the same "5" and F10 are thrown away in the first run
// and returned in the second, where F10 is listed.
TEST_F(MenuTest, PromptBoxRepeatsUntilEnterEscapeOrAnExtraKey) {
  // F10 is not accepted: the edit starts again from the value, dropping what was typed.
  keys().Type("5");
  keys().Extended(KeyF10);
  keys().Plain(KeyEnter);
  EditedField typed = PromptBox({.prompt = "Week", .value = "07", .length = 2});
  EXPECT_EQ(typed.text, "07");
  EXPECT_EQ(typed.key, KeyEnter);

  keys().Type("5");
  keys().Extended(KeyF10);
  typed = PromptBox({.prompt = "Week", .value = "07", .length = 2, .exitKeys = {KeyF9, KeyF10}});
  EXPECT_EQ(typed.text, "5");
  EXPECT_EQ(typed.key, KeyF10);

  keys().Plain(KeyEscape);
  // The answer comes back without its outer blanks, and it comes back on Escape too, so a caller
  // must look at the key before using the text.
  typed = PromptBox({.prompt = "Week", .value = " 7 ", .length = 3});
  EXPECT_EQ(typed.text, "7");
  EXPECT_EQ(typed.key, KeyEscape);
}

}  // namespace
