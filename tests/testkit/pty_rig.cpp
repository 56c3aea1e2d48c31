/*
 * Runs a program on a pseudo-terminal and plays the terminal with libvterm, so that tests can
 * press keys and look at the screen. ReadOnce feeds the program's output to the emulator, whose
 * cells the queries read; keys and mouse events go into the emulator, which encodes them and
 * passes the bytes through OnOutput to Write. No thread reads in the background: the picture moves
 * on only while a wait, Pump or a held-up Write calls ReadOnce, so wait before checking cells.
 * Rows and columns count from 1 here and from 0 in libvterm. The constructor starts the program
 * and the destructor ends it.
 */
#include "testkit/pty_rig.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "machine/cp437.h"
#include "testkit/command.h"

extern char** environ;

namespace testkit {
namespace {

// The steady clock, so that setting the system's time cannot stretch or cut a wait.
int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A wait's limit: the sanitizers' build runs the program several times slower, and on a loaded
// machine a screen that a plain build draws at once can take seconds.
int64_t WaitLimitMs(int timeoutMs) {
#if defined(__SANITIZE_ADDRESS__)
  constexpr int64_t Slowdown = 3;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  // The test for the feature stands on a line of its own because a compiler without __has_feature
  // could not parse it in the same condition as the defined check.
  constexpr int64_t Slowdown = 3;
#else
  constexpr int64_t Slowdown = 1;
#endif
#else
  constexpr int64_t Slowdown = 1;
#endif
  return int64_t{timeoutMs} * Slowdown;
}

// A terminfo directory files an entry under its first letter or under that letter's hex code,
// depending on the system: "xterm" is x/xterm or 78/xterm.
bool EntryExists(const std::string& dir, const std::string& term) {
  if (term.empty()) return false;
  namespace fs = std::filesystem;
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(term[0]));
  return fs::exists(dir + "/" + term.substr(0, 1) + "/" + term) || fs::exists(dir + "/" + hex + "/" + term);
}

// Expects well-formed UTF-8: the lead byte alone decides the length. For the bytes C3 A9 the
// length is 2, C3 leaves 3, and 3 shifted by 6 with 29 hex from the second byte gives E9, the
// letter é.
std::vector<uint32_t> DecodeUtf8(std::string_view s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    uint32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len && i + k < s.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(c);
    i += static_cast<size_t>(len);
  }
  return out;
}

// Terminal colour order back to DOS order (the same swap both ways: blue 1 <-> 4 red, 3 <-> 6).
constexpr int DosColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

