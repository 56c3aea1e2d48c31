// The roster screen that every roster mode is built on: two look-up lists over PLAYERS side by
// side (rows 8-21, columns 3-38 and 43-78), each confined to a key prefix (one franchise's roster,
// the available players, the waiver records), with the display orders, the search on F10 in the
// list's own wording, and the "Select Franchise" menu.
//
// A list is shown (ShowRosterList) while the other one takes keys (RunRosterList); the start key
// and line kept in the list bring it back where it was left, after any change of records.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "base/week.h"

#include "views/lookup_window.h"

enum class ListSide { Left, Right };

// The wording of the F10 prompt: "Enter Player Name To Find", "ENTER PLAYER NAME TO FIND",
// "Enter Player Name to Find".
enum class PromptWording { Capitalised, Capitals, LowerTo };

// The key legend's symbols: Enter (characters 17 and 217) and the arrows 26 and 27.
extern const std::string EnterSymbol;
extern const std::string RightArrowSymbol;
extern const std::string LeftArrowSymbol;

struct RosterList {
  ListSide side = ListSide::Left;
  // The key prefix the list is confined to; the window shows the records whose key in the current
  // index begins with it.
  std::string prefix;
  PromptWording wording = PromptWording::Capitalised;
  // The mode's own keys that end the list, besides the arrow to the other list and F10 (which
  // the list answers itself).
  KeyList keys;
  // The help screen F1 shows (topic HelpContext) and the legend lines shown while the list takes keys.
  int helpNumber = 0;
  std::array<std::string, 3> legend;
  // The look-up window: title, order (indexNo), where the list is (startKey, the highlighted key,
  // and current.line), the record Enter or an exit key left highlighted (current.recordNo, 0 when
  // the list is empty) and the window on the screen (win).
  LookupRequest look;
};

// The orders of roster, available-player and waiver lists: "Player Name" (index 1, 20 to type),
// "Player Position" (index 2, position pick list), "NFL Team" (index 3, 10 to type).
LookupOrders RosterOrders();
// The orders of the starting-players lists: "Player Name" (index 4), "Player Position" (index 5).
LookupOrders LineUpOrders();

// A list on its side of the screen, at the start of the prefix, in the first order.
RosterList MakeRosterList(ListSide side, const std::string& title, const std::string& prefix,
                          const LookupOrders& orders, PromptWording wording);
// Confines the list to another prefix (another franchise), from its start, in the same order.
void SetListPrefix(RosterList& list, const std::string& prefix, const std::string& title);

// The prefix of the records of a week with the status held by the franchise, in indexes 1-3:
// week (two digits), status, franchise (two digits; 0 gives two blanks).
std::string RosterPrefix(Week week, char status, int franchise);
// "Fran:  " + the franchise's name.
std::string FranchiseTitle(int franchise);

// Draws the list (again) from where it is, without taking keys and without a bar.
void ShowRosterList(RosterList& list);
// The list takes keys until Enter on a record (Chosen), Esc (Escaped), the arrow to the other list
// or one of the list's keys (ExitKey); F10 searches in the current order. The list stays on the
// screen (without a bar).
Choice RunRosterList(RosterList& list);
// The record highlighted when the list last ended (0 when it was empty).
int32_t HighlightedRecord(const RosterList& list);
void CloseRosterList(RosterList& list);

// "Select Franchise": a pick menu of the franchises with the default highlighted; the franchise
// chosen, 0 for Esc.
int SelectFranchise(int defaultFranchise);
// The next default of a menu that walks through the franchises: the one after the chosen one,
// staying on the last.
int NextFranchiseDefault(int chosen);
