// The console of a real run: video memory shown in a terminal through ncursesw, keys and the
// mouse read from it, graphics frames shown as sixel or kitty images or as half-block cells.
#include <curses.h>
#include <chafa.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "machine/cp437.h"
#include "machine/frame_render.h"
#include "machine/graphics.h"
#include "machine/key_decoder.h"
#include "machine/platform.h"
#include "machine/printer.h"
#include "machine/video.h"
#include "machine/adapters.h"
#include "machine/cell_look.h"
#include "machine/keys.h"

extern char** environ;

// From the terminfo library; its header is not included because its macros clash with C++ names.
struct term;
extern "C" {
int setupterm(const char* name, int fd, int* error);
struct term* set_curterm(struct term* terminal);
int del_curterm(struct term* terminal);
}

namespace machine {
namespace {

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// --- Putting the terminal back from a signal handler (async-signal-safe calls only). ---

char RestoreBytes[1024];
size_t RestoreLength = 0;
struct termios SavedTermios;
bool HaveSavedTermios = false;
volatile sig_atomic_t TerminalActive = 0;

void RestoreFromSignal() {
  if (!TerminalActive) return;
  TerminalActive = 0;
  size_t done = 0;
  while (done < RestoreLength) {
    const ssize_t n = write(STDOUT_FILENO, RestoreBytes + done, RestoreLength - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  if (HaveSavedTermios) tcsetattr(STDIN_FILENO, TCSANOW, &SavedTermios);
}

void OnFatalSignal(int sig) {
  RestoreFromSignal();
  // The handler was one-shot: the signal now does what it would have done.
  raise(sig);
}

void InstallSignalHandlers() {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = OnFatalSignal;
  sa.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
    sigaction(sig, &sa, nullptr);
}

void AppendRestore(const char* s) {
  if (!s || s == reinterpret_cast<const char*>(-1)) return;
  const size_t n = std::strlen(s);
  if (RestoreLength + n >= sizeof RestoreBytes) return;
  std::memcpy(RestoreBytes + RestoreLength, s, n);
  RestoreLength += n;
}

const char* Capability(const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  if (!s || s == reinterpret_cast<const char*>(-1)) return nullptr;
  return s;
}

void WriteAll(const std::string& s) {
  std::fflush(stdout);
  size_t done = 0;
  while (done < s.size()) {
    const ssize_t n = write(STDOUT_FILENO, s.data() + done, s.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
}

// DOS colour order (blue is 1, red 4) to the terminal's (red is 1, blue 4).
constexpr short TerminalColour[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                     COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

enum class ImageKind { Cells, Sixel, Kitty };
enum class CursorShape { Unknown, Underline, Block };

class TerminalConsole;
TerminalConsole* ActiveConsole = nullptr;

class TerminalConsole : public Console {
 public:
  TerminalConsole();
  ~TerminalConsole() override { Shutdown(); }

  void Present() override;
  bool NextEvent(InputEvent& event, int timeoutMs) override;
  void Bell() override {
    if (ok_) beep();
  }
  bool MouseAvailable() override { return ok_ && mouse_; }
  int AdapterCode() override { return adapter_; }
  // Hercules graphics need no resident driver here (frames are always shown by the console), so
  // a forced Hercules adapter never asks for the driver or restarts through XZOR.BAT.
  bool HerculesDriverResident() override { return true; }
  void Shutdown() override;

 private:
  void SetUpColours();
  // ZORVALE_ADAPTER=N says which adapter the machine reports.
  void ForceAdapter() {
    const char* forced = std::getenv("ZORVALE_ADAPTER");
    const int n = forced ? std::atoi(forced) : 0;
    if (n >= AdapterMda && n <= LastAdapterCode) adapter_ = n;
  }
  void DefineKeys();
  void DetectImages();
  void BuildRestoreBytes();
  void AskForSize();
  void OnResize();
  [[noreturn]] void LeaveWhileSmall();
  void DrawSmallNotice();
  void DrawCells(const ScreenCell* cells);
  void PutCell(int row, int col, ScreenCell cell);
  void CellLook(unsigned char attr, attr_t& attrs, short& pair, bool& invisible) const;
  void ShowCursor(bool graphics);
  bool ShowImage(const GraphicsFrame& frame);
  void LeaveImage();
  // Reads one input unit and turns it into events; false when nothing came in time.
  bool ReadInput(int waitMs);
  void TakeKey(int rc, wint_t wch);
  void Deliver(std::vector<InputEvent>& events);
  bool Small() const { return LINES < ScreenHeight || COLS < ScreenWidth; }

  bool ok_ = false;
  SCREEN* screen_ = nullptr;
  bool utf8_ = false;
  int colours_ = 0;  // 0 none, 8, or 16 (bright colours of their own)
  bool mouse_ = false;
  int adapter_ = AdapterVgaColour;

  ScreenCell shown_[ScreenHeight][ScreenWidth];
  bool shownValid_ = false;
  bool small_ = false;
  uint64_t lastVideo_ = 0;
  uint64_t lastGraphics_ = 0;
  std::vector<ScreenCell> frameCells_;

  int cursorVisible_ = -1;
  CursorShape cursorShape_ = CursorShape::Unknown;
  std::string shapeSet_;    // Ss with %p1
  std::string shapeReset_;  // Se

  ImageKind images_ = ImageKind::Cells;
  bool imageShown_ = false;
  int cellWidth_ = 8, cellHeight_ = 16;

  CursesKeyTable keys_;
  ByteKeyDecoder bytes_;
  std::deque<InputEvent> pending_;
};

TerminalConsole::TerminalConsole() {
  // Only the character type follows the locale: numbers the program writes keep their '.'.
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  utf8_ = codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);

  adapter_ = EnvSet("NO_COLOR") ? AdapterVgaMono : AdapterVgaColour;
  ForceAdapter();
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return;
  if (tcgetattr(STDIN_FILENO, &SavedTermios) == 0) HaveSavedTermios = true;
  screen_ = newterm(nullptr, stdout, stdin);
  if (!screen_) return;
  set_term(screen_);
  ok_ = true;
  ActiveConsole = this;

  // Ctrl-C, Ctrl-S and the rest arrive as keys, as they do on the PC keyboard.
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  set_escdelay(25);
  typeahead(-1);  // draw the whole screen even while keys are coming
  leaveok(stdscr, FALSE);

  SetUpColours();
  DefineKeys();
  mouse_ = mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr) != 0;
  mouseinterval(0);
  if (mouse_) {
    // Any-motion tracking: the pointer reports where it goes with or without a button down, as a
    // mouse driver does (menus follow it).
    WriteAll("\x1b[?1003h");
  }

  if (const char* ss = Capability("Ss")) shapeSet_ = ss;
  if (const char* se = Capability("Se")) shapeReset_ = se;

  adapter_ = colours_ > 0 ? AdapterVgaColour : AdapterVgaMono;
  ForceAdapter();

  DetectImages();
  BuildRestoreBytes();
  TerminalActive = 1;
  InstallSignalHandlers();
  std::atexit([] {
    if (ActiveConsole) ActiveConsole->Shutdown();
  });
  curs_set(0);
  cursorVisible_ = 0;
  AskForSize();
}

void TerminalConsole::SetUpColours() {
  colours_ = 0;
  if (EnvSet("NO_COLOR") || !has_colors()) return;
  if (start_color() == ERR) return;
  assume_default_colors(COLOR_BLACK, COLOR_BLACK);
  if (COLORS >= 16 && COLOR_PAIRS >= 256) {
    colours_ = 16;
    // Pair = background x 16 + foreground; backgrounds are 0-7 (bit 7 of the attribute blinks).
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 16; ++fg) {
        const int pair = bg * 16 + fg;
        if (pair == 0) continue;
        init_pair(static_cast<short>(pair), static_cast<short>(TerminalColour[fg & 7] + (fg & 8)),
                  TerminalColour[bg]);
      }
  } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
    colours_ = 8;
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 8; ++fg) {
        const int pair = bg * 8 + fg;
        if (pair == 0) continue;
        init_pair(static_cast<short>(pair), TerminalColour[fg], TerminalColour[bg]);
      }
  }
}

void TerminalConsole::DefineKeys() {
  for (const CapabilityKey& cap : CapabilityKeys()) {
    const char* s = Capability(cap.name.c_str());
    if (!s) continue;
    const int code = key_defined(s);
    if (code > 0) keys_.Bind(code, cap.key);
  }
  // Codes of our own for the sequences the terminal entry lacks, well above ncurses' own.
  int next = 0x4000;
  for (const KeySequence& seq : XtermKeySequences()) {
    const int code = key_defined(seq.bytes.c_str());
    if (code > 0) {
      if (!keys_.Knows(code)) keys_.Bind(code, seq.key);
    } else if (code == 0) {
      if (define_key(seq.bytes.c_str(), next) == OK) keys_.Bind(next, seq.key);
      ++next;
    }
  }
}

void TerminalConsole::DetectImages() {
  images_ = ImageKind::Cells;
  if (const char* forced = std::getenv("ZORVALE_GRAPHICS")) {
    if (std::strcmp(forced, "sixel") == 0) images_ = ImageKind::Sixel;
    else if (std::strcmp(forced, "kitty") == 0) images_ = ImageKind::Kitty;
    if (std::strcmp(forced, "cells") == 0 || images_ != ImageKind::Cells) {
      struct winsize ws {};
      if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0 && ws.ws_xpixel > 0 &&
          ws.ws_ypixel > 0) {
        cellWidth_ = ws.ws_xpixel / ws.ws_col;
        cellHeight_ = ws.ws_ypixel / ws.ws_row;
      }
      return;
    }
  }
  // tmux drops sixel and kitty images; the Linux console has neither.
  const char* term = std::getenv("TERM");
  const std::string t = term ? term : "";
  if (EnvSet("TMUX") || t.rfind("screen", 0) == 0 || t.rfind("tmux", 0) == 0 || t == "linux" || t == "dumb") return;

