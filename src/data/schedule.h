// The season schedule: who meets whom in weeks 1-17, read from the schedule tables of the system
// file for the number of franchises (with or without divisions). Nothing is cached: the
// schedule is read again each time it is needed.
#pragma once
#include <array>
#include <string>

#include "base/league_state.h"
#include "data/divisions.h"

// Weeks 1..17 (entry 0 unused): the week's games as four-digit groups, two two-digit franchise
// numbers each, the franchise listed first first ("01020304").
using WeekPairings = std::array<std::string, LastSeasonWeek + 1>;

// Fills weeks 1-17 for the non-blank names (DivisionsInUse chooses the tables). An odd number of
// franchises, or a table missing from the file, sets no weeks (they are left empty); two
// franchises meet every week without a table.
void ReadSchedule(const FranchiseNameFields& names, WeekPairings& weeks);
