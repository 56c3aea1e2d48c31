/*
 * Runs a five-field form in a window and writes the result to PLAYERS. PlayerForm loads the record
 * into a Form, then loops: it edits one field, handles the special keys, has Leave check and
 * normalise the field, and moves on. End passes the values to SaveNew or SaveChange, which return
 * the field to go back to, or 0 when the form can close. Entered and loaded values are kept side
 * by side, and their difference decides on the escape question and the jersey check.
 */
#include "roster/player_form.h"

#include <array>
#include <cctype>
#include <vector>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "machine/keys.h"
#include "machine/clock.h"
#include "roster/player_name.h"
#include "roster/roster_records.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "ui/field_editor.h"
#include "ui/menus.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/windows.h"
#include "views/file_errors.h"
#include "views/help.h"
#include "ui/toolkit.h"

namespace {

// The numbers index values, initial and Fields, select the help screen, and appear as two digits
// in MissingField, so a reordering must be carried into all of them. FieldCount equals the last
// field, hence the arrays of FieldCount + 1.
enum Field { LastName = 1, FirstName, Position, Team, Jersey, FieldCount = Jersey };

struct FieldPlace {
  const char* label;
  int row;
  int width;
};

// Entry 0 unused. The help screen of a field is its number.
constexpr std::array<FieldPlace, FieldCount + 1> Fields = {{
    {"", 0, 0},
    {"Last Name.:", 4, 15},
    {"First Name:", 5, 15},
    {"Position..:", 6, 2},
    {"NFL Team..:", 7, 15},
    {"Jersey#...:", 8, 4},
}};
constexpr int LabelCol = 3;
constexpr int FieldCol = 15;
constexpr int PositionNameCol = 18;
constexpr int FormTop = 8, FormLeft = 23, FormBottom = 16, FormRight = 56;
constexpr int PickRows = 10;

using Values = std::array<std::string, FieldCount + 1>;

// Trims, then raises the first letter and lowers the rest, so "mary ANN" becomes "Mary ann". The
// cast to unsigned char is needed because toupper and tolower are undefined for negative values
// other than EOF.
std::string Capitalised(const std::string& text) {
  std::string t = TrimText(text);
  for (size_t i = 0; i < t.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    t[i] = char(i == 0 ? std::toupper(c) : std::tolower(c));
  }
  return t;
}

// The range is tested before PositionCodes is indexed, so a number outside it is simply undefined.
// A number within range whose code is blank is undefined too.
bool DefinedPosition(int n) { return n >= 1 && n <= PositionCount && !TrimText(TheLeague.PositionCodes[size_t(n)]).empty(); }

// Another player already has the jersey number: a PLAYERS record found in index 8 by it.
bool JerseyTaken(const std::string& jersey) {
  if (jersey.empty()) return false;
  std::string key;
  int32_t recordNo = 0;
  // Padded to four characters, "12" is looked up with two blanks after it and not as the beginning
  // of "123".
  return bool(FindKey(PlayersFile, PlayersByJersey, PadRight(jersey, 4), key, recordNo));
}

// State of one open form. A recordNo of 0 means a new player; initial then stays blank, so
// anything entered counts as a change. oldRecord keeps the name and position under which
// SaveChange finds the player's records.
struct Form {
  int32_t recordNo = 0;
  bool newLayout = true;
  int win = 0;
  Values values;
  Values initial;
  std::string oldRecord;

  void DrawField(int f) {
    PrintAt(PadRight(values[size_t(f)], Fields[size_t(f)].width), Fields[size_t(f)].row, FieldCol,
            TheToolkit.FieldAttr[FormScheme], win);
    if (f == Position) {
      const int n = int(IntValue(values[Position]));
      // The singular name; a league's own position has only the one name it was given.
      std::string name;
      if (DefinedPosition(n) && !values[Position].empty()) {
        name = TrimText(TheLeague.PositionNames[size_t(n)]);
        if (name.empty()) name = TrimText(TheLeague.PositionTitles[size_t(n)]);
      }
      // Printed even when name is empty, so that the name of the previous position is blanked out;
      // the width is 56 - 23 - 18 = 15.
      PrintAt(PadRight(name, FormRight - FormLeft - PositionNameCol), Fields[Position].row, PositionNameCol,
              TheToolkit.BodyAttr[FormScheme], win);
    }
  }

