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

}  // namespace

std::string EditField(const std::string& label, std::string& value, int row, int col, int length,
                      int /*reserved: the form's hint line, which draws nothing*/, bool arrowAccept,
                      int& key, int win) {
  key = 0;
  if (length < 0) length = 0;
  FieldState f;
  f.length = length;
  // A field re-opened right after an error box starts as an edit under way, so that a stray
  // navigation key cannot leave the bad value behind.
  f.editing = MessageShown && !value.empty();
  MessageShown = false;

  WindowToScreen(win, row, col);
  f.attr = FieldAttr[static_cast<size_t>(SchemeIndex(WindowOpen(win) ? WindowAt(win).scheme : 0))];
  int labelCol = col;
  if (!label.empty()) {
    PrintAt(label + " ", row, col, f.attr, 0);
    col += static_cast<int>(label.size()) + 1;
  }
  f.row = row;
  f.col = col;

  if (static_cast<int>(value.size()) > length) value.resize(static_cast<size_t>(length));
  // Up and Down give back this value.
  std::string initial = value;
  f.text = value;
  f.Draw();
  f.PlaceCursor();
  ShowEditCursor(false);

  bool done = length == 0;
  if (done) key = KeyEnter;
  while (!done) {
    std::string keyText;
    int extended = 0;
    int plain = 0;
    int click = 0;
    ReadKey(keyText, extended, plain, MenuInput, click);

    if (extended == 0 && plain >= 32) {
      char c = static_cast<char>(plain);
      size_t at = static_cast<size_t>(f.pos - 1);
      if (f.insertMode) {
        if (f.TextLength() >= f.length) continue;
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
        key = KeyEnter;
        done = true;
      }
    } else if (extended == 0) {
      switch (plain) {
        case KeyEnter:
          key = plain;
          done = true;
          break;
        case KeyEscape:
          if (!f.editing) {
            key = plain;
            done = true;
          }
          break;
        case KeyBackspace:
          if (!f.editing && arrowAccept) {
            key = plain;
            done = true;
          } else {
            f.StepLeft();
          }
          break;
        default:
          break;  // other control characters
      }
    } else {
      switch (extended) {
        case KeyF9:
        case KeyF10:
          key = extended;
          done = true;
          break;
        case KeyUp:
          f.text = initial;
          f.Draw();
          key = extended;
          done = true;
          break;
        case KeyDown:
          if (arrowAccept) {
            f.text = initial;
            f.Draw();
            key = extended;
            done = true;
          } else if (!f.editing) {
            key = extended;
            done = true;
          }
          break;
        case KeyRight:
          if (!f.editing && arrowAccept) {
            key = extended;
            done = true;
          } else {
            int to = std::min({f.pos + 1, f.TextLength() + 1, f.length});
            if (to > f.pos) {
              f.pos = to;
              f.editing = true;
            }
          }
          break;
        case KeyLeft:
          if (!f.editing && arrowAccept) {
            key = extended;
            done = true;
          } else {
            f.StepLeft();
          }
          break;
        case KeyIns:
          f.insertMode = !f.insertMode;
          if (f.insertMode) f.editing = true;
          ShowEditCursor(f.insertMode);
          break;
        case KeyDel:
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
          break;
        case KeyF3:
          if (!f.editing) {
            key = extended;
            done = true;
          } else if (f.pos == 1) {
            f.editing = false;
          } else {
            f.pos = PreviousWordStart(f);
          }
          break;
        case KeyF4:
          if (!f.editing) {
            key = extended;
            done = true;
          } else if (int to = NextWordStart(f); to > 0) {
            f.pos = to;
          }
          break;
        default:
          if (IsFormKey(extended) && !f.editing) {
            key = extended;
            done = true;
          }
          break;
      }
    }
    if (!done) f.PlaceCursor();
  }

  f.insertMode = false;
  ShowEditCursor(false);
  if (!label.empty() && win == 0) {
    ClearField(row, labelCol, static_cast<int>(label.size()) + 1 + length);
  }
  return TrimText(f.text);
}
