/*
 * Runs a form one field at a time: the loop edits a working copy of the current value, and the key
 * that ended the edit decides whether the text goes through the owner's accept handler, is
 * dropped, or is offered again. Stored values change only by an accepted text or by F8, and a
 * field being left is redrawn from them. Field numbers start at 1, so the indexing relies on the
 * placeholder at entry 0.
 */
#include "setup/setup_form.h"

#include <cctype>
#include <cstdlib>

#include "base/text.h"
#include "machine/keys.h"
#include "ui/colours.h"
#include "ui/toolkit.h"
#include "ui/field_editor.h"
#include "ui/screen.h"
#include "ui/windows.h"
#include "views/help.h"

namespace {

// The field beside this one in the neighbouring column: the nearest on the same screen row in
// that direction, or the field itself.
int Beside(const SetUpForm& form, int field, int direction) {
  const FormField& from = form.fields[static_cast<size_t>(field)];
  int best = field;
  int bestDistance = 0;
  for (int k = 1; k <= form.Count(); ++k) {
    const FormField& f = form.fields[static_cast<size_t>(k)];
    const int distance = (f.col - from.col) * direction;
    if (k == field || f.row != from.row || distance <= 0) continue;
    // With fields at columns 10, 40 and 60 of one row, going right from 10 gives distances 30 and
    // 50, so 40 wins; going left from 10 finds nothing and best stays the field itself.
    if (best == field || distance < bestDistance) best = k, bestDistance = distance;
  }
  return best;
}

int Next(const SetUpForm& form, int field) { return field >= form.Count() ? 1 : field + 1; }
int Previous(const SetUpForm& form, int field) { return field <= 1 ? form.Count() : field - 1; }

bool IsMove(int key) {
  return key == KeyUp || key == KeyDown || key == KeyLeft || key == KeyRight;
}

}  // namespace

int SetUpForm::Add(const FormField& f, const std::string& value) {
  fields.push_back(f);
  values.push_back(value);
  return Count();
}

void SetUpForm::Show(int field) const {
  const FormField& f = fields[static_cast<size_t>(field)];
  const std::string& v = values[static_cast<size_t>(field)];
  PrintAt(f.rightJustified ? PadLeft(v, f.width) : PadRight(v, f.width), f.row, f.col, TheToolkit.FieldAttr[FormScheme]);
}

void SetUpForm::ShowAll() const {
  for (int k = 1; k <= Count(); ++k) Show(k);
}

int OpenSetUpWindow(int top, int left, int bottom, int right, const std::string& title) {
  const int win = OpenWindow({.top = top, .left = left, .bottom = bottom, .right = right, .scheme = FormScheme, .headerRows = 2});
  PrintCentred(2, title, TheToolkit.TitleAttr[FormScheme], win);
  DrawDivider(1, right - left + 1, 3, TheToolkit.FrameAttr[FormScheme], win);
  return win;
}

// Signs, points and inner blanks fail: " 12 " passes, "-5" and "1 2" do not. Length is not
// limited, so any range check is the caller's.
bool IsFormNumber(const std::string& text) {
  const std::string t = TrimText(text);
  if (t.empty()) return false;
  for (unsigned char c : t)
    if (!std::isdigit(c)) return false;
  return true;
}

int RunSetUpForm(SetUpForm& form, int& field) {
  if (form.Count() == 0) return KeyEscape;
  if (field < 1 || field > form.Count()) field = 1;
  form.ShowAll();
  // The text being edited: the stored value, or a rejected entry offered again for correction.
  std::string editing = form.values[static_cast<size_t>(field)];
  for (;;) {
    const FormField& f = form.fields[static_cast<size_t>(field)];
    // Handlers run while this reference into values is held, so they must not add fields to the
    // form.
    std::string& stored = form.values[static_cast<size_t>(field)];
    // The editor may shorten or clear the string it is given, so it gets the working copy.
    const EditedField edited = EditField({.row = f.row, .col = f.col, .length = f.width, .arrowAccept = true}, editing);
    std::string text = edited.text;
    const int key = edited.key;

    auto moveTo = [&](int to) {
      form.Show(field);
      field = to;
      editing = form.values[static_cast<size_t>(field)];
    };
    auto store = [&](std::string value) {
      if (form.accept && !form.accept(field, value)) {
        editing = text;
        return false;
      }
      // Compared after the handler may have rewritten value, so an entry that comes down to the
      // text already stored does not count as a change.
      if (value != stored) form.changed = true;
      stored = value;
      return true;
    };

    if (key == KeyEscape) {
      form.Show(field);
      return key;
    }
    if (key == KeyF1) {
      ShowHelp(form.helpTopic, f.helpNo, 3);
      continue;
    }
    if (key == KeyF8) {
      // Clearing bypasses accept; the cleared handler runs last, when the field is already empty.
      if (!stored.empty()) form.changed = true;
      stored.clear();
      editing.clear();
      form.Show(field);
      if (form.cleared) form.cleared(field);
      continue;
    }
    if (key == KeyF10) {
      std::string choice;
      if (form.pick && form.pick(field, choice)) {
        text = choice;
        if (store(choice)) moveTo(Next(form, field));
      } else {
        editing = text;
      }
      continue;
    }
    if (key != KeyEnter && key != KeyEscape && KeyListed(form.endKeys, key)) {
      form.Show(field);
      return key;
    }
    // Enter submits even unchanged text, so the empty-entry rule gets its turn; an arrow submits
    // only a difference. After a rejection, Up gives back the refused text, which still differs
    // from stored and is checked again.
    if (key == KeyEnter || (IsMove(key) && text != stored)) {
      if (!store(text)) continue;
    } else if (!IsMove(key)) {
      editing = text;
      continue;
    }
    switch (key) {
      case KeyUp:
        moveTo(Previous(form, field));
        break;
      case KeyLeft:
        moveTo(Beside(form, field, -1));
        break;
      case KeyRight:
        moveTo(Beside(form, field, 1));
        break;
      default:
        moveTo(Next(form, field));
        break;
    }
  }
}
