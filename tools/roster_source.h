// The NFL roster source: a CSV file of team, position, last name and first name, one player a
// line after a header line, turned into the base records of the player table.
#pragma once
#include <string>
#include <vector>

struct RosterPlayer {
  std::string name;          // as stored: "LAST, First"
  std::string positionCode;  // two characters, from the position table
  int positionNo = 0;        // 1-9
  std::string nflTeam;       // the team's name in the NFL team table (at most 10 characters)
  std::string jerseyNumber;  // four digits: team number, then the player's place in his team
};

// Reads the roster. Team names must be in the NFL team table and positions among the nine fixed
// positions (both ignoring case and blanks); names must fit the name field and a name may appear
// only once per position. False with a message naming the line on the first fault.
bool ReadRoster(const std::string& path, std::vector<RosterPlayer>& players, std::string& error);
