#include "ui/file_viewer.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "ui/field_editor.h"
#include "ui/input.h"
#include "ui/toolkit.h"
#include "machine/keys.h"
#include "machine/dos.h"
#include "machine/video.h"
#include "machine/box_chars.h"
#include "base/text.h"

namespace {

// Line starts the viewer records; the start of line 2048 is the last, so 2047 lines can be shown.
constexpr int MaxLineStarts = 2048;
constexpr int MaxViewLines = MaxLineStarts - 1;
// Long lines are read in parts of the read buffer's size; string memory must keep 2048 bytes
// free, and no string holds more than 32767 characters.
constexpr size_t ReadPart = 82;
constexpr size_t BlockSize = 4096;
constexpr int64_t MinStringMemory = 2048;
constexpr size_t MaxLineLength = 32767;
constexpr int TabStop = 8;
const std::string LineCutNote = "Lines over 32767 characters are shown cut";

constexpr int KeyCtrlLeft = 115;
constexpr int BoxAttr = 0x70;     // search and message boxes, and the matched text
constexpr int ShadowAttr = 8;
constexpr int FieldLength = 37;

constexpr char TopLeft = static_cast<char>(box::TopLeft);
constexpr char TopRight = static_cast<char>(box::TopRight);
constexpr char BottomLeft = static_cast<char>(box::BottomLeft);
constexpr char BottomRight = static_cast<char>(box::BottomRight);
constexpr char Horizontal = static_cast<char>(box::Horizontal);
constexpr char Vertical = static_cast<char>(box::Vertical);
constexpr char ArrowUp = 24;
constexpr char ArrowDown = 25;
constexpr char ArrowRight = 26;
constexpr char ArrowLeft = 27;
constexpr char Thumb = 4;
constexpr char Track = static_cast<char>(177);

int Len(const std::string& s) { return static_cast<int>(s.size()); }

// Tabs to blanks up to the next stop (columns 1, 9, 17 ...), top bits off, control characters to
// blanks.
std::string CleanLine(std::string_view raw) {
  // Copied a stretch between tabs at a time; a tab is blanks to the next tab stop (at least one).
  std::string out;
  out.reserve(raw.size());
  size_t from = 0;
  while (from < raw.size()) {
    const size_t tab = raw.find('\t', from);
    out.append(raw.substr(from, (tab == std::string_view::npos ? raw.size() : tab) - from));
    if (tab == std::string_view::npos) break;
    out.append(TabStop - out.size() % TabStop, ' ');
    from = tab + 1;
  }
  // Eight characters at a time, as a line may be 32767 long: the top bit off, and a character
  // below 32 (one whose top bit stays clear when 0x60 is added) to a blank.
  constexpr uint64_t Low7 = 0x7F7F7F7F7F7F7F7FULL, Tops = 0x8080808080808080ULL;
  constexpr uint64_t Blanks = 0x2020202020202020ULL, Lift = 0x6060606060606060ULL;
  size_t at = 0;
  for (; at + 8 <= out.size(); at += 8) {
    uint64_t w = 0;
    std::memcpy(&w, out.data() + at, 8);
    w &= Low7;
    const uint64_t control = ((~(w + Lift) & Tops) >> 7) * 0xFF;
    w = (w & ~control) | (Blanks & control);
    std::memcpy(out.data() + at, &w, 8);
  }
  for (; at < out.size(); ++at) {
    const unsigned char u = static_cast<unsigned char>(out[at]) & 0x7F;
    out[at] = static_cast<char>(u < 32 ? ' ' : u);
  }
  return out;
}

// The length of CleanLine(raw), without making it: indexing a line needs only that.
int CleanLength(std::string_view raw) {
  size_t n = 0;
  size_t from = 0;
  for (;;) {
    const size_t tab = raw.find('\t', from);
    n += (tab == std::string_view::npos ? raw.size() : tab) - from;
    if (tab == std::string_view::npos) break;
    n = (n / TabStop + 1) * TabStop;
    from = tab + 1;
  }
  return static_cast<int>(n);
}

void PutChar(char c, int row, int col, int attr) { WriteText(std::string_view(&c, 1), row, col, attr); }

struct Viewer {
  // Frame corner, text area size and colours.
  int r0 = 1, c0 = 1, width = 0, height = 0, colour = 7, reverse = 0x70;
  std::FILE* file = nullptr;
  int64_t size = 0;
  // A block of the file as read, from position blockAt (from 1; 0: none): a line is found by a
  // search of the block for its end, not read a byte at a time.
  std::string block;
  int64_t blockAt = 0;
  // The next LF and CR in the block at or after the positions searched from (the block's end
  // when there is none), kept for the lines after: a file of lone CRs is searched once for LF.
  int64_t lfAt = 0, lfFrom = 0, crAt = 0, crFrom = 0;
  std::vector<int64_t> starts{0, 1};
  int known = 0;
  bool full = false;
  // String memory ran out on a long line: the viewing ends.
  bool stop = false;
  // A line longer than a string holds was cut; the user is told once.
  bool cut = false;
  bool cutNoted = false;
  int longest = 0;
  int top = 1;
  int firstCol = 1;
  std::vector<std::string> page;
  bool keepColours = false;
  int hThumb = 0;
  int vThumb = 0;
  int thumbTop = 1;
  bool labels = false;

