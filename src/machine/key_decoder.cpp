/*
 * Translates terminal input into PC keystrokes and pointer events by two routes. The curses route
 * looks key codes up in a table and takes mouse masks apart bit by bit. The byte route is a state
 * machine: each byte goes to the handler of the current state, an Escape opens a sequence,
 * parameters gather in a shared buffer, and the final byte selects a key, a mouse report or a
 * reply. Both routes pass pointer activity through a tracker that remembers the held buttons.
 * Events are appended to the caller's vector, and a pending Escape comes out only with a further
 * byte or a flush.
 */
#include "machine/key_decoder.h"

#include <curses.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "machine/cp437.h"
#include "machine/keys.h"
#include "machine/video.h"

namespace machine {
namespace {

// Both helpers keep the rule that ascii 0 marks an extended key. They narrow the code to one byte,
// so it must lie in 0 to 255. Plain(0) would read as an extended key, which is why CharacterKey
// sends a NUL through Extended.
Keystroke Plain(int code) { return {static_cast<unsigned char>(code), 0}; }
Keystroke Extended(int code) { return {0, static_cast<unsigned char>(code)}; }

InputEvent KeyEvent(Keystroke key) {
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.ascii = key.ascii;
  e.scan = key.scan;
  return e;
}

void Emit(Keystroke key, std::vector<InputEvent>& out) { out.push_back(KeyEvent(key)); }

// Extended codes per key: plain, with Shift, with Ctrl, with Alt.
struct KeyCodes {
  // Codes fills these by position, so their order must match its initialisers.
  int plain, shift, ctrl, alt;
};
// F1 to F10 count up from F1 in each of the four sets.
constexpr KeyCodes FunctionKey(int n) {
  // n counts from 1: FunctionKey(3) gives 61, 86, 96 and 106. F11 and F12 need rows of their own
  // because their codes start at 133.
  return {KeyF1 + n - 1, KeyShiftF1 + n - 1, KeyCtrlF1 + n - 1, KeyAltF1 + n - 1};
}
// In the order of BaseKey. The middle key has no Alt code of its own.
constexpr KeyCodes Codes[] = {
    FunctionKey(1), FunctionKey(2), FunctionKey(3), FunctionKey(4), FunctionKey(5),
    FunctionKey(6), FunctionKey(7), FunctionKey(8), FunctionKey(9), FunctionKey(10),
    {KeyF11, KeyShiftF11, KeyCtrlF11, KeyAltF11},
    {KeyF12, KeyShiftF12, KeyCtrlF12, KeyAltF12},
    {KeyHome, KeyHome, KeyCtrlHome, KeyAltHome},
    {KeyUp, KeyUp, KeyCtrlUp, KeyAltUp},
    {KeyPgUp, KeyPgUp, KeyCtrlPgUp, KeyAltPgUp},
    {KeyLeft, KeyLeft, KeyCtrlLeft, KeyAltLeft},
    {KeyCentre, KeyCentre, KeyCtrlCentre, KeyCentre},
    {KeyRight, KeyRight, KeyCtrlRight, KeyAltRight},
    {KeyEnd, KeyEnd, KeyCtrlEnd, KeyAltEnd},
    {KeyDown, KeyDown, KeyCtrlDown, KeyAltDown},
    {KeyPgDn, KeyPgDn, KeyCtrlPgDn, KeyAltPgDn},
    {KeyIns, KeyIns, KeyCtrlIns, KeyAltIns},
    {KeyDel, KeyDel, KeyCtrlDel, KeyAltDel},
};
// ModifiedKey indexes Codes by the enum value without a bounds check, so a missing row would be
// read past the end. This catches a wrong count as long as Del stays the last key, but not two
// rows swapped.
static_assert(std::size(Codes) == static_cast<size_t>(BaseKey::Del) + 1);

// The numbers of the CSI ... ~ keys (vt220 style).
bool TildeKey(int number, BaseKey& key) {
  // Home and End have two numbers each because terminals differ in which they send. The numbering
  // has gaps, so F6 is 17 and F11 is 23. For an unknown number key stays unset and must not be
  // read.
  switch (number) {
    case 1: case 7: key = BaseKey::Home; return true;
    case 2: key = BaseKey::Ins; return true;
    case 3: key = BaseKey::Del; return true;
    case 4: case 8: key = BaseKey::End; return true;
    case 5: key = BaseKey::PgUp; return true;
    case 6: key = BaseKey::PgDn; return true;
    case 11: key = BaseKey::F1; return true;
    case 12: key = BaseKey::F2; return true;
    case 13: key = BaseKey::F3; return true;
    case 14: key = BaseKey::F4; return true;
    case 15: key = BaseKey::F5; return true;
    case 17: key = BaseKey::F6; return true;
    case 18: key = BaseKey::F7; return true;
    case 19: key = BaseKey::F8; return true;
    case 20: key = BaseKey::F9; return true;
    case 21: key = BaseKey::F10; return true;
    case 23: key = BaseKey::F11; return true;
    case 24: key = BaseKey::F12; return true;
    default: return false;
  }
}

// The final letters of CSI and SS3 cursor and function keys.
bool LetterKey(unsigned char letter, BaseKey& key) {
  switch (letter) {
    case 'A': key = BaseKey::Up; return true;
    case 'B': key = BaseKey::Down; return true;
    case 'C': key = BaseKey::Right; return true;
    case 'D': key = BaseKey::Left; return true;
    case 'E': key = BaseKey::Begin; return true;
    case 'F': key = BaseKey::End; return true;
    case 'H': key = BaseKey::Home; return true;
    case 'P': key = BaseKey::F1; return true;
    case 'Q': key = BaseKey::F2; return true;
    case 'R': key = BaseKey::F3; return true;
    case 'S': key = BaseKey::F4; return true;
    default: return false;
  }
}

// rxvt's lower-case arrow finals (Shift after CSI, Ctrl after SS3).
bool RxvtArrow(unsigned char letter, BaseKey& key) {
  // The range check keeps other lower-case letters from being folded too. Without it 'p', which is
  // keypad 0 after SS3, would become 'P' and so F1, because Ss3Byte asks this function before
  // KeypadKey.
  if (letter < 'a' || letter > 'd') return false;
  return LetterKey(static_cast<unsigned char>(letter - 'a' + 'A'), key);
}

// Keys of the numeric keypad in application mode (SS3 + letter).
bool KeypadKey(unsigned char letter, Keystroke& key) {
  // 'p' to 'y' are the digits in order: 't' is 4 past 'p' and gives '4'.
  if (letter >= 'p' && letter <= 'y') {
    key = Plain('0' + (letter - 'p'));
    return true;
  }
  switch (letter) {
    case 'M': key = Plain(KeyEnter); return true;
    case 'j': key = Plain('*'); return true;
    case 'k': key = Plain('+'); return true;
    case 'l': key = Plain(','); return true;
    case 'm': key = Plain('-'); return true;
    case 'n': key = Plain('.'); return true;
    case 'o': key = Plain('/'); return true;
    case 'X': key = Plain('='); return true;
    default: return false;
  }
}

// xterm's modifier parameter (1 + bits) as bits.
int Modifiers(int parameter) {
  // 0 (missing) and 1 both mean no modifier. A parameter of 5 gives 4, Ctrl; 9 gives 8, Meta,
  // which is folded into Alt as 2, so callers need to test only ModAlt. Bits above the low four
  // are dropped.
  if (parameter < 2) return 0;
  int bits = (parameter - 1) & 15;
  if (bits & ModMeta) bits = (bits & ~ModMeta) | ModAlt;
  return bits;
}

// Numeric parameters of a CSI sequence ("1;5" -> 1, 5); missing ones are 0; sub-parameters after
// ':' are ignored. Values are capped so that huge numbers cannot overflow.
std::vector<int> Parameters(const std::string& s) {
  // The list starts with one element, so p[0] can be read even for an empty string. Every ';' adds
  // another: "3;" gives 3, 0.
  std::vector<int> p(1, 0);
  bool sub = false;
  for (char c : s) {
    if (c == ';') {
      if (p.size() >= 16) break;
      p.push_back(0);
      sub = false;
    } else if (c == ':') {
      sub = true;
    } else if (c >= '0' && c <= '9' && !sub) {
      // The cap is applied after each digit, so the largest intermediate value is 100000 * 10 + 9,
      // well inside an int.
      p.back() = std::min(p.back() * 10 + (c - '0'), 100000);
    }
  }
  return p;
}

}  // namespace

Keystroke ModifiedKey(BaseKey key, int modifiers) {
  const KeyCodes& c = Codes[static_cast<size_t>(key)];
  // The tests run from the strongest modifier down and pick a single column, as the table has no
  // combined codes. Left with 5 (Shift and Ctrl) gives Ctrl-Left, 115.
  if (modifiers & (ModAlt | ModMeta)) return Extended(c.alt);
  if (modifiers & ModCtrl) return Extended(c.ctrl);
  if (modifiers & ModShift) return Extended(c.shift);
  return Extended(c.plain);
}

bool AltKey(char32_t ch, Keystroke& key) {
  // The scan codes of the letter keys A to Z, by their place on the keyboard.
  static constexpr std::array<unsigned char, 26> Letters = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                            49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  // Ties the table to the named constant: O has index 14, where the entry is 24. A letter left out
  // or added before it would stop the build.
  static_assert(Letters['O' - 'A'] == KeyAltO);
  // Folding the case makes Alt-b and Alt-B the same key: 'B' has index 1, scan code 48.
  if (ch >= 'a' && ch <= 'z') ch -= 'a' - 'A';
  if (ch >= 'A' && ch <= 'Z') {
    key = Extended(Letters[ch - 'A']);
    return true;
  }
  // '0' is handled apart because its code, 129, follows that of '9' (128) rather than coming
  // before that of '1'.
  if (ch >= '1' && ch <= '9') {
    key = Extended(KeyAlt1 + static_cast<int>(ch - '1'));
    return true;
  }
  int code = 0;
  switch (ch) {
    case '0': code = KeyAlt0; break;
    case '-': code = KeyAltMinus; break;
    case '=': code = KeyAltEquals; break;
    case '[': code = KeyAltLeftBracket; break;
    case ']': code = KeyAltRightBracket; break;
    case ';': code = KeyAltSemicolon; break;
    case '\'': code = KeyAltQuote; break;
    case '`': code = KeyAltBackquote; break;
    case '\\': code = KeyAltBackslash; break;
    case ',': code = KeyAltComma; break;
    case '.': code = KeyAltPeriod; break;
    case '/': code = KeyAltSlash; break;
    // Both codes count as Backspace, as in CharacterKey, since terminals differ in which one the
    // key sends.
    case 8: case 127: code = KeyAltBackspace; break;
    case 13: code = KeyAltEnter; break;
    case 9: code = KeyAltTab; break;
    default: return false;
  }
  key = Extended(code);
  return true;
}

bool CharacterKey(char32_t ch, Keystroke& key) {
  // NUL cannot be a plain key, because ascii 0 means extended, so it becomes extended code 3.
  if (ch == 0) {
    key = Extended(KeyCtrlAt);
    return true;
  }
  if (ch == 127 || ch == 8) {
    key = Plain(KeyBackspace);
    return true;
  }
  if (ch < 128) {
    key = Plain(static_cast<int>(ch));
    return true;
  }
  const int code = UnicodeToCp437(ch);
  // ASCII was dealt with above, so a result below 128 is treated as no match and key is left
  // untouched.
  if (code < 128) return false;
  key = Plain(code);
  return true;
}

CursesKeyTable::CursesKeyTable() {
  // Function keys: ncurses numbers Shift-F1 as F13, Ctrl-F1 as F25, Ctrl-Shift-F1 as F37 and
  // Alt-F1 as F49, twelve keys a row.
  for (int row = 0; row < 5; ++row) {
    // Row 3 is Ctrl with Shift but needs only ModCtrl, as Ctrl wins over Shift. KEY_F(25) is row
    // 2, k 0, and becomes Ctrl-F1, 94. The cast below relies on F1 to F12 being the first twelve
    // values of BaseKey.
    const int mods = row == 0 ? 0 : row == 1 ? ModShift : row == 2 || row == 3 ? ModCtrl : ModAlt;
    for (int k = 0; k < 12; ++k) Bind(KEY_F(row * 12 + k + 1), ModifiedKey(static_cast<BaseKey>(k), mods));
  }
  // Shifted codes such as KEY_SLEFT and KEY_SR are bound to the plain key. Nothing is lost,
  // because the plain and Shift columns of Codes are equal for the cursor keys.
  const std::pair<int, BaseKey> cursor[] = {
      {KEY_HOME, BaseKey::Home},   {KEY_UP, BaseKey::Up},         {KEY_PPAGE, BaseKey::PgUp},
      {KEY_LEFT, BaseKey::Left},   {KEY_B2, BaseKey::Begin},      {KEY_RIGHT, BaseKey::Right},
      {KEY_END, BaseKey::End},     {KEY_DOWN, BaseKey::Down},     {KEY_NPAGE, BaseKey::PgDn},
      {KEY_IC, BaseKey::Ins},      {KEY_DC, BaseKey::Del},        {KEY_A1, BaseKey::Home},
      {KEY_A3, BaseKey::PgUp},     {KEY_C1, BaseKey::End},        {KEY_C3, BaseKey::PgDn},
      {KEY_FIND, BaseKey::Home},   {KEY_SELECT, BaseKey::End},    {KEY_SHOME, BaseKey::Home},
      {KEY_SEND, BaseKey::End},    {KEY_SLEFT, BaseKey::Left},    {KEY_SRIGHT, BaseKey::Right},
      {KEY_SR, BaseKey::Up},       {KEY_SF, BaseKey::Down},       {KEY_SPREVIOUS, BaseKey::PgUp},
      {KEY_SNEXT, BaseKey::PgDn},  {KEY_SIC, BaseKey::Ins},       {KEY_SDC, BaseKey::Del},
  };
  for (const auto& [code, key] : cursor) Bind(code, ModifiedKey(key, 0));
  Bind(KEY_BACKSPACE, Plain(KeyBackspace));
  Bind(KEY_ENTER, Plain(KeyEnter));
  Bind(KEY_BTAB, Extended(KeyShiftTab));
}

// Assignment replaces an earlier entry, so a binding made at run time overrides the one from the
// constructor.
void CursesKeyTable::Bind(int code, Keystroke key) { keys_[code] = key; }

bool CursesKeyTable::Decode(int code, Keystroke& key) const {
  auto it = keys_.find(code);
  if (it == keys_.end()) return false;
  key = it->second;
  return true;
}

const std::vector<CapabilityKey>& CapabilityKeys() {
  // Built once, on the first call, and kept until the program ends, so the returned reference
  // stays valid.
  static const std::vector<CapabilityKey> keys = [] {
    std::vector<CapabilityKey> k;
    // A name is "k", the stem and the suffix, and the suffix minus 1 gives the modifier bits.
    // kHOM3 gives 2, Alt-Home, 151; kHOM4 gives 3, Shift and Alt, and so 151 as well.
    const std::pair<const char*, BaseKey> names[] = {
        {"LFT", BaseKey::Left}, {"RIT", BaseKey::Right}, {"UP", BaseKey::Up},     {"DN", BaseKey::Down},
        {"HOM", BaseKey::Home}, {"END", BaseKey::End},   {"PRV", BaseKey::PgUp},  {"NXT", BaseKey::PgDn},
        {"IC", BaseKey::Ins},   {"DC", BaseKey::Del},
    };
    // ncurses' extended names: suffix 2 Shift, 3 Alt, 4 Shift-Alt, 5 Ctrl, 6 Shift-Ctrl, 7 Alt-Ctrl,
    // which is xterm's modifier parameter.
    for (const auto& [stem, key] : names)
      for (int suffix = 2; suffix <= 7; ++suffix)
        k.push_back({std::string("k") + stem + std::to_string(suffix), ModifiedKey(key, suffix - 1)});
    return k;
  }();
  return keys;
}

// Uses the same helpers as ByteKeyDecoder, so a sequence means the same key whether it is matched
// from this list or decoded byte by byte. A new form of sequence has to be added in both places.
const std::vector<KeySequence>& XtermKeySequences() {
  static const std::vector<KeySequence> sequences = [] {
    std::vector<KeySequence> s;
    // These must be numbers TildeKey knows. Its result is not checked below, and an unknown one
    // such as 16 would leave key unset.
    const int tildes[] = {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
    for (int n : tildes) {
      BaseKey key;
      TildeKey(n, key);
      const std::string num = std::to_string(n);
      s.push_back({"\x1b[" + num + "~", ModifiedKey(key, 0)});
      // m - 1 runs from 1 to 7, every mix of Shift, Alt and Ctrl. With n 3 and m 5 the bytes are
      // "\x1b[3;5~" and the key is Ctrl-Del, 147.
      for (int m = 2; m <= 8; ++m) s.push_back({"\x1b[" + num + ";" + std::to_string(m) + "~", ModifiedKey(key, m - 1)});
      s.push_back({"\x1b[" + num + "^", ModifiedKey(key, ModCtrl)});  // rxvt
    }
    for (char letter : std::string("ABCDEFHPQRS")) {
      BaseKey key;
      LetterKey(static_cast<unsigned char>(letter), key);
      s.push_back({std::string("\x1b[") + letter, ModifiedKey(key, 0)});
      s.push_back({std::string("\x1bO") + letter, ModifiedKey(key, 0)});
      // The leading 1 only makes room for the modifier in second place; FinishCsi ignores it for
      // letter keys. "\x1b[1;2P" is Shift-F1, 84.
      for (int m = 2; m <= 8; ++m)
        s.push_back({"\x1b[1;" + std::to_string(m) + letter, ModifiedKey(key, m - 1)});
    }
    for (char letter : std::string("abcd")) {
      BaseKey key;
      RxvtArrow(static_cast<unsigned char>(letter), key);
      s.push_back({std::string("\x1b[") + letter, ModifiedKey(key, ModShift)});
      s.push_back({std::string("\x1bO") + letter, ModifiedKey(key, ModCtrl)});
    }
    // The Linux console's F1 to F5. 'A' to 'E' become 0 to 4, which relies on F1 to F5 opening
    // BaseKey.
    for (char letter : std::string("ABCDE")) s.push_back({std::string("\x1b[[") + letter, ModifiedKey(static_cast<BaseKey>(letter - 'A'), 0)});
    for (char letter : std::string("pqrstuvwxyMjklmnoX")) {
      Keystroke key;
      KeypadKey(static_cast<unsigned char>(letter), key);
      s.push_back({std::string("\x1bO") + letter, key});
    }
    s.push_back({"\x1b[Z", Extended(KeyShiftTab)});
    return s;
  }();
  return sequences;
}

// Pointer events.

InputEvent MouseTracker::At(int row, int col) const {
  // Takes buttons from held_, so Press and Release have to update held_ before they call it. Cells
  // outside the screen move to the nearest edge: row 0 becomes 1.
  InputEvent e;
  e.kind = InputEvent::Kind::Mouse;
  e.row = std::clamp(row, 1, ScreenHeight);
  e.col = std::clamp(col, 1, ScreenWidth);
  e.buttons = held_;
  return e;
}

namespace {
// The driver knows a left and a right button.
int ButtonBit(int button) { return button == 1 ? 1 : button == 3 ? 2 : 0; }
}  // namespace

void MouseTracker::Press(int button, int row, int col, std::vector<InputEvent>& out) {
  const int bit = ButtonBit(button);
  if (!bit) return;
  // With the right button held (2), pressing the left makes held_ 3: the event then has buttons 3
  // and pressed 1, telling the new button from those already down.
  held_ |= bit;
  InputEvent e = At(row, col);
  e.pressed = bit;
  out.push_back(e);
}

void MouseTracker::Release(int button, int row, int col, std::vector<InputEvent>& out) {
  // A release that does not say which button lets go of all of them.
  const int bit = button == 0 ? 3 : ButtonBit(button);
  if (!bit) return;
  // The event is sent even if the button was not held. Letting go of the right button with both
  // down leaves 3 & ~2 = 1.
  held_ &= ~bit;
  out.push_back(At(row, col));
}

void MouseTracker::Click(int button, int row, int col, std::vector<InputEvent>& out) {
  // Gives two events, the first with the button down and the second with it up, so a consumer of
  // events needs no special case for clicks.
  Press(button, row, col, out);
  Release(button, row, col, out);
}

void MouseTracker::Move(int row, int col, std::vector<InputEvent>& out) { out.push_back(At(row, col)); }

void MouseTracker::Wheel(int steps, int row, int col, std::vector<InputEvent>& out) {
  if (steps == 0) return;
  InputEvent e = At(row, col);
  e.wheel = steps;
  out.push_back(e);
}

void DecodeCursesMouse(uint64_t bstate, int y, int x, MouseTracker& mouse, std::vector<InputEvent>& out) {
  const int row = y + 1, col = x + 1;
  // The caller's vector may already hold events, so the size is noted to tell whether this report
  // added one.
  const size_t before = out.size();
  struct Button {
    int number;
    uint64_t pressed, released, clicked;
  };
  // Double and triple clicks are folded into the click mask, so each report of one gives a single
  // press and release.
  const Button buttons[] = {
      {1, BUTTON1_PRESSED, BUTTON1_RELEASED, BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED | BUTTON1_TRIPLE_CLICKED},
      {3, BUTTON3_PRESSED, BUTTON3_RELEASED, BUTTON3_CLICKED | BUTTON3_DOUBLE_CLICKED | BUTTON3_TRIPLE_CLICKED},
  };
  for (const Button& b : buttons) {
    // Press is tested before release, so a mask with both bits leaves the button up.
    if (bstate & b.pressed) mouse.Press(b.number, row, col, out);
    if (bstate & b.clicked) mouse.Click(b.number, row, col, out);
    if (bstate & b.released) mouse.Release(b.number, row, col, out);
  }
  if (bstate & BUTTON4_PRESSED) mouse.Wheel(-1, row, col, out);
  if (bstate & BUTTON5_PRESSED) mouse.Wheel(1, row, col, out);
  // A move is added only when nothing else was, since the other events already carry the position.
  if (out.size() == before && (bstate & REPORT_MOUSE_POSITION)) mouse.Move(row, col, out);
}

// The byte stream.

void ByteKeyDecoder::Feed(std::string_view bytes, std::vector<InputEvent>& out) {
  for (char c : bytes) Feed(static_cast<unsigned char>(c), out);
}

void ByteKeyDecoder::Feed(unsigned char byte, std::vector<InputEvent>& out) {
  switch (state_) {
    case State::Ground: Ground(byte, out); return;
    case State::Escape: EscapeByte(byte, out); return;
    case State::Csi: CsiByte(byte, out); return;
    case State::Ss3: Ss3Byte(byte, out); return;
    case State::LinuxFunction:
      // Going back to Ground first means an unknown letter simply ends the sequence. 'C' is 2 past
      // 'A' and gives F3.
      state_ = State::Ground;
      if (byte >= 'A' && byte <= 'E') Emit(ModifiedKey(static_cast<BaseKey>(byte - 'A'), 0), out);
      else if (byte == 0x1b) state_ = State::Escape;
      return;
    case State::String:
      // This Escape may be the first half of the terminator, Escape and backslash, so the text is
      // held until the next byte decides.
      if (byte == 0x1b) {
        state_ = State::StringEscape;
      } else if (byte == 0x07) {  // BEL also ends a string
        state_ = State::Ground;
        // seq_ starts with the introducer that EscapeByte stored, so substr(1) is the reply alone.
        if (keepString_) KeepReply(seq_.substr(1));
      } else if (seq_.size() < 4096) {
        seq_ += static_cast<char>(byte);
      } else {
        keepString_ = false;  // too long to be a reply: drop it, but still look for its end
      }
      return;
    case State::StringEscape:
      if (byte == '\\') {
        state_ = State::Ground;
        if (keepString_) KeepReply(seq_.substr(1));
      } else {
        // An Escape that does not end the string starts something new.
        state_ = State::Escape;
        // EscapeByte clears seq_, which discards the unfinished string.
        EscapeByte(byte, out);
      }
      return;
    case State::X10Mouse:
      // Takes three bytes whatever their values, even 0x1b, because they are data here. CsiByte
      // enters this state with seq_ empty, so a size of 3 means the report is complete.
      seq_ += static_cast<char>(byte);
      if (seq_.size() == 3) {
        state_ = State::Ground;
        X10Mouse(out);
      }
      return;
    case State::Utf8:
      if ((byte & 0xC0) != 0x80) {
        // A character cut short: drop it and read the byte afresh.
        state_ = State::Ground;
        Ground(byte, out);
        return;
      }
      // Each continuation byte adds six bits. 0xC3 0xA9 starts as 3, and 3 * 64 + 41 = 233, é.
      utf8_ = (utf8_ << 6) | (byte & 0x3F);
      if (--utf8Left_ == 0) {
        state_ = State::Ground;
        Keystroke key;
        // Refuses overlong forms, surrogates and values past the end of Unicode: 0xE0 0x80 0x80
        // gives 0, below its minimum of 0x800. Such a character is dropped without an event.
        const bool valid = utf8_ >= utf8Min_ && utf8_ <= 0x10FFFF && !(utf8_ >= 0xD800 && utf8_ <= 0xDFFF);
        if (valid && CharacterKey(utf8_, key)) Emit(key, out);
      }
      return;
  }
}

void ByteKeyDecoder::Ground(unsigned char byte, std::vector<InputEvent>& out) {
  if (byte == 0x1b) {
    state_ = State::Escape;
    return;
  }
  if (byte < 0x80) {
    Keystroke key;
    if (CharacterKey(byte, key)) Emit(key, out);
    return;
  }
  // 0xC0 and 0xC1 could only begin overlong forms, and bytes from 0xF5 up would pass 0x10FFFF.
  // They are ignored, as are stray continuation bytes.
  if (byte >= 0xC2 && byte <= 0xDF) {
    utf8_ = byte & 0x1F, utf8Left_ = 1, utf8Min_ = 0x80;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    utf8_ = byte & 0x0F, utf8Left_ = 2, utf8Min_ = 0x800;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    utf8_ = byte & 0x07, utf8Left_ = 3, utf8Min_ = 0x10000;
  } else {
    return;  // not the first byte of a character
  }
  state_ = State::Utf8;
}

void ByteKeyDecoder::EscapeByte(unsigned char byte, std::vector<InputEvent>& out) {
  // Every sequence begins here with an empty buffer. CsiByte, Ss3Byte and Flush rely on that when
  // they take an empty seq_ to mean that nothing has followed the introducer.
  seq_.clear();
  switch (byte) {
    case '[': state_ = State::Csi; return;
    case 'O': state_ = State::Ss3; return;
    case 'P': case ']': case '_': case '^': case 'X':
      state_ = State::String;
      // Only APC ('_') and DCS ('P') strings are kept as replies. The others are still read to
      // their end, so that their text is not taken for typing.
      keepString_ = byte == '_' || byte == 'P';
      seq_ += static_cast<char>(byte);
      return;
    case 0x1b:
      // Escape twice: the first was the Escape key.
      Emit(Plain(KeyEscape), out);
      // state_ stays Escape, so the second Escape can still begin a sequence.
      return;
    default: break;
  }
  // Has to come before the call to Ground below, which may itself enter Utf8 when the byte starts
  // a character.
  state_ = State::Ground;
  Keystroke key;
  if (byte >= 0x20 && AltKey(byte, key)) {
    Emit(key, out);
  } else if ((byte == 8 || byte == 127 || byte == 13 || byte == 9) && AltKey(byte, key)) {
    Emit(key, out);
  } else {
    // With no Alt code for the byte, it counts as the Escape key followed by a key of its own.
    Emit(Plain(KeyEscape), out);
    Ground(byte, out);
  }
}

void ByteKeyDecoder::CsiByte(unsigned char byte, std::vector<InputEvent>& out) {
  if (byte == 0x1b) {
    state_ = State::Escape;  // the sequence was cut off; a new one starts
    return;
  }
  if (byte < 0x20 || byte >= 0x80) {
    // A control or non-ASCII byte cannot belong to the sequence, so the sequence is dropped and
    // the byte decoded by itself.
    state_ = State::Ground;
    Ground(byte, out);
    return;
  }
  // Only a bare M starts an X10 report. After parameters M is a final byte, as in SGR reports.
  if (seq_.empty() && byte == 'M') {
    state_ = State::X10Mouse;
    return;
  }
  if (seq_.empty() && byte == '[') {
    state_ = State::LinuxFunction;
    return;
  }
  if (byte < 0x40) {
    // Parameters and intermediates; an overlong sequence is still read to its end, then dropped.
    if (seq_.size() < 64) seq_ += static_cast<char>(byte);
    else seq_[0] = '!';
    return;
  }
  state_ = State::Ground;
  // '!' marks a sequence that outgrew its 64 bytes. The test must come before FinishCsi, which
  // would keep the truncated text as a reply if the final byte were t, n or y.
  if (!seq_.empty() && seq_[0] == '!') return;
  FinishCsi(byte, out);
}

void ByteKeyDecoder::FinishCsi(unsigned char final, std::vector<InputEvent>& out) {
  const char marker = seq_.empty() ? 0 : seq_[0];
  if (marker == '<' && (final == 'M' || final == 'm')) {
    SgrMouse(final == 'm', out);
    return;
  }
  // Replies carry a private marker, or end in t (window reports), n (status) or y (modes). CSI c
  // without a marker is rxvt's Shift-Right.
  if (marker == '?' || marker == '>' || marker == '=' || final == 't' || final == 'n' || final == 'y') {
    KeepReply(seq_ + static_cast<char>(final));
    return;
  }
  // Parameters skips characters it does not know, so without this check a sequence with other
  // bytes in it could pass for a key.
  if (marker == '<' || !std::all_of(seq_.begin(), seq_.end(), [](char c) { return (c >= '0' && c <= '9') || c == ';' || c == ':'; }))
    return;
  const std::vector<int> p = Parameters(seq_);
  // For "\x1b[1;5D" p is 1, 5, which makes mods 4; the final D is Left, and the key sent is
  // Ctrl-Left, 115.
  const int mods = p.size() >= 2 ? Modifiers(p[1]) : 0;
  BaseKey key;
  if (final == '~' || final == '^' || final == '@') {
    if (!TildeKey(p[0], key)) return;
    // '^' and '@' are rxvt's finals for Ctrl and for Ctrl with Shift. ModCtrl serves both, since
    // Ctrl wins over Shift.
    const int extra = final == '~' ? 0 : ModCtrl;
    Emit(ModifiedKey(key, mods | extra), out);
  } else if (LetterKey(final, key)) {
    Emit(ModifiedKey(key, mods), out);
  } else if (RxvtArrow(final, key)) {
    Emit(ModifiedKey(key, ModShift), out);
  } else if (final == 'Z') {
    Emit(Extended(KeyShiftTab), out);
  } else if (final == 'u' && !seq_.empty()) {
    // CSI code ; modifiers u: a character with modifiers spelled out.
    const char32_t ch = static_cast<char32_t>(p[0]);
    Keystroke k;
    // Alt is tested first, in line with ModifiedKey, and a character without an Alt code gives no
    // event.
    if (mods & ModAlt) {
      if (AltKey(ch, k)) Emit(k, out);
    } else if ((mods & ModCtrl) && ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))) {
      // The low five bits of a letter are its control code: "97;5" is Ctrl-a, 97 & 0x1F = 1.
      Emit(Plain(static_cast<int>(ch & 0x1F)), out);
    } else if (CharacterKey(ch, k)) {
      Emit(k, out);
    }
  }
}

