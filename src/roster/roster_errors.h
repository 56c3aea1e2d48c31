// The roster screens' error box: a fixed text followed by the engine's error number, waiting
// for F10.
#pragma once
#include <string>
#include <string_view>

// The error number as the program writes numbers: non-negative ones with a leading blank.
std::string ErrorNumberText(int error);
// ShowMessage(text + ErrorNumberText(error), kind 2).
void ShowRosterError(std::string_view text, int error);
