/*
 * Lets the user drill down on screen from a franchise to its weeks, a week's players, a player's
 * plays and one play in full. The franchise and week lists are built from the totals in memory,
 * while players and plays are looked up in their files by key prefixes made of the week and the
 * choice above. Each level runs a loop that shows its list again when the level below returns, and
 * Escape goes back one level. ScreenReport must set the report week first, because the week list
 * takes its length and its first highlighted row from it.
 */
#include "reports/screen_report.h"

#include "reports/report_records.h"
#include "data/table_in_use.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "data/file_definitions.h"
#include "data/records.h"
#include "data/table_fields.h"
#include "machine/keys.h"
#include "machine/video.h"
#include "reports/print_framework.h"
#include "reports/report_records.h"
#include "ui/colours.h"
#include "ui/input.h"
#include "ui/menus.h"
#include "ui/screen.h"
#include "ui/toolkit.h"
#include "ui/windows.h"
#include "views/lookup_window.h"

namespace {

constexpr int VisibleRows = 6;
// Caps the height of the play window: CountPlays stops at 6, so its bottom row is at most 9 + 6 +
// 5 = 20.
constexpr int MaxPlayRows = 6;

// The week the screen report shows first: the one before the current week (week 1 in week 1).
Week ScreenReportWeek() {
  const int current = TheLeague.CurrentWeek.number;
  // In current week 5 this gives 4; in week 1 or below it gives 1. A current week beyond the
  // season is held to LastSeasonWeek.
  return Week{std::clamp(current > 1 ? current - 1 : 1, 1, LastSeasonWeek)};
}

// A number out of range gives an empty name instead of reading outside the array, so callers can
// pass it on unchecked.
std::string NameOf(int franchise) {
  if (franchise < 0 || franchise > MaxFranchises) return "";
  return TheLeague.FranchiseNames[static_cast<size_t>(franchise)];
}

// A pick list of rows with a heading line; the chosen row (1-based) or 0 for Escape.
int PickRow(const std::string& title, const std::string& heading, std::vector<std::string> rows, int width, int highlighted,
            const std::string& legend) {
  ShowKeyLegend("", "", legend);
  // Fills slot 0 so that the first real row is item 1. The vector is a copy, so callers can pass
  // the same rows again on their next pass.
  rows.insert(rows.begin(), "");
  const ListChoice c = ScrollList(rows, {.title = title, .rows = VisibleRows, .width = width, .leftAligned = true,
                                         .scheme = ListScheme, .top = 0, .first = 1, .count = 0,
                                         .editMode = false, .prompt = heading, .highlighted = highlighted});
  return c.outcome == Outcome::Chosen ? c.item : 0;
}

// The full record of one play; any of the legend's keys closes it.
void ShowPlayDetail(const std::string& play, int franchise) {
  const int win = OpenWindow(7, 5, 15, 66, FormScheme);
  const int attr = TheToolkit.BodyAttr[FormScheme];
  auto field = [&](int n) { return TrimBlanks(GetField(play, PlaysFile, n)); };
  const int type = static_cast<int>(TextValue(field(PlayTypeField)));
  // A type number outside the table, or text that is no number, is shown as it stands in the
  // record instead of being used as an index.
  const std::string typeName =
      type >= 1 && type <= PlayTypeCount ? TrimBlanks(TheLeague.PlayTypeNames[static_cast<size_t>(type)]) : field(PlayTypeField);
  // Centres the 26-character title over 62 columns: 5 + 18 + 1 puts it at column 24.
  WriteText("***  ZOR Scoring Play  ***", 8, 5 + (62 - 26) / 2 + 1, TheToolkit.TitleAttr[FormScheme]);
  const std::pair<const char*, std::string> left[] = {{"Name..: ", field(PlayNameField)},
                                                      {"Play..: ", typeName},
                                                      {"Points: ", field(PlayPointsField)},
                                                      {"Yards.: ", field(PlayYardsField)},
                                                      {"Fran..: ", TrimBlanks(NameOf(franchise))}};
  const std::pair<const char*, std::string> right[] = {{"Posn....: ", field(PlayCodeField)},
                                                       {"Jersey#.: ", field(PlayJerseyField)},
                                                       {"NFL Team: ", field(PlayTeamField)},
                                                       {"Week....: ", field(PlayWeekField)}};
  // The limits 5 and 4 repeat the lengths of the two arrays; a field added to either needs its
  // loop extended as well.
  for (int i = 0; i < 5; ++i) WriteText(std::string(left[i].first) + left[i].second, 10 + i, 7, attr);
  for (int i = 0; i < 4; ++i) WriteText(std::string(right[i].first) + right[i].second, 10 + i, 40, attr);
  ShowKeyLegend("", "", "ENTER=SELECT-PLAY!ESC");
  for (;;) {
    const int key = WaitKey();
    if (key == KeyEnter || key == KeyEscape) break;
  }
  CloseWindow(win);
}

// Counts the entries whose key begins with the prefix, from the first match onwards, and stops at
// MaxPlayRows. The result serves as a window height and is not the full number of plays. It is 0
// if the file cannot be used.
int CountPlays(const std::string& prefix) {
  int count = 0;
  const TableInUse plays(PlaysFile, DataAnd({PlaysByWeek}));
  if (!plays) return 0;
  std::string key;
  int32_t recordNo = 0;
  for (FileResult found = FindKey(PlaysFile, PlaysByWeek, prefix, key, recordNo);
       found && key.compare(0, prefix.size(), prefix) == 0 && count < MaxPlayRows;
       found = NextKey(PlaysFile, PlaysByWeek, key, recordNo))
    ++count;
  return count;
}

// The plays of one player in the week; Enter shows one play in full.
void PlayWindow(const std::string& week, const std::string& player, int franchise) {
  auto field = [&](int n) { return TrimBlanks(GetField(player, PlayersFile, n)); };
  const std::string name = GetField(player, PlayersFile, PlayerNameField);
  const std::string position = TwoDigits(static_cast<int>(TextValue(field(PlayerPositionField))));
  // The key is the two-digit week, the name padded to 20 and the two-digit position. The padding
  // matters: without it the position would follow a short name directly and no longer match the
  // key's layout.
  const std::string prefix = week + PadRight(name, 20) + position;
  // At least one row, so a player without plays still gets a window; three plays put its bottom
  // row at 9 + 3 + 5 = 17.
  const int plays = std::max(1, CountPlays(prefix));
  const bool starter = field(PlayerStarterField) == "1";
  LookupRequest request{.geometry = LookupGeometry(9, 25, 9 + plays + 5, 76),
                        .fileNo = PlaysFile,
                        .rowFormat = LookupSeasonPlay,
                        .indexNo = 1,
                        .startKey = prefix,
                        .prefixLength = static_cast<int>(prefix.size()),
                        .linesAbove = 0,
                        .title = PadRight(TrimBlanks(name), 15).substr(0, 15) + " " + field(PlayerCodeField) + "  Wk: " + week +
                                 " Strt: " + (starter ? "Yes" : "No ") + " Pnts: " + field(PlayerPointsField),
                        .alignments = "122",
                        .widths = "300808",
                        .gap = 1,
                        .current = {},
                                                .fieldList = "",
                        .heading = "    Play Type                     Yds      Pts"};
  // The list stays open beneath the play detail and is closed afterwards, since the next pass
  // opens it anew. Leaving the loop skips that close, so the one after the loop takes its place.
  for (;;) {
    ShowKeyLegend("", "", "ENTER=Select Play!ESC");
    const Choice c = LookupWindow(request);
    if (c.outcome != Outcome::Chosen) break;
    std::string play;
    // If the record cannot be read, no detail appears and the list is simply shown again.
    if (ReadRecord(PlaysFile, c.item, play)) ShowPlayDetail(play, franchise);
    CloseWindow(request.win);
  }
  CloseWindow(request.win);
}

// What to look for in the player window's order: a position from the list "SELECT POSITION"
// (its number, two digits), else the text typed for the order's field. False when the user
// left with Escape.
bool PlayerSearchKey(int indexNo, const LookupOrders& orders, std::string& at) {
  if (indexNo == orders.order[2].indexNo) {
    // Slot 0 stays empty so that the item chosen is the position number itself; the third position
    // gives "03".
    std::vector<std::string> names(1);
    for (int p = 1; p <= PositionCount; ++p) names.push_back(TrimBlanks(TheLeague.PositionNames[static_cast<size_t>(p)]));
    while (names.size() > 1 && names.back().empty()) names.pop_back();
    const ListChoice c = ScrollList(names, {.title = "SELECT POSITION", .rows = 7, .width = 15, .leftAligned = true,
                                            .scheme = ListScheme, .top = 0, .first = 1});
    if (c.outcome != Outcome::Chosen) return false;
    at = TwoDigits(c.item);
    return true;
  }
  // The order on display decides what is asked for: the team for the third order, otherwise the
  // name. Its searchWidth limits the input to 10 or 20 characters.
  const LookupOrder& order = indexNo == orders.order[3].indexNo ? orders.order[3] : orders.order[1];
  const EditedField typed = PromptBox({.prompt = "ENTER " + order.name + " TO FIND", .length = order.searchWidth});
  // Set even when Escape was pressed; PlayerWindow uses the text only if the result is true.
  at = typed.text;
  return typed.key != KeyEscape;
}

// The franchise's players of the week; Enter opens a player's plays.
void PlayerWindow(const FranchiseTotal& t, int week) {
  const std::string w = TwoDigits(week);
  // Week 4 and franchise 7 give "04107". All three orders are searched with this same prefix,
  // which keeps the list to one franchise and week.
  const std::string prefix = w + "1" + TwoDigits(t.franchiseNo);
  LookupOrders orders;
  // Each order sits in the slot of its own index number, and the last figure is the width of its
  // search text. PlayerSearchKey relies on slot 2 being the position and slot 3 the team.
  orders.order[1] = {"Player Name", 1, 20};
  orders.order[2] = {"Player Position", 2, 2};
  orders.order[3] = {"NFL Team", 3, 10};
  LookupRequest request{.geometry = LookupGeometry(7, 12, 22, 71),
                        .fileNo = PlayersFile,
                        .rowFormat = LookupWeekPoints,
                        .indexNo = 1,
                        .startKey = prefix,
                        .prefixLength = static_cast<int>(prefix.size()),
                        .linesAbove = 0,
                        .title = "  " + TrimBlanks(NameOf(t.franchiseNo)) + "  Wk: " + w +
                                 "  Start: " + std::to_string(t.weekStarting[static_cast<size_t>(week)]) +
                                 "  NStart: " + std::to_string(t.weekNonStarting[static_cast<size_t>(week)]),
                        .alignments = "11122",
                        .widths = "2004100606",
                        .gap = 2,
                        .current = {},
                        .exitKeys = {KeyF10},  // the search of the order shown
                        .fieldList = "",
                        .heading = "   Player                Posn  Team         Start  Nstrt",
                        .orders = orders};
  for (;;) {
    ShowKeyLegend("", "", "ENTER=Select Player!ESC");
    const Choice c = LookupWindow(request);
    if (c.outcome == Outcome::ExitKey && c.key == KeyF10) {
      std::string at;
      const bool found = PlayerSearchKey(request.indexNo, orders, at);
      // Closed whether or not a search text was given, because the next pass opens the window
      // again.
      CloseWindow(request.win);
      if (found) {
        // Only the start key grows; prefixLength still covers just week and franchise. The list
        // therefore opens at the text sought but is not narrowed to it. After Escape the request
        // keeps its earlier start key.
        request.startKey = prefix + at;
        request.current = {};
      }
      continue;
    }
    if (c.outcome != Outcome::Chosen) break;
    std::string player;
    if (ReadRecord(PlayersFile, c.item, player)) PlayWindow(w, player, t.franchiseNo);
    CloseWindow(request.win);
  }
  CloseWindow(request.win);
}

// The franchise's weeks; Enter opens the players of the chosen week.
void WeekList(const FranchiseTotal& t, int lastWeek) {
  std::vector<std::string> rows;
  // Row w is week w, so the row picked can be used directly as the week number, both in the totals
  // and in PlayerWindow.
  for (int w = 1; w <= lastWeek; ++w) {
    const int s = t.weekStarting[static_cast<size_t>(w)], ns = t.weekNonStarting[static_cast<size_t>(w)];
    rows.push_back(RightIn(w, 8) + RightIn(s, 9) + RightIn(ns, 9) + RightIn(s + ns, 11));
  }
  const std::string title = PadRight(NameOf(t.franchiseNo), 20) + "Strt " + std::to_string(t.seasonStarting) +
                            " NStrt " + std::to_string(t.seasonNonStarting);
  // Starts on the report week, which ScreenReport also passes as lastWeek, so the last row is
  // highlighted first. Later passes return to the week chosen last.
  int highlighted = TheReports.week.number;
  for (;;) {
    const int week = PickRow(title, "     Week    Start     NStrt     Total", rows, 37, highlighted, "ENTER=Select Week!ESC");
    if (week == 0) return;
    highlighted = week;
    PlayerWindow(t, week);
  }
}

}  // namespace

