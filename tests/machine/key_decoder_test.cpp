/*
 * Checks how terminal input becomes keystrokes and mouse events by two routes: raw bytes through
 * ByteKeyDecoder, and ncurses key codes and mouse masks through the curses helpers. Both routes
 * give the same kinds of result, which the Describe overloads turn into text so that the tables
 * can hold plain strings. Decode feeds bytes and then flushes, because an Escape stays undecided
 * until it is known that nothing follows. Decoder and mouse tracker carry state from call to call,
 * so table cases start with fresh ones and the tests of split or held input reuse one. The last
 * tests cover the conversions between code page 437, Unicode and ASCII.
 */
#include "machine/key_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cp437.h"

namespace {

using machine::ByteKeyDecoder;
using machine::InputEvent;

// A key event as text: "plain 13", "extended 59"; mouse events as "mouse r,c b=.. p=.. w=..".
std::string Describe(const InputEvent& e) {
  // A zero ascii marks a key without a character, and the scan code then identifies it. For plain
  // keys the scan code is left out, so these tests do not compare it.
  if (e.kind == InputEvent::Kind::Key)
    return e.ascii ? "plain " + std::to_string(e.ascii) : "extended " + std::to_string(e.scan);
  // b is the set of buttons held after the event, p those that went down in it, so a drag reads
  // b=1 p=0.
  return "mouse " + std::to_string(e.row) + "," + std::to_string(e.col) + " b=" + std::to_string(e.buttons) +
         " p=" + std::to_string(e.pressed) + " w=" + std::to_string(e.wheel);
}

// No events give an empty string, which is how the tables say that input was dropped.
std::string Describe(const std::vector<InputEvent>& events) {
  std::string s;
  for (const InputEvent& e : events) s += (s.empty() ? "" : " | ") + Describe(e);
  return s;
}

// The bytes through a fresh decoder, then the escape delay.
std::string Decode(const std::string& bytes) {
  ByteKeyDecoder d;
  std::vector<InputEvent> out;
  d.Feed(bytes, out);
  // Without the flush, bytes such as "\x1b[" would stay pending as a possible sequence; here they
  // settle as Alt with a bracket, extended 26.
  d.Flush(out);
  return Describe(out);
}

// Uses the same wording as for events, so a table's Keystroke can be compared directly with
// decoded bytes.
std::string Describe(Keystroke k) { return k.ascii ? "plain " + std::to_string(k.ascii) : "extended " + std::to_string(k.scan); }

// The bytes are a C string that ends at the first zero byte, so a case cannot contain one.
struct SequenceCase {
  const char* bytes;
  const char* keys;
};

TEST(ByteKeyDecoder, TerminalSequencesGiveTheirKeyCodes) {
  // The number after the semicolon is 1 plus 1 for Shift, 2 for Alt and 4 for Ctrl. "\x1b[1;6Q" is
  // thus F2 with Ctrl and Shift, and Ctrl wins: 94 + 1 = 95. Literals such as "\x1b" "a" are split
  // because a hex escape would otherwise swallow the letter as another digit. Overlong UTF-8 forms
  // and encoded surrogates count as unknown characters and give nothing.
  const SequenceCase cases[] = {
      // Function keys in the forms xterm, vt220, the Linux console and tmux send.
      {"\x1bOP", "extended 59"}, {"\x1b[11~", "extended 59"}, {"\x1b[[A", "extended 59"},
      {"\x1bOS", "extended 62"}, {"\x1b[15~", "extended 63"}, {"\x1b[[E", "extended 63"},
      {"\x1b[17~", "extended 64"}, {"\x1b[21~", "extended 68"}, {"\x1b[23~", "extended 133"},
      // Shift-, Ctrl- and Alt-function keys: 84-93, 94-103, 104-113.
      {"\x1b[1;2P", "extended 84"}, {"\x1b[15;2~", "extended 88"}, {"\x1b[21;2~", "extended 93"},
      {"\x1b[1;5P", "extended 94"}, {"\x1b[21;5~", "extended 103"}, {"\x1b[1;3P", "extended 104"},
      {"\x1b[21;3~", "extended 113"}, {"\x1b[1;6Q", "extended 95"}, {"\x1bO2P", "extended 84"},
      // Cursor keys, normal and application mode, and their Ctrl forms.
      {"\x1b[A", "extended 72"}, {"\x1bOA", "extended 72"}, {"\x1b[B", "extended 80"},
      {"\x1b[C", "extended 77"}, {"\x1b[D", "extended 75"}, {"\x1b[H", "extended 71"},
      {"\x1bOH", "extended 71"}, {"\x1b[F", "extended 79"}, {"\x1b[1~", "extended 71"},
      {"\x1b[4~", "extended 79"}, {"\x1b[7~", "extended 71"}, {"\x1b[8~", "extended 79"},
      {"\x1b[5~", "extended 73"}, {"\x1b[6~", "extended 81"}, {"\x1b[2~", "extended 82"},
      {"\x1b[3~", "extended 83"}, {"\x1b[1;5D", "extended 115"}, {"\x1b[1;5C", "extended 116"},
      {"\x1b[1;5H", "extended 119"}, {"\x1b[1;5F", "extended 117"}, {"\x1b[5;5~", "extended 132"},
      {"\x1b[6;5~", "extended 118"}, {"\x1b[1;2A", "extended 72"}, {"\x1b[1;3B", "extended 160"},
      {"\x1bOd", "extended 115"}, {"\x1b[2^", "extended 146"}, {"\x1b[Z", "extended 15"},
      // Plain keys.
      {"\r", "plain 13"}, {"\x7f", "plain 8"}, {"\x08", "plain 8"}, {"\t", "plain 9"},
      {"\x03", "plain 3"}, {"a", "plain 97"}, {"\x1bOM", "plain 13"}, {"\x1bOp", "plain 48"},
      {"\xc3\xa9", "plain 130"}, {"\xc2\xa3", "plain 156"}, {"\xc3\x91", "plain 165"},
      // Alt with a character.
      {"\x1b" "a", "extended 30"}, {"\x1bZ", "extended 44"}, {"\x1bq", "extended 16"},
      {"\x1b" "1", "extended 120"}, {"\x1b" "0", "extended 129"}, {"\x1b=", "extended 131"},
      // Escape alone, twice, and before another key.
      {"\x1b", "plain 27"}, {"\x1b\x1b", "plain 27 | plain 27"},
      {"\x1b\x1b\x1b", "plain 27 | plain 27 | plain 27"}, {"\x1b\x1b[A", "plain 27 | extended 72"},
      {"\x1b\r", "extended 28"}, {"\x1b\x01", "plain 27 | plain 1"},
      // Escape and a character that could have begun a sequence, with nothing after it.
      {"\x1b[", "extended 26"}, {"\x1bO", "extended 24"}, {"\x1bP", "extended 25"},
      // Characters and sequences it does not know are dropped whole, and what follows still counts.
      {"\x1b[200~x", "plain 120"}, {"\x1b[99;5~", ""}, {"\x1b[1;5X", ""}, {"\xe2\x82\xac", ""},
      {"\xe2\x98\xba", ""}, {"\xc3", ""}, {"\xc3" "a", "plain 97"}, {"\xc0\xaf", ""}, {"\xe0\x80\xaf", ""},
      {"\xed\xa0\x80", ""}, {"\x80x", "plain 120"}, {"\x1b[1;", ""}, {"\x1b[1;" "\x1b[A", "extended 72"},
      {"\x1b[1;5\x01", "plain 1"}, {"\x1b]0;title\x07q", "plain 113"}, {"\x1bPq#0;1\x1b\\x", "plain 120"},
      {"\x1b[?62;4c", ""}, {"\x1b[97;5u", "plain 1"}, {"\x1b[97;3u", "extended 30"},
  };
  for (const SequenceCase& c : cases) {
    // Printed in escaped form, so a failing case does not send its control bytes to the terminal.
    EXPECT_EQ(Decode(c.bytes), c.keys) << "bytes: " << ::testing::PrintToString(std::string(c.bytes));
  }
}

TEST(ByteKeyDecoder, EveryDefinedSequenceDecodesToItsKey) {
  // The sequences the console hands to ncurses and the byte decoder must agree.
  const auto& sequences = machine::XtermKeySequences();
  // Guards the loop below, which would pass without checking anything if the table were empty.
  EXPECT_GT(sequences.size(), 200u);
  for (const machine::KeySequence& s : sequences) {
    EXPECT_EQ(Decode(s.bytes), Describe(s.key)) << ::testing::PrintToString(s.bytes);
  }
}

TEST(ByteKeyDecoder, SequencesSplitAcrossReadsStillDecode) {
  ByteKeyDecoder d;
  std::vector<InputEvent> out;
  d.Feed("\x1b[1", out);
  EXPECT_TRUE(d.Pending());
  d.Feed(";5", out);
  // D completes Ctrl-Left, and the same read already brings the first byte of a two-byte
  // character, so the decoder is pending again.
  d.Feed("D\xc3", out);
  EXPECT_TRUE(d.Pending());
  d.Feed("\xa9", out);
  // Both keys are complete without a flush, since neither ends in a way that more bytes could
  // extend.
  EXPECT_FALSE(d.Pending());
  EXPECT_EQ(Describe(out), "extended 115 | plain 130");
}

TEST(ByteKeyDecoder, RepliesToQueriesAreKeptNotTyped) {
  ByteKeyDecoder d;
  std::vector<InputEvent> out;
  // Three replies and one typed x. The stored text lacks the introducer and, for the string reply,
  // the closing escape, but keeps the final letter of the other two.
  d.Feed("\x1b_Gi=31;OK\x1b\\\x1b[6;16;8t\x1b[?62;4;22cx", out);
  EXPECT_EQ(Describe(out), "plain 120");
  EXPECT_EQ(d.replies, (std::vector<std::string>{"Gi=31;OK", "6;16;8t", "?62;4;22c"}));
  // Only the last few are kept.
  for (int i = 0; i < 40; ++i) d.Feed("\x1b[?1c", out);
  // Forty more replies have come in by now, and the list stays at its limit.
  EXPECT_EQ(d.replies.size(), ByteKeyDecoder::MaxReplies);
  // An endless string is read to its end but not kept.
  d.replies.clear();
  // The q after the terminator proves that the decoder found the end of the string and went back
  // to reading keys.
  d.Feed("\x1bP" + std::string(10000, 'x') + "\x1b\\q", out);
  EXPECT_TRUE(d.replies.empty());
  // The list still holds the earlier x, so only the newest event is looked at.
  EXPECT_EQ(Describe(out.back()), "plain 113");
}

TEST(ByteKeyDecoder, MouseReports) {
  // In the button code 0 is left and 2 is right, 32 is added for movement and 64 starts the wheel;
  // 35 = 32 + 3 is movement with no button. Held buttons are bits, left 1 and right 2, so both
  // give b=3 and releasing the right one leaves 1. The X10 case with "\"#$" has bytes 34, 35, 36,
  // which less 32 are button 2, column 3, row 4. An X10 release does not name its button, so it
  // lets go of whatever is held.
  const SequenceCase cases[] = {
      // SGR reports: button;column;row, M pressed, m released.
      {"\x1b[<0;10;5M", "mouse 5,10 b=1 p=1 w=0"},
      {"\x1b[<0;10;5M\x1b[<0;11;5m", "mouse 5,10 b=1 p=1 w=0 | mouse 5,11 b=0 p=0 w=0"},
      {"\x1b[<2;3;4M", "mouse 4,3 b=2 p=2 w=0"},
      {"\x1b[<0;1;1M\x1b[<2;1;1M\x1b[<2;1;1m", "mouse 1,1 b=1 p=1 w=0 | mouse 1,1 b=3 p=2 w=0 | mouse 1,1 b=1 p=0 w=0"},
      {"\x1b[<0;5;5M\x1b[<32;20;7M", "mouse 5,5 b=1 p=1 w=0 | mouse 7,20 b=1 p=0 w=0"},
      {"\x1b[<35;20;7M", "mouse 7,20 b=0 p=0 w=0"},
      {"\x1b[<64;8;9M", "mouse 9,8 b=0 p=0 w=-1"},
      {"\x1b[<65;8;9M", "mouse 9,8 b=0 p=0 w=1"},
      {"\x1b[<1;8;9M", ""},  // the middle button: the driver has none
      {"\x1b[<0;200;99M", "mouse 25,80 b=1 p=1 w=0"},  // kept on the screen
      {"\x1b[<0;0;0M", "mouse 1,1 b=1 p=1 w=0"},
      {"\x1b[<0;5M", ""},
      // X10 reports: three bytes of 32 + button, column, row.
      {"\x1b[M !!", "mouse 1,1 b=1 p=1 w=0"},
      {"\x1b[M\"#$", "mouse 4,3 b=2 p=2 w=0"},
      {"\x1b[M !!\x1b[M#!!", "mouse 1,1 b=1 p=1 w=0 | mouse 1,1 b=0 p=0 w=0"},
      {"\x1b[M`**", "mouse 10,10 b=0 p=0 w=-1"},
  };
  for (const SequenceCase& c : cases) {
    EXPECT_EQ(Decode(c.bytes), c.keys) << ::testing::PrintToString(std::string(c.bytes));
  }
}

TEST(CursesMouse, ReportsBecomePointerEvents) {
  struct Case {
    mmask_t bstate;
    const char* events;
  };
  // A click arrives from curses as one report and has to be split into a press and a release; a
  // double click gives just one such pair. Curses button 3 is the right button, hence bit 2.
  const Case cases[] = {
      {BUTTON1_PRESSED, "mouse 3,11 b=1 p=1 w=0"},
      {BUTTON1_RELEASED, "mouse 3,11 b=0 p=0 w=0"},
      {BUTTON1_CLICKED, "mouse 3,11 b=1 p=1 w=0 | mouse 3,11 b=0 p=0 w=0"},
      {BUTTON1_DOUBLE_CLICKED, "mouse 3,11 b=1 p=1 w=0 | mouse 3,11 b=0 p=0 w=0"},
      {BUTTON3_PRESSED, "mouse 3,11 b=2 p=2 w=0"},
      {BUTTON3_CLICKED, "mouse 3,11 b=2 p=2 w=0 | mouse 3,11 b=0 p=0 w=0"},
      {BUTTON4_PRESSED, "mouse 3,11 b=0 p=0 w=-1"},
      {BUTTON5_PRESSED, "mouse 3,11 b=0 p=0 w=1"},
      {REPORT_MOUSE_POSITION, "mouse 3,11 b=0 p=0 w=0"},
      {BUTTON2_PRESSED, ""},
  };
  for (const Case& c : cases) {
    // A new tracker for each case, because a case with only a press leaves its button held.
    machine::MouseTracker mouse;
    std::vector<InputEvent> out;
    // Curses counts from 0 and the events from 1, so row 2, column 10 is reported as 3,11.
    machine::DecodeCursesMouse(c.bstate, 2, 10, mouse, out);
    EXPECT_EQ(Describe(out), c.events) << std::hex << c.bstate;
  }
  // Buttons stay held across reports until released.
  machine::MouseTracker mouse;
  std::vector<InputEvent> out;
  machine::DecodeCursesMouse(BUTTON1_PRESSED, 0, 0, mouse, out);
  // A movement report carries no button state, so b=1 here can come only from the press the
  // tracker remembers.
  machine::DecodeCursesMouse(REPORT_MOUSE_POSITION, 4, 4, mouse, out);
  machine::DecodeCursesMouse(BUTTON1_RELEASED, 4, 5, mouse, out);
  EXPECT_EQ(Describe(out), "mouse 1,1 b=1 p=1 w=0 | mouse 5,5 b=1 p=0 w=0 | mouse 5,6 b=0 p=0 w=0");
}

TEST(CursesKeyTable, NcursesCodesGiveTheKeyTable) {
  struct Case {
    int code;
    const char* key;
  };
  // Modified function keys come in blocks of twelve: 13 on for Shift, 25 for Ctrl, 37 for Ctrl
  // with Shift and 49 for Alt. KEY_F(37) is therefore F1 with both and gives 94, the same as
  // KEY_F(25).
  const Case cases[] = {
      {KEY_F(1), "extended 59"},   {KEY_F(10), "extended 68"},  {KEY_F(11), "extended 133"},
      {KEY_F(13), "extended 84"},  {KEY_F(22), "extended 93"},  {KEY_F(25), "extended 94"},
      {KEY_F(34), "extended 103"}, {KEY_F(37), "extended 94"},  {KEY_F(49), "extended 104"},
      {KEY_F(58), "extended 113"}, {KEY_HOME, "extended 71"},   {KEY_UP, "extended 72"},
      {KEY_PPAGE, "extended 73"},  {KEY_LEFT, "extended 75"},   {KEY_RIGHT, "extended 77"},
      {KEY_END, "extended 79"},    {KEY_DOWN, "extended 80"},   {KEY_NPAGE, "extended 81"},
      {KEY_IC, "extended 82"},     {KEY_DC, "extended 83"},     {KEY_SLEFT, "extended 75"},
      {KEY_A1, "extended 71"},     {KEY_C3, "extended 81"},     {KEY_BTAB, "extended 15"},
      {KEY_BACKSPACE, "plain 8"},  {KEY_ENTER, "plain 13"},
  };
  machine::CursesKeyTable table;
  for (const Case& c : cases) {
    Keystroke k;
    // Stops at a failed lookup, as the keystroke would then hold nothing worth comparing.
    ASSERT_TRUE(table.Decode(c.code, k)) << c.code;
    EXPECT_EQ(Describe(k), c.key) << c.code;
  }
  Keystroke k;
  // Curses returns this code for a mouse report, so it must not turn into a keystroke.
  EXPECT_FALSE(table.Decode(KEY_MOUSE, k));
  EXPECT_FALSE(table.Decode(0x4000, k));
  // Codes outside the built-in table can be bound at run time; ascii 0 with scan 115 makes this
  // one Ctrl-Left.
  table.Bind(0x4000, {0, 115});
  ASSERT_TRUE(table.Decode(0x4000, k));
  EXPECT_EQ(k.scan, 115);
}

TEST(CapabilityKeys, CtrlAndAltCursorKeysOfExtendedTerminfo) {
  // The digit ending a name is the same modifier number as in the byte sequences: 2 Shift, 3 Alt,
  // 5 Ctrl. Shift does not change a cursor key, so kLFT2 gives the plain 75.
  const std::pair<const char*, const char*> expected[] = {
      {"kLFT5", "extended 115"}, {"kRIT5", "extended 116"}, {"kHOM5", "extended 119"}, {"kEND5", "extended 117"},
      {"kPRV5", "extended 132"}, {"kNXT5", "extended 118"}, {"kUP3", "extended 152"},  {"kLFT2", "extended 75"},
  };
  for (const auto& [name, key] : expected) {
    // A name absent from the table would skip the comparison, so its presence is checked
    // separately. The search runs on after a match, so a name listed twice must give the same key
    // both times.
    bool found = false;
    for (const machine::CapabilityKey& c : machine::CapabilityKeys())
      if (c.name == name) {
        found = true;
        EXPECT_EQ(Describe(c.key), key) << name;
      }
    EXPECT_TRUE(found) << name;
  }
}

TEST(CharacterKey, TypedCharactersAndTheCodePage) {
  // Several characters may share one code: sharp s and Greek beta both become 225. Character 0
  // cannot be a plain key, since a zero ascii means extended, and so gives extended 3.
  const std::pair<char32_t, const char*> cases[] = {
      {U'a', "plain 97"},     {U'~', "plain 126"},    {127, "plain 8"},      {8, "plain 8"},
      {13, "plain 13"},       {10, "plain 10"},       {0, "extended 3"},     {U'\u00e9', "plain 130"},
      {U'\u00fc', "plain 129"}, {U'\u00df', "plain 225"}, {U'\u03b2', "plain 225"}, {U'\u00a0', "plain 255"},
  };
  for (const auto& [ch, key] : cases) {
    Keystroke k;
    ASSERT_TRUE(machine::CharacterKey(ch, k)) << static_cast<uint32_t>(ch);
    EXPECT_EQ(Describe(k), key) << static_cast<uint32_t>(ch);
  }
  Keystroke k;
  EXPECT_FALSE(machine::CharacterKey(U'\u20ac', k));  // no euro sign in the code page
  EXPECT_FALSE(machine::CharacterKey(U'\u263a', k));  // a glyph of a control code is not typed as one
  // Lies above 16 bits, so cutting it short could turn it into some other character.
  EXPECT_FALSE(machine::CharacterKey(0x1F600, k));
}

TEST(AltKey, ScanCodesOfTheKeyboardRows) {
  const std::string rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  // Scan codes rise by one along a keyboard row, so each row needs only its first: e is third in
  // the top row, 16 + 2 = 18.
  const int first[] = {16, 30, 44};
  for (int r = 0; r < 3; ++r)
    for (size_t i = 0; i < rows[r].size(); ++i) {
      Keystroke k;
      ASSERT_TRUE(machine::AltKey(static_cast<char32_t>(rows[r][i]), k));
      EXPECT_EQ(k.ascii, 0);
      EXPECT_EQ(k.scan, first[r] + static_cast<int>(i)) << rows[r][i];
    }
  Keystroke k;
  // A shifted symbol has no Alt code, although the 1 on the same key does.
  EXPECT_FALSE(machine::AltKey(U'!', k));
}

TEST(Cp437, EveryCodeHasItsOwnCharacterAndComesBack) {
  EXPECT_EQ(machine::Cp437ToUnicode(0), U' ');
  EXPECT_EQ(machine::Cp437ToUnicode(1), U'\u263a');
  EXPECT_EQ(machine::Cp437ToUnicode(127), U'\u2302');
  EXPECT_EQ(machine::Cp437ToUnicode(201), U'\u2554');
  EXPECT_EQ(machine::Cp437ToUnicode(219), U'\u2588');
  // Starts at 1 because code 0 becomes a space, which comes back as 32.
  for (int c = 1; c < 256; ++c) EXPECT_EQ(machine::UnicodeToCp437(machine::Cp437ToUnicode(static_cast<unsigned char>(c))), c) << c;
  EXPECT_EQ(machine::UnicodeToCp437(U'\u20ac'), -1);
}

TEST(Cp437, LookAlikesWithoutUtf8) {
  // acs is the letter of the terminal's line-drawing set, or 0 if it has no such shape; ascii is
  // the fallback; reverse asks for swapped colours.
  struct Case {
    unsigned char code;
    char acs;
    char ascii;
    bool reverse;
  };
  // Double lines fall back to single ones, so 201 uses the corner letter l. The full block 219
  // becomes a space in reverse, which paints the whole cell.
  const Case cases[] = {
      {201, 'l', '+', false}, {205, 'q', '-', false}, {186, 'x', '|', false}, {188, 'j', '+', false},
      {197, 'n', '+', false}, {176, 'a', '#', false}, {219, 0, ' ', true},    {24, '-', '^', false},
      {'A', 0, 'A', false},   {130, 0, 'e', false},   {0, 0, ' ', false},     {225, 0, 'B', false},
  };
  for (const Case& c : cases) {
    const machine::AsciiGlyph g = machine::Cp437ToAscii(c.code);
    EXPECT_EQ(g.acs, c.acs) << int(c.code);
    EXPECT_EQ(g.ascii, c.ascii) << int(c.code);
    EXPECT_EQ(g.reverse, c.reverse) << int(c.code);
  }
  // Every code has something printable.
  for (int c = 0; c < 256; ++c) {
    const char a = machine::Cp437ToAscii(static_cast<unsigned char>(c)).ascii;
    // The range includes the space and leaves out 127, a control character.
    EXPECT_TRUE(a >= 32 && a < 127) << c;
  }
}

}  // namespace