  ~Viewer() {
    if (file != nullptr) std::fclose(file);
  }

  void CheckFull() { full = known >= MaxViewLines || starts[static_cast<size_t>(known) + 1] > size; }

  // The bytes of the file from position pos to the end of the block (read when pos is outside
  // it); empty where nothing can be read.
  std::string_view BytesAt(int64_t pos) {
    if (blockAt == 0 || pos < blockAt || pos >= blockAt + Len(block)) {
      blockAt = 0;
      lfFrom = crFrom = 0;
      block.resize(BlockSize);
      const size_t got = fseeko(file, static_cast<off_t>(pos - 1), SEEK_SET) == 0 ? std::fread(block.data(), 1, BlockSize, file) : 0;
      block.resize(got);
      if (got == 0) return {};
      blockAt = pos;
    }
    return std::string_view(block).substr(static_cast<size_t>(pos - blockAt));
  }

  // The position of the next c at or after pos in the block (the block's end when none).
  int64_t NextInBlock(char c, int64_t pos, int64_t& at, int64_t& from) {
    if (from >= blockAt && from <= pos && at >= pos) return at;
    const std::string_view rest = std::string_view(block).substr(static_cast<size_t>(pos - blockAt));
    const void* found = std::memchr(rest.data(), c, rest.size());
    from = pos;
    at = found == nullptr ? blockAt + Len(block) : pos + (static_cast<const char*>(found) - rest.data());
    return at;
  }

  // The raw text of the line starting at start, and the start of the line after it. A line ends at
  // CR LF (or a lone CR or LF) or at the end of the file.
  bool ReadRaw(int64_t start, std::string& text, int64_t& next) {
    text.clear();
    next = size + 1;
    if (start > size) return true;
    int64_t pos = start;  // position of the next byte
    int64_t length = 0;   // the line's bytes so far, kept or passed over
    bool memoryChecked = false;
    while (pos <= size) {
      const std::string_view bytes = BytesAt(pos);
      if (bytes.empty()) {
        pos = size + 1;
        break;
      }
      const int64_t blockEnd = std::min(pos + static_cast<int64_t>(bytes.size()), size + 1);
      const int64_t end = std::min({NextInBlock('\n', pos, lfAt, lfFrom), NextInBlock('\r', pos, crAt, crFrom), blockEnd});
      const int64_t take = end - pos;
      // A line longer than a read part needs string memory to spare.
      if (!memoryChecked && length + take > static_cast<int64_t>(ReadPart)) {
        memoryChecked = true;
        if (FreeMemory() < MinStringMemory) return Stop();
      }
      // The rest of an over-long line is passed over, so the lines after it still show.
      const size_t room = MaxLineLength - text.size();
      if (static_cast<size_t>(take) > room) cut = true;
      text.append(bytes.substr(0, std::min(static_cast<size_t>(take), room)));
      length += take;
      pos = end;
      if (end == blockEnd) continue;
      const char c = bytes[static_cast<size_t>(take)];
      ++pos;
      if (c == '\r' && pos <= size) {
        const std::string_view after = BytesAt(pos);
        if (!after.empty() && after[0] == '\n') ++pos;
      }
      break;
    }
    next = pos;
    return true;
  }
  bool Stop() {
    stop = true;
    return false;
  }

  // The cleaned text of an indexed line ("" when the viewing has to stop).
  std::string Line(int n) {
    std::string raw;
    int64_t next = 0;
    if (n < 1 || n > known || !ReadRaw(starts[static_cast<size_t>(n)], raw, next)) return {};
    std::string text = CleanLine(raw);
    longest = std::max(longest, Len(text));
    return text;
  }

