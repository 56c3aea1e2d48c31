// The look-up window: opening it over a table and index, its frame, title and column heading, and
// the keys and mouse clicks it answers.
#include "views/lookup_window.h"

#include <algorithm>

#include "data/file_access.h"
#include "data/table_fields.h"
#include "views/lookup_page.h"
#include "ui/colours.h"
#include "ui/input.h"
#include "machine/keys.h"
#include "base/league_state.h"
#include "machine/mouse.h"
#include "ui/menus.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "base/text.h"
#include "ui/windows.h"
#include "ui/toolkit.h"

namespace {

constexpr int DefaultTop = 8;
constexpr int DefaultBottom = 19;
constexpr int OrderListRows = 3;
constexpr unsigned char RightMark = 26;
constexpr unsigned char LeftMark = 27;

int Len(const std::string& s) { return int(s.size()); }

// An error number as the program writes numbers: non-negative ones with a leading blank.
std::string NumberText(int n) { return (n >= 0 ? " " : "") + std::to_string(n); }

void OpenFailure(const FileResult& failed) {
  const int fileNo = failed.fileNo;
  if (failed.OfIndex()) {
    ShowMessage("UNABLE TO OPEN INDEX FILE " + IndexFileName(fileNo, failed.indexNo) + " ERROR" +
                    NumberText(failed.code),
                MessageErrorWait);
    return;
  }
  const std::string name = ValidFileNumber(fileNo) ? TrimText(FileDefinitions[size_t(fileNo)].name) : "";
  ShowMessage("UNABLE TO OPEN DATA FILE " + name + " ERROR" + NumberText(failed.code), MessageErrorWait);
}

// Only keys that cannot be typed text: a letter shares its code with an extended key ("D" is F10).
bool ExitKey(const KeyList& exitKeys, int extended, int plain) {
  if (extended != 0) return KeyListed(exitKeys, extended);
  return plain > 0 && plain < 32 && KeyListed(exitKeys, plain);
}

struct Frame {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// The frame from the geometry argument, or the default one; false when no list row would fit.
bool PlaceFrame(std::string_view geometry, const std::string& title, const std::string& widths, int gap,
                int headerRows, Frame& f) {
  if (geometry.size() >= 4) {
    auto code = [&](size_t i) { return int(static_cast<unsigned char>(geometry[i])); };
    f.top = std::max(code(0), 1);
    f.left = std::max(code(1), 1);
    f.bottom = std::min(code(2), ScreenHeight);
    f.right = std::min(code(3), ScreenWidth);
  } else {
    const int columns = Len(widths) / 2;
    int content = 0;
    for (int c = 1; c <= columns; ++c) content += SpecField(widths, c, 2);
    content += gap * std::max(columns - 1, 0);
    const int width = std::min(std::max(content + 4, Len(title) + 4), ScreenWidth);
    f.top = DefaultTop;
    f.bottom = DefaultBottom;
    f.left = (ScreenWidth - width) / 2 + 1;
    f.right = f.left + width - 1;
  }
  return f.bottom - f.top - headerRows >= 1 && f.right - f.left >= 2;
}

void DrawTitle(int win, const std::string& title) {
  const WindowSlot& w = WindowAt(win);
  if (title.empty()) return;
  const int width = w.right - w.left + 1;
  const std::string text = title.substr(0, size_t(std::max(w.innerWidth, 0)));
  PrintAt(text, 1, std::max((width - Len(text)) / 2 + 1, 2), TheToolkit.TitleAttr[size_t(w.scheme)], win);
}

// The heading on the row under the title: as written, or with "!" one part per column, aligned and
// padded to the column.
void DrawHeading(int win, const std::string& heading, const std::string& alignments) {
  const WindowSlot& w = WindowAt(win);
  const int attr = TheToolkit.TitleAttr[size_t(w.scheme)];
  if (heading.find('!') == std::string::npos) {
    PrintAt(heading.substr(0, size_t(std::max(w.innerWidth, 0))), 2, 2, attr, win);
    return;
  }
  const int columns = Len(w.columnWidths) / 2;
  size_t from = 0;
  for (int c = 1; c <= columns && from <= heading.size(); ++c) {
    const size_t bang = heading.find('!', from);
    const std::string part = heading.substr(from, bang == std::string::npos ? std::string::npos : bang - from);
    from = bang == std::string::npos ? heading.size() + 1 : bang + 1;
    const int width = SpecField(w.columnWidths, c, 2);
    const int start = SpecField(w.columnStarts, c, 2);
    const bool left = Len(alignments) >= c && alignments[size_t(c - 1)] == '1';
    std::string cell = left ? PadRight(part, width) : PadLeft(part, width);
    const int room = w.innerWidth - (start - 1);
    if (room <= 0) break;
    if (Len(cell) > room) cell.resize(size_t(room));
    PrintAt(cell, 2, start + 1, attr, win);
  }
}

// The arrow marks on the frame line below the list, for the arrow keys that leave the window.
void DrawArrowMarks(int win, bool left, bool right) {
  const WindowSlot& w = WindowAt(win);
  const int row = w.bottom - w.top + 1;
  const int attr = TheToolkit.TitleAttr[size_t(w.scheme)];
  if (left) PrintAt(std::string(1, char(LeftMark)), row, 2, attr, win);
  if (right) PrintAt(std::string(1, char(RightMark)), row, w.right - w.left, attr, win);
}

// Shows the pointer over the list (with the scroll marks); the frame line below the list stays
// within reach when its arrow marks are there.
void ArmMouse(int win, bool arrows) {
  if (!TheToolkit.MousePresent) return;
  SetMouseArea(MenuInput, win);
  if (arrows) {
    const WindowSlot& w = WindowAt(win);
    MouseSetVerticalLimits((w.top + w.headerRows - 1) * TheToolkit.MouseRowPixels, (w.bottom - 1) * TheToolkit.MouseRowPixels);
  }
}

// The order shown: the first offered order of the window's index; 0 when none is.
int CurrentOrder(const LookupOrders& orders, int indexNo) {
  for (int i = 1; i <= MaxLookupOrders; ++i) {
    const LookupOrder& o = orders.order[size_t(i)];
    if (o.indexNo == indexNo && !TrimText(o.name).empty()) return i;
  }
  return 0;
}

bool LineShowsRecord(const LookupLevel& level, int line) {
  return line >= 1 && size_t(line) < level.lines.size() && !level.lines[size_t(line)].key.empty();
}

// What a left click means: a key (extended or plain code), or a line to move the bar to.
void ReadClick(int win, const LookupLevel& level, int& extended, int& plain, int& moveTo) {
  const WindowSlot& w = WindowAt(win);
  const int rows = w.bodyRows;
  const int r = TheToolkit.MouseRow - (w.top + w.headerRows) + 1;
  if (TheToolkit.MouseCol == w.right && r >= 1 && r <= rows) {
    if (r == 1) extended = KeyUp;
    else if (r == rows) extended = KeyDown;
    else if (r == 2) extended = KeyPgUp;
    else if (r == rows - 1) extended = KeyPgDn;
    return;
  }
  if (TheToolkit.MouseRow == w.bottom) {
    if (TheToolkit.MouseCol == w.right - 1) extended = KeyRight;
    else if (TheToolkit.MouseCol == w.left + 1) extended = KeyLeft;
    return;
  }
  if (r < 1 || r > rows || TheToolkit.MouseCol <= w.left || TheToolkit.MouseCol >= w.right || !LineShowsRecord(level, r)) return;
  if (r == level.currentLine)
    plain = KeyEnter;
  else
    moveTo = r;
}

// One window taking keys: its level and files, the request, and how it ended.
struct Session {
  int win = 0;
  LookupLevel* level = nullptr;
  lookup::OpenedFiles* files = nullptr;
  const LookupOrders* orders = nullptr;
  LookupRequest* request = nullptr;
  bool arrows = false;
  bool ended = false;
  Outcome outcome = Outcome::Escaped;
  int key = 0;

