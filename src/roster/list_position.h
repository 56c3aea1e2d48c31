// Bringing a roster list to one player: after a move the list the player went to shows him on
// the line its highlight was on, with the players before him above.
#pragma once
#include <cstdint>

#include "roster/roster_screen.h"

// Sets the list's start key to the key of record recordNo in the list's current order. A record
// that cannot be read leaves the list where it was.
void PlaceListAt(RosterList& list, int32_t recordNo);
