// Dialogs and small helpers the programs share: the Escape-to-abort question, the week prompt,
// the check of a form's required fields, and number helpers.
#pragma once
#include "base/week.h"
#include <string>
#include <string_view>
#include <vector>

// True only when Escape waits in the keyboard and the user then answers YES to the question
// (any other waiting key is consumed).
bool CheckAbort(std::string_view question);
// Asks for a week 1-20, not past LatestWeek, offering week (none when it is week 0); week is
// changed only by a valid answer. True when one was given.
bool EnterWeek(std::string_view prompt, Week& week);
// Marks the missing required fields of a form (digit specs of two-digit groups): required lists
// field numbers (filled ones are removed from it), valueIndex maps a field to its entry in values,
// rows/cols/widths place it in the window. Returns the first missing field, 0 when all are filled.
int CheckRequiredFields(int win, std::string& required, const std::vector<std::string>& values,
                        std::string_view valueIndex, std::string_view rows, std::string_view cols,
                        std::string_view widths);
// Empties entries 1..end of a list; entry 0 is kept.
void ClearList(std::vector<std::string>& list);
// A whole number as the program reads one: leading blanks, an optional sign, digits (blanks among
// them skipped), up to the first other character; 0 without digits.
long IntValue(std::string_view text);
void AddTo(long& variable, long amount);
void SubtractFrom(long& variable, long amount);
