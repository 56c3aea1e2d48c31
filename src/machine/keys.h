// Key codes as ReadKey reports them: plain character codes, and the extended (scan) codes of the
// keys that send two bytes. A caller's exit keys are a KeyList of these names ({KeyF2, KeyIns}).
#pragma once
#include <algorithm>
#include <vector>

// Plain codes.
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

// The keys, besides its own, that end a menu, list, field or look-up window.
using KeyList = std::vector<int>;
inline bool KeyListed(const KeyList& keys, int code) {
  return std::find(keys.begin(), keys.end(), code) != keys.end();
}