  void End(Outcome how, int code) {
    outcome = how;
    key = code;
    ended = true;
  }

  void Refill(const std::string& startKey, int line) {
    lookup::FillPage(*level, startKey, level->prefixLength, 0);
    lookup::ShowPage(*level, win, line);
  }

  void Down() {
    const int line = level->currentLine;
    if (LineShowsRecord(*level, line + 1)) {
      MoveBarDown(win);
      level->currentLine = line + 1;
    } else if (line == WindowAt(win).bodyRows) {
      lookup::ScrollDown(*level, win);
    }
  }

  void Up() {
    const int line = level->currentLine;
    if (line > 1) {
      MoveBarUp(win);
      level->currentLine = line - 1;
    } else {
      lookup::ScrollUp(*level, win);
    }
  }

  void ChooseOrder() {
    std::vector<std::string> items{""};
    std::vector<int> numbers;
    for (int i = 1; i <= MaxLookupOrders; ++i) {
      const std::string name = TrimText(orders->order[size_t(i)].name);
      if (name.empty()) continue;
      items.push_back(name);
      numbers.push_back(i);
    }
    if (numbers.empty()) return;
    const ListChoice picked = ScrollList(
        items, {.title = "SELECT DISPLAY ORDER", .rows = OrderListRows, .width = 30, .scheme = ListScheme, .first = 1});
    const int index = picked.item;
    if (picked.outcome != Outcome::Chosen || index < 1 || index > int(numbers.size())) return;
    const int newIndex = orders->order[size_t(numbers[size_t(index - 1)])].indexNo;
    const int oldIndex = level->indexNo;
    if (newIndex == oldIndex) return;
    if (const FileResult opened = files->Index(level->fileNo, newIndex); !opened) {
      OpenFailure(opened);
      return;
    }
    // The highlighted record keeps its place in the new order when it is within the prefix.
    std::string startKey = level->prefix;
    const LookupEntry& line = level->lines[size_t(std::max(level->currentLine, 0))];
    std::string record;
    if (!line.key.empty() && ReadRecord(level->fileNo, line.recordNo, record)) {
      const std::string key = BuildKey(level->fileNo, newIndex, record);
      if (lookup::InPrefix(*level, key)) startKey = key;
    }
    level->indexNo = newIndex;
    files->Release(level->fileNo, oldIndex);
    Refill(startKey, 1);
  }

