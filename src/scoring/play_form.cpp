/*
 * Edits one play in a window, a field at a time, with the values held in the caller's PlayEntry
 * while the user types. Run reads a field, deals with the special keys, and lets the cursor move
 * on only after Check accepts the value. Check and LookUp both fill the player fields through
 * FillPlayer, and leaving the yards sets the points. End must pass MissingField before the play
 * counts as saved; writing it to the table is up to the caller. EntryFromPlay prepares the same
 * PlayEntry from a stored record.
 */
#include "scoring/play_form.h"

#include <vector>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "machine/clock.h"
#include "machine/keys.h"
#include "scoring/play_entry.h"
#include "scoring/play_records.h"
#include "scoring/point_lookup.h"
#include "scoring/scoring_questions.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "ui/field_editor.h"
#include "ui/menus.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/windows.h"
#include "views/help.h"
#include "views/lookup_window.h"
#include "ui/toolkit.h"

namespace {

constexpr int FormTop = 6, FormBottom = 11;
constexpr int PickRows = 10;

// Where a field sits in the form window and how wide it is. Entry 0 of the table below is a
// filler, so that a field number can index it directly.
struct Place {
  int row, col, width;
  bool rightAligned;
};
// Window-relative places of fields 1..6.
constexpr std::array<Place, PlayEntryCount + 1> Places = {{{0, 0, 0, false},
                                                            {2, 14, 4, false},
                                                            {3, 14, 20, false},
                                                            {4, 14, 2, false},
                                                            {3, 61, 2, false},
                                                            {4, 60, 3, true},
                                                            {5, 60, 3, true}}};
// For CheckRequiredFields: field numbers, and rows, columns and widths by field number.
constexpr const char* RequiredFields = "0203040506";
// Seven two-digit entries, 00 to 06, because the values array has an unused slot 0 before the six
// fields.
constexpr const char* ValueIndex = "00010203040506";
// Rows, columns and widths repeat those in Places, two digits per field: field 4 is row 03, column
// 61, width 02. A field that moves must be changed in both.
constexpr const char* FieldRows = "020304030405";
constexpr const char* FieldCols = "141414616060";
constexpr const char* FieldWidths = "042002020303";

// The default play type of the "SELECT PLAY TYPE" list per position 1..9 (0: the top).
constexpr std::array<int, 10> DefaultPlayType = {0, 2, 1, 3, 3, 4, 7, 7, 7, 7};

// The range is tested first because n indexes the array; a number in range whose code is blank
// counts as undefined.
bool PositionDefined(int n) { return n >= 1 && n <= PositionCount && !TrimText(TheLeague.PositionCodes[size_t(n)]).empty(); }
bool PlayTypeDefined(int n) { return n >= 1 && n <= PlayTypeCount && !TrimText(TheLeague.PlayTypeNames[size_t(n)]).empty(); }

// A defined number typed into a field: its value, else 0.
int DefinedNumber(const std::string& text, bool (*defined)(int)) {
  const std::string digits = NumericText(text);
  // A number with a decimal point is refused, not rounded. 0 can stand for "none" because both
  // tests of a defined number start at 1.
  if (digits.empty() || digits.find('.') != std::string::npos) return 0;
  const int n = int(TextValue(digits));
  return defined(n) ? n : 0;
}

std::string PositionName(const std::string& number) {
  const int n = int(TextValue(number));
  return PositionDefined(n) ? TheLeague.PositionNames[size_t(n)] : "";
}

std::string PlayTypeName(const std::string& number) {
  const int n = int(TextValue(number));
  return PlayTypeDefined(n) ? TheLeague.PlayTypeNames[size_t(n)] : "";
}

std::string FranchiseOf(const std::string& player) {
  const int f = int(TextValue(GetField(player, PlayersFile, PlayerFranchiseField)));
  return f >= 1 && f <= TheLeague.FranchiseCount ? TrimText(TheLeague.FranchiseNames[size_t(f)]) : "";
}

// A whole number typed into yards or points, the fraction dropped; "" when it is not a number.
std::string WholeText(const std::string& text) {
  const std::string number = NumericText(text);
  // A text such as "-.5" has a lone minus sign as its integer part, which becomes "0"; "7.9"
  // becomes "7".
  return number.empty() ? "" : IntegerPart(number) == "-" ? "0" : IntegerPart(number);
}

// One run of the form. It works directly on the caller's PlayEntry and keeps track of whether
// anything changed, so that Esc asks only when there is something to lose.
class Form {
 public:
  Form(const PlayFormRequest& request, PlayEntry& play) : request_(request), play_(play) {}

