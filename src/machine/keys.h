// Key codes as ReadKey reports them: plain character codes, and the extended (scan) codes of the
// keys that send two bytes. A caller's exit keys are a KeyList of these names ({KeyF2, KeyIns}).
#pragma once
#include <algorithm>
#include <vector>

// Plain codes.
constexpr int KeyCtrlC = 3;
constexpr int KeyBackspace = 8;
constexpr int KeyEnter = 13;
constexpr int KeyEscape = 27;

// Extended codes.
constexpr int KeyF1 = 59;
constexpr int KeyF2 = 60;
constexpr int KeyF3 = 61;
constexpr int KeyF4 = 62;
constexpr int KeyF5 = 63;
constexpr int KeyF6 = 64;
constexpr int KeyF7 = 65;
constexpr int KeyF8 = 66;
constexpr int KeyF9 = 67;
constexpr int KeyF10 = 68;
constexpr int KeyHome = 71;
constexpr int KeyUp = 72;
constexpr int KeyPgUp = 73;
constexpr int KeyLeft = 75;
constexpr int KeyRight = 77;
constexpr int KeyEnd = 79;
constexpr int KeyDown = 80;
constexpr int KeyPgDn = 81;
constexpr int KeyIns = 82;
constexpr int KeyDel = 83;
// Shift-, Ctrl- and Alt-function keys run from 84 to 113.
constexpr int KeyShiftF1 = 84;
constexpr int KeyShiftF10 = 93;
constexpr int KeyCtrlF1 = 94;
constexpr int KeyCtrlF10 = 103;
constexpr int KeyAltF1 = 104;
constexpr int KeyAltF10 = 113;
// F11 and F12, plain and with Shift, Ctrl or Alt.
constexpr int KeyF11 = 133;
constexpr int KeyF12 = 134;
constexpr int KeyShiftF11 = 135;
constexpr int KeyShiftF12 = 136;
constexpr int KeyCtrlF11 = 137;
constexpr int KeyCtrlF12 = 138;
constexpr int KeyAltF11 = 139;
constexpr int KeyAltF12 = 140;
// The keypad's middle key (5 with Num Lock off), and the cursor keys with Ctrl or Alt (Shift
// leaves them as they are).
constexpr int KeyCentre = 76;
constexpr int KeyCtrlLeft = 115;
constexpr int KeyCtrlRight = 116;
constexpr int KeyCtrlEnd = 117;
constexpr int KeyCtrlPgDn = 118;
constexpr int KeyCtrlHome = 119;
constexpr int KeyCtrlPgUp = 132;
constexpr int KeyCtrlUp = 141;
constexpr int KeyCtrlCentre = 143;
constexpr int KeyCtrlDown = 145;
constexpr int KeyCtrlIns = 146;
constexpr int KeyCtrlDel = 147;
constexpr int KeyAltHome = 151;
constexpr int KeyAltUp = 152;
constexpr int KeyAltPgUp = 153;
constexpr int KeyAltLeft = 155;
constexpr int KeyAltRight = 157;
constexpr int KeyAltEnd = 159;
constexpr int KeyAltDown = 160;
constexpr int KeyAltPgDn = 161;
constexpr int KeyAltIns = 162;
constexpr int KeyAltDel = 163;
// Shift-Tab, and Ctrl-@ (a NUL typed).
constexpr int KeyShiftTab = 15;
constexpr int KeyCtrlAt = 3;
// Alt with a letter is the letter key's scan code (Alt-A 30, Alt-O 24, see AltKey); Alt with a
// digit and the keys beside the digits.
constexpr int KeyAltO = 24;
constexpr int KeyAlt1 = 120;  // to Alt-9, 128
constexpr int KeyAlt0 = 129;
constexpr int KeyAltMinus = 130;
constexpr int KeyAltEquals = 131;
// Alt with punctuation, Backspace, Enter and Tab.
constexpr int KeyAltLeftBracket = 26;
constexpr int KeyAltRightBracket = 27;
constexpr int KeyAltSemicolon = 39;
constexpr int KeyAltQuote = 40;
constexpr int KeyAltBackquote = 41;
constexpr int KeyAltBackslash = 43;
constexpr int KeyAltComma = 51;
constexpr int KeyAltPeriod = 52;
constexpr int KeyAltSlash = 53;
constexpr int KeyAltBackspace = 14;
constexpr int KeyAltEnter = 28;
constexpr int KeyAltTab = 165;

// The keys, besides its own, that end a menu, list, field or look-up window.
using KeyList = std::vector<int>;
inline bool KeyListed(const KeyList& keys, int code) {
  return std::find(keys.begin(), keys.end(), code) != keys.end();
}
