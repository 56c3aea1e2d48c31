/*
 * Both questions wait for the user and reduce the answer to a bool, with Escape as the refusal.
 */
#include "scoring/scoring_questions.h"

#include <string>

#include "machine/keys.h"
#include "ui/colours.h"
#include "ui/input.h"
#include "ui/menus.h"
#include "ui/messages.h"
#include "ui/windows.h"

bool AskYesNo(std::string_view title, bool defaultYes) {
  // Menu items count from 1, so the default is 1 for Yes and 2 for No.
  const Choice answer = PickMenu(std::string(title), "Yes!No", MenuScheme, defaultYes ? 1 : 2);
  return answer.outcome == Outcome::Chosen && answer.item == 1;
}

bool NoticeF10OrEscape(std::string_view text) {
  int win = 0;
  ShowPopup(text, AlertScheme, false, win);
  // The F10 key itself: a plain "D" shares its code.
  KeyEvent key;
  // Other keys are ignored and leave the notice standing.
  do {
    key = ReadKey(MenuInput);
  } while (key.extended != KeyF10 && key.plain != KeyEscape);
  CloseWindow(win);
  return key.extended == KeyF10;
}
