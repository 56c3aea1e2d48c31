/*
 * Runs the menu, pick list and prompt boxes, each of which blocks until the user ends it. MenuBox
 * and PickMenu open a window, draw the items and feed ReadKey events to a small state object (Menu
 * or Pick) until its result is set, then close the window and return that result. MenuLayout
 * supplies the geometry for both drawing and bar movement, so the two agree. PromptBox loops over
 * EditField instead. When no window is free, each box reports it through ShowNoWindowFree and
 * returns early.
 */
#include "ui/menus.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "ui/colours.h"
#include "ui/field_editor.h"
#include "ui/input.h"
#include "ui/messages.h"
#include "machine/keys.h"
#include "base/league_state.h"
#include "machine/video.h"
#include "ui/screen.h"
#include "base/text.h"
#include "ui/windows.h"
#include "ui/toolkit.h"


namespace {

constexpr int MaxPickItems = 18;

int Len(const std::string& s) { return static_cast<int>(s.size()); }

// Paints window row `row`, columns from..to, in attr (characters kept).
void PaintWindowCells(int win, int row, int from, int to, int attr) {
  // WindowToScreen changes its arguments in place, so copies are converted. The right edge comes
  // from the length to - from, because from and to are still window columns.
  int r = row;
  int c = from;
  WindowToScreen(win, r, c);
  PaintRegion(r, c, r, c + to - from, attr);
}

// Positions are window rows and columns counted from 1. With a = 1 and b = 10 in two columns, the
// left bar covers 4 to 17, the column divider stands at 19, the right bar covers 22 to 35 and the
// window is 37 wide. A change to one formula has to be carried into the others and into LayOut.
struct MenuLayout {
  std::vector<std::string> keys;   // key-letter parts
  std::vector<std::string> texts;  // item texts
  int a = 0;                        // longest key-letter part
  int b = 0;                        // longest text (one column: the title too)
  int n = 0;                        // item count, even with two columns
  int half = 0;                     // items in the left column
  bool twoColumns = false;
  int spacing = 0;
  int width = 0, height = 0;        // of the window

  bool InRightColumn(int item) const { return twoColumns && item > half; }
  int RowOf(int item) const {
    int i = InRightColumn(item) ? item - half : item;
    // Items start on row 4, below the divider on row 3. Item 3 of a column sits on row 6, or on
    // row 8 when spacing is 1.
    return (i - 1) * spacing + i + 3;
  }
  int KeyCol(int item) const { return InRightColumn(item) ? a + b + 11 : 4; }
  int TextCol(int item) const { return InRightColumn(item) ? a + b + 11 + a + 2 : a + 6; }
  int BarFrom(int item) const { return InRightColumn(item) ? a + b + 11 : 4; }
  int BarTo(int item) const { return InRightColumn(item) ? 2 * (a + b) + 13 : a + b + 6; }
  int Count() const { return static_cast<int>(texts.size()); }
  // An entry with neither key letter nor text is a gap that Down and Right do not enter. The range
  // test comes first because it guards the two index reads.
  bool Exists(int item) const {
    return item >= 1 && item <= Count() &&
           !(keys[static_cast<size_t>(item - 1)].empty() && texts[static_cast<size_t>(item - 1)].empty());
  }
};

// The items split into key letters and texts, and the window's size.
MenuLayout LayOut(const MenuRequest& menu) {
  MenuLayout m;
  m.twoColumns = menu.columns == 2;
  m.spacing = menu.spaced ? 1 : 0;
  for (const std::string& item : menu.items) {
    // Splits at the first "!", so a later one stays in the text. An item without any gets an empty
    // key, which Letter cannot match.
    size_t bang = item.find('!');
    m.keys.push_back(bang == std::string::npos ? std::string() : item.substr(0, bang));
    m.texts.push_back(bang == std::string::npos ? item : item.substr(bang + 1));
    m.a = std::max(m.a, Len(m.keys.back()));
    m.b = std::max(m.b, Len(m.texts.back()));
  }
  m.n = m.Count();
  // Five items in two columns give n = 6 and half = 3: items 1 to 3 on the left, 4 and 5 on the
  // right. n can exceed the real count, so loops over the items use Count().
  if (m.twoColumns && m.n % 2 != 0) ++m.n;
  m.half = m.n / 2;
  if (m.twoColumns) {
    m.width = 2 * (m.a + m.b) + 15;
    m.height = m.spacing == 0 ? m.half + 4 : m.n + 3;
  } else {
    m.b = std::max(m.b, Len(menu.title));
    m.width = m.a + m.b + 8;
    m.height = m.spacing == 0 ? m.n + 4 : 2 * m.n + 3;
  }
  return m;
}

// One menu on the screen: its layout and window, the highlighted item, and how it ended.
struct Menu {
  const MenuRequest& request;
  MenuLayout m;
  int win = 0;
  size_t s = 0;  // the scheme
  int choice = 1;
  std::optional<Choice> result{};

