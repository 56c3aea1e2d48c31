/*
 * Keeps the rules that give points for a position, a play type and a range, working straight on
 * the points file. SetPointAssignments shows the rules in a look-up window and turns each key into
 * adding, changing, deleting or finding one. A rule is edited in a copy of its record, checked by
 * PointFieldFault as each field is entered and again on saving, and only then written with its
 * index entries. The window is closed and opened anew after every action, with the start key and
 * line saying where it resumes.
 */
#include "setup/point_assignments.h"

#include <array>
#include <cstdint>
#include <vector>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "data/file_definitions.h"
#include "data/keys.h"
#include "data/records.h"
#include "data/table_fields.h"
#include "machine/clock.h"
#include "machine/keys.h"
#include "setup/setup_form.h"
#include "setup/setup_save.h"
#include "ui/colours.h"
#include "ui/toolkit.h"
#include "ui/dialogs.h"
#include "ui/menus.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/windows.h"
#include "views/lookup_window.h"

namespace {

// Form fields, and the record field each one edits.
enum PointFormField { PositionEntry = 1, PlayTypeEntry, LowerEntry, UpperEntry, PointsEntry };
// Entry 0 is a filler, because the form counts its fields from 1.
constexpr std::array<int, 6> RecordFieldOf = {0, PointsPositionField, PointsPlayTypeField, PointsLowerField, PointsUpperField, PointsValueField};

constexpr int PositionNameWidth = 15;
constexpr int PlayTypeNameShown = 20;
constexpr int PickRows = 7;
constexpr int PointsHelp = 8;  // the menu item's screen

const std::string EnterSymbol{static_cast<char>(17), static_cast<char>(217)};

// A yardage bound as stored: three digits with leading zeros, or a minus and two digits.
std::string ThreeDigits(int x) {
  // 7 becomes "007", 125 stays "125" and -5 becomes "-05". Only -99 to 999 fits in three
  // characters, which PointFieldFault checks beforehand.
  if (x < 0) return "-" + TwoDigits(-x);
  return TwoDigits(x / 10) + static_cast<char>('0' + x % 10);
}

bool IsSignedNumber(const std::string& text) {
  const std::string t = TrimText(text);
  // The minus is taken off only when something follows it, and a blank straight after it is
  // refused: "-5" passes, "- 5" does not.
  const std::string digits = t.size() > 1 && t[0] == '-' ? t.substr(1) : t;
  return !digits.empty() && digits[0] != ' ' && IsFormNumber(digits);
}

int NumberIn(const std::string& text) { return static_cast<int>(TextValue(text)); }

// The range is tested first, so a number typed too high never reaches the table. Position codes
// and play type names are both counted from 1.
bool PositionInUse(int p) { return p >= 1 && p <= PositionCount && !TrimText(TheLeague.PositionCodes[static_cast<size_t>(p)]).empty(); }
bool PlayTypeInUse(int t) { return t >= 1 && t <= PlayTypeCount && !TrimText(TheLeague.PlayTypeNames[static_cast<size_t>(t)]).empty(); }

// A pick list over names 1..n; the number chosen, 0 when left.
int PickName(const std::string& title, const std::string* names, int n, int width) {
  // Item 0 stays empty so that an item's number is the number of its name. Unused names are listed
  // as blank rows, and choosing one counts as choosing nothing.
  std::vector<std::string> items(static_cast<size_t>(n + 1));
  for (int k = 1; k <= n; ++k) items[static_cast<size_t>(k)] = TrimText(names[k]);
  const ListChoice c = ScrollList(items, {.title = title, .rows = PickRows, .width = width, .scheme = ListScheme, .first = 1});
  return c.outcome == Outcome::Chosen && !c.value.empty() ? c.item : 0;
}

// A "Yes!No" question whose answer is No unless Yes is chosen.
bool Confirmed(const std::string& question) {
  const Choice answer = PickMenu(question, "Yes!No", AlertScheme, 2);
  return answer.outcome == Outcome::Chosen && answer.item == 1;
}

int PickPosition(const std::string& title) { return PickName(title, TheLeague.PositionTitles.data(), PositionCount, PositionNameWidth); }

// Shows the names that belong to the two numbers in the form. They are padded to full width so
// that a short name, or none, wipes out a longer one printed before.
void ShowChosenNames(const SetUpForm& form) {
  const int attr = TheToolkit.BodyAttr[FormScheme];
  const int p = NumberIn(form.values[PositionEntry]);
  const int t = NumberIn(form.values[PlayTypeEntry]);
  PrintAt(PadRight(form.values[PositionEntry].empty() || !PositionInUse(p) ? "" : TheLeague.PositionTitles[static_cast<size_t>(p)],
                   PositionNameWidth),
          8, 20, attr);
  PrintAt(PadRight(form.values[PlayTypeEntry].empty() || !PlayTypeInUse(t) ? "" : TheLeague.PlayTypeNames[static_cast<size_t>(t)],
                   PlayTypeNameShown),
          9, 20, attr);
}

// The first field whose value the checks refuse (the message shown), 0 when all pass.
int FirstFault(SetUpForm& form) {
  for (int k = PositionEntry; k <= PointsEntry; ++k) {
    std::string value = form.values[static_cast<size_t>(k)];
    const std::string fault = PointFieldFault(k, value);
    if (!fault.empty()) {
      ShowMessage(fault, MessageError);
      return k;
    }
    // The checks also bring the value into its stored form, so it is put back for EditPointRule to
    // write.
    form.values[static_cast<size_t>(k)] = value;
  }
  return 0;
}

// The form over a record; true when End saved it into `record` (fields 2-8 set).
bool EditPointRule(std::string& record, bool isNew) {
  const int win = OpenWindow(7, 3, 10, 77, FormScheme);
  const int attr = TheToolkit.BodyAttr[FormScheme];
  PrintAt("Position.:", 8, 5, attr);
  PrintAt("Play Type:", 9, 5, attr);
  PrintAt("Lower Range:", 8, 43, attr);
  PrintAt("Upper Range:", 9, 43, attr);
  PrintAt("Points:", 8, 64, attr);
  ShowKeyLegend("", "", isNew ? "ESC=Point Window!END=Save!F8=Delete Field" : "ESC=Point Window!END=Save Changes!F8=Delete Field");

  SetUpForm form;
  form.endKeys = {KeyEnd};
  const FormField layout[] = {{8, 16, 2, 60, true}, {9, 16, 2, 61, true}, {8, 56, 3, 62, true}, {9, 56, 3, 63, true}, {8, 72, 4, 64, true}};
  for (int k = PositionEntry; k <= PointsEntry; ++k)
    form.Add(layout[k - 1], GetField(record, PointsFile, RecordFieldOf[static_cast<size_t>(k)]));
  ShowChosenNames(form);
  // Called with the entry before it is in form.values. It is placed there only while the names are
  // drawn from the form, then the old value is put back.
  form.accept = [&form](int field, std::string& text) {
    const std::string fault = PointFieldFault(field, text);
    if (!fault.empty()) {
      ShowMessage(fault, MessageError);
      return false;
    }
    const std::string before = form.values[static_cast<size_t>(field)];
    form.values[static_cast<size_t>(field)] = text;
    ShowChosenNames(form);
    form.values[static_cast<size_t>(field)] = before;
    return true;
  };
  form.cleared = [&form](int) { ShowChosenNames(form); };
  // Only the position and the play type have a list to pick from; in the other fields nothing is
  // chosen and the text stays as it is.
  form.pick = [](int field, std::string& text) {
    int chosen = 0;
    if (field == PositionEntry) chosen = PickPosition("Select Position");
    if (field == PlayTypeEntry) chosen = PickName("Select Play Type", TheLeague.PlayTypeNames.data(), PlayTypeCount, 25);
    if (chosen == 0) return false;
    text = TwoDigits(chosen);
    return true;
  };

  bool saved = false;
  int field = 1;
  for (;;) {
    const int key = RunSetUpForm(form, field);
    if (key == KeyEnd) {
      // The strings repeat the layout table in two-digit groups: field 1 is at row 08, column 16,
      // width 02, and field 5 at row 08, column 72, width 04. A field moved in one must be moved
      // in the other.
      std::string required = "0102030405";
      const int missing = CheckRequiredFields(0, required, form.values, "0102030405", "0809080908", "1616565672", "0202030304");
      if (missing != 0) {
        form.ShowAll();
        field = missing;
        continue;
      }
      // A rule read from the table is checked too: a damaged one cannot be saved as it is.
      if (const int bad = FirstFault(form); bad != 0) {
        field = bad;
        continue;
      }
      // The record is first touched here, after all checks have passed, so leaving with Escape
      // returns it as it came.
      for (int k = PositionEntry; k <= PointsEntry; ++k)
        PutField(record, PointsFile, RecordFieldOf[static_cast<size_t>(k)], form.values[static_cast<size_t>(k)]);
      // The rule holds the position's code and the play type's name next to their numbers.
      // FirstFault has just made sure that both numbers are in use, so they can index the tables.
      PutField(record, PointsFile, PointsCodeField, TheLeague.PositionCodes[static_cast<size_t>(NumberIn(form.values[PositionEntry]))]);
      PutField(record, PointsFile, PointsPlayTypeNameField, TheLeague.PlayTypeNames[static_cast<size_t>(NumberIn(form.values[PlayTypeEntry]))]);
      // A changed rule keeps the suffix it was given when it was added.
      if (isNew) PutField(record, PointsFile, PointsSuffixField, NewRandomSuffix());
      saved = true;
      break;
    }
    // An untouched form closes without a question. If the user decides not to drop the changes,
    // the loop returns to the same field.
    if (!form.changed) break;
    Beep();
    if (Confirmed("Escape Without Saving")) break;
  }
  CloseWindow(win);
  return saved;
}

// Writes a new or changed rule with its index entries; false when the record could not be
// written. `startKey` gets the rule's index-1 key.
bool StorePointRule(const std::string& record, const std::string& before, int32_t& recordNo, std::string& startKey) {
  // Noted before the write, while 0 still marks a new rule; the index entries below use recordNo
  // as it stands afterwards.
  const bool isNew = recordNo == 0;
  if (const FileResult written = WriteRecord(PointsFile, recordNo, record); !written) {
    ShowMessage("ERROR" + ErrorNumber(written.code) + " ADDING RECORD", MessageError);
    return false;
  }
  KeyArray keys;
  BuildKeys(PointsFile, keys, record);
  startKey = keys[1];
  KeyArray old;
  // The old keys can only be rebuilt from the record as it was before editing, which is why the
  // caller hands over a copy.
  if (!isNew) BuildKeys(PointsFile, old, before);
  for (int i = 1; i <= FileDefinitions[PointsFile].indexCount; ++i) {
    const auto at = static_cast<size_t>(i);
    if (!isNew) {
      // An index whose key did not change is left alone. Where it did, the old entry goes before
      // the new one is added, so the rule is not listed twice.
      if (old[at] == keys[at]) continue;
      if (!DeleteKey(PointsFile, i, old[at], recordNo)) {
        ShowMessage("COULDN'T DELETE KEY " + std::to_string(i) + " FROM INDEX", MessageErrorWait);
        continue;
      }
    }
    if (const FileResult keyed = AddKey(PointsFile, i, keys[at], recordNo); !keyed)
      ShowMessage("ERROR" + ErrorNumber(keyed.code) + " ADDING INDEX", MessageError);
  }
  return true;
}

// True only for a record that was read, is not marked deleted and has the full length. A number of
// 0 or less means no rule, and gives false without a message.
bool ReadPointRule(int32_t recordNo, std::string& record) {
  const FileResult read = recordNo > 0 ? ReadRecord(PointsFile, recordNo, record) : FileDone(PointsFile, FileAction::Reading);
  if (recordNo > 0 && read && !RecordDeleted(record) &&
      static_cast<int>(record.size()) == FileDefinitions[PointsFile].recordLength)
    return true;
  if (recordNo > 0) ShowMessage("ERROR" + ErrorNumber(read.code) + " GETTING POINT DATA", MessageErrorWait);
  return false;
}

void DeletePointRule(int32_t recordNo) {
  Beep();
  if (!Confirmed("Delete Point Assignment")) return;
  std::string record;
  // The record is read first because its index keys are built from its contents. The index entries
  // go before the record itself.
  if (!ReadPointRule(recordNo, record)) return;
  KeyArray keys;
  BuildKeys(PointsFile, keys, record);
  for (int i = 1; i <= FileDefinitions[PointsFile].indexCount; ++i)
    if (!DeleteKey(PointsFile, i, keys[static_cast<size_t>(i)], recordNo))
      ShowMessage("COULDN'T DELETE KEY " + std::to_string(i) + " FROM INDEX", MessageErrorWait);
  if (const FileResult deleted = DeleteRecord(PointsFile, recordNo); !deleted)
    ShowMessage("ERROR" + ErrorNumber(deleted.code) + " DELETING RECORD", MessageError);
}

}  // namespace

