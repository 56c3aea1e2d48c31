// Loading the league state from SYSTEMP.DAT and saving it back. A short or empty system file
// reads as blanks.
#pragma once
#include <string>

void LoadFranchises();
void LoadPositions();
void LoadPlayTypeNames();
void LoadDivisions();
// The first field of SYSTEMP.DAT that holds what it cannot (a control character in a name, other
// than digits and blanks in a number), named for a message ("CURRENT WEEK"); empty when every
// field is sound. Blanks and bytes past the end are sound: they read as empty.
std::string SystemFileDamage();
// Everything below read at once: settings, franchises, positions, play type names, divisions.
void LoadLeague();
// League name, weeks and options read at start-up (the monitor setting is left to the caller).
void LoadLeagueSettings();
// Writes the settings and small tables back (never the schedule tables, the chain heads or the
// latest week). False with the error number when the file could not be written.
[[nodiscard]] bool SaveSystemRecord(int& error);
