#include "ui/field_editor.h"

#include <algorithm>

#include "ui/colours.h"
#include "ui/input.h"
#include "machine/keys.h"
#include "machine/video.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "base/text.h"
#include "ui/windows.h"
#include "ui/toolkit.h"

namespace {

// Cursor shapes: a thin line while overtyping, a taller block while inserting.
void ShowEditCursor(bool insertMode) { SetCursorShape(5, insertMode ? 8 : 6); }

// The keys a form interprets: they end an untouched field and are ignored while an edit is under way.
bool IsFormKey(int extended) {
  switch (extended) {
    case KeyF1:
    case KeyF2:
    case KeyF5:
    case KeyF6:
    case KeyF7:
    case KeyF8:
    case KeyHome:
    case KeyPgUp:
    case KeyEnd:
    case KeyPgDn:
      return true;
    default:
      return extended >= KeyShiftF1 && extended <= KeyAltF10;
  }
}

struct FieldState {
  std::string text;
  int length = 0;
  int pos = 1;  // 1 .. text length + 1, never past the field
  bool insertMode = false;
  bool editing = false;
  int row = 0;
  int col = 0;  // screen column of position 1
  int attr = 0;

  void Draw() const { PrintAt(PadRight(text, length), row, col, attr, 0); }
  void PlaceCursor() const {
    SetCursorPosition(row, col + std::min(pos, length) - 1);
    ShowCursor(true);
  }
  int TextLength() const { return static_cast<int>(text.size()); }
  // One place to the left; from the first place the edit ends instead (overtyping again).
  void StepLeft() {
    if (pos > 1) {
      --pos;
      return;
    }
    editing = false;
    insertMode = false;
    ShowEditCursor(false);
  }
};

bool IsBlank(char c) { return c == ' '; }

// Start of the word before the cursor (words are separated by blanks).
int PreviousWordStart(const FieldState& f) {
  int i = std::min(f.pos - 1, f.TextLength());  // characters before the cursor: 1 .. i
  while (i >= 1 && IsBlank(f.text[static_cast<size_t>(i - 1)])) --i;
  while (i >= 2 && !IsBlank(f.text[static_cast<size_t>(i - 2)])) --i;
  return std::max(i, 1);
}

// Start of the word after the cursor, or 0 when there is none the cursor may go to.
int NextWordStart(const FieldState& f) {
  int n = f.TextLength();
  int i = f.pos;
  while (i <= n && !IsBlank(f.text[static_cast<size_t>(i - 1)])) ++i;
  while (i <= n && IsBlank(f.text[static_cast<size_t>(i - 1)])) ++i;
  if (i > n || i >= f.length) return 0;
  return i;
}

// One edit under way: the field's state, the request and the value given, and the ending key.
struct Edit {
  FieldState f;
  const FieldRequest& request;
  std::string& value;
  std::string initial{};  // what Up and Down give back
  int key = 0;
  bool done = false;
  bool touched = false;  // a key has been taken

  void End(int code) {
    key = code;
    done = true;
  }
  // Untouched fields end on the key; during an edit the key does what `otherwise` says.
  template <typename Step>
  void EndUntouchedOr(int code, Step otherwise) {
    if (!f.editing && request.arrowAccept) End(code);
    else otherwise();
  }
  void Restore() {
    f.text = initial;
    f.Draw();
  }

  void Type(char c) {
    if (request.prompt && !touched) f.text.clear();
    const size_t at = static_cast<size_t>(f.pos - 1);
    if (f.insertMode) {
      if (f.TextLength() >= f.length) return;
      f.text.insert(at, 1, c);
    } else if (at < f.text.size()) {
      f.text[at] = c;
    } else {
      f.text += c;
    }
    f.Draw();
    ++f.pos;
    if (!f.insertMode && f.pos == 2) f.editing = true;
    if (f.pos > f.length) {
      End(KeyEnter);
      TheToolkit.FieldRanOff = true;
    }
  }
  // F8 in a prompt: back to an empty field, nothing typed.
  void Empty() {
    f.text.clear();
    f.pos = 1;
    f.insertMode = false;
    f.editing = false;
    ShowEditCursor(false);
    f.Draw();
  }

