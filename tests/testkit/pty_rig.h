// The end-to-end rig: the real zorvale binary in a pseudo-terminal, its output read through
// libvterm into an 80 x 25 screen that tests inspect (characters as CP437, DOS colours, cursor),
// and keys and mouse events sent as a terminal would encode them.
//
//   testkit::PtyRig rig({.args = {"--keys"}});
//   ASSERT_TRUE(rig.WaitForText("Zorvale key codes"));
//   rig.Key(VTERM_KEY_FUNCTION(1));
//   EXPECT_TRUE(rig.WaitForRowText(18, "extended 59"));
//   EXPECT_EQ(rig.Attr(1, 1), 0x1F);
//
// Waits never hang: on timeout they fail with the screen in the message. The child is killed
// when the rig goes.
#pragma once
#include <gtest/gtest.h>
#include <sys/types.h>
#include <vterm.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testkit {

struct PtyOptions {
  std::vector<std::string> args;  // after the program's name
  // Extra environment; these win over the rig's own settings.
  std::vector<std::pair<std::string, std::string>> env;
  std::string term = "xterm-256color";
  std::string locale = "C.UTF-8";
  std::string directory;  // working directory of the program; empty: the test's
  std::string program;    // the program to run; empty: the zorvale of this build
  int rows = 25;
  int cols = 80;
  // Behave like a terminal that resizes itself when the program asks (CSI 8;rows;cols t).
  bool honourResizeRequests = false;
  int timeoutMs = 10000;  // the default for waits
};

class PtyRig {
 public:
  explicit PtyRig(PtyOptions options = {});
  ~PtyRig();
  PtyRig(const PtyRig&) = delete;
  PtyRig& operator=(const PtyRig&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }

  // Input, encoded by libvterm for the modes the program has set.
  void Key(VTermKey key, VTermModifier mod = VTERM_MOD_NONE);
  void FunctionKey(int n, VTermModifier mod = VTERM_MOD_NONE) { Key(static_cast<VTermKey>(VTERM_KEY_FUNCTION(n)), mod); }
  void Char(uint32_t ch, VTermModifier mod = VTERM_MOD_NONE);
  // Each character of a UTF-8 text as a typed key.
  void Type(std::string_view utf8);
  // Bytes straight to the program.
  void SendBytes(std::string_view bytes);
  // Pointer input at 1-based cells; button 1 left, 2 middle, 3 right, 4/5 the wheel.
  void MouseMove(int row, int col);
  void MouseButton(int button, bool pressed);
  void Click(int row, int col, int button = 1);
  void Wheel(int row, int col, int steps);  // negative: up
  // Resizes the terminal (the program gets SIGWINCH).
  void Resize(int rows, int cols);
  void Signal(int sig);

  // Reads the program's output for ms milliseconds.
  void Pump(int ms);
  // Waits until the condition holds, reading output meanwhile; then reads on until the output
  // pauses (30 ms), so the rest of the same picture has arrived too.
  ::testing::AssertionResult WaitFor(const std::function<bool()>& condition, const std::string& what,
                                     int timeoutMs = -1);
  // Text (CP437 bytes) anywhere on the screen, or within one row.
  ::testing::AssertionResult WaitForText(std::string_view text, int timeoutMs = -1);
  ::testing::AssertionResult WaitForRowText(int row, std::string_view text, int timeoutMs = -1);
  // No output for quietMs.
  ::testing::AssertionResult WaitForQuiet(int quietMs = 150, int timeoutMs = -1);
  // The program ends; status as waitpid gives it.
  ::testing::AssertionResult WaitForExit(int* status = nullptr, int timeoutMs = -1);

  // The screen, 1-based.
  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  uint32_t UnicodeAt(int row, int col) const;
  // The CP437 code shown (a blank for an empty cell, '?' for a character CP437 lacks).
  unsigned char CharAt(int row, int col) const;
  std::string RowText(int row) const;
  bool ScreenHas(std::string_view text) const;
  // DOS colour numbers (0-15) of a cell; the terminal's default colours count as black (the
  // console takes them to be black). -1 for a colour given as RGB.
  int Fg(int row, int col) const;
  int Bg(int row, int col) const;
  // fg | bg << 4 | 0x80 for blink; bright foregrounds through bold are not folded in.
  int Attr(int row, int col) const;
  bool Bold(int row, int col) const;
  bool Blink(int row, int col) const;
  bool Reverse(int row, int col) const;
  bool Underline(int row, int col) const;
  int CursorRow() const;
  int CursorCol() const;
  bool CursorVisible() const { return cursorVisible_; }
  int CursorShape() const { return cursorShape_; }  // VTERM_PROP_CURSORSHAPE_..., 0 before any
  int Bells() const { return bells_; }
  // The screen as text with row numbers, for failure messages.
  std::string Dump() const;

  // Bytes received from the program since the start or the last reset, and the bytes themselves.
  size_t BytesReceived() const { return received_.size(); }
  const std::string& Received() const { return received_; }
  void ResetReceived() { received_.clear(); }

 private:
  bool ReadOnce(int waitMs);
  void Write(const char* bytes, size_t len);
  VTermScreenCell Cell(int row, int col) const;
  int Colour(const VTermColor& c, bool foreground) const;
  static void OnOutput(const char* s, size_t len, void* user);
  static int OnTermProp(VTermProp prop, VTermValue* val, void* user);
  static int OnBell(void* user);
  static int OnCsi(const char* leader, const long args[], int argcount, const char* intermed, char command,
                   void* user);

  PtyOptions options_;
  int rows_, cols_;
  int master_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  std::string received_;
  bool cursorVisible_ = true;
  int cursorShape_ = 0;
  int bells_ = 0;
  int resizeRows_ = 0, resizeCols_ = 0;
  VTermScreenCallbacks screenCallbacks_{};
  VTermParserCallbacks fallbacks_{};
};

// The terminfo directory the rig's terminals use, with term compiled into it without the rep
// capability (libvterm mis-wraps a repeat ending in the last column). Built on first use.
std::string RigTerminfoDirectory(const std::string& term);

// Runs the zorvale binary with arguments and no terminal; its standard output and exit status.
int RunZorvale(const std::vector<std::string>& args, std::string& output);

}  // namespace testkit
