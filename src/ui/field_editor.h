// The one line editor behind every typed answer: a fixed-length field on one screen row, edited in
// overtype or insert mode. Forms call it once per field and decide from the ending key where to go.
#pragma once
#include <string>

// Shows the label (when not empty) and one blank at row/col, then the field of `length`
// characters after it, and edits `value` there. Returns the edited text trimmed of blanks and NULs;
// `key` gets the code of the key that ended it: the plain code for Enter and Escape (and Backspace),
// the extended code otherwise; Enter when the field was ended by typing past its end.
// row/col are window-relative when win > 0. `reserved` is accepted for the form's hint display.
// With arrowAccept (forms pass true) Right, Left and Backspace end an untouched field and Down
// restores the initial value. `value` itself changes only when it is longer than the field (cut)
// or when Del empties a one-character field.
std::string EditField(const std::string& label, std::string& value, int row, int col, int length,
                      int reserved, bool arrowAccept, int& key, int win);