  bool sixel = false, kitty = false;
  // What libchafa knows of the terminal from its environment.
  if (ChafaTermDb* db = chafa_term_db_get_default()) {
    if (ChafaTermInfo* info = chafa_term_db_detect(db, environ)) {
      kitty = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1);
      sixel = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS);
      chafa_term_info_unref(info);
    }
  }
  // And what the terminal says: the kitty graphics query, the cell size, and the device
  // attributes, which every terminal answers and so end the wait.
  WriteAll("\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[c");
  bool answered = false;
  const int64_t until = NowMs() + 400;
  std::vector<InputEvent> events;
  while (!answered) {
    const int64_t left = until - NowMs();
    if (left <= 0) break;
    struct pollfd p {STDIN_FILENO, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) break;
    char buf[256];
    const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n <= 0) break;
    bytes_.Feed(std::string_view(buf, static_cast<size_t>(n)), events);
    for (const std::string& r : bytes_.replies) {
      if (r.size() > 1 && r[0] == '?' && r.back() == 'c') {
        answered = true;
        // "?62;4;22c": attribute 4 is sixel graphics.
        std::string list = ";" + r.substr(1, r.size() - 2) + ";";
        if (list.find(";4;") != std::string::npos) sixel = true;
      } else if (r.rfind("Gi=31;OK", 0) == 0) {
        kitty = true;
      } else if (r.rfind("6;", 0) == 0 && r.back() == 't') {
        int h = 0, w = 0;
        if (std::sscanf(r.c_str(), "6;%d;%dt", &h, &w) == 2 && h > 0 && w > 0) cellHeight_ = h, cellWidth_ = w;
      }
    }
    bytes_.replies.clear();
  }
  if (bytes_.Pending()) bytes_.Flush(events);
  // Keys typed meanwhile are kept.
  Deliver(events);
  struct winsize ws {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0 && ws.ws_xpixel > 0 &&
      ws.ws_ypixel > 0) {
    cellWidth_ = ws.ws_xpixel / ws.ws_col;
    cellHeight_ = ws.ws_ypixel / ws.ws_row;
  }
  if (kitty) images_ = ImageKind::Kitty;
  else if (sixel) images_ = ImageKind::Sixel;
}

