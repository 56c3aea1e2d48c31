// Loading the league state from SYSTEMP.DAT and saving it back. A short or empty system file
// reads as blanks.
#pragma once
#include <cstdint>
#include <string>

#include "data/file_result.h"

void LoadFranchises();
void LoadPositions();
void LoadPlayTypeNames();
void LoadDivisions();
// The first field of SYSTEMP.DAT that holds what it cannot (a control character in a name, other
// than digits and blanks in a number), named for a message ("CURRENT WEEK"); empty when every
// field is sound. Blanks and bytes past the end are sound: they read as empty.
std::string SystemFileDamage();
// SYSTEMP.DAT missing, or shorter than its layout, while a table of the league holds records: the
// league's settings lost, not a new league. Needs the file definitions set up.
struct SystemFileLoss {
  bool missing = false;
  int64_t size = 0;    // bytes on disk (0 when missing)
  std::string table;   // the data file that holds records ("PLAYERS.DAT"); empty: nothing lost
  int32_t records = 0;
  bool Lost() const { return !table.empty(); }
};
SystemFileLoss CheckSystemFileLength();
// Makes SYSTEMP.DAT its whole length, the missing part blank (created when missing, and left
// open), so that a league the user chose to go on with is not named damaged again.
FileResult CompleteSystemFile();
// Everything below read at once: settings, franchises, positions, play type names, divisions.
void LoadLeague();
// League name, weeks and options read at start-up (the monitor setting is left to the caller).
void LoadLeagueSettings();
// Writes the settings and small tables back (never the schedule tables, the chain heads or the
// latest week), then forces them onto the disk.
FileResult SaveSystemRecord();