  void Find() {
    const int order = CurrentOrder(*orders, level->indexNo);
    if (order == 0) return;
    const LookupOrder& o = orders->order[size_t(order)];
    int width = o.searchWidth;
    if (width < 1) width = std::max(FileDefinitions[size_t(level->fileNo)].keyLengths[size_t(level->indexNo)] -
                                        level->prefixLength, 1);
    const EditedField typed = PromptBox({.prompt = "ENTER " + TrimText(o.name) + " TO FIND", .length = width});
    if (typed.key == KeyEscape) return;
    Refill(level->prefix + typed.text, 1);
  }

  void MoveBarTo(int line) {
    ClearBar(win);
    SetBar(win, line);
    level->currentLine = line;
    // The press still held on the next tick must not choose the line as well.
    WaitMouseRelease();
  }
  // A key that opens something over the window: the pointer comes back to the list afterwards.
  template <typename Step>
  void OverWindow(Step step) {
    step();
    ArmMouse(win, arrows);
  }
  void Help() const {
    if (TheToolkit.HelpHook != nullptr) TheToolkit.HelpHook(TheLeague.HelpContext, request->helpNumber, 3);
  }

  void Extended(int extended) {
    switch (extended) {
      case KeyDown: Down(); break;
      case KeyUp: Up(); break;
      case KeyPgDn: lookup::PageDown(*level, win); break;
      case KeyPgUp: lookup::PageUp(*level, win); break;
      case KeyHome: Refill(level->prefix + std::string(1, '\0'), 1); break;
      case KeyEnd: Refill(level->prefix + std::string(1, '\xff'), 1); break;
      case KeyF1: OverWindow([&] { Help(); }); break;
      case KeyF9: OverWindow([&] { ChooseOrder(); }); break;
      case KeyF10: OverWindow([&] { Find(); }); break;
      default: break;
    }
  }
  void Plain(int plain) {
    if (plain == KeyEnter && LineShowsRecord(*level, level->currentLine)) End(Outcome::Chosen, KeyEnter);
    else if (plain == KeyEscape) End(Outcome::Escaped, KeyEscape);
  }
  void Take(const KeyEvent& e) {
    int extended = e.extended;
    int plain = e.plain;
    if (e.click) {
      int moveTo = 0;
      ReadClick(win, *level, extended, plain, moveTo);
      if (moveTo > 0) return MoveBarTo(moveTo);
      if (extended == 0 && plain == 0) return;
    }
    if (ExitKey(request->exitKeys, extended, plain)) End(Outcome::ExitKey, extended != 0 ? extended : plain);
    else if (extended != 0) Extended(extended);
    else Plain(plain);
  }

