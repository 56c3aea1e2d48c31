// Divisions: which franchises play in which division follows from the franchise number and the
// number of franchises by a fixed table; nothing is stored but the division names and the
// divisions field of the system file.
#pragma once
#include <array>
#include <string>

#include "base/league_state.h"

// The 16 franchise-name fields (entries 1..16; entry 0 unused), as stored or as being entered.
using FranchiseNameFields = std::array<std::string, MaxFranchises + 1>;
// Per division 1..4 (entry 0 unused): its members as two-digit franchise numbers ("01030507").
using DivisionLists = std::array<std::string, DivisionCount + 1>;

// The number of non-blank names.
int CountFranchiseNames(const FranchiseNameFields& names);
// Whether a league of n franchises can have divisions: 8 or more, and even.
bool DivisionsPossible(int n);
// The number of divisions for n franchises: 2 for 8 or 10, 3 for 12 or 14, 4 for 16; 0 when
// divisions are not possible.
int DivisionCountFor(int n);
// The division (1-4) of franchise f in a league of n franchises; 0 when n has no divisions or f
// is out of range.
int FranchiseDivision(int f, int n);
// Fills lists 1-4 for the non-blank names; when divisions are not possible the lists are left as
// they were.
void DivisionMembers(const FranchiseNameFields& names, DivisionLists& lists);