std::string RigTerminfoDirectory(const std::string& term) {
  const std::string dir = std::string(ZORVALE_BINARY_DIR) + "/terminfo";
  std::filesystem::create_directories(dir);
  // The usual case, answered without taking the lock.
  if (EntryExists(dir, term)) return dir;
  // Test programs run side by side: one of them builds the entry.
  const int lock = open((dir + "/.lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
  if (lock >= 0) flock(lock, LOCK_EX);
  // Asked again under the lock, as another test program may have built the entry while this one
  // waited.
  if (!EntryExists(dir, term)) {
    std::string source = CommandOutput("infocmp -x " + term + " 2>/dev/null");
    // Removes the capability for repeating a character, so a program using this entry writes such
    // runs out in full. The pattern takes a backslash together with the character after it, so an
    // escaped comma does not end the match too soon.
    source = std::regex_replace(source, std::regex(R"(\brep=(\\.|[^,\\])*,)"), "");
    const std::string file = dir + "/" + term + ".src";
    {
      // The inner block closes the file, and so writes it out, before tic reads it.
      std::ofstream out(file);
      out << source;
    }
    CommandOutput("tic -x -o " + dir + " " + file + " 2>&1");
  }
  if (lock >= 0) {
    flock(lock, LOCK_UN);
    close(lock);
  }
  return dir;
}

// Single quotes keep blanks in an argument together, so an argument must not contain a single
// quote itself. Input comes from /dev/null: a program that asks for something gets end of file
// instead of waiting.
int RunZorvale(const std::vector<std::string>& args, std::string& output) {
  std::string command = std::string(ZORVALE_BINARY_DIR) + "/zorvale";
  for (const std::string& a : args) command += " '" + a + "'";
  return RunCommand(command + " </dev/null", output);
}

PtyRig::PtyRig(PtyOptions options) : options_(std::move(options)), rows_(options_.rows), cols_(options_.cols) {
  vt_ = vterm_new(rows_, cols_);
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, &PtyRig::OnOutput, this);
  screen_ = vterm_obtain_screen(vt_);
  screenCallbacks_.settermprop = &PtyRig::OnTermProp;
  screenCallbacks_.bell = &PtyRig::OnBell;
  vterm_screen_set_callbacks(screen_, &screenCallbacks_, this);
  // Receives the control sequences that libvterm does not handle itself, among them the request to
  // resize the window.
  fallbacks_.csi = &PtyRig::OnCsi;
  vterm_screen_set_unrecognised_fallbacks(screen_, &fallbacks_, this);
  vterm_screen_enable_altscreen(screen_, 1);
  // Comes after the callbacks are set, because the reset reports properties such as the cursor's
  // visibility through them.
  vterm_screen_reset(screen_, 1);

  // The environment: the caller's, less what would change how the program sees its terminal.
  const std::string terminfo = RigTerminfoDirectory(options_.term);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    const std::string name = v.substr(0, v.find('='));
    if (name == "TERM" || name == "TERMINFO" || name == "TERMINFO_DIRS" || name == "TMUX" || name == "NO_COLOR" ||
        name == "LANG" || name == "LANGUAGE" || name.rfind("LC_", 0) == 0 || name == "COLUMNS" || name == "LINES" ||
        name.rfind("ZORVALE_", 0) == 0 || name == "COLORTERM" || name == "TERM_PROGRAM")
      continue;
    env.push_back(v);
  }
  env.push_back("TERM=" + options_.term);
  env.push_back("TERMINFO=" + terminfo);
  env.push_back("LC_ALL=" + options_.locale);
  // A test's setting replaces an earlier one, even the three just added, so no name appears twice.
  // The "=" in the prefix keeps a setting of TERM from removing TERMINFO too.
  for (const auto& setting : options_.env) {
    const std::string prefix = setting.first + "=";
    std::erase_if(env, [&](const std::string& v) { return v.rfind(prefix, 0) == 0; });
    env.push_back(prefix + setting.second);
  }
  const std::string binary = options_.program.empty() ? std::string(ZORVALE_BINARY_DIR) + "/zorvale" : options_.program;
  std::vector<std::string> args{binary};
  args.insert(args.end(), options_.args.begin(), options_.args.end());
  // These pointers lead into the strings of args and env, so neither vector may change from here
  // on. Both lists are ready before the fork, which leaves the child little to do but change
  // directory and start the program.
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  struct winsize ws {};
  ws.ws_row = static_cast<unsigned short>(rows_);
  ws.ws_col = static_cast<unsigned short>(cols_);
  // The size is given at creation, so the program finds the right one at its very first look.
  const pid_t pid = forkpty(&master_, nullptr, nullptr, &ws);
  if (pid == 0) {
    // The directory changes before execve, so a relative program path counts from there. _exit
    // skips the exit handlers and buffered output the child inherited from the test; 126 and 127
    // are the shell's codes for a command that cannot be run or found.
    if (!options_.directory.empty() && chdir(options_.directory.c_str()) != 0) _exit(126);
    execve(binary.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  if (pid < 0) {
    ADD_FAILURE() << "forkpty failed: " << std::strerror(errno);
    return;
  }
  pid_ = pid;
  // Without blocking, a write to a program that is not reading returns EAGAIN, and Write can read
  // in between instead of hanging.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  // Programs started later do not inherit the master side, which would keep this terminal open
  // after the rig closes it.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
}

// Asks the program to end, gives it three seconds, then kills it. Either way waitpid collects it,
// so no zombie is left behind.
PtyRig::~PtyRig() {
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGTERM);
    const int64_t until = NowMs() + 3000;
    while (!exited_ && NowMs() < until) {
      // Keep reading so a program writing its last bytes never blocks on a full pty.
      ReadOnce(20);
      if (waitpid(pid_, &status_, WNOHANG) == pid_) exited_ = true;
    }
    if (!exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status_, 0);
      exited_ = true;
    }
  }
  if (master_ >= 0) close(master_);
  if (vt_) vterm_free(vt_);
}