  void Draw() const {
    PrintCentred(2, request.title, TheToolkit.TitleAttr[s], win);
    // The horizontal divider goes first: the column divider then sets its top tee into row 3,
    // which the horizontal line would otherwise overwrite.
    DrawDivider(1, m.width, 3, TheToolkit.FrameAttr[s], win);
    if (m.twoColumns) DrawColumnDivider(3, m.height, (m.width - 1) / 2 + 1, TheToolkit.FrameAttr[s], win);
    for (int i = 1; i <= m.Count(); ++i) {
      PrintAt(m.keys[static_cast<size_t>(i - 1)], m.RowOf(i), m.KeyCol(i), TheToolkit.BodyAttr[s], win);
      PrintAt(m.texts[static_cast<size_t>(i - 1)], m.RowOf(i), m.TextCol(i), TheToolkit.BodyAttr[s], win);
    }
  }
  void Paint(int item, int attr) const { PaintWindowCells(win, m.RowOf(item), m.BarFrom(item), m.BarTo(item), attr); }
  void MoveTo(int item) {
    if (item == choice) return;
    Paint(choice, TheToolkit.BodyAttr[s]);
    choice = item;
    Paint(choice, TheToolkit.BarAttr[s]);
  }

  // The first item with this key letter.
  void Letter(int plain) {
    const std::string letter(1, static_cast<char>(std::toupper(plain)));
    for (int i = 1; i <= m.Count(); ++i) {
      if (m.keys[static_cast<size_t>(i - 1)] == letter) return MoveTo(i);
    }
  }
  void Help() const {
    if (TheToolkit.HelpHook != nullptr) TheToolkit.HelpHook(TheLeague.HelpContext, choice, choice <= m.n / 2 ? 3 : 4);
  }
  void Up() {
    if (choice > 1) MoveTo(choice - 1);
  }
  void Down() {
    if (choice < m.Count() && m.Exists(choice + 1)) MoveTo(choice + 1);
  }
  void Left() {
    if (m.InRightColumn(choice)) MoveTo(choice - m.half);
  }
  void Right() {
    // With five items, Right from item 3 would lead to item 6, which does not exist, so the bar
    // stays.
    if (!m.InRightColumn(choice) && m.Exists(choice + m.half)) MoveTo(choice + m.half);
  }

  // The order of the tests decides who gets a key. Printable characters go to Letter and never
  // reach exitKeys, and neither do F1, Up and Down. Left and Right do reach it in a one-column
  // menu. exitKeys is tested before Escape and Enter, so a request that lists one of those gets
  // ExitKey for it.
  void Take(const KeyEvent& e) {
    const int extended = e.extended;
    const int plain = e.plain;
    if (extended == 0 && plain > 32 && plain < 256) Letter(plain);
    else if (extended == KeyF1) Help();
    else if (extended == KeyUp) Up();
    else if (extended == KeyDown) Down();
    else if (extended == KeyLeft && m.twoColumns) Left();
    else if (extended == KeyRight && m.twoColumns) Right();
    else if (KeyListed(request.exitKeys, e.Code())) result = Choice{Outcome::ExitKey, choice, e.Code()};
    else if (extended == 0 && plain == KeyEscape) result = Choice{Outcome::Escaped, 0, KeyEscape};
    else if (extended == 0 && plain == KeyEnter) result = Choice{Outcome::Chosen, choice, KeyEnter};
  }
};

// One pick menu on the screen: items 1..n of list, the bar, and how it ended.
struct Pick {
  const std::vector<std::string>& list;
  int n = 0;
  int win = 0;
  int bar = 1;
  std::optional<Choice> result{};

  // The first item beginning with the letter.
  void Letter(int plain) {
    const char letter = static_cast<char>(std::toupper(plain));
    for (int i = 1; i <= n; ++i) {
      const std::string& item = list[static_cast<size_t>(i)];
      // Only the typed letter is raised to upper case, so an item has to begin with a capital to
      // be found by letter.
      if (!item.empty() && item[0] == letter) {
        bar = i;
        ClearBar(win);
        SetBar(win, bar);
        return;
      }
    }
  }
  // bar changes together with the window's own bar, so the number Enter returns is the row the
  // user sees highlighted.
  void Down() {
    if (bar >= n) return;
    MoveBarDown(win);
    ++bar;
  }
  void Up() {
    if (bar <= 1) return;
    MoveBarUp(win);
    --bar;
  }
  void Take(const KeyEvent& e) {
    const int extended = e.extended;
    const int plain = e.plain;
    if (extended == 0 && plain == KeyEscape) result = Choice{Outcome::Escaped, 0, KeyEscape};
    else if (extended == 0 && plain == KeyEnter) result = Choice{Outcome::Chosen, bar, KeyEnter};
    else if (extended == 0 && plain > 32 && plain < 256) Letter(plain);
    else if (extended == KeyDown) Down();
    else if (extended == KeyUp) Up();
  }
};

}  // namespace