void ScreenReport(FranchiseTotals& totals) {
  TheReports.week = ScreenReportWeek();
  TheLeague.HelpContext = "SCRNREPT";
  // Slot 0 of the totals holds no franchise, so the count is one less than the size; with none
  // there is nothing to pick and the report ends.
  const int n = static_cast<int>(totals.size()) - 1;
  if (n < 1) return;
  // Sorts the caller's own totals in place, so their order stays changed after the return. It must
  // come before the rows are built, because the row picked is used as an index into the totals.
  SortTotals(totals, TotalsKey::SeasonStarting, true);
  std::vector<std::string> rows;
  for (int k = 1; k <= n; ++k) {
    const FranchiseTotal& t = totals[static_cast<size_t>(k)];
    rows.push_back(PadRight(NameOf(t.franchiseNo), 20) + RightIn(t.seasonStarting, 8) + RightIn(t.seasonNonStarting, 8) +
                   RightIn(t.seasonStarting + t.seasonNonStarting, 10));
  }
  int highlighted = 1;
  for (;;) {
    const int k = PickRow("Select Franchise", "", rows, 46, highlighted, "ENTER=Select Team!ESC");
    if (k == 0) break;
    highlighted = k;
    // Passes on the total behind the chosen row, which still matches because neither the totals
    // nor the rows change inside this loop.
    WeekList(totals[static_cast<size_t>(k)], TheReports.week.number);
  }
  ShowKeyLegend(" ", " ", " ");
}