void PtyRig::OnOutput(const char* s, size_t len, void* user) { static_cast<PtyRig*>(user)->Write(s, len); }

int PtyRig::OnTermProp(VTermProp prop, VTermValue* val, void* user) {
  auto* self = static_cast<PtyRig*>(user);
  if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible_ = val->boolean;
  if (prop == VTERM_PROP_CURSORSHAPE) self->cursorShape_ = val->number;
  return 1;
}

int PtyRig::OnBell(void* user) {
  ++static_cast<PtyRig*>(user)->bells_;
  return 1;
}

int PtyRig::OnCsi(const char* leader, const long args[], int argcount, const char*, char command, void* user) {
  auto* self = static_cast<PtyRig*>(user);
  // Window manipulation: 8 ; rows ; cols is "resize the text area".
  if (command == 't' && !leader && argcount >= 3 && CSI_ARG(args[0]) == 8 && self->options_.honourResizeRequests) {
    // The size is just noted, because this runs inside vterm_input_write; ReadOnce carries it out
    // once that call has returned.
    self->resizeRows_ = static_cast<int>(CSI_ARG(args[1]));
    self->resizeCols_ = static_cast<int>(CSI_ARG(args[2]));
    return 1;
  }
  return 0;
}

// Sends the bytes in as many pieces as the terminal accepts. After two seconds, or on an error
// other than EAGAIN and EINTR, the rest is dropped silently, and a later wait on the screen has to
// show it. The ReadOnce inside can make the emulator answer the program, which enters Write again.
void PtyRig::Write(const char* bytes, size_t len) {
  if (master_ < 0) return;
  size_t done = 0;
  const int64_t until = NowMs() + 2000;
  while (done < len && NowMs() < until) {
    const ssize_t n = write(master_, bytes + done, len - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      ReadOnce(5);  // the program may be waiting for us to read before it reads
    } else {
      break;
    }
  }
}

// True means that bytes arrived. A timeout, the program's end and a read error all give false, so
// callers that must tell them apart ask waitpid.
bool PtyRig::ReadOnce(int waitMs) {
  if (master_ < 0) return false;
  struct pollfd p {master_, POLLIN, 0};
  if (poll(&p, 1, waitMs) <= 0) return false;
  char buf[8192];
  const ssize_t n = read(master_, buf, sizeof buf);
  if (n <= 0) return false;
  received_.append(buf, static_cast<size_t>(n));
  vterm_input_write(vt_, buf, static_cast<size_t>(n));
  if (resizeRows_ > 0) {
    const int r = resizeRows_, c = resizeCols_;
    // Cleared first, so that one request leads to one resize.
    resizeRows_ = resizeCols_ = 0;
    Resize(r, c);
  }
  return true;
}

// Lasts the full time even when output comes early, since each read is given just what is left.
void PtyRig::Pump(int ms) {
  const int64_t until = NowMs() + ms;
  for (int64_t left = ms; left > 0; left = until - NowMs()) ReadOnce(static_cast<int>(left));
}

void PtyRig::Key(VTermKey key, VTermModifier mod) { vterm_keyboard_key(vt_, key, mod); }

void PtyRig::Char(uint32_t ch, VTermModifier mod) { vterm_keyboard_unichar(vt_, ch, mod); }

// Each character goes through the emulator as a key press, whereas SendBytes passes its bytes to
// the program untouched.
void PtyRig::Type(std::string_view utf8) {
  for (uint32_t c : DecodeUtf8(utf8)) Char(c);
}

void PtyRig::SendBytes(std::string_view bytes) { Write(bytes.data(), bytes.size()); }

void PtyRig::MouseMove(int row, int col) { vterm_mouse_move(vt_, row - 1, col - 1, VTERM_MOD_NONE); }

void PtyRig::MouseButton(int button, bool pressed) { vterm_mouse_button(vt_, button, pressed, VTERM_MOD_NONE); }

void PtyRig::Click(int row, int col, int button) {
  // The button event carries no position of its own; libvterm reports it at the place of the last
  // move. It sends nothing until the program has turned mouse reporting on.
  MouseMove(row, col);
  MouseButton(button, true);
  MouseButton(button, false);
}

