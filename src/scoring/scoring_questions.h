// The questions the weekly scoring screens ask.
#pragma once
#include <string_view>

// A "Yes!No" menu with the title; true for Yes. Escape counts as No.
bool AskYesNo(std::string_view title, bool defaultYes);
// A notice of "!"-separated lines that waits for F10 (true) or Escape (false).
bool NoticeF10OrEscape(std::string_view text);