// Trims the text, fills in a default where there is one, checks it and rewrites it as stored, so
// the caller must keep the changed text. Position "7" becomes "07" and a range of "45" becomes
// "045". Points are trimmed but not padded.
std::string PointFieldFault(int field, std::string& text) {
  text = TrimText(text);
  switch (field) {
    case PositionEntry:
      if (!IsFormNumber(text) || !PositionInUse(NumberIn(text))) return "Position Not Found - F10 For Window";
      text = TwoDigits(NumberIn(text));
      return "";
    case PlayTypeEntry:
      if (!IsFormNumber(text) || !PlayTypeInUse(NumberIn(text))) return "Play Type Not Found - F10 For Window";
      text = TwoDigits(NumberIn(text));
      return "";
    case LowerEntry:
    case UpperEntry:
      // Both bounds left empty give "001" and "999".
      if (text.empty()) text = field == LowerEntry ? "1" : "999";
      // Losses count too: a sack, a run for minus yards.
      if (!IsSignedNumber(text) || NumberIn(text) < -99 || NumberIn(text) > 999) return "Invalid Number";
      text = ThreeDigits(NumberIn(text));
      return "";
    case PointsEntry:
      if (text.empty()) return "Default Not Allowed";
      if (!IsSignedNumber(text)) return "Invalid Number";
      return "";
    default:
      return "";
  }
}