void TerminalConsole::BuildRestoreBytes() {
  // Rebuilt on every resize: a signal arriving meanwhile waits until the bytes are whole.
  sigset_t all, before;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  struct Unblock {
    sigset_t mask;
    ~Unblock() { sigprocmask(SIG_SETMASK, &mask, nullptr); }
  } unblock{before};
  RestoreLength = 0;
  AppendRestore(Capability("sgr0"));
  AppendRestore("\x1b[?1002l\x1b[?1003l\x1b[?1006l\x1b[?1000l");
  if (images_ == ImageKind::Kitty) AppendRestore("\x1b_Ga=d\x1b\\");
  if (!shapeReset_.empty()) AppendRestore(shapeReset_.c_str());
  AppendRestore(Capability("cnorm"));
  AppendRestore(Capability("rmkx"));
  // A terminal without an alternate screen keeps what was drawn: leave it clear, with the
  // shell's prompt on the last line rather than on the legend row.
  AppendRestore(Capability("clear"));
  if (const char* cup = Capability("cup")) AppendRestore(tiparm(cup, std::max(LINES, 1) - 1, 0));
  AppendRestore(Capability("rmcup"));
}

void TerminalConsole::AskForSize() {
  if (!Small()) return;
  // Many terminals open at 80 x 24 and grow when asked.
  WriteAll("\x1b[8;25;80t");
  const int64_t until = NowMs() + 300;
  while (Small()) {
    const int64_t left = until - NowMs();
    if (left <= 0) break;
    ReadInput(static_cast<int>(left));
  }
  small_ = Small();
  if (small_) DrawSmallNotice();
}

