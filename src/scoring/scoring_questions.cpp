#include "scoring/scoring_questions.h"

#include <string>

#include "machine/keys.h"
#include "ui/colours.h"
#include "ui/input.h"
#include "ui/menus.h"
#include "ui/messages.h"
#include "ui/windows.h"

bool AskYesNo(std::string_view title, bool defaultYes) {
  return PickMenu(std::string(title), "Yes!No", MenuScheme, defaultYes ? 1 : 2) == 1;
}

bool NoticeF10OrEscape(std::string_view text) {
  int win = 0;
  ShowPopup(text, AlertScheme, false, win);
  // The F10 key itself: a plain "D" shares its code.
  std::string keyText;
  int extended = 0, plain = 0, click = 0;
  do {
    ReadKey(keyText, extended, plain, MenuInput, click);
  } while (extended != KeyF10 && plain != KeyEscape);
  CloseWindow(win);
  return extended == KeyF10;
}