  void Open(const std::string& title) {
    win = OpenWindow({.top = FormTop, .left = FormLeft, .bottom = FormBottom, .right = FormRight,
                      .scheme = FormScheme, .headerRows = 2});
    PrintAt(title, 2, (FormRight - FormLeft + 2 - int(title.size())) / 2 + 1, TheToolkit.TitleAttr[FormScheme], win);
    for (int f = 1; f <= FieldCount; ++f) {
      PrintAt(Fields[size_t(f)].label, Fields[size_t(f)].row, LabelCol, TheToolkit.BodyAttr[FormScheme], win);
      DrawField(f);
    }
    ShowKeyLegend(" ", "F1=Help!!", "ESC=Return To Draft!END=Save Player!F8=Delete Field!");
  }

  bool Editable(int f) const { return newLayout || f != Position; }
  bool Changed() const { return values != initial; }

  // The checks made when the cursor leaves a field; false keeps it there.
  bool Leave(int f) {
    // A reference, so the normalised text replaces the typed one at once and DrawField below shows
    // it. A refused value stays as typed for the user to correct.
    std::string& v = values[size_t(f)];
    switch (f) {
      case LastName: v = UpperText(TrimText(v)); break;
      case FirstName: v = Capitalised(v); break;
      case Position: {
        // A blank may be left here so that the cursor can pass; MissingField stops the save when
        // the position is required.
        if (v.empty()) break;
        const int n = int(IntValue(v));
        if (!DefinedPosition(n) || NumericText(v).empty()) {
          ShowMessage("Position Not Found - F10 For Window", MessageError);
          return false;
        }
        v = TwoDigits(n);
        break;
      }
      case Team: {
        if (v.empty()) break;
        const std::string team = MatchNflTeam(v);
        if (team.empty()) {
          ShowMessage("Invalid Team - F10 For Window", MessageError);
          return false;
        }
        v = team;
        break;
      }
      case Jersey:
        // Only a changed number is looked up, since an unchanged one would find the player's own
        // record.
        if (v != initial[Jersey] && JerseyTaken(v)) {
          ShowMessage("Duplicate Jersey Numbers Not Allowed", MessageError);
          return false;
        }
        break;
      default: break;
    }
    DrawField(f);
    return true;
  }

  // F10 in the position and team fields.
  void PickFromList(int f) {
    std::vector<std::string> items;
    std::vector<int> numbers;
    // The blank entry makes the choices begin at item 1, while numbers begins at 0; hence c.item -
    // 1 below. If only position 2 is undefined, item 2 is position 3, held in numbers[1].
    items.push_back("");
    const bool position = f == Position;
    if (!position && f != Team) return;
    const int count = position ? PositionCount : TheLeague.NflTeamCount;
    for (int i = 1; i <= count; ++i) {
      const std::string text = TrimText(position ? TheLeague.PositionTitles[size_t(i)] : TheLeague.NflTeams[size_t(i)]);
      if (text.empty() || (position && !DefinedPosition(i))) continue;
      items.push_back(text);
      numbers.push_back(i);
    }
    const ListChoice c = ScrollList(items, {.title = position ? "SELECT POSITION" : "SELECT TEAM", .rows = PickRows,
                                            .width = 15, .scheme = ListScheme, .first = 1});
    if (c.outcome != Outcome::Chosen || c.item < 1 || c.item > int(numbers.size())) return;
    const int n = numbers[size_t(c.item - 1)];
    values[size_t(f)] = position ? TwoDigits(n) : TheLeague.NflTeams[size_t(n)];
    DrawField(f);
  }

  bool ConfirmEscape() {
    if (!Changed()) return true;
    Beep();
    const Choice c = PickMenu(newLayout && recordNo == 0 ? "Escape Without Saving New Player"
                                                         : "Escape Without Saving Changes to Player",
                              "Yes!No", MenuScheme, 2);
    return c.outcome == Outcome::Chosen && c.item == 1;
  }

  // The first required field left blank (shown as "x"s with "Incomplete Record"), 0 when all are
  // filled. The first name may stay blank: a team entry ("FALCONS", defensive team) has none.
  int MissingField() {
    // Pairs of digits are field numbers: last name, position and team, or last name and team when
    // the position cannot be edited. The strings below repeat the numbers, rows, column and widths
    // of the form's fields and must change with them.
    std::string required = newLayout ? "010304" : "0104";
    const std::vector<std::string> list(values.begin(), values.end());
    return CheckRequiredFields(win, required, list, "0102030405", "0405060708", "1515151515", "1515021504");
  }

  std::string StoredName() const { return StoredPlayerName(values[LastName], values[FirstName]); }

  bool ExistsElsewhere(const std::string& name, const std::string& positionNo) const {
    std::string record;
    int32_t found = 0;
    // The player's own base record is no duplicate; for a new player recordNo is 0, so a record
    // found under the name and position is one.
    return FindPlayerRecord(BaseWeek, name, positionNo, record, found) && found != recordNo;
  }

