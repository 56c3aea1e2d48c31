// The error/warning box and the pop-up notice.
#pragma once
#include <string>
#include <string_view>
#include <vector>


// Message kinds.
constexpr int MessageError = 1;        // "- ERROR -", closes by itself after two seconds
constexpr int MessageErrorWait = 2;    // "Error - Press 'F10' To Continue"
constexpr int MessageWarning = 3;      // any other kind: "- Warning - Press 'F10' To Continue"

// Shows the "!"-separated lines (up to 12) in a box centred on the screen and returns when it has
// closed: kind 1 after two seconds or a key (keys typed meanwhile are thrown away), other kinds on
// F10. Leaves no window open; sets MessageShown.
void ShowMessage(std::string_view text, int kind);
// The same box with its lines given one by one: a "!" in a line is shown as it is.
void ShowMessageLines(const std::vector<std::string>& lines, int kind);

// Opens a notice window with the "!"-separated lines centred in the scheme's title attribute
// (blinking when blink is true; a sound plays when it is not) and leaves it open. The window number
// goes to win and is returned too (0 when no window could be opened).
int ShowPopup(std::string_view text, int scheme, bool blink, int& win);

// The error box of a menu or question that found no window free (all 12 open): names it and
// waits for F10, so that the caller's "not chosen" is never silent.
void ShowNoWindowFree(std::string_view title);