  // Indexes the next line of the file.
  bool IndexNext() {
    if (full) return false;
    std::string raw;
    int64_t next = 0;
    if (!ReadRaw(starts[static_cast<size_t>(known) + 1], raw, next)) return false;
    longest = std::max(longest, CleanLength(raw));
    starts.push_back(next);
    ++known;
    CheckFull();
    return true;
  }

  // Indexes up to line n; true when line n exists and can be shown.
  bool Ensure(int n) {
    while (known < n && !full && !stop)
      if (!IndexNext()) break;
    return n >= 1 && n <= known && !stop;
  }

  void Reload() {
    page.assign(static_cast<size_t>(height), std::string());
    for (int i = 0; i < height && !stop; ++i) {
      if (!Ensure(top + i)) break;
      page[static_cast<size_t>(i)] = Line(top + i);
    }
  }

  void DrawPage() {
    // The part of each line in view, then blanks to the frame: written where it stands, not copied.
    static const std::string Blanks(ScreenWidth, ' ');
    const int attr = keepColours ? 255 : colour;
    for (int i = 0; i < height; ++i) {
      const std::string_view text = page[static_cast<size_t>(i)];
      const std::string_view shown = firstCol - 1 < Len(page[static_cast<size_t>(i)]) ? text.substr(static_cast<size_t>(firstCol - 1), static_cast<size_t>(width)) : std::string_view();
      WriteText(shown, r0 + 1 + i, c0 + 1, attr);
      const int shownLength = static_cast<int>(shown.size());
      if (shownLength < width) WriteText(std::string_view(Blanks).substr(0, static_cast<size_t>(width - shownLength)), r0 + 1 + i, c0 + 1 + shownLength, attr);
    }
  }

  void DrawFrame(const std::string& name) {
    const int lineLength = width + 2;
    std::string line = TopLeft + std::string(static_cast<size_t>(width), Horizontal) + TopRight;
    const int nameLength = Len(name);
    labels = lineLength > nameLength + 26 && lineLength >= 30;
    if (nameLength + 6 < lineLength) {
      // Centred, but never under the labels (which end at position 28): a long name (a path)
      // moves right of them, or the labels give way when it cannot.
      constexpr int AfterLabels = 30;
      int at = (lineLength - nameLength - 4) / 2;
      if (labels && at < AfterLabels) {
        if (AfterLabels + nameLength + 4 <= lineLength - 1) at = AfterLabels;
        else labels = false;
      }
      line.replace(static_cast<size_t>(at - 1), static_cast<size_t>(nameLength) + 4, "[ " + name + " ]");
    }
    if (labels) {
      line.replace(2, 11, "[F3-Search]");
      line.replace(15, 6, "[Home]");
      line.replace(23, 5, "[End]");
    }
    WriteText(line, r0, c0, colour);

    const int right = c0 + width + 1;
    for (int i = 1; i <= height; ++i) {
      PutChar(Vertical, r0 + i, c0, colour);
      if (height <= 2) {
        PutChar(Vertical, r0 + i, right, colour);
      } else {
        char c = i == 1 ? ArrowUp : i == height ? ArrowDown : i == 2 ? Thumb : Track;
        PutChar(c, r0 + i, right, reverse);
      }
    }
    vThumb = height > 2 ? r0 + 2 : 0;

    const int bottom = r0 + height + 1;
    PutChar(BottomLeft, bottom, c0, colour);
    PutChar(BottomRight, bottom, right, colour);
    if (width >= 3) {
      std::string bar = std::string(1, ArrowLeft) + Thumb + std::string(static_cast<size_t>(width - 3), Track) + ArrowRight;
      WriteText(bar, bottom, c0 + 1, reverse);
      hThumb = c0 + 2;
    } else {
      WriteText(std::string(static_cast<size_t>(width), Horizontal), bottom, c0 + 1, colour);
      hThumb = 0;
    }
  }

  void MoveThumbs(int previousFirstCol) {
    if (hThumb != 0 && firstCol != previousFirstCol && firstCol < longest) {
      int col = c0 + 2 + static_cast<int>(int64_t(width - 2) * firstCol / longest);
      if (col != hThumb) {
        PutChar(Track, r0 + height + 1, hThumb, reverse);
        PutChar(Thumb, r0 + height + 1, col, reverse);
        hThumb = col;
      }
    }
    if (vThumb != 0 && full && known > 0 && top != thumbTop) {
      int row = r0 + 2 + static_cast<int>(int64_t(height - 2) * top / (known + 1));
      if (row != vThumb) {
        PutChar(Track, vThumb, c0 + width + 1, reverse);
        PutChar(Thumb, row, c0 + width + 1, reverse);
        vThumb = row;
      }
      thumbTop = top;
    }
  }

