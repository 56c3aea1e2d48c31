/*
 * Small helpers that turn field texts into numbers and codes, and show a table's errors under its
 * name.
 */
#include "scoring/play_records.h"

#include <algorithm>

#include "base/text.h"
#include "data/file_access.h"
#include "data/file_definitions.h"
#include "ui/messages.h"
#include "views/file_errors.h"


int WholeNumber(std::string_view field) {
  // Fields are a few characters wide; the bound only keeps a damaged one from overflowing.
  constexpr double Largest = 1e9;
  // The bound of 1e9 fits an int, so the rounded value does too.
  return RoundHalfEven(std::clamp(TextValue(field), -Largest, Largest));
}

std::string TwoDigitCode(std::string_view number) {
  std::string t = TrimText(number);
  // Only a single character gets the zero; "12" and a blank stay as they are.
  return t.size() == 1 ? "0" + t : t;
}

std::string TableName(int fileNo) { return ValidFileNumber(fileNo) ? TrimText(FileDefinitions[size_t(fileNo)].name) : ""; }

void ShowTableError(std::string_view message, int fileNo, int error) {
  ShowFileResult(std::string(message) + TableName(fileNo), FileResult{error, fileNo});
}