// Negative steps turn the wheel up (button 4), positive ones down (button 5): -3 is three presses
// of button 4. A wheel step has no release.
void PtyRig::Wheel(int row, int col, int steps) {
  MouseMove(row, col);
  for (int i = 0; i < std::abs(steps); ++i) MouseButton(steps < 0 ? 4 : 5, true);
}

void PtyRig::Resize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  // The emulator changes size before the program is told: the ioctl raises SIGWINCH, and the
  // redrawing that follows must meet a screen of the new size.
  vterm_set_size(vt_, rows, cols);
  struct winsize ws {};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  if (master_ >= 0) ioctl(master_, TIOCSWINSZ, &ws);
}

void PtyRig::Signal(int sig) {
  if (pid_ > 0 && !exited_) kill(pid_, sig);
}

::testing::AssertionResult PtyRig::WaitFor(const std::function<bool()>& condition, const std::string& what,
                                           int timeoutMs) {
  // A negative timeout stands for the one in the options.
  const int64_t until = NowMs() + WaitLimitMs(timeoutMs < 0 ? options_.timeoutMs : timeoutMs);
  for (;;) {
    // Tested before any reading, so a condition that already holds succeeds even with a timeout of
    // 0.
    if (condition()) {
      // The rest of the picture the condition was part of: read on until the output pauses, so
      // that checks of other cells right after a wait see the whole of it.
      const int64_t settleUntil = NowMs() + 500;
      // A gap of 30 ms counts as the pause; a program that keeps drawing is followed for about
      // half a second at most.
      while (ReadOnce(30) && NowMs() < settleUntil) {
      }
      return ::testing::AssertionSuccess();
    }
    const int64_t left = until - NowMs();
    if (left <= 0) break;
    // Waits at most 50 ms at a time, so that a condition that does not depend on output, such as a
    // file appearing, is also looked at again soon.
    ReadOnce(static_cast<int>(std::min<int64_t>(left, 50)));
  }
  return ::testing::AssertionFailure() << "timed out waiting for " << what << "\n" << Dump();
}

::testing::AssertionResult PtyRig::WaitForText(std::string_view text, int timeoutMs) {
  const std::string t(text);
  return WaitFor([&] { return ScreenHas(t); }, "\"" + t + "\" on the screen", timeoutMs);
}

::testing::AssertionResult PtyRig::WaitForRowText(int row, std::string_view text, int timeoutMs) {
  const std::string t(text);
  return WaitFor([&] { return RowText(row).find(t) != std::string::npos; },
                 "\"" + t + "\" in row " + std::to_string(row), timeoutMs);
}

