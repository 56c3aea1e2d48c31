// Key codes as ReadKey reports them: plain character codes, and the extended (scan) codes of the
// keys that send two bytes. Extra exit keys are passed as texts of two-digit codes ("6061").
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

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

// True when code, written as two digits, appears in keys at an odd position (1, 3, 5 ...), so
// "6061" holds 60 and 61 but not 06. Codes outside 0..99 never match.
bool ExtraKeyMatches(std::string_view keys, int code);
// The text of exit keys for a menu or look-up window: ExitKeyList({KeyF2, KeyIns}) is "6082".
// Codes outside 0..99 are left out.
std::string ExitKeyList(std::initializer_list<int> codes);