  // Saves the new player; the field to go back to (0 when saved), the new key in result.
  int SaveNew(int order, std::string& result) {
    // The checks all come before AddPlayerRecord, so a refusal leaves PLAYERS untouched, and each
    // returns the field where the cursor should go.
    if (const int missing = MissingField(); missing != 0) return missing;
    const int p = int(IntValue(values[Position]));
    if (p == 0) {
      ShowMessage("Position Not Filled In", MessageError);
      return Position;
    }
    if (JerseyTaken(values[Jersey])) {
      ShowMessage("Duplicate Jersey Number", MessageError);
      return Jersey;
    }
    std::string record = BlankRecord(PlayersFile);
    PutField(record, PlayersFile, PlayerNameField, StoredName());
    PutField(record, PlayersFile, PlayerCodeField, TheLeague.PositionCodes[size_t(p)]);
    PutField(record, PlayersFile, PlayerTeamField, values[Team]);
    PutField(record, PlayersFile, PlayerJerseyField, values[Jersey]);
    PutField(record, PlayersFile, PlayerStatusField, std::string(1, AvailableStatus));
    PutField(record, PlayersFile, PlayerWeekField, BaseWeek);
    PutField(record, PlayersFile, PlayerPositionField, TwoDigits(p));
    PutField(record, PlayersFile, PlayerSuffixField, NewRandomSuffix());
    PutField(record, PlayersFile, PlayerStarterField, "0");
    if (ExistsElsewhere(StoredName(), TwoDigits(p))) {
      ShowMessage("Duplicate Players Not Allowed", MessageError);
      return LastName;
    }
    int32_t added = 0;
    bool keysFailed = false;
    if (const FileResult written = AddPlayerRecord(record, added, keysFailed); !written) {
      ShowFileResult(keysFailed ? "ERROR ADDING PLAYER INDEX" : "ERROR ADDING PLAYER DATA", written);
      return LastName;
    }
    // An order outside the table's indexes gives no key, and the save still counts as done.
    result = order >= 1 && order <= FileDefinitions[PlayersFile].indexCount ? BuildKey(PlayersFile, order, record) : "";
    return 0;
  }

  // Carries the change into every record of the player; the field to go back to (0 when done).
  int SaveChange() {
    if (const int missing = MissingField(); missing != 0) return missing;
    const std::string oldName = GetField(oldRecord, PlayersFile, PlayerNameField);
    const std::string oldPosition = GetField(oldRecord, PlayersFile, PlayerPositionField);
    const std::string name = StoredName();
    // In the drafted layout the stored position is kept, whatever the form holds.
    const std::string position = newLayout && !values[Position].empty() ? values[Position] : oldPosition;
    // Positions are compared as numbers, so "3" and "03" are the same.
    const bool sameName = name == oldName && int(IntValue(position)) == int(IntValue(oldPosition));
    if (sameName && values[Team] == initial[Team] && values[Jersey] == initial[Jersey]) return 0;
    if (values[Jersey] != initial[Jersey] && JerseyTaken(values[Jersey])) {
      ShowMessage("Duplicate Jersey Number", MessageError);
      return Jersey;
    }
    if (!sameName && ExistsElsewhere(name, position)) {
      ShowMessage("Duplicate Players Not Allowed", MessageError);
      return LastName;
    }
    int notice = 0;
    ShowPopup("UPDATING PLAYER INFO", PromptScheme, true, notice);
    const int p = int(IntValue(position));
    std::vector<std::string> weeks;
    // The weeks run from 0 to the last roster week; WaiverWeek is added separately after the loop.
    for (Week w{0}; w <= LastRosterWeek(); w = w.Next()) weeks.push_back(w.Text());
    weeks.emplace_back(WaiverWeek);
    for (const std::string& week : weeks) {
      std::vector<int32_t> numbers;
      // The numbers are gathered before any record of the week is rewritten, because the search
      // goes by the old name and position, which the rewrite may replace.
      FileResult step = PlayerRecordNumbers(week, oldName, oldPosition, numbers);
      for (size_t i = 0; step && i < numbers.size(); ++i) {
        std::string before;
        step = ReadRecord(PlayersFile, numbers[i], before);
        if (!step) break;
        std::string after = before;
        PutField(after, PlayersFile, PlayerNameField, name);
        PutField(after, PlayersFile, PlayerTeamField, values[Team]);
        PutField(after, PlayersFile, PlayerJerseyField, values[Jersey]);
        // With an undefined position the record keeps its position and code, and only name, team
        // and jersey are set.
        if (DefinedPosition(p)) {
          PutField(after, PlayersFile, PlayerPositionField, TwoDigits(p));
          PutField(after, PlayersFile, PlayerCodeField, TheLeague.PositionCodes[size_t(p)]);
        }
        step = RewritePlayerRecord(numbers[i], before, after);
      }
      if (!step) {
        CloseWindow(notice);
        ShowFileResult("ERROR CHANGING PLAYER DATA", step);
        return LastName;
      }
    }
    CloseWindow(notice);
    return 0;
  }
};

}  // namespace

