// NFL players from a CSV file (team, position, last, first, and an optional jersey column) as
// base player records, with the player form's rules: the name stored as "LAST, First", the team
// one of the NFL teams, a jersey number another player does not have. A team's defence and
// special teams come without a first name. The delivered roster is
// built by the same code.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "data/csv_file.h"

struct RosterPlayer {
  int line = 0;              // in the CSV file
  std::string name;          // as stored: "LAST, First"
  std::string positionCode;  // from the position table
  int positionNo = 0;        // a position set up in the league
  std::string nflTeam;       // as spelt in the NFL team table
  int teamNo = 0;            // 1-28
  std::string jerseyNumber;  // blank until given one
};

// The player's base record: available, week "00", not starting, a new random suffix.
std::string BaseRecord(const RosterPlayer& player);

// Checks every row; false with a message naming the file, line and column at the first fault
// (a missing column, an unknown team or position, a missing last name, a name longer
// than 20 characters, a jersey that is not 1-4 digits, a player listed twice for one position).
bool RosterFromCsv(const CsvTable& csv, const std::string& name, std::vector<RosterPlayer>& players,
                   std::string& error);

// Gives every player without a jersey number the team's number and his place in the team, two
// digits each ("0712"), skipping the numbers taken. False when a team has no place left.
bool AssignJerseys(std::vector<RosterPlayer>& players, std::set<std::string>& taken, std::string& error);

struct RosterImport {
  int added = 0;
  std::vector<std::string> skipped;  // "LAST, First (QB)": already in the league
};

// Reads the CSV and adds each player the league does not have yet (by name and position) as an
// available base record, with his index entries when the league's indexes are built. A jersey
// number the league already has is refused before anything is written. False with a message.
bool ImportRoster(const std::string& csvPath, RosterImport& result, std::string& error);
