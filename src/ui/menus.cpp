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
  int r = row;
  int c = from;
  WindowToScreen(win, r, c);
  PaintRegion(r, c, r, c + to - from, attr);
}

struct MenuLayout {
  std::vector<std::string> keys;   // key-letter parts
  std::vector<std::string> texts;  // item texts
  int a = 0;                        // longest key-letter part
  int b = 0;                        // longest text (one column: the title too)
  int n = 0;                        // item count, even with two columns
  int half = 0;                     // items in the left column
  bool twoColumns = false;
  int spacing = 0;

  bool InRightColumn(int item) const { return twoColumns && item > half; }
  int RowOf(int item) const {
    int i = InRightColumn(item) ? item - half : item;
    return (i - 1) * spacing + i + 3;
  }
  int KeyCol(int item) const { return InRightColumn(item) ? a + b + 11 : 4; }
  int TextCol(int item) const { return InRightColumn(item) ? a + b + 11 + a + 2 : a + 6; }
  int BarFrom(int item) const { return InRightColumn(item) ? a + b + 11 : 4; }
  int BarTo(int item) const { return InRightColumn(item) ? 2 * (a + b) + 13 : a + b + 6; }
  int Count() const { return static_cast<int>(texts.size()); }
  bool Exists(int item) const {
    return item >= 1 && item <= Count() &&
           !(keys[static_cast<size_t>(item - 1)].empty() && texts[static_cast<size_t>(item - 1)].empty());
  }
};

}  // namespace

Choice MenuBox(const std::string& title, const std::vector<std::string>& items, int columns,
            int spacing, int scheme, int& choice, const std::string& extraKeys,
            const std::string& legend) {
  MenuLayout m;
  m.twoColumns = columns == 2;
  m.spacing = spacing == 1 ? 1 : 0;
  for (const std::string& item : items) {
    size_t bang = item.find('!');
    m.keys.push_back(bang == std::string::npos ? std::string() : item.substr(0, bang));
    m.texts.push_back(bang == std::string::npos ? item : item.substr(bang + 1));
    m.a = std::max(m.a, Len(m.keys.back()));
    m.b = std::max(m.b, Len(m.texts.back()));
  }
  if (m.Count() == 0) return {};
  m.n = m.Count();
  if (m.twoColumns && m.n % 2 != 0) ++m.n;
  m.half = m.n / 2;
  scheme = SchemeIndex(scheme);
  const size_t s = static_cast<size_t>(scheme);

  int width;
  int height;
  if (m.twoColumns) {
    width = 2 * (m.a + m.b) + 15;
    height = m.spacing == 0 ? m.half + 4 : m.n + 3;
  } else {
    m.b = std::max(m.b, Len(title));
    width = m.a + m.b + 8;
    height = m.spacing == 0 ? m.n + 4 : 2 * m.n + 3;
  }
  int left = RoundHalfEven((81 - width) / 2.0);
  int top = RoundHalfEven((18 - height) / 2.0 + 6);
  int win = OpenWindow({.top = top, .left = left, .bottom = top + height - 1, .right = left + width - 1,
                        .scheme = scheme, .headerRows = 3, .footerRows = 1});
  if (win == 0) {
    ShowNoWindowFree(title);
    return {};
  }

  PrintCentred(2, title, TheToolkit.TitleAttr[s], win);
  DrawDivider(1, width, 3, TheToolkit.FrameAttr[s], win);
  if (m.twoColumns) DrawColumnDivider(3, height, (width - 1) / 2 + 1, TheToolkit.FrameAttr[s], win);
  for (int i = 1; i <= m.Count(); ++i) {
    PrintAt(m.keys[static_cast<size_t>(i - 1)], m.RowOf(i), m.KeyCol(i), TheToolkit.BodyAttr[s], win);
    PrintAt(m.texts[static_cast<size_t>(i - 1)], m.RowOf(i), m.TextCol(i), TheToolkit.BodyAttr[s], win);
  }

  std::vector<ScreenCell> legendRows;
  SaveRegion(23, 1, 25, ScreenWidth, legendRows);
  ShowKeyLegend(" ", " ", legend);

  if (choice < 1) choice = 1;
  if (choice > m.Count()) choice = m.Count();
  auto paint = [&](int item, int attr) {
    PaintWindowCells(win, m.RowOf(item), m.BarFrom(item), m.BarTo(item), attr);
  };
  paint(choice, TheToolkit.BarAttr[s]);

  std::optional<Choice> result;
  while (!result) {
    const KeyEvent e = ReadKey(MenuInput);
    const int extended = e.extended;
    const int plain = e.plain;
    int moveTo = choice;
    if (extended == 0 && plain > 32 && plain < 256) {
      std::string letter(1, static_cast<char>(std::toupper(plain)));
      for (int i = 1; i <= m.Count(); ++i) {
        if (m.keys[static_cast<size_t>(i - 1)] == letter) {
          moveTo = i;
          break;
        }
      }
    } else if (extended == KeyF1) {
      if (TheToolkit.HelpHook != nullptr) TheToolkit.HelpHook(TheLeague.HelpContext, choice, choice <= m.n / 2 ? 3 : 4);
    } else if (extended == KeyUp) {
      if (choice > 1) moveTo = choice - 1;
    } else if (extended == KeyDown) {
      if (choice < m.Count() && m.Exists(choice + 1)) moveTo = choice + 1;
    } else if (extended == KeyLeft && m.twoColumns) {
      if (m.InRightColumn(choice)) moveTo = choice - m.half;
    } else if (extended == KeyRight && m.twoColumns) {
      if (!m.InRightColumn(choice) && m.Exists(choice + m.half)) moveTo = choice + m.half;
    } else if (ExtraKeyMatches(extraKeys, e.Code())) {
      result = Choice{Outcome::ExitKey, choice, e.Code()};
    } else if (extended == 0 && plain == KeyEscape) {
      result = Choice{Outcome::Escaped, 0, KeyEscape};
    } else if (extended == 0 && plain == KeyEnter) {
      result = Choice{Outcome::Chosen, choice, KeyEnter};
    }
    if (moveTo != choice) {
      paint(choice, TheToolkit.BodyAttr[s]);
      choice = moveTo;
      paint(choice, TheToolkit.BarAttr[s]);
    }
  }

  RestoreRegion(23, 1, 25, ScreenWidth, legendRows);
  CloseWindow(win);
  WaitMouseRelease();
  return *result;
}