void TerminalConsole::DrawSmallNotice() {
  erase();
  char text[96];
  std::snprintf(text, sizeof text, "Please make the window at least 80 x 25 (it is %d x %d).", COLS, LINES);
  attrset(A_NORMAL);
  mvaddnstr(0, 0, text, COLS);
  mvaddnstr(1, 0, "Esc or Ctrl-C ends the program.", COLS);
  curs_set(0);
  cursorVisible_ = 0;
  refresh();
}

void TerminalConsole::OnResize() {
  shownValid_ = false;
  imageShown_ = false;
  frameCells_.clear();
  small_ = Small();
  BuildRestoreBytes();
  clear();
  if (small_) {
    DrawSmallNotice();
  } else {
    lastVideo_ = 0;
    Present();
  }
}

void TerminalConsole::CellLook(unsigned char attr, attr_t& attrs, short& pair, bool& invisible) const {
  const int fg = attr & 15, bg = (attr >> 4) & 7;
  attrs = (attr & 0x80) ? A_BLINK : A_NORMAL;
  pair = 0;
  invisible = false;
  if (colours_ == 16) {
    pair = static_cast<short>(bg * 16 + fg);
  } else if (colours_ == 8) {
    pair = static_cast<short>(bg * 8 + (fg & 7));
    if (fg & 8) attrs |= A_BOLD;
  } else {
    const MonochromeLook look = MonochromeCellLook(attr);
    if (look.reverse) attrs |= A_REVERSE;
    if (look.underline) attrs |= A_UNDERLINE;
    if (look.bold) attrs |= A_BOLD;
    invisible = look.invisible;
  }
}

void TerminalConsole::PutCell(int row, int col, ScreenCell cell) {
  attr_t attrs;
  short pair;
  bool invisible;
  CellLook(cell.attr, attrs, pair, invisible);
  unsigned char ch = invisible ? ' ' : cell.ch;
  if (utf8_) {
    wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(ch)), 0};
    if (wcwidth(text[0]) != 1) {
      const AsciiGlyph g = Cp437ToAscii(ch);
      text[0] = static_cast<wchar_t>(static_cast<unsigned char>(g.ascii));
    }
    cchar_t c;
    setcchar(&c, text, attrs, pair, nullptr);
    mvadd_wch(row, col, &c);
  } else {
    const AsciiGlyph g = Cp437ToAscii(ch);
    chtype out;
    if (g.reverse) out = ' ' | A_REVERSE;
    else if (g.acs) out = NCURSES_ACS(g.acs);
    else out = static_cast<unsigned char>(g.ascii);
    mvaddch(row, col, (out ^ (attrs & A_REVERSE)) | (attrs & ~A_REVERSE) | COLOR_PAIR(pair));
  }
}

void TerminalConsole::DrawCells(const ScreenCell* cells) {
  for (int r = 0; r < ScreenHeight; ++r)
    for (int c = 0; c < ScreenWidth; ++c) {
      const ScreenCell& cell = cells[r * ScreenWidth + c];
      if (shownValid_ && shown_[r][c] == cell) continue;
      PutCell(r, c, cell);
      shown_[r][c] = cell;
    }
  shownValid_ = true;
}

