// The set-up forms: numbered input fields on one screen, each edited with the field editor in
// turn. The form moves between the fields and handles F1 (help), F8 (clear) and F10 (pick list);
// what an empty entry means, the check and what follows acceptance belong to the screen that
// owns the form, through its handlers.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "machine/keys.h"

struct FormField {
  int row = 0, col = 0;  // on the screen
  int width = 0;
  int helpNo = 0;
  bool rightJustified = false;  // how the value is shown when not being edited
};

struct SetUpForm {
  // Fields and values 1..n (entry 0 unused).
  std::vector<FormField> fields{FormField{}};
  std::vector<std::string> values{""};
  std::string helpTopic = "SETUP";
  // The keys, besides Escape, that end the form ({KeyEnd}, {KeyF2}).
  KeyList endKeys;
  // The empty-entry rule and the check for an entered text, which the handler may change (the
  // stored form of the value). False keeps the cursor in the field; the handler has said why.
  std::function<bool(int field, std::string& text)> accept;
  // After F8 cleared the field (totals, a name shown beside it).
  std::function<void(int field)> cleared;
  // F10: the field's pick list; true with the choice in text, false when there is none or the
  // list was left.
  std::function<bool(int field, std::string& text)> pick;
  // Set when a value was accepted that differs from the one before, or a field was cleared.
  bool changed = false;

  int Add(const FormField& f, const std::string& value = "");
  int Count() const { return static_cast<int>(fields.size()) - 1; }
  // Shows a value as the form shows it when not being edited.
  void Show(int field) const;
  void ShowAll() const;
};

// Runs the form from the given field until Escape or one of its end keys; returns that key's
// code, with field the field the cursor was on.
int RunSetUpForm(SetUpForm& form, int& field);

// A set-up window with its title in a band across the top, under which a divider runs.
int OpenSetUpWindow(int top, int left, int bottom, int right, const std::string& title);

// Whether a text is a whole number as a form accepts one: digits, with blanks around them.
bool IsFormNumber(const std::string& text);
