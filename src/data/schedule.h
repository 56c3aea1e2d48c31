// Division membership and the season schedule: membership follows from the number of franchises
// by a fixed table, and the weekly pairings come from the schedule tables stored in SYSTEMP.DAT.
// Both are worked out each time they are needed; nothing is cached.
#pragma once
#include <array>
#include <string>

#include "base/league_state.h"

// Lists 1..4: the member franchises of each division as two-digit numbers ("01030507"); entry 0
// unused.
using DivisionLists = std::array<std::string, DivisionCount + 1>;
// Weeks 1..17: one four-character group per game, two two-digit franchise numbers, the first of
// the pair listed first in reports; entry 0 unused.
using ScheduleWeeks = std::array<std::string, LastSeasonWeek + 1>;
using FranchiseNameList = std::array<std::string, MaxFranchises + 1>;

// The franchises of the list: its non-blank names among entries 1..16.
int CountFranchises(const FranchiseNameList& names);
// Fills lists 1-4 for the names; all empty when their count is below 8 or odd.
void DivisionMembers(const FranchiseNameList& names, DivisionLists& lists);
// The division (1-4) whose list holds the franchise at a two-character boundary; 0 for none.
int DivisionOf(const DivisionLists& lists, int franchise);
// Fills weeks 1..17 from the stored table for the names' count (the division tables while
// DivisionsInUse); every week "0102" for two franchises; all empty for an odd count, a count with
// no table, or a system file that cannot be read.
void ReadSchedule(const FranchiseNameList& names, ScheduleWeeks& weeks);