void ByteKeyDecoder::Ss3Byte(unsigned char byte, std::vector<InputEvent>& out) {
  if (byte >= '0' && byte <= '9' && seq_.size() < 3) {
    seq_ += static_cast<char>(byte);  // old xterm: SS3 modifier final
    return;
  }
  state_ = State::Ground;
  // "\x1bO5P" leaves "5" in seq_, so mods is 4 and P gives Ctrl-F1, 94.
  const int mods = seq_.empty() ? 0 : Modifiers(std::atoi(seq_.c_str()));
  BaseKey key;
  Keystroke k;
  if (LetterKey(byte, key)) {
    Emit(ModifiedKey(key, mods), out);
  } else if (RxvtArrow(byte, key)) {
    Emit(ModifiedKey(key, ModCtrl), out);
  } else if (KeypadKey(byte, k)) {
    Emit(k, out);
  } else if (byte == 0x1b) {
    if (seq_.empty()) Emit(Extended(KeyAltO), out);  // Escape O, then a new Escape
    state_ = State::Escape;
  }
}

namespace {

// The button byte of a mouse report: the button in the low two bits (left, middle, right, and 3
// for none: a release in X10 reports, a move with no button held in SGR ones), a bit for a move,
// and a bit for the wheel, whose "buttons" 0 and 1 are then up and down.
constexpr int MouseButtonBits = 3;
constexpr int MouseNoButton = 3;
constexpr int MouseMoveBit = 32;
constexpr int MouseWheelBit = 64;
constexpr int MouseWheelDown = 1;

// A wheel report: one step up or down (other wheel "buttons", tilting, are dropped).
void WheelReport(MouseTracker& mouse, int b, int row, int col, std::vector<InputEvent>& out) {
  const int wheel = b & MouseButtonBits;
  // 64 gives wheel 0, a step up (-1), and 65 a step down (+1); 66 and 67 are ignored.
  if (wheel <= MouseWheelDown) mouse.Wheel(wheel == MouseWheelDown ? 1 : -1, row, col, out);
}

}  // namespace