  void Plain(int code) {
    switch (code) {
      case KeyEnter: End(code); break;
      case KeyEscape:
        if (!f.editing) End(code);
        break;
      case KeyBackspace: EndUntouchedOr(code, [&] { f.StepLeft(); }); break;
      default: break;  // other control characters
    }
  }

  void Down() {
    if (request.arrowAccept) {
      Restore();
      End(KeyDown);
    } else if (!f.editing) {
      End(KeyDown);
    }
  }
  void Right() {
    const int to = std::min({f.pos + 1, f.TextLength() + 1, f.length});
    if (to > f.pos) {
      f.pos = to;
      f.editing = true;
    }
  }
  void ToggleInsert() {
    f.insertMode = !f.insertMode;
    if (f.insertMode) f.editing = true;
    ShowEditCursor(f.insertMode);
  }
  void Delete() {
    f.editing = true;
    if (f.TextLength() <= 1) {
      // Nothing left to edit: back to a fresh, empty field.
      if (f.TextLength() == 1) {
        value.clear();
        initial.clear();
      }
      f.text.clear();
      f.pos = 1;
      f.insertMode = false;
      f.editing = false;
      ShowEditCursor(false);
    } else if (f.pos <= f.TextLength()) {
      f.text.erase(static_cast<size_t>(f.pos - 1), 1);
    } else {
      f.text.pop_back();
      f.pos = f.TextLength() + 1;
    }
    f.Draw();
  }
  void WordLeft() {
    if (!f.editing) End(KeyF3);
    else if (f.pos == 1) f.editing = false;
    else f.pos = PreviousWordStart(f);
  }
  void WordRight() {
    if (!f.editing) End(KeyF4);
    else if (int to = NextWordStart(f); to > 0) f.pos = to;
  }

  void Extended(int code) {
    switch (code) {
      case KeyF9:
      case KeyF10: End(code); break;
      case KeyUp:
        Restore();
        End(code);
        break;
      case KeyDown: Down(); break;
      case KeyRight: EndUntouchedOr(code, [&] { Right(); }); break;
      case KeyLeft: EndUntouchedOr(code, [&] { f.StepLeft(); }); break;
      case KeyIns: ToggleInsert(); break;
      case KeyDel: Delete(); break;
      case KeyF3: WordLeft(); break;
      case KeyF4: WordRight(); break;
      case KeyF8:
        if (request.prompt) Empty();
        else if (!f.editing) End(code);
        break;
      default:
        if (IsFormKey(code) && !f.editing) End(code);
        break;
    }
  }

  void Take(const KeyEvent& e) {
    if (e.extended == 0 && e.plain >= 32) Type(static_cast<char>(e.plain));
    else if (e.extended == 0) Plain(e.plain);
    else Extended(e.extended);
    touched = true;
  }
};

}  // namespace

EditedField EditField(const FieldRequest& field, std::string& value) {
  const int length = std::max(field.length, 0);
  Edit e{FieldState{}, field, value};
  FieldState& f = e.f;
  f.length = length;
  // A field re-opened right after an error box starts as an edit under way, so that a stray
  // navigation key cannot leave the bad value behind.
  f.editing = TheToolkit.MessageShown && !value.empty();
  TheToolkit.MessageShown = false;

  int row = field.row;
  int col = field.col;
  WindowToScreen(field.win, row, col);
  f.attr = TheToolkit.FieldAttr[static_cast<size_t>(SchemeIndex(WindowOpen(field.win) ? WindowAt(field.win).scheme : 0))];
  const int labelCol = col;
  if (!field.label.empty()) {
    PrintAt(field.label + " ", row, col, f.attr, 0);
    col += static_cast<int>(field.label.size()) + 1;
  }
  f.row = row;
  f.col = col;

  if (static_cast<int>(value.size()) > length) value.resize(static_cast<size_t>(length));
  e.initial = value;
  f.text = value;
  f.Draw();
  f.PlaceCursor();
  ShowEditCursor(false);

  if (length == 0) e.End(KeyEnter);
  while (!e.done) {
    e.Take(ReadKey(MenuInput));
    if (!e.done) f.PlaceCursor();
  }

  f.insertMode = false;
  ShowEditCursor(false);
  if (!field.label.empty() && field.win == 0) {
    ClearField(row, labelCol, static_cast<int>(field.label.size()) + 1 + length);
  }
  return {TrimText(f.text), e.key};
}
