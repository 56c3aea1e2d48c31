// Typing in and correcting the week's scoring plays: the play window over the week play table,
// the play form in its add and change layouts, and the look-up of a play's player.
#pragma once
#include "base/week.h"
#include <cstdint>
#include <string>
#include <string_view>

// Lists the plays of the week, all of them (filter "") or those that did not score
// (filter "N"), and lets the user add (Ins), change (Enter) and delete (Del) them. The week play
// table must be defined for the week. Sets the help context "PLAYFM" while it runs; on leaving,
// the week play table takes the update file's stamp.
void EnterPlays(Week week, std::string_view filter);

// The PLAYERS record of a player for the week, or "" when he has no base record. With a record
// number (in), that record is the base record and its name and position count (the jersey is
// ignored); else the base record is found by jersey when one is given, by name and position
// otherwise (a blank position: the first of that name). Then the player's weekly record of the
// week is returned when there is one, else the base record; recordNo (out) is the record returned.
std::string FindPlayer(std::string_view name, std::string_view position, std::string_view jersey,
                       Week week, int32_t& recordNo);