std::string MatchNflTeam(const std::string& typed) {
  const int t = NflTeamNumber(typed);
  return t ? TheLeague.NflTeams[size_t(t)] : "";
}

std::string PlayerForm(int32_t recordNumber, int order, int layout) {
  if (layout == DraftedPlayerLayout && recordNumber == 0) return "";
  Form form;
  form.recordNo = recordNumber;
  form.newLayout = layout != DraftedPlayerLayout;
  if (recordNumber != 0) {
    const FileResult read = ReadRecord(PlayersFile, recordNumber, form.oldRecord);
    if (!read || RecordDeleted(form.oldRecord)) {
      ShowFileResult("ERROR GETTING PLAYER DATA", read);
      return "";
    }
    const std::string name = GetField(form.oldRecord, PlayersFile, PlayerNameField);
    // "SMITH, John" splits into "SMITH" and "John". Without a comma the first substr takes the
    // whole name, since npos as a length means up to the end, and the first name stays blank.
    const size_t comma = name.find(',');
    form.values[LastName] = TrimText(name.substr(0, comma));
    if (comma != std::string::npos) form.values[FirstName] = TrimText(name.substr(comma + 1));
    form.values[Position] = GetField(form.oldRecord, PlayersFile, PlayerPositionField);
    form.values[Team] = GetField(form.oldRecord, PlayersFile, PlayerTeamField);
    form.values[Jersey] = GetField(form.oldRecord, PlayersFile, PlayerJerseyField);
    form.initial = form.values;
  }
  // The change layout on a player nobody holds is still an available player's form.
  const bool drafted =
      recordNumber != 0 && GetField(form.oldRecord, PlayersFile, PlayerStatusField) != std::string(1, AvailableStatus);
  form.Open(layout == DraftedPlayerLayout && drafted ? "EDIT DRAFTED PLAYER"
            : recordNumber == 0                      ? "ENTER NEW AVAILABLE PLAYER"
                                                     : "EDIT AVAILABLE PLAYER");
  std::string result;
  int f = LastName;
  for (;;) {
    if (!form.Editable(f)) f = f + 1 > FieldCount ? LastName : f + 1;
    const FieldPlace& place = Fields[size_t(f)];
    std::string value = form.values[size_t(f)];
    const EditedField r = EditField(
        {.row = place.row, .col = FieldCol, .length = place.width, .arrowAccept = true, .win = form.win}, value);
    // Stored before the key is looked at, so that Esc notices text typed just now and F8 or F10
    // can replace it.
    form.values[size_t(f)] = r.text;
    switch (r.key) {
      case KeyEscape:
        if (form.ConfirmEscape()) {
          CloseWindow(form.win);
          return "";
        }
        continue;
      // The function keys continue without calling Leave, so the same field is edited again, still
      // unchecked.
      case KeyF1:
        ShowHelp("PLAYERFM", f, 3);
        continue;
      case KeyF8:
        form.values[size_t(f)].clear();
        form.DrawField(f);
        continue;
      case KeyF10:
        form.PickFromList(f);
        continue;
      default: break;
    }
    if (!form.Leave(f)) continue;
    // Leave has just checked the current field; other fields were checked when the cursor left
    // them.
    if (r.key == KeyEnd) {
      const int back = recordNumber == 0 ? form.SaveNew(order, result) : form.SaveChange();
      if (back == 0) {
        CloseWindow(form.win);
        return result;
      }
      f = back;
      continue;
    }
    // Other keys that get this far move forward.
    const bool backwards = r.key == KeyUp || r.key == KeyLeft || r.key == KeyBackspace || r.key == KeyF3 ||
                           r.key == KeyPgUp || r.key == KeyHome;
    // Steps at least once and wraps at both ends. In the drafted layout the position is jumped
    // over: forward from FirstName lands on Team, and back from Team on FirstName.
    do {
      f = backwards ? (f == LastName ? FieldCount : f - 1) : (f == FieldCount ? LastName : f + 1);
    } while (!form.Editable(f));
  }
}
