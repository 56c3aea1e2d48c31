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

}  // namespace

ListChoice ScrollList(std::vector<std::string>& items, const ListRequest& list) {
  const std::string& title = list.title;
  const std::string& prompt = list.prompt;
  const bool editMode = list.editMode;
  int first = list.first;
  int count = list.count;
  ListChoice result;
  const int upper = static_cast<int>(items.size()) - 1;
  if (first == 0) first = (!items.empty() && !items[0].empty()) ? 0 : 1;
  if (count == 0 || count > upper) count = upper;
  if (!editMode) {
    const int last = count;
    for (int i = first; i <= last; ++i) {
      if (TrimText(items[static_cast<size_t>(i)]).empty()) --count;
    }
  }
  // Even an empty list gets one (blank) row, so that the window has a body to show.
  const int rows = std::max(std::min(list.rows, count), 1);
  result.rows = rows;

  const int fieldWidth = std::clamp(list.width, 1, 99);
  // The window takes column widths as two-digit groups: "5" is written "05".
  std::string widthSpec = std::to_string(fieldWidth);
  if (widthSpec.size() < 2) widthSpec.insert(0, 1, '0');
  int headerRows = prompt.empty() ? 3 : 4;
  int height = rows + headerRows + 1;
  int w = std::max(fieldWidth + 6, Len(title) + 4);
  int left = RoundHalfEven((80 - w) / 2.0);
  int top = RoundHalfEven((27 - height) / 2.0);
  const int scheme = SchemeIndex(list.scheme);
  const size_t s = static_cast<size_t>(scheme);
  int win = OpenWindow({.top = top, .left = left, .bottom = top + height - 1, .right = left + w - 1, .scheme = scheme,
                        .headerRows = headerRows, .footerRows = 1, .columnWidths = widthSpec,
                        .columnJustify = list.leftAligned ? "1" : "2", .columnGap = 1});
  if (win == 0) {
    result.key = KeyEscape;
    return result;
  }

  PrintCentred(2, title, TheToolkit.TitleAttr[s], win);
  DrawDivider(1, w, 3, TheToolkit.FrameAttr[s], win);
  if (!prompt.empty()) PrintAt(prompt, 4, 2, TheToolkit.TitleAttr[s], win);

  const WindowSlot& slot = WindowAt(win);
  ListView v;
  v.items = &items;
  v.win = win;
  v.first = first;
  v.count = count;
  v.rows = rows;
  v.moreMark = list.moreMark && !editMode;
  if (v.moreMark) SaveRegion(slot.bottom, slot.left, slot.bottom, slot.right, v.bottomFrame);
  v.top = list.top == 0 ? first : std::clamp(list.top, first, std::max(first, count));
  if (list.highlighted >= first && list.highlighted <= count) {
    v.top = std::clamp(v.top, std::max(first, list.highlighted - rows + 1), list.highlighted);
    v.bar = list.highlighted - v.top + 1;
  }
  v.Fill();

  if (!editMode) {
    SetMouseArea(1, win);
    ShowScrollMarks(false, win);
  }

  bool ended = false;
  while (!ended) {
    int code = 0;
    if (editMode) {
      int i = v.Current();
      if (i >= 0 && static_cast<size_t>(i) < items.size() && i <= count) {
        std::string& item = items[static_cast<size_t>(i)];
        const EditedField r = EditField({.row = headerRows + v.bar, .col = 3, .length = fieldWidth, .win = win}, item);
        item = r.text;
        code = r.key;
        SetListCell(item, v.bar, 1, win);
        RedrawList(win);
        SetBar(win, v.bar);
      } else {
        code = WaitKey();
      }
      if (code == KeyEnter) code = KeyDown;
    } else {
      const KeyEvent e = ReadKey(ListInput);
      code = e.Code();
      if (e.click) {
        // The arrows of the right frame scroll; a click on a row moves the bar or chooses it.
        int listRow = e.row - (slot.top + headerRows) + 1;
        if (listRow >= 1 && listRow <= rows) {
          if (e.col == slot.right) {
            if (listRow == 1) code = KeyUp;
            else if (listRow == rows) code = KeyDown;
            else if (listRow == 2) code = KeyPgUp;
            else if (listRow == rows - 1) code = KeyPgDn;
          } else if (e.col > slot.left && e.col < slot.right) {
            if (listRow == v.bar) {
              code = KeyEnter;
            } else if (v.top + listRow - 1 <= count && !TrimText(v.Item(v.top + listRow - 1)).empty()) {
              v.bar = listRow;
              ClearBar(win);
              SetBar(win, v.bar);
              // The same press, still held on the next tick, must not choose the row as well.
              WaitMouseRelease();
            }
          }
        }
      }
    }
    switch (code) {
      case KeyDown: v.Down(); break;
      case KeyUp: v.Up(); break;
      case KeyPgDn: v.PageDown(); break;
      case KeyPgUp: v.PageUp(); break;
      case KeyEnter:
        if (!editMode) {
          result.outcome = Outcome::Chosen;
          result.item = v.Current();
          result.key = KeyEnter;
          result.value = v.Item(result.item);
          ended = true;
        }
        break;
      case KeyEscape:
      case KeyIns:
        result.outcome = code == KeyEscape ? Outcome::Escaped : Outcome::ExitKey;
        result.key = code;
        ended = true;
        break;
      default:
        break;
    }
  }

  if (!editMode) {
    SetMouseArea(2, win);
    ShowScrollMarks(false, win);
  }
  CloseWindow(win);
  WaitMouseRelease();
  return result;
}
