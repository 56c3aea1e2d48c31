/*
 * Builds and runs the look-up lists that the roster modes put on the left and right of the screen.
 * MakeRosterList fills a LookupRequest and SetListPrefix confines it to a key prefix; from then on
 * the request carries the list's state, so that ShowRosterList and RunRosterList both draw from
 * its start key and current line. RunRosterList gives the keys to LookupWindow, answers F10 itself
 * by moving the start key through Search, and returns the other choices to the mode. The franchise
 * names, teams and position titles are read from the shared TheLeague.
 */
#include "roster/roster_screen.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_definitions.h"
#include "machine/keys.h"
#include "roster/player_name.h"
#include "roster/roster_records.h"
#include "ui/colours.h"
#include "ui/menus.h"
#include "ui/screen.h"
#include "ui/windows.h"

const std::string EnterSymbol = {char(17), char(217)};
const std::string RightArrowSymbol = {char(26)};
const std::string LeftArrowSymbol = {char(27)};

namespace {

// Both lists: position code, name and NFL team, left-aligned, one blank apart.
const std::string ListFields = "030204";
// Two digits to a column: 2, 18 and 10 characters, which with the two gaps make 32 of the window's
// 36 columns.
const std::string ListWidths = "021810";
const std::string ListAlignments = "111";
constexpr int ListGap = 1;
constexpr int ListTop = 8, ListBottom = 21;
constexpr int LeftListLeft = 3, LeftListRight = 38;
constexpr int RightListLeft = 43, RightListRight = 78;
constexpr int PositionListRows = 7;

std::string Geometry(ListSide side) {
  return side == ListSide::Left ? LookupGeometry(ListTop, LeftListLeft, ListBottom, LeftListRight)
                                : LookupGeometry(ListTop, RightListLeft, ListBottom, RightListRight);
}

// The request's exit keys from the list's own keys.
void SetExitKeys(RosterList& list) {
  // The key towards the other list depends on the side. The vector is assigned afresh before the
  // mode's keys are appended, so repeated calls do not pile them up.
  list.look.exitKeys = {list.side == ListSide::Left ? KeyRight : KeyLeft, KeyF10};
  list.look.exitKeys.insert(list.look.exitKeys.end(), list.keys.begin(), list.keys.end());
}

LookupOrder Order(const char* name, int indexNo, int width) {
  LookupOrder o;
  o.name = name;
  o.indexNo = indexNo;
  o.searchWidth = width;
  return o;
}

// Matches on the index number, not on the slot. A slot with a blank name counts as unused and is
// passed over even if its number fits. The pointer leads into the list's own orders; it is null
// when no named order has the index, and Search then does nothing.
const LookupOrder* CurrentOrder(const RosterList& list) {
  for (int i = 1; i <= MaxLookupOrders; ++i) {
    const LookupOrder& o = list.look.orders.order[size_t(i)];
    if (o.indexNo == list.look.indexNo && !TrimText(o.name).empty()) return &o;
  }
  return nullptr;
}

std::string Prompt(PromptWording wording, const std::string& orderName) {
  switch (wording) {
    case PromptWording::Capitals: return "ENTER " + orderName + " TO FIND";
    case PromptWording::LowerTo: return "Enter " + orderName + " to Find";
    case PromptWording::Capitalised: break;
  }
  return "Enter " + orderName + " To Find";
}

// A typed name as names are stored ("smith, j" finds "SMITH, J..."), a typed team as the team
// list spells it, so that the search finds what was meant whatever the case.
std::string SearchText(int indexNo, const std::string& typed) {
  if (indexNo == PlayersByRosterTeam) {
    const std::string upper = UpperText(typed);
    for (int t = 1; t <= TheLeague.NflTeamCount; ++t) {
      const std::string& team = TheLeague.NflTeams[size_t(t)];
      // The first team beginning with the typed letters wins, cut to the typed length: for a team
      // stored as "Chicago", "chi" gives "Chi". Empty input gives an empty text, so the search
      // goes to the start of the prefix.
      if (UpperText(team).compare(0, upper.size(), upper) == 0) return team.substr(0, std::min(team.size(), typed.size()));
    }
    return typed;
  }
  const size_t comma = typed.find(',');
  if (comma == std::string::npos) return UpperText(typed);
  std::string first = typed.substr(comma + 1);
  std::string stored = StoredPlayerName(typed.substr(0, comma), first);
  // "SMITH," alone keeps its comma and the blank the stored form puts after it.
  if (TrimText(first).empty()) stored += ", ";
  return stored;
}

// The "Select Position" pick list; the position number chosen, 0 for Esc.
int SelectPosition() {
  std::vector<std::string> items(TheLeague.PositionTitles.begin(), TheLeague.PositionTitles.end());
  const ListChoice c =
      ScrollList(items, {.title = "Select Position", .rows = PositionListRows, .width = 15, .scheme = ListScheme, .first = 1});
  // The item number serves as the position number, so one outside 1 to PositionCount is treated
  // like Esc.
  if (c.outcome != Outcome::Chosen || c.item < 1 || c.item > PositionCount) return 0;
  return c.item;
}

// F10: the list from its prefix followed by what the user asked for.
void Search(RosterList& list) {
  const LookupOrder* order = CurrentOrder(list);
  if (order == nullptr) return;
  std::string text;
  const int indexNo = list.look.indexNo;
  if (indexNo == PlayersByRosterPosition || indexNo == PlayersByLineUpPosition) {
    const int position = SelectPosition();
    if (position == 0) return;
    // These indexes hold the position as two digits, so position 3 is searched as "03".
    text = TwoDigits(position);
  } else {
    const EditedField typed =
        PromptBox({.prompt = Prompt(list.wording, TrimText(order->name)), .length = std::max(order->searchWidth, 1)});
    if (typed.key == KeyEscape) return;
    text = SearchText(indexNo, typed.text);
  }
  // Only the start key moves; prefixLength stays, so the list remains confined. With week 05,
  // status 1 and franchise 02 the prefix is "05102", and a search for position 3 starts at
  // "0510203".
  list.look.startKey = list.prefix + text;
  list.look.current.line = 1;
}

}  // namespace

