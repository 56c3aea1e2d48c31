// Two roster lists side by side between which Enter moves the highlighted player: the bench and
// the starting team, or the two franchises of a trade.
#pragma once
#include <cstdint>
#include <functional>

#include "roster/roster_screen.h"

// Sets the list's start key to the key of record recordNo in the list's current order, and its
// line to where he falls among the players the list shows, so that the list shows him with its
// first row where it was. A record that cannot be read leaves the list where it was.
void PlaceListAt(RosterList& list, int32_t recordNo);

// Moves the player of the record out of the left list (fromLeft) or the right one; false when
// nothing was moved.
using ListMove = std::function<bool(int32_t recordNo, bool fromLeft)>;

// Runs the two lists, the left one first, until Esc: the arrows go across, Enter on a player
// moves him. The list he leaves goes on with the player after him; the other one shows him.
// Enter on an empty list does nothing. Both lists are closed at the end.
void RunMovingLists(RosterList& left, RosterList& right, const ListMove& move);
