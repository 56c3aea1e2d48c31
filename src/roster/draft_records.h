// Draft night's record work on PLAYERS: drafting an available player onto a franchise, taking one
// back, and whether a player was ever on a roster. Failures are shown (kind 2) with the engine's
// error number.
//
// A pick is all or nothing for the roster: when a record of the pick cannot be written, what the
// pick had written already is taken back, so the rosters are as they were before it.
#pragma once
#include <cstdint>
#include <string>

#include "roster/position_counts.h"

// Drafts the available player of base record baseRecord onto the franchise: a weekly record for
// every week from RosterWeek() to LastRosterWeek() (an existing one of a week is taken over), the
// base record marked held, his waiver records deleted. Warns first when the position's draft limit
// is reached (unless warnings are suppressed) and counts the pick in counts. Returns the weekly
// record of the current week, 0 when nothing was drafted (a player already held is refused).
int32_t DraftPlayer(FranchiseCounts& counts, int franchise, int32_t baseRecord);

// Takes the player off the franchise from the current week to the last: asks first when one of
// those weekly records has points ("No" changes nothing); deletes those weekly records; makes him
// available again unless another franchise holds him in one of those weeks. Earlier weeks stay.
// True when he was removed.
bool RemoveFromTeam(const std::string& name, const std::string& positionNo, int franchise);

// True when the player has a weekly record in a week from 1 to the last week.
bool HasWeeklyRecords(const std::string& name, const std::string& positionNo);