  bool Run() {
    win_ = OpenWindow(FormTop, 1, FormBottom, 80, FormScheme);
    DrawLabels();
    DrawValues();
    // Each legend item has 23 columns before the next bar.
    ShowKeyLegend(" ", "!!F1=Help", "ESC=Back To Play Window!END=Save Play!F8=Delete Field");
    // A new play starts at the jersey, an existing one at the play type.
    int field = request_.adding ? JerseyEntry : PlayTypeEntry;
    bool saved = false;
    for (;;) {
      const Place& p = Places[size_t(field)];
      std::string value = play_.values[size_t(field)];
      const EditedField e = EditField({.row = p.row, .col = p.col, .length = p.width, .arrowAccept = true, .win = win_},
                                      value);
      if (e.text != play_.values[size_t(field)]) changed_ = true;
      // The text goes into the caller's entry at once, before any check and whether or not the
      // play is saved, so a caller must drop the entry when Run returns false.
      play_.values[size_t(field)] = e.text;
      if (e.key == KeyEscape) {
        if (!changed_) break;
        Beep();
        if (AskYesNo("Escape Without Saving the Play", false)) break;
        continue;
      }
      if (e.key == KeyF1) {
        ShowHelp(TheLeague.HelpContext, field, 3);
        continue;
      }
      if (e.key == KeyF8) {
        // The test for text comes before the clearing; F8 on an empty field does not count as a
        // change.
        changed_ = changed_ || !play_.values[size_t(field)].empty();
        play_.values[size_t(field)].clear();
        DrawValue(field);
        continue;
      }
      if (e.key == KeyF10) {
        LookUp(field);
        continue;
      }
      // Esc, F1, F8 and F10 were dealt with above, so they work even while the field holds a value
      // that Check would refuse. End and the cursor keys get past this line only with an accepted
      // value.
      if (!Check(field)) continue;
      if (e.key == KeyEnd) {
        const int missing = MissingField();
        if (missing == 0) {
          saved = true;
          break;
        }
        // The cursor goes to the blank field that stopped the save, and the form stays open.
        field = missing;
        continue;
      }
      // Up, Left and Backspace go back a field; any other key that gets here goes forward.
      field = e.key == KeyUp || e.key == KeyLeft || e.key == KeyBackspace ? Previous(field) : Next(field);
    }
    CloseWindow(win_);
    return saved;
  }

 private:
  int First() const { return request_.adding ? JerseyEntry : PlayTypeEntry; }
  // Moves wrap within the layout's own fields: from 6 on to 1 when adding, but from 6 to 4 when
  // changing, so the cursor never reaches jersey, name or position of an existing play.
  int Next(int field) const { return field == PointsEntry ? First() : field + 1; }
  int Previous(int field) const { return field == First() ? PointsEntry : field - 1; }

  void DrawLabels() const {
    const int attr = TheToolkit.TitleAttr[FormScheme];
    PrintAt("JERSEY #.:", 2, 3, attr, win_);
    PrintAt("PLAYER...:", 3, 3, attr, win_);
    PrintAt("POSITION.:", 4, 3, attr, win_);
    PrintAt("FRANCHISE:", 5, 3, attr, win_);
    PrintAt("NFL TEAM...........:", 2, 39, attr, win_);
    PrintAt("SCORING PLAY TYPE..:", 3, 39, attr, win_);
    PrintAt("YARDS..............:", 4, 39, attr, win_);
    PrintAt("ASSIGNED ZOR POINTS:", 5, 39, attr, win_);
  }

  void DrawValue(int field) const {
    const Place& p = Places[size_t(field)];
    const std::string& v = play_.values[size_t(field)];
    // Padding to the full width wipes what stood there before; points of "7" print as two blanks
    // and the 7.
    PrintAt(p.rightAligned ? PadLeft(v, p.width) : PadRight(v, p.width), p.row, p.col, TheToolkit.BodyAttr[FormScheme], win_);
    // The name beside the number is drawn with it, so the two always agree. An undefined number
    // gives an empty name, which blanks the 15 columns.
    if (field == PositionEntry) PrintAt(PadRight(PositionName(v), 15), 4, 18, TheToolkit.BodyAttr[FormScheme], win_);
    if (field == PlayTypeEntry) PrintAt(PadRight(PlayTypeName(v), 15), 3, 64, TheToolkit.BodyAttr[FormScheme], win_);
  }

  void DrawValues() const {
    for (int f = 1; f <= PlayEntryCount; ++f) DrawValue(f);
    PrintAt(PadRight(play_.franchise, 20), 5, 14, TheToolkit.BodyAttr[FormScheme], win_);
    PrintAt(PadRight(play_.nflTeam, 10), 2, 60, TheToolkit.BodyAttr[FormScheme], win_);
  }

  void Refuse(const char* message) const { ShowMessage(message, MessageError); }

