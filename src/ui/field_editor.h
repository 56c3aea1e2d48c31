// The one line editor behind every typed answer: a fixed-length field on one screen row, edited in
// overtype or insert mode. Forms call it once per field and decide from the ending key where to go.
#pragma once
#include <string>

// Where and how a field is edited. row/col are window-relative when win > 0; the label (when not
// empty) and one blank go there, the field of `length` characters after them. With arrowAccept
// (forms ask for it) Right, Left and Backspace end an untouched field and Down restores the
// initial value.
struct FieldRequest {
  std::string label{};
  int row = 1;
  int col = 1;
  int length = 0;
  bool arrowAccept = false;
  int win = 0;
  // A one-field question (prompt box): the first character typed replaces the answer offered,
  // and F8 empties the field at any time (the edit goes on).
  bool prompt = false;
};

// The edited text, trimmed of blanks and NULs, and the code of the key that ended the edit: the
// plain code for Enter and Escape (and Backspace), the extended code otherwise; Enter when the
// field was ended by typing past its end (an Enter typed next is then dropped, see FieldRanOff).
struct EditedField {
  std::string text{};
  int key = 0;
};

// Edits value in the field. `value` itself changes only when it is longer than the field (cut) or
// when Del empties a one-character field.
EditedField EditField(const FieldRequest& field, std::string& value);
