// The NFL roster source: a CSV file of team, position, last name and first name, one player a
// line after a header line, turned into the base records of the player table.
#pragma once
#include <string>
#include <vector>

#include "roster/roster_csv.h"

// Reads the roster with the rules of the program's roster import; every player gets the jersey
// number of his team and his place in it. False with a message naming the line on the first fault.
bool ReadRoster(const std::string& path, std::vector<RosterPlayer>& players, std::string& error);