  // The request takes the highlighted line back, so that passing it again shows the window as left.
  Choice Finish() {
    const LookupEntry& chosen = level->lines[size_t(std::clamp(level->currentLine, 0, int(level->lines.size()) - 1))];
    if (!chosen.key.empty()) request->startKey = chosen.key;
    request->current.recordNo = chosen.key.empty() ? 0 : chosen.recordNo;
    request->current.line = level->currentLine;
    request->indexNo = level->indexNo;
    if (TheToolkit.MousePresent) SetMouseArea(ListInput, win);
    WaitMouseRelease();
    return {outcome, outcome == Outcome::Escaped ? 0 : request->current.recordNo, key};
  }
};

// With a mouse, an arrow key that leaves the window has its mark on the frame.
bool ArrowMarks(const KeyList& exitKeys, int arrow) { return TheToolkit.MousePresent && KeyListed(exitKeys, arrow); }

// The window opened in its frame (request.win), its title, heading and arrow marks drawn, and the
// page from the start key shown; nullptr when no window could be opened.
LookupLevel* ShowFirstPage(LookupRequest& request) {
  const int headerRows = request.heading.empty() ? 1 : 2;
  Frame f;
  if (!PlaceFrame(request.geometry, request.title, request.widths, request.gap, headerRows, f)) return nullptr;
  const int win = request.win = OpenWindow({.top = f.top, .left = f.left, .bottom = f.bottom, .right = f.right,
                                            .scheme = ListScheme, .headerRows = headerRows, .footerRows = 1,
                                            .columnWidths = request.widths, .columnJustify = request.alignments,
                                            .columnGap = request.gap});
  if (win == 0) return nullptr;
  const WindowSlot& w = WindowAt(win);
  const int columns = request.rowFormat == LookupFieldList ? Len(request.fieldList) / 2 : Len(request.widths) / 2;
  LookupLevel& level = lookup::StartLevel(win, request.fileNo, request.rowFormat, request.indexNo, request.fieldList,
                                          columns, w.bodyRows);
  DrawTitle(win, request.title);
  if (!request.heading.empty()) DrawHeading(win, request.heading, request.alignments);
  DrawArrowMarks(win, ArrowMarks(request.exitKeys, KeyLeft), ArrowMarks(request.exitKeys, KeyRight));

  // The start key's record goes on the requested line, so that the returned key and line bring
  // the window back as it was left.
  const int above = std::max(request.linesAbove, 0);
  const int line = std::clamp(request.current.line, 1, std::max(w.bodyRows, 1));
  const lookup::FillResult filled = lookup::FillPage(level, request.startKey, request.prefixLength, above + line - 1);
  lookup::ShowPage(level, win, std::max(1, filled.back + 1 - above));
  return &level;
}

// The window opened and its page shown; with takesKeys its keys run until it ends.
Choice RunLookup(LookupRequest& request, bool takesKeys);

}  // namespace

std::string LookupGeometry(int top, int left, int bottom, int right) {
  auto code = [](int n) { return char(static_cast<unsigned char>(std::clamp(n, 0, 255))); };
  return {code(top), code(left), code(bottom), code(right)};
}

Choice LookupWindow(LookupRequest& request) { return RunLookup(request, true); }

int ShowLookupWindow(const LookupRequest& request) {
  LookupRequest shown = request;
  RunLookup(shown, false);
  return shown.win;
}

namespace {

Choice RunLookup(LookupRequest& request, bool takesKeys) {
  auto& [geometry, fileNo, rowFormat, indexNo, startKey, prefixLength, linesAbove, title, alignments, widths, gap,
         current, exitKeys, fieldList, heading, orders, helpNumber, win] = request;
  const Choice escaped{Outcome::Escaped, 0, KeyEscape};
  win = 0;
  lookup::OpenedFiles files;
  if (const FileResult opened = files.Index(fileNo, indexNo); !opened) {
    OpenFailure(opened);
    return escaped;
  }
  if (const FileResult opened = files.Table(fileNo); !opened) {
    OpenFailure(opened);
    return escaped;
  }
  // The franchise column looks players up in index 6 line by line.
  if (rowFormat == LookupPlayerFranchise) (void)files.Index(PlayersFile, PlayersByWeekName);

  LookupLevel* level = ShowFirstPage(request);
  if (level == nullptr) return escaped;
  if (!takesKeys) {
    // A list beside the one in use: no bar, so that only the list taking keys shows one.
    ClearBar(win);
    return escaped;
  }

  Session s;
  s.win = win;
  s.level = level;
  s.files = &files;
  s.orders = &orders;
  s.request = &request;
  s.arrows = ArrowMarks(exitKeys, KeyLeft) || ArrowMarks(exitKeys, KeyRight);
  ArmMouse(win, s.arrows);
  while (!s.ended) s.Take(ReadKey(ListInput));
  return s.Finish();
}

}  // namespace