  // Fills jersey, name and position from the player's record, and shows his team and franchise.
  void FillPlayer(const std::string& player) {
    play_.values[JerseyEntry] = GetField(player, PlayersFile, PlayerJerseyField);
    play_.values[NameEntry] = GetField(player, PlayersFile, PlayerNameField);
    play_.values[PositionEntry] = TwoDigitCode(GetField(player, PlayersFile, PlayerPositionField));
    play_.nflTeam = GetField(player, PlayersFile, PlayerTeamField);
    play_.franchise = FranchiseOf(player);
    // Set even when the record repeats what was on the form, so leaving a filled jersey or name
    // field is enough to make Esc ask.
    changed_ = true;
    DrawValues();
  }

  // The check made when the cursor leaves a field; false keeps it there.
  bool Check(int field) {
    // A reference into the play: assigning to v below changes the form's value itself.
    std::string& v = play_.values[size_t(field)];
    // Zero makes FindPlayer search by the jersey or name passed to it; any other number would be
    // taken as a base record.
    int32_t recordNo = 0;
    switch (field) {
      case JerseyEntry: {
        // Blank fields pass here, as in the cases below, so the user can move about freely;
        // required ones are caught by MissingField at End.
        if (v.empty()) return true;
        const std::string player = FindPlayer("", "", v, request_.week, recordNo);
        if (player.empty()) {
          Refuse("Jersey Number Not Found - F10 For Lookup");
          return false;
        }
        FillPlayer(player);
        return true;
      }
      case NameEntry: {
        if (v.empty()) return true;
        // A position already on the form takes part in the search, so the name has to be found
        // together with it.
        const std::string player = FindPlayer(v, play_.values[PositionEntry], "", request_.week, recordNo);
        if (player.empty()) {
          Refuse("Player Not Found - F10 For Lookup");
          return false;
        }
        FillPlayer(player);
        return true;
      }
      case PositionEntry:
      case PlayTypeEntry: {
        if (v.empty()) return true;
        const bool position = field == PositionEntry;
        const int n = DefinedNumber(v, position ? PositionDefined : PlayTypeDefined);
        if (n == 0) {
          Refuse(position ? "Position Not Found - F10 For Lookup" : "Play Type Not Found - F10 For Lookup");
          return false;
        }
        // Stored as two digits, so a typed "3" becomes "03", the same form that FillPlayer and
        // Pick store.
        v = ZeroPadded(n, 2);
        DrawValue(field);
        return true;
      }
      case YardsEntry:
      case PointsEntry: {
        if (v.empty()) return true;
        const std::string whole = WholeText(v);
        if (whole.empty()) {
          Refuse(field == YardsEntry ? "Invalid Yardage" : "Invalid Points");
          return false;
        }
        v = whole;
        DrawValue(field);
        // Leaving filled yards works the points out anew, even when the yards did not change.
        // Points typed by hand therefore last only until the cursor next leaves the yards, and a
        // new play type affects the points only at that moment.
        if (field == YardsEntry) {
          play_.values[PointsEntry] = std::to_string(
              LookUpPoints(play_.values[PositionEntry], play_.values[PlayTypeEntry], int(TextValue(whole))));
          DrawValue(PointsEntry);
        }
        return true;
      }
      default:
        return true;
    }
  }

  // The first required field left blank (marked on the form), 0 when none is.
  int MissingField() {
    // A new play needs name, position, play type, yards and points, but can be saved without a
    // jersey. A change asks just for the three fields the cursor can reach.
    std::string required = request_.adding ? RequiredFields : "040506";
    std::vector<std::string> values(play_.values.begin(), play_.values.end());
    return CheckRequiredFields(win_, required, values, ValueIndex, FieldRows, FieldCols, FieldWidths);
  }

  void LookUp(int field) {
    if (field == JerseyEntry || field == NameEntry) {
      const std::string player = PickPlayer();
      if (!player.empty()) FillPlayer(player);
    } else if (field == PositionEntry) {
      // The blank item at 0 lines the list up with the numbering from 1, so the item chosen is the
      // position number itself.
      std::vector<std::string> items{""};
      for (int p = 1; p <= PositionCount; ++p) items.push_back(TheLeague.PositionNames[size_t(p)]);
      const ListChoice c =
          ScrollList(items, {.title = "SELECT POSITION", .rows = PickRows, .width = 15, .scheme = ListScheme, .first = 1});
      // The list shows all positions, defined or not; choosing an undefined one leaves the field
      // as it was.
      if (c.outcome == Outcome::Chosen && PositionDefined(c.item)) Pick(field, c.item);
    } else if (field == PlayTypeEntry) {
      std::vector<std::string> items{""};
      for (int t = 1; t <= PlayTypeCount; ++t) items.push_back(TheLeague.PlayTypeNames[size_t(t)]);
      const int position = int(TextValue(play_.values[PositionEntry]));
      // The position on the form picks the line the list opens on: position 1 opens at play type
      // 2, position 5 at play type 4. A blank or larger number gives 0, the top.
      const int top = position >= 1 && position <= 9 ? DefaultPlayType[size_t(position)] : 0;
      const ListChoice c = ScrollList(
          items, {.title = "SELECT PLAY TYPE", .rows = PickRows, .width = 25, .scheme = ListScheme, .top = top, .first = 1});
      if (c.outcome == Outcome::Chosen && PlayTypeDefined(c.item)) Pick(field, c.item);
    }
  }