void TerminalConsole::ShowCursor(bool graphics) {
  const bool visible = !graphics && CursorVisible();
  if (static_cast<int>(visible) != cursorVisible_) {
    curs_set(visible ? 1 : 0);
    cursorVisible_ = visible;
  }
  if (visible) move(CursorRow() - 1, CursorCol() - 1);
  refresh();
  if (!visible || shapeSet_.empty()) return;
  // A cursor covering the upper half of the cell or more is the insert cursor: a block.
  const CursorShape shape = CursorShapeStart() <= 3 ? CursorShape::Block : CursorShape::Underline;
  if (shape == cursorShape_) return;
  cursorShape_ = shape;
  const char* s = tiparm(shapeSet_.c_str(), shape == CursorShape::Block ? 1 : 3);
  if (s) {
    std::fputs(s, stdout);
    std::fflush(stdout);
  }
}

bool TerminalConsole::ShowImage(const GraphicsFrame& frame) {
  // An image reaching the last line would scroll the screen: keep it above it on a 25-line one.
  const int rows = LINES > ScreenHeight ? ScreenHeight : ScreenHeight - 1;
  const std::string image = images_ == ImageKind::Sixel
                                ? EncodeSixel(frame, ScreenWidth, rows, cellWidth_, cellHeight_)
                                : EncodeKitty(frame, ScreenWidth, rows, cellWidth_, cellHeight_);
  if (image.empty()) return false;
  erase();
  curs_set(0);
  cursorVisible_ = 0;
  refresh();
  std::string out = "\x1b" "7\x1b[H";
  if (images_ == ImageKind::Kitty) out += "\x1b_Ga=d\x1b\\";
  out += image;
  out += "\x1b" "8";
  WriteAll(out);
  imageShown_ = true;
  shownValid_ = false;
  return true;
}

void TerminalConsole::LeaveImage() {
  if (!imageShown_) return;
  if (images_ == ImageKind::Kitty) WriteAll("\x1b_Ga=d\x1b\\");
  imageShown_ = false;
  shownValid_ = false;
  clearok(curscr, TRUE);
}

void TerminalConsole::Present() {
  if (!ok_ || small_) return;
  const GraphicsFrame* frame = ActiveGraphicsFrame();
  const uint64_t video = VideoGeneration();
  const uint64_t graphics = GraphicsGeneration();
  if (shownValid_ && !imageShown_ && video == lastVideo_ && graphics == lastGraphics_) return;
  if (frame && imageShown_ && graphics == lastGraphics_) return;
  lastVideo_ = video;
  lastGraphics_ = graphics;
  if (frame) {
    if (images_ != ImageKind::Cells && ShowImage(*frame)) return;
    frameCells_ = FrameToCells(*frame);
    DrawCells(frameCells_.data());
    ShowCursor(true);
    return;
  }
  LeaveImage();
  ScreenCell cells[ScreenHeight * ScreenWidth];
  for (int r = 0; r < ScreenHeight; ++r)
    for (int c = 0; c < ScreenWidth; ++c) cells[r * ScreenWidth + c] = ScreenCellAt(r + 1, c + 1);
  DrawCells(cells);
  ShowCursor(false);
}

void TerminalConsole::Deliver(std::vector<InputEvent>& events) {
  for (const InputEvent& e : events) {
    if (small_) {
      // Nothing on the screen can be seen, so nothing typed may reach it; Esc and Ctrl-C leave.
      if (e.kind == InputEvent::Kind::Key && (e.ascii == KeyEscape || e.ascii == KeyCtrlC)) LeaveWhileSmall();
      continue;
    }
    if (pending_.size() < 256) pending_.push_back(e);
  }
  events.clear();
}

void TerminalConsole::LeaveWhileSmall() {
  Shutdown();
  std::fputs("zorvale: ended while the window was smaller than 80 x 25.\n", stderr);
  std::exit(1);
}

