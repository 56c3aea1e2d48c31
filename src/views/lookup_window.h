// The record look-up window: the records of a table in the order of one of its indexes, one per
// line, in a scrolling list window. The user scrolls, changes the display order (F9), jumps to a
// typed key (F10) and leaves with Enter, Esc or one of the caller's exit keys; the caller then acts
// on the returned key and record. A key prefix confines the window to the records whose key
// begins with it (one week's line-ups, one franchise's players).
//
// The window stays open when LookupWindow returns: the caller closes it (CloseWindow) after acting
// on the key, or refills it (FillLookupPage) and calls LookupWindow again. The tables and indexes
// the window opened itself are closed before it returns.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "machine/keys.h"
#include "ui/choice.h"
#include "ui/windows.h"

constexpr int MaxLookupOrders = 5;

// One display order: its name (blank: not offered), the index giving the order, and the width of
// the text typed to find a record in that order.
struct LookupOrder {
  std::string name;
  int indexNo = 0;
  int searchWidth = 0;
};

// Orders 1..MaxLookupOrders (entry 0 unused).
struct LookupOrders {
  std::array<LookupOrder, MaxLookupOrders + 1> order{};
};

// The current line: in, the line on which the record of the start key is highlighted when the
// window opens (0 means 1); out, the highlighted line and the record number it shows (0 when the
// window is empty). Passing the returned start key and line back makes the window reappear as it
// was left.
struct LookupLine {
  int line = 1;
  int32_t recordNo = 0;
};

// Fixed row formats (0: the fields of the field list).
constexpr int LookupFieldList = 0;
constexpr int LookupPlayerFranchise = 1;  // franchise in the current week, position, name, team
constexpr int LookupPlayByName = 2;       // name, team, position, play type, yards, points
constexpr int LookupPlayByPosition = 3;   // name, position, team, play type, yards, points
constexpr int LookupWeekPoints = 4;       // name, position, team, points as starter / non-starter
constexpr int LookupSeasonPlay = 5;       // play type, yards, points

// One line of a look-up window: the index entry shown and the column texts of its record.
struct LookupEntry {
  std::string key;
  int32_t recordNo = 0;
  std::vector<std::string> cells;
};

// The state of one open look-up window, kept per window number so that windows can nest.
struct LookupLevel {
  bool inUse = false;
  int fileNo = 0;
  int rowFormat = 0;
  int indexNo = 0;
  std::string fieldList;
  int columns = 0;
  int prefixLength = 0;
  std::string prefix;
  int currentLine = 1;
  // Lines 1..rows of the window (entry 0 unused); an empty key is a blank line.
  std::vector<LookupEntry> lines;
  // The frame the window had when it opened: a later window in the same slot is another one.
  int top = 0, left = 0, bottom = 0, right = 0;
};

// The look-up windows' state by window number (entry 0 unused), beside the toolkit's window table.
// A test starts afresh with `TheLookups = LookupWindows{};`.
struct LookupWindows {
  std::array<LookupLevel, MaxWindows + 1> levels{};
};
extern LookupWindows TheLookups;

// The state of the look-up window win; a level not in use for any other number.
const LookupLevel& LookupLevelOf(int win);
// The number of lines of win showing a record.
int LookupLinesFilled(int win);
// The line on which the record with this key would stand if the page of win kept its first row:
// one more than the records shown before it (the record's own line not counted), at most the
// window's rows; 1 when it comes before the first row or win shows no page. Passed as
// current.line with the key as start key, it brings the window back with its first row in place.
int LineKeepingFirstRow(int win, const std::string& key, int32_t recordNo);

// The geometry argument: four characters whose codes are the frame's top row, left column,
// bottom row and right column.
std::string LookupGeometry(int top, int left, int bottom, int right);

// One call of the look-up window. The members marked in/out come back changed, so that passing
// the same request again makes the window reappear as it was left.
struct LookupRequest {
  // LookupGeometry(...); empty: rows 8-19, centred, as wide as the columns and the gaps between
  // them plus 4 (at least the title's length plus 4).
  std::string geometry{};
  int fileNo = 0;
  int rowFormat = LookupFieldList;  // or one of the fixed formats above
  int indexNo = 1;                  // in/out: the index giving the order (the user may choose another)
  std::string startKey{};  // in: the window starts at the first key >= it; out: the highlighted line's key
  int prefixLength = 0;  // > 0: only keys beginning with the first this-many characters of startKey
  int linesAbove = 0;    // lines shown above the start key's record
  std::string title{};     // in the top frame line
  std::string alignments{};  // per column: "1" left, "2" right ("11222")
  std::string widths{};      // per column, two digits ("0225030304")
  int gap = 1;             // blanks before each column
  LookupLine current{};      // in/out: see LookupLine
  // Keys that end the window ({KeyRight, KeyF10}); they take precedence over the window's own
  // keys, so a caller listing F9 or F10 handles them itself.
  KeyList exitKeys{};
  std::string fieldList{};  // two-digit field numbers, one per column (row format 0)
  // The line above the columns; with "!" separators each part is aligned and padded to its column.
  std::string heading{};
  LookupOrders orders{};  // the display orders F9 offers and F10 searches in
  int helpNumber = 0;     // the help screen F1 shows (topic HelpContext)
  int win = 0;          // out: the window opened (0 when none could be)
};

// Shows the window and runs its keys. Enter on a record: Chosen, item the record number; Esc:
// Escaped; an exit key (extended keys, and Enter, Esc, Tab or Backspace when listed; a typed
// letter never counts as an exit key): ExitKey with that key and item the highlighted record (0
// when none). When the index or the data file cannot be opened, the error box says so and the
// outcome is Escaped.
Choice LookupWindow(LookupRequest& request);

// Opens the window as LookupWindow does and shows its page from the start key (the start key's
// record on request.current.line), but takes no keys and shows no bar: a list shown beside the one the
// user works in. The window stays open; returns its number (0 when it could not be opened).
int ShowLookupWindow(const LookupRequest& request);

// Fills the page of the look-up window win again (after the caller changed records): the prefix
// becomes the start key cut or padded to prefixLength (none for 0); the lines show the entries from
// the first key >= the start key (or, when that is past the prefix, the last key within it),
// preceded by up to linesAbove earlier entries; the highlight goes to currentLine, or the last
// filled line when fewer were filled. Opens what it needs for the call. Returns the lines filled
// (0 when win is not a look-up window).
int FillLookupPage(int win, const std::string& startKey, int prefixLength, int linesAbove, int currentLine);
