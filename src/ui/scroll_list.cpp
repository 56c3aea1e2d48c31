// The scrolling list window: look-ups, the help text and the position and play-type pick lists.
#include <algorithm>

#include "ui/colours.h"
#include "ui/field_editor.h"
#include "ui/input.h"
#include "machine/keys.h"
#include "ui/menus.h"
#include "ui/screen.h"
#include "base/text.h"
#include "ui/windows.h"
#include "ui/toolkit.h"

namespace {

int Len(const std::string& s) { return static_cast<int>(s.size()); }

struct ListView {
  std::vector<std::string>* items = nullptr;
  int win = 0;
  int first = 0;
  int count = 0;
  int rows = 0;  // visible list rows
  int top = 0;   // item shown on list row 1
  int bar = 1;   // list row of the bar
  bool moreMark = false;
  std::vector<ScreenCell> bottomFrame;  // the frame row as drawn, for when nothing follows

  const std::string& Item(int i) const {
    static const std::string none;
    // An index out of range gives a shared empty string, so callers need no check and the
    // reference stays valid.
    if (i < first || i > count || i < 0 || static_cast<size_t>(i) >= items->size()) return none;
    return (*items)[static_cast<size_t>(i)];
  }
  int Current() const { return top + bar - 1; }

  void Fill() {
    for (int r = 1; r <= rows; ++r) {
      int i = top + r - 1;
      SetListCell(i <= count ? Item(i) : std::string(), r, 1, win);
    }
    RedrawList(win);
    MarkMore();
    // After a page the bar stays on its row unless that row is past the end of the list.
    int last = std::max(1, std::min(rows, count - top + 1));
    if (bar > last) bar = last;
    SetBar(win, bar);
  }
  void MarkMore() const {
    if (!moreMark || bottomFrame.empty()) return;
    const WindowSlot& w = WindowAt(win);
    RestoreRegion(w.bottom, w.left, w.bottom, w.right, bottomFrame);
    static const std::string more = " PgDn=More ";
    const int width = w.right - w.left + 1;
    if (top + rows <= count && width >= Len(more) + 2)
      PrintAt(more, w.bottom - w.top + 1, (width - Len(more)) / 2 + 1, TheToolkit.TitleAttr[static_cast<size_t>(w.scheme)], win);
  }
  void Down() {
    if (Current() >= count) return;
    if (bar < rows) {
      MoveBarDown(win);
      ++bar;
    } else {
      ++top;
      Fill();
    }
  }
  void Up() {
    if (bar > 1) {
      MoveBarUp(win);
      --bar;
    } else if (top > first) {
      --top;
      Fill();
    }
  }
  void PageDown() {
    if (top + rows <= count) {
      top += rows;
      Fill();
    }
  }
  void PageUp() {
    if (top > first) {
      top = std::max(first, top - rows);
      Fill();
    }
  }
};

// The items the list shows: first and count settled (see ListRequest), blank items left out of
// the count outside edit mode.
struct ListRange {
  int first = 0;
  int count = 0;
};

ListRange RangeOf(const std::vector<std::string>& items, const ListRequest& list) {
  ListRange r{list.first, list.count};
  const int upper = static_cast<int>(items.size()) - 1;
  if (r.first == 0) r.first = (!items.empty() && !items[0].empty()) ? 0 : 1;
  if (r.count == 0 || r.count > upper) r.count = upper;
  if (!list.editMode) {
    const int last = r.count;
    for (int i = r.first; i <= last; ++i) {
      if (TrimText(items[static_cast<size_t>(i)]).empty()) --r.count;
    }
  }
  return r;
}

// The window: centred, as wide as the column (at least the title plus 4), the title band with the
// prompt's row when there is one.
WindowRequest ListFrame(const ListRequest& list, int rows, int fieldWidth, int headerRows) {
  // The window takes column widths as two-digit groups: "5" is written "05".
  std::string widthSpec = std::to_string(fieldWidth);
  if (widthSpec.size() < 2) widthSpec.insert(0, 1, '0');
  const int height = rows + headerRows + 1;
  const int w = std::max(fieldWidth + 6, Len(list.title) + 4);
  const int left = RoundHalfEven((80 - w) / 2.0);
  const int top = RoundHalfEven((27 - height) / 2.0);
  return {.top = top, .left = left, .bottom = top + height - 1, .right = left + w - 1, .scheme = SchemeIndex(list.scheme),
          .headerRows = headerRows, .footerRows = 1, .columnWidths = widthSpec,
          .columnJustify = list.leftAligned ? "1" : "2", .columnGap = 1};
}

// One list on the screen: the view, the request, the column width, and how it ended.
struct List {
  ListView v;
  const ListRequest& request;
  int fieldWidth = 0;
  int headerRows = 0;
  ListChoice result{};
  bool ended = false;

  void End(Outcome outcome, int code) {
    result.outcome = outcome;
    result.key = code;
    ended = true;
  }