  // A left click on the frame, as the key it stands for (0 for none).
  int ClickKey(int row, int col) const {
    const int right = c0 + width + 1;
    const int bottom = r0 + height + 1;
    if (col == right && row > r0 && row < bottom) {
      if (row == r0 + 1) return KeyUp;
      if (row == r0 + height) return KeyDown;
      if (row == r0 + 2) return KeyPgUp;
      if (row == r0 + height - 1) return KeyPgDn;
      return 0;
    }
    if (row == bottom) {
      if (col == c0 + 1) return KeyLeft;
      if (col == c0 + width) return KeyRight;
      return 0;
    }
    if (row == r0 && labels) {
      if (col >= c0 + 2 && col <= c0 + 12) return KeyF3;
      if (col >= c0 + 15 && col <= c0 + 20) return KeyHome;
      if (col >= c0 + 23 && col <= c0 + 27) return KeyEnd;
    }
    return 0;
  }

  void Act(int key) {
    switch (key) {
      case KeyDown:
        if (Ensure(top + height)) {
          ++top;
          Reload();
        }
        break;
      case KeyUp:
        if (top > 1) {
          --top;
          Reload();
        }
        break;
      case KeyPgDn:
        if (Ensure(top + height)) {
          int next = top + height;
          Ensure(next + height - 1);
          // The last page is always a full one.
          if (next + height - 1 > known) next = std::max(1, known - height + 1);
          top = next;
          Reload();
        }
        break;
      case KeyPgUp:
        if (top > 1) {
          top = std::max(1, top - height);
          Reload();
        }
        break;
      case KeyHome:
        top = 1;
        firstCol = 1;
        Reload();
        break;
      case KeyEnd:
        Ensure(MaxViewLines);
        top = std::max(1, known - height + 1);
        Reload();
        break;
      case KeyLeft:
        firstCol = std::max(1, firstCol - 1);
        break;
      case KeyRight:
        if (firstCol + 1 <= longest) ++firstCol;
        break;
      case KeyCtrlLeft:
        firstCol = 1;
        break;
      case KeyF3:
        Search();
        break;
      default:
        break;
    }
  }

  // The text typed into the search box; false for Esc.
  static bool AskSearchText(std::string& entry) {
    const ViewerSearch& last = TheToolkit.LastSearch;
    std::vector<ScreenCell> under;
    SaveRegion(4, 1, 9, ScreenWidth, under);
    FillRegion(4, 10, 8, 70, BoxAttr);
    DrawBox(4, 10, 8, 70, box::Double, BoxAttr);
    PaintRegion(5, 71, 8, 72, ShadowAttr);
    PaintRegion(9, 12, 9, 72, ShadowAttr);
    WriteText(" Enter Search Text: ", 6, 11, BoxAttr);
    DrawBox(5, 31, 7, 69, box::Single, BoxAttr);
    WriteText(PadRight(last.text, FieldLength), 6, 32, BoxAttr);
    std::string text = last.text;
    int key = 0;
    for (;;) {
      const EditedField r = EditField({.row = 6, .col = 32, .length = FieldLength}, text);
      text = r.text;
      key = r.key;
      if (key == KeyEnter || key == KeyEscape) break;
    }
    ShowCursor(false);
    RestoreRegion(4, 1, 9, ScreenWidth, under);
    entry = text;
    return key == KeyEnter;
  }

  // A one-line note in a shadowed box over row 5, centred on column 40, until a key or a click.
  static void ShowNote(const std::string& text) {
    const int left = 40 - (Len(text) + 4) / 2;
    const int right = left + Len(text) + 3;
    std::vector<ScreenCell> under;
    SaveRegion(4, 1, 7, ScreenWidth, under);
    FillRegion(4, left, 6, right, BoxAttr);
    DrawBox(4, left, 6, right, box::Double, BoxAttr);
    WriteText(text, 5, left + 2, BoxAttr);
    PaintRegion(5, right + 1, 6, right + 2, ShadowAttr);
    PaintRegion(7, left + 2, 7, right + 2, ShadowAttr);
    if (ReadKey(ListInput).click) WaitMouseRelease();
    RestoreRegion(4, 1, 7, ScreenWidth, under);
  }