  void Pick(int field, int n) {
    play_.values[size_t(field)] = ZeroPadded(n, 2);
    changed_ = true;
    DrawValue(field);
  }

  // The player window over the base records of the source; the record chosen, "" for Esc.
  std::string PickPlayer() const {
    const bool drafted = request_.source == PlayerSource::DraftedPlayers;
    // The prefix holds the list to the keys of one group, so each start key built below has to
    // begin with it as well.
    const std::string prefix = drafted ? "001  " : std::string(BaseWeek);
    LookupRequest r;
    r.fileNo = PlayersFile;
    r.indexNo = drafted ? PlayersByRosterName : PlayersByWeekName;
    r.startKey = prefix;
    r.prefixLength = int(prefix.size());
    r.title = drafted ? "DRAFTED PLAYERS" : "ALL PLAYERS";
    r.alignments = "111";
    r.widths = "022010";
    r.exitKeys = {KeyF10};
    r.fieldList = "030204";
    r.orders.order[1] = {"Player Name", r.indexNo, 20};
    r.orders.order[2] = {"Player Position", drafted ? PlayersByRosterPosition : PlayersByWeekPosition, 2};
    for (;;) {
      const Choice c = LookupWindow(r);
      CloseWindow(r.win);
      if (c.outcome == Outcome::Escaped) return "";
      if (c.outcome == Outcome::Chosen) {
        int32_t recordNo = c.item;
        // The list holds base records. Passing the chosen number in makes FindPlayer ignore the
        // empty texts and return the player's record for the week when he has one.
        return FindPlayer("", "", "", request_.week, recordNo);
      }
      // F10: find in the order shown.
      if (r.indexNo == r.orders.order[1].indexNo) {
        const EditedField name = PromptBox({.prompt = "Enter Player Name To Find", .length = 20});
        // Esc at the prompt keeps the former start key.
        if (name.key != KeyEscape) r.startKey = prefix + name.text;
      } else {
        std::vector<std::string> items{""};
        for (int p = 1; p <= PositionCount; ++p) items.push_back(TheLeague.PositionTitles[size_t(p)]);
        const ListChoice pick =
            ScrollList(items, {.title = "Select Position", .rows = 7, .width = 15, .scheme = ListScheme, .first = 1});
        // The position is searched as two digits, so item 3 adds "03" to the prefix.
        if (pick.outcome == Outcome::Chosen) r.startKey = prefix + ZeroPadded(pick.item, 2);
      }
      // The place kept from the last pass is dropped so that the start key decides where the list
      // opens.
      r.current = {};
    }
  }

  // Both are references, so request and play must outlive the form; EditPlay builds the form and
  // runs it in a single expression.
  const PlayFormRequest& request_;
  PlayEntry& play_;
  int win_ = 0;
  bool changed_ = false;
};

}  // namespace

bool EditPlay(const PlayFormRequest& form, PlayEntry& play) { return Form(form, play).Run(); }

PlayEntry EntryFromPlay(const std::string& record, Week week) {
  PlayEntry e;
  e.values[JerseyEntry] = GetField(record, WeekPlaysFile, PlayJerseyField);
  e.values[NameEntry] = GetField(record, WeekPlaysFile, PlayNameField);
  e.values[PositionEntry] = GetField(record, WeekPlaysFile, PlayPositionField);
  e.values[PlayTypeEntry] = GetField(record, WeekPlaysFile, PlayTypeField);
  e.values[YardsEntry] = GetField(record, WeekPlaysFile, PlayYardsField);
  e.values[PointsEntry] = GetField(record, WeekPlaysFile, PlayPointsField);
  e.nflTeam = GetField(record, WeekPlaysFile, PlayTeamField);
  int32_t recordNo = 0;
  // A stored jersey decides the search; name and position count only when it is blank.
  const std::string player = FindPlayer(e.values[NameEntry], e.values[PositionEntry], e.values[JerseyEntry], week, recordNo);
  // When no player is found, the team stays the one stored in the play and the franchise stays
  // blank.
  if (!player.empty()) {
    e.nflTeam = GetField(player, PlayersFile, PlayerTeamField);
    e.franchise = FranchiseOf(player);
  }
  return e;
}