void SetPointAssignments() {
  // alignments, widths and fieldList run in step over the five columns: one digit, or one
  // two-digit group, for each. A column added to one has to be added to all three.
  LookupRequest window{.geometry = LookupGeometry(11, 3, 22, 77),
                       .fileNo = PointsFile,
                       .indexNo = 1,
                       .alignments = "11222",
                       .widths = "0225030304",
                       .gap = 6,
                       .exitKeys = {KeyIns, KeyDel, KeyF10},
                       .fieldList = "0203040506",
                       .heading = "     Posn     Play Type                         -Range-      Points",
                       .helpNumber = PointsHelp};
  for (;;) {
    ShowKeyLegend(" ", "F1=Help!" + EnterSymbol + "=Select!", "ESC=Setup Menu!INSERT=Add!DELETE=Delete");
    const Choice c = LookupWindow(window);
    const int32_t recordNo = window.current.recordNo;
    // Folds the outcome into one key: a chosen row counts as Enter, and whatever is neither a
    // choice nor an exit key as Escape.
    const int key = c.outcome == Outcome::ExitKey ? c.key : c.outcome == Outcome::Chosen ? KeyEnter : KeyEscape;
    if (key == KeyEscape) {
      CloseWindow(window.win);
      return;
    }
    if (key == KeyF10) {
      CloseWindow(window.win);
      if (const int p = PickPosition("Select Position to Find"); p != 0) {
        // The two-digit position alone is the start key, "03" for position 3. If no position is
        // picked, the old start key and line stay.
        window.startKey = TwoDigits(p);
        window.current.line = 1;
      }
      continue;
    }
    if (key == KeyDel) {
      if (recordNo > 0) DeletePointRule(recordNo);
      CloseWindow(window.win);
      continue;
    }
    std::string record;
    if (key == KeyIns) {
      record = BlankRecord(PointsFile);
    } else if (!ReadPointRule(recordNo, record)) {
      CloseWindow(window.win);
      continue;
    }
    // EditPointRule overwrites the record, and StorePointRule needs the old contents to find the
    // old index entries.
    const std::string before = record;
    if (EditPointRule(record, key == KeyIns)) {
      // 0 asks StorePointRule for a new record; a changed rule is written back under its own
      // number.
      int32_t at = key == KeyIns ? 0 : recordNo;
      // The window keeps its first row; the rule stands where it now sorts.
      if (StorePointRule(record, before, at, window.startKey))
        window.current.line = LineKeepingFirstRow(window.win, window.startKey, at);
    }
    CloseWindow(window.win);
  }
}