  // Edit mode: the row under the bar is edited in place; Enter goes on down.
  int EditRow() {
    int code = 0;
    const int i = v.Current();
    if (i >= 0 && static_cast<size_t>(i) < v.items->size() && i <= v.count) {
      std::string& item = (*v.items)[static_cast<size_t>(i)];
      const EditedField r = EditField({.row = headerRows + v.bar, .col = 3, .length = fieldWidth, .win = v.win}, item);
      item = r.text;
      code = r.key;
      SetListCell(item, v.bar, 1, v.win);
      RedrawList(v.win);
      SetBar(v.win, v.bar);
    } else {
      code = WaitKey();
    }
    return code == KeyEnter ? KeyDown : code;
  }

  // A click on the right frame's arrows scrolls; on a row it moves the bar there, or on the bar's
  // row chooses it. Returns the key the click stands for (0: none).
  int Click(const KeyEvent& e) {
    const WindowSlot& slot = WindowAt(v.win);
    const int listRow = e.row - (slot.top + headerRows) + 1;
    if (listRow < 1 || listRow > v.rows) return 0;
    if (e.col == slot.right) {
      if (listRow == 1) return KeyUp;
      if (listRow == v.rows) return KeyDown;
      if (listRow == 2) return KeyPgUp;
      if (listRow == v.rows - 1) return KeyPgDn;
      return 0;
    }
    if (e.col <= slot.left || e.col >= slot.right) return 0;
    if (listRow == v.bar) return KeyEnter;
    if (v.top + listRow - 1 <= v.count && !TrimText(v.Item(v.top + listRow - 1)).empty()) {
      v.bar = listRow;
      ClearBar(v.win);
      SetBar(v.win, v.bar);
      // The same press, still held on the next tick, must not choose the row as well.
      WaitMouseRelease();
    }
    return 0;
  }

  int NextKey() {
    if (request.editMode) return EditRow();
    const KeyEvent e = ReadKey(ListInput);
    return e.click ? Click(e) : e.Code();
  }

  void Choose() {
    if (request.editMode) return;
    End(Outcome::Chosen, KeyEnter);
    result.item = v.Current();
    result.value = v.Item(result.item);
  }

  void Take(int code) {
    switch (code) {
      case KeyDown: v.Down(); break;
      case KeyUp: v.Up(); break;
      case KeyPgDn: v.PageDown(); break;
      case KeyPgUp: v.PageUp(); break;
      case KeyEnter: Choose(); break;
      case KeyEscape: End(Outcome::Escaped, code); break;
      case KeyIns: End(Outcome::ExitKey, code); break;
      default: break;
    }
  }

  // The start: the top row and the bar as asked, within the list.
  void Place(int top, int highlighted) {
    v.top = top == 0 ? v.first : std::clamp(top, v.first, std::max(v.first, v.count));
    if (highlighted >= v.first && highlighted <= v.count) {
      v.top = std::clamp(v.top, std::max(v.first, highlighted - v.rows + 1), highlighted);
      v.bar = highlighted - v.top + 1;
    }
  }
};

}  // namespace

ListChoice ScrollList(std::vector<std::string>& items, const ListRequest& request) {
  const ListRange range = RangeOf(items, request);
  // Even an empty list gets one (blank) row, so that the window has a body to show.
  const int rows = std::max(std::min(request.rows, range.count), 1);
  List list{ListView{}, request, std::clamp(request.width, 1, 99), request.prompt.empty() ? 3 : 4};
  list.result.rows = rows;
  const WindowRequest frame = ListFrame(request, rows, list.fieldWidth, list.headerRows);
  const int win = OpenWindow(frame);
  if (win == 0) {
    list.result.key = KeyEscape;
    return list.result;
  }
  const WindowSlot& slot = WindowAt(win);
  const size_t s = static_cast<size_t>(frame.scheme);
  PrintCentred(2, request.title, TheToolkit.TitleAttr[s], win);
  DrawDivider(1, slot.right - slot.left + 1, 3, TheToolkit.FrameAttr[s], win);
  if (!request.prompt.empty()) PrintAt(request.prompt, 4, 2, TheToolkit.TitleAttr[s], win);

  ListView& v = list.v;
  v.items = &items;
  v.win = win;
  v.first = range.first;
  v.count = range.count;
  v.rows = rows;
  v.moreMark = request.moreMark && !request.editMode;
  if (v.moreMark) SaveRegion(slot.bottom, slot.left, slot.bottom, slot.right, v.bottomFrame);
  list.Place(request.top, request.highlighted);
  v.Fill();

  if (!request.editMode) {
    SetMouseArea(1, win);
    ShowScrollMarks(false, win);
  }
  while (!list.ended) list.Take(list.NextKey());
  if (!request.editMode) {
    SetMouseArea(2, win);
    ShowScrollMarks(false, win);
  }
  CloseWindow(win);
  WaitMouseRelease();
  return list.result;
}