LookupOrders RosterOrders() {
  LookupOrders orders;
  orders.order[1] = Order("Player Name", PlayersByRosterName, 20);
  orders.order[2] = Order("Player Position", PlayersByRosterPosition, 2);
  orders.order[3] = Order("NFL Team", PlayersByRosterTeam, 10);
  return orders;
}

LookupOrders LineUpOrders() {
  LookupOrders orders;
  orders.order[1] = Order("Player Name", PlayersByLineUp, 20);
  orders.order[2] = Order("Player Position", PlayersByLineUpPosition, 2);
  return orders;
}

RosterList MakeRosterList(ListSide side, const std::string& title, const std::string& prefix,
                          const LookupOrders& orders, PromptWording wording) {
  RosterList list;
  list.side = side;
  list.wording = wording;
  list.look = LookupRequest{.geometry = Geometry(side),
                            .fileNo = PlayersFile,
                            .rowFormat = LookupFieldList,
                            .indexNo = orders.order[1].indexNo,
                            .alignments = ListAlignments,
                            .widths = ListWidths,
                            .gap = ListGap,
                            .fieldList = ListFields,
                            .orders = orders};
  // Must follow the assignment of the whole request, which would otherwise wipe out the title,
  // start key and prefix length set here.
  SetListPrefix(list, prefix, title);
  return list;
}

void SetListPrefix(RosterList& list, const std::string& prefix, const std::string& title) {
  list.prefix = prefix;
  list.look.title = title;
  list.look.startKey = prefix;
  list.look.prefixLength = int(prefix.size());
  // Forgets the line and record the list last ended on; the order in indexNo is left as it was.
  list.look.current = LookupLine{};
}

std::string RosterPrefix(Week week, char status, int franchise) {
  // Two blanks instead of "00" keep the prefix five characters long when no franchise holds the
  // records.
  return week.Text() + status + (franchise > 0 ? TwoDigits(franchise) : std::string("  "));
}

std::string FranchiseTitle(int franchise) {
  // A number outside 1 to MaxFranchises gives an empty name instead of reading past the array.
  const std::string name = franchise >= 1 && franchise <= MaxFranchises ? TrimText(TheLeague.FranchiseNames[size_t(franchise)]) : "";
  return "Fran:  " + name;
}

void ShowRosterList(RosterList& list) {
  // Closed first because the assignment below overwrites the only note of the old window's number.
  CloseWindow(list.look.win);
  SetExitKeys(list);
  list.look.win = ShowLookupWindow(list.look);
}

Choice RunRosterList(RosterList& list) {
  for (;;) {
    CloseWindow(list.look.win);
    list.look.win = 0;
    SetExitKeys(list);
    list.look.helpNumber = list.helpNumber;
    ShowKeyLegend(list.legend[0], list.legend[1], list.legend[2]);
    const Choice c = LookupWindow(list.look);
    // The number was set to 0 before the call, so 0 here means that no window was left open and
    // there is no bar to clear.
    if (list.look.win == 0) return c;
    if (c.outcome == Outcome::ExitKey && c.key == KeyF10) {
      // Whether the search moved the start key or was dropped with Esc, the list is opened again.
      Search(list);
      continue;
    }
    ClearBar(list.look.win);
    return c;
  }
}

int32_t HighlightedRecord(const RosterList& list) { return list.look.current.recordNo; }

void CloseRosterList(RosterList& list) {
  CloseWindow(list.look.win);
  list.look.win = 0;
}

int SelectFranchise(int defaultFranchise) {
  // FranchiseList as the names stand now, in franchise-number order.
  std::string list;
  for (int f = 1; f <= TheLeague.FranchiseCount; ++f) list += (f > 1 ? "!" : "") + TrimText(TheLeague.FranchiseNames[size_t(f)]);
  // The inner max keeps the upper bound from falling below 1, which clamp requires, when there are
  // no franchises.
  const Choice c = PickMenu("Select Franchise", list, MenuScheme, std::clamp(defaultFranchise, 1, std::max(TheLeague.FranchiseCount, 1)));
  return c.outcome == Outcome::Chosen ? c.item : 0;
}

// With 10 franchises, 4 gives 5, 10 stays 10, and 0 from Esc gives 1.
int NextFranchiseDefault(int chosen) { return chosen < TheLeague.FranchiseCount ? chosen + 1 : std::max(chosen, 1); }
