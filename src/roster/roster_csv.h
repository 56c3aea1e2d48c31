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
  std::string gsisId;        // from an nflverse roster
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
  // Of an nflverse roster: the rows not taken ("file:line: column: why"), the count of rows of
  // other seasons, positions or a status other than active, and notes.
  std::vector<std::string> left;
  int passedOver = 0;
  std::vector<std::string> notes;
};

// The nflverse roster file (its columns gsis_id, last_name, status ...), told by its header.
bool IsNflverseRoster(const CsvTable& csv);
// Its rows, read as UTF-8 (csv parsed without conversion): the league season's active players at
// QB, RB, WR, TE and K (FB as RB), names as "LAST, First" in the PC character set, with their
// gsis_id; then the defence (DT) and special teams (ST) entry of each team they play for, named by
// the team's nickname. A row whose team or name cannot be taken is listed in result.left. False
// in a league of 1992 or when no player is left.
bool RosterFromNflverse(const CsvTable& csv, const std::string& name, std::vector<RosterPlayer>& players,
                        RosterImport& result, std::string& error);

// Reads the CSV (an nflverse roster, told by its header, or the columns above) and adds each
// player the league does not have yet (by name and position) as an available base record, with his index entries when the league's indexes are built. A jersey
// number the league already has is refused before anything is written. False with a message.
bool ImportRoster(const std::string& csvPath, RosterImport& result, std::string& error);