Choice PickMenu(const std::string& title, const std::string& items, int scheme, int choice) {
  if (items.empty()) return {};
  std::vector<std::string> list;
  int n = std::min(SplitText(items + "!", "!", list), MaxPickItems);
  int longest = Len(title);
  for (int i = 1; i <= n; ++i) longest = std::max(longest, Len(list[static_cast<size_t>(i)]));
  int x = RoundHalfEven((79 - longest) / 2.0);
  int y = RoundHalfEven((24 - n) / 2.0);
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
  int bar = std::clamp(choice, 1, n);
  SetBar(win, bar);

  std::optional<Choice> result;
  while (!result) {
    const KeyEvent e = ReadKey(MenuInput);
    const int extended = e.extended;
    const int plain = e.plain;
    if (extended == 0 && plain == KeyEscape) {
      result = Choice{Outcome::Escaped, 0, KeyEscape};
    } else if (extended == 0 && plain == KeyEnter) {
      result = Choice{Outcome::Chosen, bar, KeyEnter};
    } else if (extended == 0 && plain > 32 && plain < 256) {
      char letter = static_cast<char>(std::toupper(plain));
      for (int i = 1; i <= n; ++i) {
        const std::string& item = list[static_cast<size_t>(i)];
        if (!item.empty() && item[0] == letter) {
          bar = i;
          ClearBar(win);
          SetBar(win, bar);
          break;
        }
      }
    } else if (extended == KeyDown) {
      if (bar < n) {
        MoveBarDown(win);
        ++bar;
      }
    } else if (extended == KeyUp) {
      if (bar > 1) {
        MoveBarUp(win);
        --bar;
      }
    }
  }
  CloseWindow(win);
  WaitMouseRelease();
  return *result;
}

std::string PromptBox(const std::string& prompt, const std::string& value, int length, int scheme,
                      const std::string& extraKeys, int& key) {
  int inner;
  int x;
  if (Len(prompt) < length) {
    inner = length + 1;
    x = RoundHalfEven((81 - length) / 2.0);
  } else {
    inner = Len(prompt) + 4;
    x = RoundHalfEven((81 - inner) / 2.0);
  }
  scheme = SchemeIndex(scheme);
  const size_t s = static_cast<size_t>(scheme);
  key = 0;
  int win = OpenWindow({.top = 9, .left = x, .bottom = 13, .right = x + inner + 1, .scheme = scheme, .headerRows = 3,
                        .footerRows = 1});
  if (win == 0) {
    ShowNoWindowFree(prompt);
    key = KeyEscape;
    return {};
  }
  PrintAt(prompt, 2, 3, TheToolkit.TitleAttr[s], win);
  DrawDivider(1, inner + 2, 3, TheToolkit.FrameAttr[s], win);
  std::string text;
  for (;;) {
    // Each try starts again from the value passed in.
    std::string edited = value;
    const EditedField r = EditField({.row = 4, .col = 2, .length = length, .win = win, .prompt = true}, edited);
    text = r.text;
    key = r.key;
    if (key == KeyEnter || key == KeyEscape || ExtraKeyMatches(extraKeys, key)) break;
  }
  CloseWindow(win);
  ShowCursor(false);
  return TrimText(text);
}