void ByteKeyDecoder::SgrMouse(bool release, std::vector<InputEvent>& out) {
  // substr(1) skips the '<' marker. "<0;10;5" ended by M is a left press at column 10, row 5: the
  // column comes first.
  const std::vector<int> p = Parameters(seq_.substr(1));
  if (p.size() < 3) return;
  const int b = p[0], col = p[1], row = p[2];
  if (b & MouseWheelBit) {
    WheelReport(mouse, b, row, col, out);
    return;
  }
  if (b & MouseMoveBit) {
    mouse.Move(row, col, out);
    return;
  }
  if ((b & MouseButtonBits) == MouseNoButton) {
    mouse.Move(row, col, out);
    return;
  }
  // 0, 1 and 2 become the tracker's 1, 2 and 3, and the mask drops the other bits of b.
  const int button = (b & MouseButtonBits) + 1;
  if (release) mouse.Release(button, row, col, out);
  else mouse.Press(button, row, col, out);
}

void ByteKeyDecoder::X10Mouse(std::vector<InputEvent>& out) {
  // Each value is sent with 32 added, so a byte of 33 is column or row 1. The cast matters where
  // char is signed: a byte of 200 would otherwise turn negative.
  const int b = static_cast<unsigned char>(seq_[0]) - 32;
  const int col = static_cast<unsigned char>(seq_[1]) - 32;
  const int row = static_cast<unsigned char>(seq_[2]) - 32;
  if (b < 0) return;
  if (b & MouseWheelBit) {
    WheelReport(mouse, b, row, col, out);
  } else if (b & MouseMoveBit) {
    mouse.Move(row, col, out);
  } else if ((b & MouseButtonBits) == MouseNoButton) {
    // X10 reports do not name the released button, so 0 lets go of both.
    mouse.Release(0, row, col, out);
  } else {
    mouse.Press((b & MouseButtonBits) + 1, row, col, out);
  }
}

void ByteKeyDecoder::KeepReply(std::string text) {
  // Makes room by dropping the oldest reply, so the newest ones survive when nobody collects them.
  if (replies.size() >= MaxReplies) replies.erase(replies.begin());
  replies.push_back(std::move(text));
}

void ByteKeyDecoder::Flush(std::vector<InputEvent>& out) {
  Keystroke key;
  switch (state_) {
    case State::Escape: Emit(Plain(KeyEscape), out); break;
    // Escape and one character that could have begun a sequence: Alt with that character.
    case State::Csi:
      if (seq_.empty()) Emit(Extended(KeyAltLeftBracket), out);
      break;
    case State::Ss3:
      if (seq_.empty()) Emit(Extended(KeyAltO), out);
      break;
    case State::String:
      // A size of 1 means only the introducer came. 'P', ']' and 'X' have Alt codes; for '_' and
      // '^' AltKey returns false and nothing is sent.
      if (seq_.size() == 1 && AltKey(static_cast<unsigned char>(seq_[0]), key)) Emit(key, out);
      break;
    default: break;
  }
  // Also drops a half-read character or mouse report. Held buttons and kept replies are not
  // touched.
  state_ = State::Ground;
  seq_.clear();
}

}  // namespace machine
