// Turning what a terminal sends into the keys and pointer events of the PC: plain character codes,
// the extended (scan) codes of the keys that send two bytes, and mouse events. Nothing here
// touches the terminal: the console feeds in ncurses key codes, wide characters or raw bytes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "machine/keyboard.h"
#include "machine/platform.h"

namespace machine {

// The keys that have modified forms.
enum class BaseKey {
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Home, Up, PgUp, Left, Begin, Right, End, Down, PgDn, Ins, Del
};
// Modifier bits as xterm counts them (its parameter minus 1).
constexpr int ModShift = 1;
constexpr int ModAlt = 2;
constexpr int ModCtrl = 4;
constexpr int ModMeta = 8;  // counted as Alt

// The BIOS keystroke of a key with modifiers (Shift-F1 = 84, Ctrl-Left = 115, Alt-F1 = 104 ...).
// Shift leaves the cursor keys as they are; Alt wins over Ctrl, Ctrl over Shift.
Keystroke ModifiedKey(BaseKey key, int modifiers);
// The keystroke of Alt with a typed character (Alt-A = 30, Alt-1 = 120 ...); false for characters
// the PC has no Alt code for.
bool AltKey(char32_t ch, Keystroke& key);
// A typed character: ASCII and control codes as they are (127 and 8 are Backspace, 8; 10 stays
// 10), other characters as their CP437 code when the code page has them. False otherwise.
bool CharacterKey(char32_t ch, Keystroke& key);

// ncurses key codes (the KEY_ values get_wch reports) and what they mean. The standard codes are
// known from the start; the console binds the codes of extended capabilities and of the
// sequences it defines at run time.
class CursesKeyTable {
 public:
  CursesKeyTable();
  void Bind(int code, Keystroke key);
  bool Knows(int code) const { return keys_.count(code) != 0; }
  bool Decode(int code, Keystroke& key) const;

 private:
  std::unordered_map<int, Keystroke> keys_;
};

// Extended terminfo key capabilities (kLFT5 is Ctrl-Left ...) and their keystrokes.
struct CapabilityKey {
  std::string name;
  Keystroke key;
};
const std::vector<CapabilityKey>& CapabilityKeys();

// The xterm-style sequences of every key the program knows, with and without modifiers, so that
// any terminal entry decodes them (the console defines those the entry lacks).
struct KeySequence {
  std::string bytes;
  Keystroke key;
};
const std::vector<KeySequence>& XtermKeySequences();

// Pointer state across events: which buttons are held, so each event says what is held after it.
class MouseTracker {
 public:
  // button: 1 left, 2 middle, 3 right. Rows and columns are 1-based cells, kept on the screen.
  void Press(int button, int row, int col, std::vector<InputEvent>& out);
  void Release(int button, int row, int col, std::vector<InputEvent>& out);
  // A press and release reported as one.
  void Click(int button, int row, int col, std::vector<InputEvent>& out);
  void Move(int row, int col, std::vector<InputEvent>& out);
  // steps: -1 up, +1 down.
  void Wheel(int steps, int row, int col, std::vector<InputEvent>& out);
  int Held() const { return held_; }

 private:
  InputEvent At(int row, int col) const;
  int held_ = 0;
};

// An ncurses mouse report (the bstate bits of MEVENT and its 0-based cell) as pointer events.
void DecodeCursesMouse(uint64_t bstate, int y, int x, MouseTracker& mouse, std::vector<InputEvent>& out);

// Decodes a byte stream from the terminal: UTF-8 characters, control codes, Escape, Alt with a
// character, CSI and SS3 key sequences (xterm, rxvt and Linux console forms, with modifiers), SGR
// and X10 mouse reports. Sequences it does not know are dropped whole; replies to terminal
// queries (device attributes, window reports, APC and DCS strings) are kept in replies.
class ByteKeyDecoder {
 public:
  void Feed(unsigned char byte, std::vector<InputEvent>& out);
  void Feed(std::string_view bytes, std::vector<InputEvent>& out);
  // The escape delay has passed with nothing more: a lone Escape is the Escape key, and a
  // sequence cut off is dropped.
  void Flush(std::vector<InputEvent>& out);
  // True in the middle of a sequence or character (more bytes are expected).
  bool Pending() const { return state_ != State::Ground; }

  // Replies seen (without their introducer: "?62;4c", "6;16;8t", "Gi=31;OK"), oldest first; at
  // most MaxReplies are kept.
  std::vector<std::string> replies;
  static constexpr size_t MaxReplies = 16;
  MouseTracker mouse;

 private:
  enum class State { Ground, Escape, Csi, Ss3, LinuxFunction, String, StringEscape, X10Mouse, Utf8 };
  void Ground(unsigned char byte, std::vector<InputEvent>& out);
  void EscapeByte(unsigned char byte, std::vector<InputEvent>& out);
  void CsiByte(unsigned char byte, std::vector<InputEvent>& out);
  void Ss3Byte(unsigned char byte, std::vector<InputEvent>& out);
  void FinishCsi(unsigned char final, std::vector<InputEvent>& out);
  void SgrMouse(bool release, std::vector<InputEvent>& out);
  void X10Mouse(std::vector<InputEvent>& out);
  void KeepReply(std::string text);

  State state_ = State::Ground;
  std::string seq_;        // parameter and intermediate bytes of a CSI, SS3 or string
  char32_t utf8_ = 0;      // the character being assembled
  int utf8Left_ = 0;       // continuation bytes still to come
  char32_t utf8Min_ = 0;   // smallest code point of that length (longer forms are refused)
  bool keepString_ = false;
};

}  // namespace machine