void TerminalConsole::TakeKey(int rc, wint_t wch) {
  std::vector<InputEvent> events;
  if (rc == KEY_CODE_YES) {
    const int code = static_cast<int>(wch);
    if (code == KEY_RESIZE) {
      OnResize();
      return;
    }
    if (code == KEY_MOUSE) {
      MEVENT me;
      if (getmouse(&me) == OK) DecodeCursesMouse(me.bstate, me.y, me.x, bytes_.mouse, events);
    } else {
      Keystroke key;
      if (keys_.Decode(code, key)) events.push_back(InputEvent{InputEvent::Kind::Key, key.ascii, key.scan});
    }
    Deliver(events);
    return;
  }
  if (wch != KeyEscape) {
    Keystroke key;
    if (CharacterKey(static_cast<char32_t>(wch), key))
      events.push_back(InputEvent{InputEvent::Kind::Key, key.ascii, key.scan});
    Deliver(events);
    return;
  }
  // Escape that ncurses could not match with a key: what follows it, already here, decides
  // whether it is the Escape key, Alt with a character, or a sequence ncurses does not know.
  bytes_.Feed(27, events);
  while (bytes_.Pending()) {
    wtimeout(stdscr, 0);
    wint_t next;
    const int rc2 = wget_wch(stdscr, &next);
    if (rc2 == ERR) break;
    if (rc2 == KEY_CODE_YES) {
      bytes_.Flush(events);
      Deliver(events);
      TakeKey(rc2, next);
      return;
    }
    std::string utf8;
    AppendUtf8(static_cast<char32_t>(next), utf8);
    bytes_.Feed(utf8, events);
  }
  bytes_.Flush(events);
  bytes_.replies.clear();
  Deliver(events);
}

bool TerminalConsole::ReadInput(int waitMs) {
  wtimeout(stdscr, waitMs);
  wint_t wch;
  const int rc = wget_wch(stdscr, &wch);
  if (rc == ERR) return false;
  TakeKey(rc, wch);
  return true;
}

bool TerminalConsole::NextEvent(InputEvent& event, int timeoutMs) {
  const int64_t deadline = timeoutMs < 0 ? 0 : NowMs() + timeoutMs;
  for (;;) {
    if (!pending_.empty() && !small_) {
      event = pending_.front();
      pending_.pop_front();
      return true;
    }
    if (!ok_) {
      if (timeoutMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
      else if (timeoutMs < 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      return false;
    }
    int wait = -1;
    if (timeoutMs >= 0) wait = static_cast<int>(std::max<int64_t>(0, deadline - NowMs()));
    if (!ReadInput(wait)) {
      if (timeoutMs >= 0) return false;
      // Waiting without end yet nothing came: the terminal has gone. Do not spin.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
}

void TerminalConsole::Shutdown() {
  if (!ok_) return;
  ok_ = false;
  if (!shapeReset_.empty()) {
    std::fputs(shapeReset_.c_str(), stdout);
    std::fflush(stdout);
  }
  if (images_ == ImageKind::Kitty) WriteAll("\x1b_Ga=d\x1b\\");
  if (mouse_) {
    mousemask(0, nullptr);
    WriteAll("\x1b[?1003l");
  }
  curs_set(1);
  attrset(A_NORMAL);
  erase();
  move(LINES - 1, 0);
  refresh();
  endwin();
  TerminalActive = 0;
  if (ActiveConsole == this) ActiveConsole = nullptr;
  if (screen_) {
    delscreen(screen_);
    screen_ = nullptr;
  }
}

class SystemClock : public Clock {
 public:
  int64_t Milliseconds() override { return NowMs(); }
  double SecondsOfDay() override {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec;
  }
  void Sleep(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

}  // namespace

bool TerminalUsable(std::string& reason) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    reason = "standard input and output must be a terminal";
    return false;
  }
  const char* term = std::getenv("TERM");
  if (!term || !*term) {
    reason = "TERM is not set";
    return false;
  }
  int err = 0;
  const bool known = setupterm(nullptr, STDOUT_FILENO, &err) == OK;
  // Without cursor addressing only the last row would ever be seen.
  const bool addressable = known && tigetstr(const_cast<char*>("cup")) != nullptr &&
                           tigetstr(const_cast<char*>("cup")) != reinterpret_cast<char*>(-1);
  if (struct term* loaded = set_curterm(nullptr)) del_curterm(loaded);
  if (!known) {
    reason = std::string("the terminal type '") + term + "' is not known";
    return false;
  }
  if (!addressable) {
    reason = std::string("the terminal type '") + term + "' cannot place the cursor; a full-screen terminal is needed";
    return false;
  }
  return true;
}

Platform MakeTerminalPlatform() {
  Platform p;
  p.console = std::make_unique<TerminalConsole>();
  p.clock = std::make_unique<SystemClock>();
  p.printer = MakeSettingsPrinter();
  return p;
}

}  // namespace machine
