// How a menu, list or look-up window ended, by name: something chosen, Escape, or one of the
// caller's exit keys.
#pragma once

enum class Outcome { Chosen, Escaped, ExitKey };

struct Choice {
  Outcome outcome = Outcome::Escaped;
  // Chosen: what was chosen (a menu's 1-based item, a list's item index, a look-up window's record
  // number); 0 otherwise, except where the call says what stays highlighted.
  int item = 0;
  // The key that ended it: Enter, Escape, or the exit key.
  int key = 0;
};