MenuChoice MenuBox(const MenuRequest& request) {
  MenuChoice chosen;
  chosen.highlighted = request.highlighted;
  Menu menu{request, LayOut(request)};
  const MenuLayout& m = menu.m;
  if (m.Count() == 0) return chosen;
  const int scheme = SchemeIndex(request.scheme);
  menu.s = static_cast<size_t>(scheme);
  const int left = RoundHalfEven((81 - m.width) / 2.0);
  // Keeps the middle of the window near row 14 whatever its height: 8 rows give 11 to 18, 18 rows
  // give 6 to 23.
  const int top = RoundHalfEven((18 - m.height) / 2.0 + 6);
  menu.win = OpenWindow({.top = top, .left = left, .bottom = top + m.height - 1, .right = left + m.width - 1,
                         .scheme = scheme, .headerRows = 3, .footerRows = 1});
  if (menu.win == 0) {
    ShowNoWindowFree(request.title);
    return chosen;
  }
  menu.Draw();
  std::vector<ScreenCell> legendRows;
  SaveRegion(23, 1, 25, ScreenWidth, legendRows);
  ShowKeyLegend(" ", " ", request.legend);

  // The early return for an empty menu guarantees an upper bound of at least 1, which std::clamp
  // needs.
  menu.choice = std::clamp(request.highlighted, 1, m.Count());
  menu.Paint(menu.choice, TheToolkit.BarAttr[menu.s]);
  while (!menu.result) menu.Take(ReadKey(MenuInput));

  // Undone in reverse order. The legend rows were saved with the window already drawn, and a tall
  // window reaches row 23, so restoring them after CloseWindow would bring part of the closed
  // window back.
  RestoreRegion(23, 1, 25, ScreenWidth, legendRows);
  CloseWindow(menu.win);
  WaitMouseRelease();
  // Assigns just the Choice part. highlighted is set separately because item is 0 after Escape
  // while the bar's last position is still wanted.
  static_cast<Choice&>(chosen) = *menu.result;
  chosen.highlighted = menu.choice;
  return chosen;
}

Choice PickMenu(const std::string& title, const std::string& items, int scheme, int choice) {
  if (items.empty()) return {};
  std::vector<std::string> list;
  int n = std::min(SplitText(items + "!", "!", list), MaxPickItems);
  int longest = Len(title);
  for (int i = 1; i <= n; ++i) longest = std::max(longest, Len(list[static_cast<size_t>(i)]));
  int x = RoundHalfEven((79 - longest) / 2.0);
  int y = RoundHalfEven((24 - n) / 2.0);
  // Short lists are moved down to row 8: 12 items would start on row 6 and now cover rows 8 to 23.
  // Longer lists stay higher, since 18 items starting on row 8 would end on row 29.
  if (y < 8 && n < 13) y = 8;
  scheme = SchemeIndex(scheme);
  const size_t s = static_cast<size_t>(scheme);
  int win = OpenWindow({.top = y, .left = x - 1, .bottom = y + n + 3, .right = x + longest + 2, .scheme = scheme,
                        .headerRows = 3, .footerRows = 1});
  if (win == 0) {
    ShowNoWindowFree(title);
    return {};
  }

  PrintAt(title, 2, (longest + 6 - Len(title)) / 2, TheToolkit.TitleAttr[s], win);
  DrawDivider(1, longest + 4, 3, TheToolkit.FrameAttr[s], win);
  for (int i = 1; i <= n; ++i) PrintAt(list[static_cast<size_t>(i)], i + 3, 3, TheToolkit.BodyAttr[s], win);
  Pick pick{list, n, win, std::clamp(choice, 1, n)};
  SetBar(win, pick.bar);
  while (!pick.result) pick.Take(ReadKey(MenuInput));
  CloseWindow(win);
  WaitMouseRelease();
  return *pick.result;
}

EditedField PromptBox(const PromptRequest& request) {
  const std::string& prompt = request.prompt;
  const int length = request.length;
  int inner;
  int x;
  // The box is sized by the longer of prompt and field. A field of 21 with a short prompt gives
  // columns 30 to 53; a prompt of 21 with a shorter field gives 28 to 54.
  if (Len(prompt) < length) {
    inner = length + 1;
    x = RoundHalfEven((81 - length) / 2.0);
  } else {
    inner = Len(prompt) + 4;
    x = RoundHalfEven((81 - inner) / 2.0);
  }
  const int scheme = SchemeIndex(request.scheme);
  const size_t s = static_cast<size_t>(scheme);
  int win = OpenWindow({.top = 9, .left = x, .bottom = 13, .right = x + inner + 1, .scheme = scheme, .headerRows = 3,
                        .footerRows = 1});
  if (win == 0) {
    ShowNoWindowFree(prompt);
    return {.key = KeyEscape};
  }
  PrintAt(prompt, 2, 3, TheToolkit.TitleAttr[s], win);
  DrawDivider(1, inner + 2, 3, TheToolkit.FrameAttr[s], win);
  EditedField answer;
  for (;;) {
    // Each try starts again from the value passed in.
    std::string edited = request.value;
    answer = EditField({.row = 4, .col = 2, .length = length, .win = win, .prompt = true}, edited);
    if (answer.key == KeyEnter || answer.key == KeyEscape || KeyListed(request.exitKeys, answer.key)) break;
  }
  CloseWindow(win);
  ShowCursor(false);
  answer.text = TrimText(answer.text);
  return answer;
}