::testing::AssertionResult PtyRig::WaitForQuiet(int quietMs, int timeoutMs) {
  const int64_t until = NowMs() + WaitLimitMs(timeoutMs < 0 ? options_.timeoutMs : timeoutMs);
  // Quiet is counted from the call, not from the last output before it, so even an idle program
  // costs the full quietMs.
  int64_t lastOutput = NowMs();
  while (NowMs() < until) {
    if (ReadOnce(10)) lastOutput = NowMs();
    else if (NowMs() - lastOutput >= quietMs) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the program kept writing\n" << Dump();
}

::testing::AssertionResult PtyRig::WaitForExit(int* status, int timeoutMs) {
  const int64_t until = NowMs() + WaitLimitMs(timeoutMs < 0 ? options_.timeoutMs : timeoutMs);
  while (!exited_ && pid_ > 0) {
    // Reading goes on during the wait, since a program blocked on a full terminal would not reach
    // its end.
    ReadOnce(10);
    if (waitpid(pid_, &status_, WNOHANG) == pid_) {
      // Once collected, the process number may be given to another process; this flag keeps Signal
      // and the destructor from using it.
      exited_ = true;
      break;
    }
    if (NowMs() >= until) return ::testing::AssertionFailure() << "the program did not end\n" << Dump();
  }
  // What it wrote last, after it ended.
  while (ReadOnce(0)) {
  }
  // This is waitpid's raw value, to be taken apart with WIFEXITED and WEXITSTATUS: an exit code of
  // 1 arrives as 256.
  if (status) *status = status_;
  return ::testing::AssertionSuccess();
}

VTermScreenCell PtyRig::Cell(int row, int col) const {
  VTermScreenCell cell{};
  // A place outside the screen gives an empty cell, which CharAt reads as a blank.
  if (row < 1 || row > rows_ || col < 1 || col > cols_) return cell;
  vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
  return cell;
}

uint32_t PtyRig::UnicodeAt(int row, int col) const { return Cell(row, col).chars[0]; }

// Puts the cell back into the one-byte code page 437: an empty cell is a blank, and a character
// without a place there becomes "?".
unsigned char PtyRig::CharAt(int row, int col) const {
  const uint32_t u = UnicodeAt(row, col);
  if (u == 0) return ' ';
  const int code = machine::UnicodeToCp437(u);
  return code < 0 ? '?' : static_cast<unsigned char>(code);
}

// One byte for each column, so a match at index n begins in column n + 1. Text to search for must
// be in code page 437 as well, which for plain ASCII makes no difference.
std::string PtyRig::RowText(int row) const {
  std::string s;
  for (int c = 1; c <= cols_; ++c) s += static_cast<char>(CharAt(row, c));
  return s;
}

// Rows are searched one by one, so a text that runs over the end of a row is not found.
bool PtyRig::ScreenHas(std::string_view text) const {
  for (int r = 1; r <= rows_; ++r)
    if (RowText(r).find(text) != std::string::npos) return true;
  return false;
}

// Gives the DOS colour number, 0 for the terminal's default colour and -1 for a colour outside the
// sixteen.
int PtyRig::Colour(const VTermColor& c, bool foreground) const {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return 0;
  if (!VTERM_COLOR_IS_INDEXED(&c)) return -1;
  const int i = c.indexed.idx;
  if (i >= 16) return -1;
  // The low three bits are swapped and the brightness bit is kept: terminal colour 9, bright red,
  // has low bits 1, which become 4, and with 8 added gives DOS 12.
  return DosColour[i & 7] + (i & 8);
}

int PtyRig::Fg(int row, int col) const { return Colour(Cell(row, col).fg, true); }
int PtyRig::Bg(int row, int col) const { return Colour(Cell(row, col).bg, false); }

// Builds a DOS attribute byte: foreground in the low four bits, background in the next three,
// blink on top. Terminal colours 11 on 4 become 14 on 1, so the result is 1E hex. The masks turn a
// colour of -1 into 15 or 7, so use Fg and Bg to detect one.
int PtyRig::Attr(int row, int col) const {
  const VTermScreenCell cell = Cell(row, col);
  const int fg = Colour(cell.fg, true), bg = Colour(cell.bg, false);
  return (fg & 15) | (bg & 7) << 4 | (cell.attrs.blink ? 0x80 : 0);
}

bool PtyRig::Bold(int row, int col) const { return Cell(row, col).attrs.bold; }
bool PtyRig::Blink(int row, int col) const { return Cell(row, col).attrs.blink; }
bool PtyRig::Reverse(int row, int col) const { return Cell(row, col).attrs.reverse; }
bool PtyRig::Underline(int row, int col) const { return Cell(row, col).attrs.underline != 0; }

int PtyRig::CursorRow() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row + 1;
}

int PtyRig::CursorCol() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col + 1;
}

std::string PtyRig::Dump() const {
  std::ostringstream out;
  out << "screen " << rows_ << "x" << cols_ << ", cursor " << CursorRow() << "," << CursorCol()
      << (cursorVisible_ ? " shown" : " hidden") << ", " << received_.size() << " bytes received"
      << (exited_ ? ", program ended" : "") << "\n";
  for (int r = 1; r <= rows_; ++r) {
    std::string line = (r < 10 ? " " : "") + std::to_string(r) + "|";
    for (int c = 1; c <= cols_; ++c) {
      const uint32_t u = UnicodeAt(r, c);
      // Written as Unicode, not by way of CharAt, so a character that RowText shows as "?" can be
      // recognised in a failure message.
      machine::AppendUtf8(u ? u : U' ', line);
    }
    out << line << "|\n";
  }
  return out.str();
}

}  // namespace testkit
