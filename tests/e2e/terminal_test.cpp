// The real program in a pseudo-terminal: what arrives on the screen, and what its keys and
// mouse clicks arrive as. The key-code screen (zorvale --keys) shows each key's code in row 18
// ("Key N: extended 59"), each pointer event in row 19, and has a list whose highlight bar Up and
// Down move.
#include <sys/wait.h>
#include <termios.h>

#include <csignal>
#include <regex>
#include <string>

#include "testkit/pty_rig.h"

namespace {

using testkit::PtyOptions;
using testkit::PtyRig;

// Rows and columns count from 1, as the rig's CharAt, Attr and Click calls take them. These
// constants mirror the layout of the key-code screen, so a change there must be matched here or
// most checks below look at the wrong cells.
constexpr int KeyRow = 18;
constexpr int MouseRow = 19;
constexpr int ListTop = 9;    // the list's frame; items on the rows below it
constexpr int ListLeft = 20;  // first column of the bar
// Attributes are packed as foreground in the low four bits, background in bits 4 to 6 and blink in
// bit 7: 0x4F is colour 15 on background 4, and 0x30 is colour 0 on background 3.
constexpr int BarAttr = 0x4F;
constexpr int ListAttr = 0x30;

// Returns the options rather than a running rig, so that a test can still change the terminal
// type, locale or size before it builds the rig from them. Each pair in env is a variable's name
// and its value.
PtyOptions KeysScreen(std::vector<std::pair<std::string, std::string>> env = {}) {
  PtyOptions o;
  o.args = {"--keys"};
  o.env = std::move(env);
  return o;
}

// Starts the key-code screen and waits until it is fully drawn.
::testing::AssertionResult Ready(PtyRig& rig) {
  // Each step hands its own failure back, so an ASSERT_TRUE on Ready reports which wait ran out.
  auto shown = rig.WaitForText("Zorvale key codes");
  if (!shown) return shown;
  // The title alone may show while the rest is still arriving. Comparing the two bottom corners
  // with a blank, not with a certain frame character, lets this work for double frames and for the
  // single-line ones of a terminal without UTF-8. The quiet spell afterwards covers what is drawn
  // last.
  shown = rig.WaitFor([&] { return rig.CharAt(25, 1) != ' ' && rig.CharAt(25, 80) != ' '; }, "the bottom row");
  if (!shown) return shown;
  return rig.WaitForQuiet(50);
}

TEST(CommandLine, HelpAndVersion) {
  std::string out;
  EXPECT_EQ(testkit::RunZorvale({"--help"}, out), 0);
  EXPECT_NE(out.find("Usage: zorvale"), std::string::npos) << out;
  EXPECT_NE(out.find("--keys"), std::string::npos) << out;
  EXPECT_NE(out.find("--version"), std::string::npos) << out;

  EXPECT_EQ(testkit::RunZorvale({"--version"}, out), 0);
  // regex_match has to cover the whole output, so an extra line, or a missing newline at the end,
  // fails here.
  EXPECT_TRUE(std::regex_match(out, std::regex("zorvale [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << out;

  // A bad option ends with 2, which keeps it apart from the 1 given when the option is fine but
  // the terminal is not.
  EXPECT_EQ(testkit::RunZorvale({"--frobnicate"}, out), 2);
  EXPECT_NE(out.find("unknown option '--frobnicate'"), std::string::npos) << out;
}

TEST(CommandLine, RefusesToRunWithoutATerminal) {
  std::string out;
  EXPECT_EQ(testkit::RunZorvale({"--keys"}, out), 1);
  EXPECT_NE(out.find("must be a terminal"), std::string::npos) << out;
}

TEST(Screen, BoxCharactersAndColoursArrive) {
  PtyRig rig(KeysScreen());
  ASSERT_TRUE(Ready(rig));
  // The double frame round the screen and the single frame of the list.
  EXPECT_EQ(rig.CharAt(1, 1), 201);
  // Characters are compared by their code page 437 numbers: 201, 205, 187, 186, 200 and 188 are
  // the pieces of the double frame, 218, 196 and 179 those of the single one.
  EXPECT_EQ(rig.CharAt(1, 2), 205);
  EXPECT_EQ(rig.CharAt(1, 80), 187);
  EXPECT_EQ(rig.CharAt(2, 1), 186);
  EXPECT_EQ(rig.CharAt(25, 1), 200);
  EXPECT_EQ(rig.CharAt(25, 80), 188);
  EXPECT_EQ(rig.CharAt(ListTop, ListLeft - 1), 218);
  EXPECT_EQ(rig.CharAt(ListTop, ListLeft), 196);
  EXPECT_EQ(rig.CharAt(ListTop + 1, ListLeft - 1), 179);
  EXPECT_EQ(rig.CharAt(6, 13), 254);
  // Checks the character really sent: U+2554 is the double top-left corner that CharAt gives as
  // 201.
  EXPECT_EQ(rig.UnicodeAt(1, 1), 0x2554u);

  EXPECT_EQ(rig.Attr(1, 1), 0x1F);
  // find counts from 0 and the screen from 1, hence the added 1.
  const int title = static_cast<int>(rig.RowText(1).find("Zorvale")) + 1;
  EXPECT_EQ(rig.Attr(1, title), 0x1E);
  EXPECT_EQ(rig.Attr(3, 3), 0x17);
  // Every foreground colour on black, every background under white.
  EXPECT_EQ(rig.Attr(6, 13), 0x70);
  // The samples stand three columns apart, so colour 1 is at column 16 and colour 15 at 58. Colour
  // 0 is checked apart, on background 7, as it is the one that would vanish on black.
  for (int c = 1; c < 16; ++c) EXPECT_EQ(rig.Attr(6, 13 + 3 * c), c) << "colour " << c;
  // Here too three columns a step: background 7 is at column 33 with attribute 0x7F, that is (7 <<
  // 4) | 15.
  for (int c = 0; c < 8; ++c) EXPECT_EQ(rig.Attr(7, 12 + 3 * c), (c << 4) | 15) << "background " << c;
  EXPECT_EQ(rig.Attr(7, 41), 0x8E);  // bit 7 blinks
  EXPECT_TRUE(rig.Blink(7, 41));
  EXPECT_FALSE(rig.Blink(7, 12));
  EXPECT_EQ(rig.Attr(ListTop + 1, ListLeft), BarAttr);
  EXPECT_EQ(rig.Attr(ListTop + 2, ListLeft), ListAttr);
  EXPECT_FALSE(rig.Bold(1, title));  // sixteen colours of its own: no bold needed
  EXPECT_FALSE(rig.CursorVisible());
  EXPECT_TRUE(rig.WaitForRowText(21, "Adapter 7, mouse yes"));
}

// One key: the name used in failure messages, the call that presses it, and the text the key row
// must show after "Key N: ".
struct KeyCase {
  const char* name;
  std::function<void(PtyRig&)> send;
  const char* shows;
};

// Built once and shared by the run for each terminal type. F10 and Escape stand here only once,
// because F10 twice or Escape three times ends the key-code screen and would cut the table short.
// Letters such as g and c also act on that screen, so the plain letter is x.
const std::vector<KeyCase>& KeyTable() {
  static const std::vector<KeyCase> cases = {
      {"F1", [](PtyRig& r) { r.FunctionKey(1); }, "extended 59"},
      {"F2", [](PtyRig& r) { r.FunctionKey(2); }, "extended 60"},
      {"F3", [](PtyRig& r) { r.FunctionKey(3); }, "extended 61"},
      {"F4", [](PtyRig& r) { r.FunctionKey(4); }, "extended 62"},
      {"F5", [](PtyRig& r) { r.FunctionKey(5); }, "extended 63"},
      {"F6", [](PtyRig& r) { r.FunctionKey(6); }, "extended 64"},
      {"F7", [](PtyRig& r) { r.FunctionKey(7); }, "extended 65"},
      {"F8", [](PtyRig& r) { r.FunctionKey(8); }, "extended 66"},
      {"F9", [](PtyRig& r) { r.FunctionKey(9); }, "extended 67"},
      {"F10", [](PtyRig& r) { r.FunctionKey(10); }, "extended 68"},
      {"Shift-F1", [](PtyRig& r) { r.FunctionKey(1, VTERM_MOD_SHIFT); }, "extended 84"},
      {"Shift-F10", [](PtyRig& r) { r.FunctionKey(10, VTERM_MOD_SHIFT); }, "extended 93"},
      {"Ctrl-F1", [](PtyRig& r) { r.FunctionKey(1, VTERM_MOD_CTRL); }, "extended 94"},
      {"Alt-F5", [](PtyRig& r) { r.FunctionKey(5, VTERM_MOD_ALT); }, "extended 108"},
      {"Home", [](PtyRig& r) { r.Key(VTERM_KEY_HOME); }, "extended 71"},
      {"Up", [](PtyRig& r) { r.Key(VTERM_KEY_UP); }, "extended 72"},
      {"PgUp", [](PtyRig& r) { r.Key(VTERM_KEY_PAGEUP); }, "extended 73"},
      {"Left", [](PtyRig& r) { r.Key(VTERM_KEY_LEFT); }, "extended 75"},
      {"Right", [](PtyRig& r) { r.Key(VTERM_KEY_RIGHT); }, "extended 77"},
      {"End", [](PtyRig& r) { r.Key(VTERM_KEY_END); }, "extended 79"},
      {"Down", [](PtyRig& r) { r.Key(VTERM_KEY_DOWN); }, "extended 80"},
      {"PgDn", [](PtyRig& r) { r.Key(VTERM_KEY_PAGEDOWN); }, "extended 81"},
      {"Ins", [](PtyRig& r) { r.Key(VTERM_KEY_INS); }, "extended 82"},
      {"Del", [](PtyRig& r) { r.Key(VTERM_KEY_DEL); }, "extended 83"},
      {"Ctrl-Left", [](PtyRig& r) { r.Key(VTERM_KEY_LEFT, VTERM_MOD_CTRL); }, "extended 115"},
      {"Ctrl-Right", [](PtyRig& r) { r.Key(VTERM_KEY_RIGHT, VTERM_MOD_CTRL); }, "extended 116"},
      {"Ctrl-Home", [](PtyRig& r) { r.Key(VTERM_KEY_HOME, VTERM_MOD_CTRL); }, "extended 119"},
      {"Ctrl-PgDn", [](PtyRig& r) { r.Key(VTERM_KEY_PAGEDOWN, VTERM_MOD_CTRL); }, "extended 118"},
      {"Enter", [](PtyRig& r) { r.Key(VTERM_KEY_ENTER); }, "plain 13"},
      {"Escape", [](PtyRig& r) { r.Key(VTERM_KEY_ESCAPE); }, "plain 27"},
      {"Backspace", [](PtyRig& r) { r.Key(VTERM_KEY_BACKSPACE); }, "plain 8"},
      {"Tab", [](PtyRig& r) { r.Key(VTERM_KEY_TAB); }, "plain 9"},
      {"letter", [](PtyRig& r) { r.Char('x'); }, "plain 120"},
      {"accented letter", [](PtyRig& r) { r.Char(0xE9); }, "plain 130"},
      {"Alt-A", [](PtyRig& r) { r.Char('a', VTERM_MOD_ALT); }, "extended 30"},
      {"Ctrl-C", [](PtyRig& r) { r.Char('c', VTERM_MOD_CTRL); }, "plain 3"},
  };
  return cases;
}

// Every terminal type: the sequences its entry lacks are defined by the console, so keys
// decode the same whatever TERM says (inside tmux the entry may be screen's or xterm's).
class KeysOnEveryTerminal : public ::testing::TestWithParam<const char*> {};

// One program run takes the whole table, and n must keep step with the number on the screen. A key
// that is lost, or split into two, therefore makes the later cases fail as well: look at the first
// failure.
TEST_P(KeysOnEveryTerminal, EveryKeyOfTheKeyTableArrivesWithItsCode) {
  PtyOptions o = KeysScreen();
  o.term = GetParam();
  PtyRig rig(o);
  ASSERT_TRUE(Ready(rig));
  int n = 0;
  for (const KeyCase& k : KeyTable()) {
    k.send(rig);
    ++n;
    // The space at the end closes the number, so that an expected "plain 13" is not met by "plain
    // 130". Waiting here before the next key also keeps the row from being overwritten unseen.
    EXPECT_TRUE(rig.WaitForRowText(KeyRow, "Key " + std::to_string(n) + ": " + k.shows + " ")) << k.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeysOnEveryTerminal,
                         ::testing::Values("xterm-256color", "xterm", "screen-256color", "tmux-256color", "linux"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // Test names may not contain a dash, so "xterm-256color" becomes
                           // "xterm256color". Two terminal names that differ only in dashes would
                           // clash.
                           std::string name = info.param;
                           std::erase(name, '-');
                           return name;
                         });

TEST(Keys, F10TwiceEndsTheScreenAndPutsTheTerminalBack) {
  PtyRig rig(KeysScreen());
  ASSERT_TRUE(Ready(rig));
  // Forgets the start-up output, so the sequence found below must have been sent at the end.
  rig.ResetReceived();
  rig.FunctionKey(10);
  rig.FunctionKey(10);
  int status = -1;
  ASSERT_TRUE(rig.WaitForExit(&status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_NE(rig.Received().find("\x1b[?1049l"), std::string::npos);  // back from the alternate screen
}

TEST(Keys, EscapeThreeTimesEnds) {
  PtyRig rig(KeysScreen());
  ASSERT_TRUE(Ready(rig));
  for (int i = 1; i <= 3; ++i) {
    rig.Key(VTERM_KEY_ESCAPE);
    // The first two are awaited one by one, since ESC bytes that arrive together can be read as
    // one key sequence. The third ends the program, so there may be no row left to wait for.
    if (i < 3) {
      ASSERT_TRUE(rig.WaitForRowText(KeyRow, "Key " + std::to_string(i) + ": plain 27"));
    }
  }
  int status = -1;
  ASSERT_TRUE(rig.WaitForExit(&status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(Mouse, ClickAndWheelArrive) {
  PtyRig rig(KeysScreen());
  ASSERT_TRUE(Ready(rig));
  // A left click on the third item: the pointer is there and the bar follows the click.
  rig.Click(ListTop + 3, 30);
  EXPECT_TRUE(rig.WaitFor([&] { return rig.Attr(ListTop + 3, ListLeft) == BarAttr; }, "the bar on the clicked item"));
  // ListTop + 3 is row 12. The button number is left out because press and release both report
  // this place.
  EXPECT_TRUE(rig.WaitForRowText(MouseRow, "row 12 col 30 buttons"));
  EXPECT_EQ(rig.Attr(ListTop + 1, ListLeft), ListAttr);
  // The wheel rolls the pointer a row.
  rig.Wheel(ListTop + 3, 30, 1);
  // One step of the wheel takes the pointer from row 12 to 13 and leaves the column alone.
  EXPECT_TRUE(rig.WaitForRowText(MouseRow, "row 13 col 30"));
  rig.MouseButton(3, true);
  // The terminal's button 3 is the right one, which the program reports as bit 1 of its button
  // mask, so 2.
  EXPECT_TRUE(rig.WaitForRowText(MouseRow, "buttons 2"));
  rig.MouseButton(3, false);
  EXPECT_TRUE(rig.WaitForRowText(MouseRow, "buttons 0"));
  // The pointer reports where it goes without a button down too.
  rig.MouseMove(5, 7);
  EXPECT_TRUE(rig.WaitForRowText(MouseRow, "row 5 col 7 buttons 0"));
}

TEST(Output, MovingTheBarSendsOnlyTheChangedCells) {
  PtyRig rig(KeysScreen());
  ASSERT_TRUE(Ready(rig));
  ASSERT_TRUE(rig.WaitForQuiet());
  const size_t fullScreen = rig.BytesReceived();
  // 80 x 25 is 2000 cells, and each takes at least one byte.
  EXPECT_GT(fullScreen, 2000u);  // the first picture is every cell
  rig.ResetReceived();
  rig.Key(VTERM_KEY_DOWN);
  // Looks at column 59, the 40th of the bar, and not at its first, so that the row has been
  // repainted at least that far before the bytes are counted.
  ASSERT_TRUE(rig.WaitFor([&] { return rig.Attr(ListTop + 2, ListLeft + 39) == BarAttr; }, "the bar on item 2"));
  ASSERT_TRUE(rig.WaitForQuiet());
  EXPECT_EQ(rig.Attr(ListTop + 1, ListLeft + 39), ListAttr);
  // Two list rows change over at least 40 columns each, some 80 characters, and the key row
  // changes too. The limit leaves room for those with their cursor moves and colours, but not for
  // a redraw of the screen.
  EXPECT_LT(rig.BytesReceived(), 200u) << "full screen: " << fullScreen << "\n" << ::testing::PrintToString(rig.Received());
}

TEST(Screen, MonochromeWhenColoursAreRefused) {
  PtyRig rig(KeysScreen({{"NO_COLOR", "1"}}));
  ASSERT_TRUE(Ready(rig));
  EXPECT_TRUE(rig.WaitForRowText(21, "Adapter 6"));
  EXPECT_EQ(rig.CharAt(1, 1), 201);
  // No colours at all; the bar is reverse video, the rest is not.
  EXPECT_EQ(rig.Attr(1, 1), 0);
  // The same cell has attribute 0x17 on a colour terminal; 0 here means that no colour was sent
  // for it.
  EXPECT_EQ(rig.Attr(3, 3), 0);
  EXPECT_TRUE(rig.Reverse(ListTop + 1, ListLeft));
  EXPECT_FALSE(rig.Reverse(ListTop + 2, ListLeft));
}

TEST(Screen, ForcedAdapterCode) {
  PtyRig rig(KeysScreen({{"ZORVALE_ADAPTER", "5"}}));
  ASSERT_TRUE(Ready(rig));
  // The same terminal gives adapter 7 when nothing is forced, so the 5 can only come from the
  // variable.
  EXPECT_TRUE(rig.WaitForRowText(21, "Adapter 5"));
}

TEST(Screen, EightColourTerminalShowsBrightColoursAsBold) {
  PtyOptions o = KeysScreen();
  o.term = "xterm";
  PtyRig rig(o);
  ASSERT_TRUE(Ready(rig));
  const int title = static_cast<int>(rig.RowText(1).find("Zorvale")) + 1;
  // The title's attribute is 0x1E: foreground 14 is 8 + 6, so it arrives as colour 6 with bold for
  // the 8, on background 1. The text at 3,3 is 0x17, whose 7 needs no bold.
  EXPECT_EQ(rig.Fg(1, title), 6);  // yellow is bright brown
  EXPECT_TRUE(rig.Bold(1, title));
  EXPECT_EQ(rig.Bg(1, title), 1);
  EXPECT_EQ(rig.Fg(3, 3), 7);
  EXPECT_FALSE(rig.Bold(3, 3));
}

TEST(Screen, LineCharactersWithoutUtf8) {
  PtyOptions o = KeysScreen();
  o.locale = "C";
  PtyRig rig(o);
  ASSERT_TRUE(Ready(rig));
  // The terminal's line-drawing set has single lines only.
  EXPECT_EQ(rig.CharAt(1, 1), 218);
  EXPECT_EQ(rig.CharAt(1, 2), 196);
  EXPECT_EQ(rig.CharAt(2, 1), 179);
  EXPECT_EQ(rig.CharAt(25, 80), 217);
  // Only the characters fall back; the colours stay as they are with UTF-8.
  EXPECT_EQ(rig.Attr(1, 2), 0x1F);
}

TEST(Screen, SmallTerminalIsAskedToGrow) {
  PtyOptions o = KeysScreen();
  o.rows = 24;
  // The rig plays a terminal that obeys a request for a new size, so the program gets its 25th row
  // without the user. The next test leaves this off and gets the message instead.
  o.honourResizeRequests = true;
  PtyRig rig(o);
  ASSERT_TRUE(Ready(rig));
  EXPECT_EQ(rig.Rows(), 25);
  EXPECT_EQ(rig.CharAt(25, 1), 200);
}

TEST(Screen, TooSmallTerminalWaitsForALargerWindow) {
  PtyOptions o = KeysScreen();
  o.rows = 24;
  PtyRig rig(o);
  ASSERT_TRUE(rig.WaitForText("Please make the window at least 80 x 25 (it is 80 x 24)."));
  EXPECT_TRUE(rig.ScreenHas("Esc or Ctrl-C ends the program."));
  // Keys typed meanwhile went to a screen nobody saw: they are dropped.
  rig.FunctionKey(3);
  rig.Char('x');
  // Gives the program time to take the keys while the window is still too small; if they were read
  // after the resize they would count.
  rig.Pump(100);
  // Resize takes rows first, while the program's message gives columns first.
  rig.Resize(30, 100);
  ASSERT_TRUE(Ready(rig));
  EXPECT_FALSE(rig.ScreenHas("Key 1"));
  rig.FunctionKey(3);
  // The number is the proof: had the earlier F3 and x been kept, this would be key 3.
  EXPECT_TRUE(rig.WaitForRowText(KeyRow, "Key 1: extended 61"));
  EXPECT_EQ(rig.CharAt(25, 80), 188);
  // In a larger window the picture stays 80 columns wide, and the rest is blank.
  EXPECT_EQ(rig.CharAt(1, 81), ' ');
  // Smaller again, and back.
  rig.Resize(20, 70);
  EXPECT_TRUE(rig.WaitForText("(it is 70 x 20)"));
  rig.Resize(25, 80);
  // No key was pressed since, so the old text must have been drawn again from what the program
  // remembers.
  EXPECT_TRUE(rig.WaitForRowText(KeyRow, "Key 1: extended 61"));
  EXPECT_EQ(rig.CharAt(1, 1), 201);
}

TEST(Screen, EscOrCtrlCEndsTheProgramWhileTheWindowIsTooSmall) {
  for (const bool ctrlC : {false, true}) {
    SCOPED_TRACE(ctrlC ? "Ctrl-C" : "Esc");
    PtyOptions o = KeysScreen();
    o.rows = 24;
    PtyRig rig(o);
    ASSERT_TRUE(rig.WaitForText("Esc or Ctrl-C ends the program."));
    if (ctrlC) rig.Char('c', VTERM_MOD_CTRL);
    else rig.Key(VTERM_KEY_ESCAPE);
    int status = -1;
    ASSERT_TRUE(rig.WaitForExit(&status));
    // Ending here gives 1, unlike the 0 of a normal end from the key-code screen.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_NE(rig.Received().find("\x1b[?1049l"), std::string::npos);
    // Seen after the alternate screen is left, so the reason stays in front of the user.
    EXPECT_TRUE(rig.ScreenHas("ended while the window was smaller than 80 x 25")) << rig.Dump();
  }
}

TEST(Screen, WithoutAnAlternateScreenTheEndLeavesItClearWithTheCursorOnTheLastLine) {
  for (const bool bySignal : {false, true}) {
    SCOPED_TRACE(bySignal ? "SIGTERM" : "F10 twice");
    PtyOptions o = KeysScreen();
    // A vt100 has no alternate screen to leave, so the program must clear its picture itself, on a
    // normal end and on a signal alike.
    o.term = "vt100";
    PtyRig rig(o);
    ASSERT_TRUE(rig.WaitForText("Zorvale key codes"));
    ASSERT_TRUE(rig.WaitForQuiet());
    if (bySignal) {
      rig.Signal(SIGTERM);
    } else {
      rig.FunctionKey(10);
      rig.FunctionKey(10);
    }
    ASSERT_TRUE(rig.WaitForExit());
    // Takes in what the program wrote just before it ended.
    rig.Pump(50);
    EXPECT_FALSE(rig.ScreenHas("Zorvale key codes")) << rig.Dump();
    EXPECT_EQ(rig.CursorRow(), rig.Rows());
  }
}

TEST(Screen, TerminalWithoutCursorAddressingIsRefused) {
  PtyOptions o = KeysScreen();
  o.term = "dumb";
  PtyRig rig(o);
  int status = -1;
  ASSERT_TRUE(rig.WaitForExit(&status));
  rig.Pump(50);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  // The message has to arrive as ordinary text, since nothing can be placed on such a terminal.
  EXPECT_TRUE(rig.ScreenHas("zorvale: the terminal type 'dumb' cannot place the cursor")) << rig.Dump();
}

class Signals : public ::testing::TestWithParam<int> {};

TEST_P(Signals, TerminalIsPutBackAndTheSignalEndsTheProgram) {
  PtyRig rig(KeysScreen());
  ASSERT_TRUE(Ready(rig));
  ASSERT_TRUE(rig.WaitForQuiet());
  rig.ResetReceived();
  rig.Signal(GetParam());
  int status = -1;
  ASSERT_TRUE(rig.WaitForExit(&status));
  // The program must die of the signal itself and not exit with a status, so that its parent sees
  // the true cause even though the terminal was restored first.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam()) << status;
  const std::string& out = rig.Received();
  EXPECT_NE(out.find("\x1b[?1049l"), std::string::npos);  // off the alternate screen
  EXPECT_NE(out.find("\x1b[?1000l"), std::string::npos);  // mouse reports off
  EXPECT_NE(out.find("\x1b[?25h"), std::string::npos);    // cursor shown
}

INSTANTIATE_TEST_SUITE_P(Each, Signals, ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGSEGV, SIGABRT),
                         [](const ::testing::TestParamInfo<int>& info) {
                           switch (info.param) {
                             case SIGINT: return std::string("Interrupt");
                             case SIGTERM: return std::string("Terminate");
                             case SIGHUP: return std::string("HangUp");
                             case SIGSEGV: return std::string("SegmentationFault");
                             // Stands for SIGABRT alone. A signal added to the list needs its own
                             // case, or it would be named Abort too and the names would clash.
                             default: return std::string("Abort");
                           }
                         });

}  // namespace

namespace {

TEST(Graphics, PictureAsHalfBlockCellsWithTheCaptionAsText) {
  PtyRig rig(KeysScreen({{"ZORVALE_GRAPHICS", "cells"}}));
  ASSERT_TRUE(Ready(rig));
  rig.Char('g');
  ASSERT_TRUE(rig.WaitForText("Zorvale graphics"));
  ASSERT_TRUE(rig.WaitForQuiet());
  // Sixteen colour bars, five columns each: dark ones as backgrounds, bright ones as full blocks.
  EXPECT_EQ(rig.Bg(2, 3), 0);
  // Bar n covers columns 5n + 1 to 5n + 5, so column 8 is in bar 1, column 48 in bar 9 and column
  // 78 in bar 15.
  EXPECT_EQ(rig.Bg(2, 8), 1);
  EXPECT_EQ(rig.Bg(2, 13), 2);
  EXPECT_EQ(rig.CharAt(2, 48), 219);
  EXPECT_EQ(rig.Fg(2, 48), 9);
  EXPECT_EQ(rig.Fg(2, 78), 15);
  EXPECT_FALSE(rig.ScreenHas("Zorvale key codes"));
  rig.Char('t');
  ASSERT_TRUE(rig.WaitForText("Zorvale key codes"));
  // The key that closes the picture is shown as well: 116 is the code of t.
  EXPECT_TRUE(rig.WaitForRowText(KeyRow, "plain 116"));
  ASSERT_TRUE(rig.WaitForQuiet());
  EXPECT_FALSE(rig.ScreenHas("Zorvale graphics"));
  EXPECT_EQ(rig.Attr(1, 1), 0x1F);
}

TEST(Graphics, SixelImageWhereTheTerminalTakesThem) {
  PtyRig rig(KeysScreen({{"ZORVALE_GRAPHICS", "sixel"}}));
  ASSERT_TRUE(Ready(rig));
  rig.ResetReceived();
  rig.Char('g');
  ASSERT_TRUE(rig.WaitFor([&] { return rig.Received().find("\x1b\\\x1b" "8") != std::string::npos; }, "a whole image"));
  const std::string& out = rig.Received();
  // ESC P opens the device control string, and the q after it marks the data as sixel.
  const size_t start = out.find("\x1bP");
  ASSERT_NE(start, std::string::npos);
  EXPECT_NE(out.find('q', start), std::string::npos);
  // Drawn from the top-left cell, with the cursor put back after it.
  EXPECT_NE(out.find("\x1b" "7\x1b[H"), std::string::npos);
  rig.Char('t');
  ASSERT_TRUE(rig.WaitForText("Zorvale key codes"));
  ASSERT_TRUE(rig.WaitForQuiet());
  EXPECT_EQ(rig.CharAt(25, 80), 188);
}

}  // namespace

namespace {

TEST(Cursor, ShownWhereTheProgramPutsItInTheInsertOrOvertypeShape) {
  PtyRig rig(KeysScreen());
  ASSERT_TRUE(Ready(rig));
  EXPECT_FALSE(rig.CursorVisible());
  rig.Char('c');
  // On this screen c switches the cursor on and off, and Ins switches its shape; every change is
  // awaited before the next key.
  ASSERT_TRUE(rig.WaitFor([&] { return rig.CursorVisible(); }, "the cursor shown"));
  ASSERT_TRUE(rig.WaitFor([&] { return rig.CursorRow() == KeyRow && rig.CursorCol() == 45; }, "the cursor at 18,45"));
  EXPECT_TRUE(rig.WaitFor([&] { return rig.CursorShape() == VTERM_PROP_CURSORSHAPE_UNDERLINE; }, "an underline cursor"));
  rig.Key(VTERM_KEY_INS);
  EXPECT_TRUE(rig.WaitFor([&] { return rig.CursorShape() == VTERM_PROP_CURSORSHAPE_BLOCK; }, "a block cursor"));
  rig.Key(VTERM_KEY_INS);
  EXPECT_TRUE(rig.WaitFor([&] { return rig.CursorShape() == VTERM_PROP_CURSORSHAPE_UNDERLINE; }, "an underline again"));
  rig.Char('c');
  EXPECT_TRUE(rig.WaitFor([&] { return !rig.CursorVisible(); }, "the cursor hidden"));
  // The shape is put back at the end.
  rig.ResetReceived();
  rig.FunctionKey(10);
  rig.FunctionKey(10);
  ASSERT_TRUE(rig.WaitForExit());
  // This sequence asks for a steady block, so the underline used last does not stay behind in the
  // user's terminal.
  EXPECT_NE(rig.Received().find("\x1b[2 q"), std::string::npos) << ::testing::PrintToString(rig.Received());
}

}  // namespace