  void Search() {
    ViewerSearch& last = TheToolkit.LastSearch;
    std::string entry;
    if (!AskSearchText(entry) || entry.empty()) return;
    int line = top;
    size_t from = 0;
    if (entry == last.text && last.matchLine > 0 && last.matchNextLine == top + height) {
      line = last.matchLine;
      from = static_cast<size_t>(last.matchPos);
    } else {
      last.text = UpperText(entry);
    }
    const int startLine = line;
    bool wrapped = false;
    int foundPos = 0;
    for (;;) {
      if (!Ensure(line)) {
        if (stop) return;
        if (wrapped) break;
        wrapped = true;
        line = 1;
        from = 0;
        continue;
      }
      std::string text = UpperText(Line(line));
      if (stop) return;
      size_t at = from <= text.size() ? text.find(last.text, from) : std::string::npos;
      if (at != std::string::npos) {
        foundPos = static_cast<int>(at) + 1;
        break;
      }
      if (wrapped && line == startLine) break;
      ++line;
      from = 0;
    }
    if (foundPos == 0) {
      last.matchLine = 0;
      ShowNote("Match not found!");
      return;
    }
    ShowMatch(line, foundPos);
  }

  void ShowMatch(int line, int pos) {
    ViewerSearch& last = TheToolkit.LastSearch;
    const int length = Len(last.text);
    if (line < top || line > top + height - 1) {
      int next = line == 1 ? 1 : line - 1;
      Ensure(next + height - 1);
      if (next + height - 1 > known) next = std::max(1, known - height + 1);
      top = next;
    }
    if (firstCol >= pos) firstCol = 1;
    if (pos - firstCol + 1 > width - length) firstCol = std::max(1, pos - width / 2);
    Reload();
    if (stop) return;
    DrawPage();
    const int col = pos - firstCol;  // offset in the text area
    const int shown = std::min(length, width - col);
    if (shown > 0) PaintRegion(r0 + 1 + line - top, c0 + 1 + col, r0 + 1 + line - top, c0 + col + shown, BoxAttr);
    keepColours = true;
    last.matchLine = line;
    last.matchPos = pos;
    last.matchNextLine = top + height;
  }
};

bool OpenForReading(const std::string& name, std::FILE*& file, int64_t& size) {
  const std::string path = HostPath(name);
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  size = static_cast<int64_t>(st.st_size);
  return true;
}

}  // namespace

bool ViewFile(const std::string& fileName, int width, int height, int colour) {
  Viewer v;
  v.r0 = std::clamp(CursorRow(), 1, ScreenHeight);
  v.c0 = std::clamp(CursorCol(), 1, ScreenWidth);
  v.width = std::min(width, ScreenWidth - v.c0 - 1);
  v.height = std::min(height, ScreenHeight - v.r0 - 1);
  if (v.width < 1 || v.height < 1) return false;
  v.colour = colour & 0xFF;
  // Foreground and background exchanged (the blink bit has no place in it).
  v.reverse = ((v.colour & 0x07) << 4) | ((v.colour >> 4) & 0x07);
  const bool cursorWasVisible = CursorVisible();
  const int cursorRow = CursorRow();
  const int cursorCol = CursorCol();
  ShowCursor(false);

  const int bottom = v.r0 + v.height + 1;
  const int right = v.c0 + v.width + 1;
  std::vector<ScreenCell> under;
  SaveRegion(v.r0, v.c0, bottom, right, under);
  FillRegion(v.r0, v.c0, bottom, right, v.colour);
  const std::string name = UpperText(TrimText(fileName));
  v.DrawFrame(name);

  const bool opened = OpenForReading(name, v.file, v.size);
  if (opened) {
    v.CheckFull();
    v.Reload();
    SetMouseArea(MenuInput, 0);
    while (!v.stop) {
      v.DrawPage();
      v.keepColours = false;
      if (v.cut && !v.cutNoted) {
        v.cutNoted = true;
        Viewer::ShowNote(LineCutNote);
      }
      v.IndexNext();
      if (v.stop) break;
      const KeyEvent e = ReadKey(ListInput);
      int key = 0;
      if (e.click) {
        key = v.ClickKey(e.row, e.col);
        // The labels act once per click; the arrows and the track repeat while held.
        if (key == KeyF3 || key == KeyHome || key == KeyEnd) WaitMouseRelease();
      } else if (e.extended != 0) {
        key = e.extended;
      } else if (e.plain == KeyEscape) {
        break;
      }
      const int previousFirstCol = v.firstCol;
      v.Act(key);
      v.MoveThumbs(previousFirstCol);
    }
    SetMouseArea(ListInput, 0);
  }

  RestoreRegion(v.r0, v.c0, bottom, right, under);
  SetCursorPosition(cursorRow, cursorCol);
  ShowCursor(cursorWasVisible);
  return opened;
}
