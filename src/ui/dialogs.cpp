/*
 * Small independent helpers: some put a question to the user and return the answer, one marks and
 * reports the empty required fields of a form, and the rest work on lists and whole numbers. They
 * keep no state between calls; results come back as return values or through the caller's
 * references.
 */
#include "ui/dialogs.h"

#include <cmath>

#include "ui/colours.h"
#include "machine/keys.h"
#include "base/league_state.h"
#include "machine/clock.h"
#include "machine/keyboard.h"
#include "ui/menus.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "base/text.h"
#include "ui/windows.h"
#include "ui/toolkit.h"

// Returns at once when no key waits, so a long job can call it repeatedly. Leaving the menu with
// Escape counts as no.
bool CheckAbort(std::string_view question) {
  Keystroke key;
  if (!TakeKeystroke(key) || key.ascii != KeyEscape) return false;
  Beep();
  const Choice answer = PickMenu(std::string(question), "YES!NO", MenuScheme, 2);
  return answer.outcome == Outcome::Chosen && answer.item == 1;
}

bool EnterWeek(std::string_view prompt, Week& week) {
  ShowKeyLegend(" ", " ", "!ESC=Return!");
  // The answer offered is the week without its leading zero.
  const std::string offered = week.number > 0 ? week.Bare() : "";
  for (;;) {
    const EditedField typed = PromptBox({.prompt = std::string(prompt), .value = offered, .length = 2});
    if (typed.key == KeyEscape) return false;
    const std::string& answer = typed.text;
    if (answer.empty()) {
      Beep();
      continue;
    }
    const std::string number = NumericText(answer);
    const double value = number.empty() ? 0 : TextValue(number);
    if (number.empty() || value < 1 || value > 20 || value != std::floor(value)) {
      ShowMessage("Invalid Week", MessageError);
      continue;
    }
    // With latest week 6, "21" already failed the range check above, "7" fails here and "6" is
    // accepted. Each retry offers the original week, not the refused answer.
    if (value > TheLeague.LatestWeek.number) {
      ShowMessage("Can't Be Greater Than Latest Week (" + TheLeague.LatestWeek.Text() + ")", MessageError);
      continue;
    }
    week = Week{static_cast<int>(value)};
    return true;
  }
}

// Works in two passes: the first marks empty fields and blanks the filled ones out of required,
// the second wipes the marks after the message. With "010305" and only field 1 filled, required
// becomes "  0305" and the result is 3.
int CheckRequiredFields(int win, std::string& required, const std::vector<std::string>& values,
                        std::string_view valueIndex, std::string_view rows, std::string_view cols,
                        std::string_view widths) {
  const WindowSlot& slot = WindowAt(win);
  const int scheme = SchemeIndex(slot.scheme);
  const int blinking = TheToolkit.FieldAttr[scheme] | BlinkBit;
  int firstMissing = 0;
  const int groups = static_cast<int>(required.size() / 2);
  for (int g = 1; g <= groups; ++g) {
    const int f = SpecField(required, g, 2);
    if (f == 0) continue;
    const int vi = SpecField(valueIndex, f, 2);
    // An index outside values counts as an empty field instead of being read.
    const bool empty = vi < 0 || vi >= static_cast<int>(values.size()) || TrimText(values[static_cast<size_t>(vi)]).empty();
    if (empty) {
      PrintAt(RepeatText(SpecField(widths, f, 2), "x"), SpecField(rows, f, 2), SpecField(cols, f, 2), blinking, win);
      if (firstMissing == 0) firstMissing = f;
    } else {
      // Overwritten with blanks, not erased, so the later groups keep their positions while g
      // advances.
      required.replace(static_cast<size_t>((g - 1) * 2), 2, "  ");
    }
  }
  if (firstMissing == 0) return 0;
  ShowMessage("Incomplete Record", 0);
  for (int g = 1; g <= groups; ++g) {
    const int f = SpecField(required, g, 2);
    if (f == 0) continue;
    // A negative width would become a huge string length once cast, hence the floor of 0.
    const std::string blanks(static_cast<size_t>(std::max(0, SpecField(widths, f, 2))), ' ');
    PrintAt(blanks, SpecField(rows, f, 2), SpecField(cols, f, 2), blinking, win);
    PrintAt(blanks, SpecField(rows, f, 2), SpecField(cols, f, 2), TheToolkit.BodyAttr[scheme], win);
  }
  return firstMissing;
}

void ClearList(std::vector<std::string>& list) {
  for (size_t i = 1; i < list.size(); ++i) list[i].clear();
}

// For example " -1 2x9" gives -12: the blank between the digits is skipped and the x ends the
// number.
long IntValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  // The increment steps past either sign, while only a minus sets negative.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    if (text[i] < '0' || text[i] > '9') break;
    if (value < 100000000000L) value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

void AddTo(long& variable, long amount) { variable += amount; }
void SubtractFrom(long& variable, long amount) { variable -= amount; }
