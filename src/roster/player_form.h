// The NFL player form: adds a player to PLAYERS as an available player, or changes one. A change
// of name, team or jersey number reaches every record of the player (base record, weekly records
// of every week, waiver records), since his name and position are his identity in every index.
#pragma once
#include <cstdint>
#include <string>

constexpr int NewPlayerLayout = 1;     // every field editable
constexpr int DraftedPlayerLayout = 2;  // the position is shown only (titled by the player's status)

// recordNumber: 0 for a new player, or the base record to change; layout as above (the change
// layout without a record returns at once). order: the caller's index; for a new player the
// result is his key in that index, so that the caller's list can show him; otherwise "".
std::string PlayerForm(int32_t recordNumber, int order, int layout);

// A team as typed, checked against NflTeams ignoring case and surrounding blanks (a name typed in
// full finds the team stored cut to 10 characters); the team as stored, "" when none matches.
std::string MatchNflTeam(const std::string& typed);
