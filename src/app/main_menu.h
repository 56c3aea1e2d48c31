// The program itself: start-up checks, the title picture, loading the league, and the main menu
// from which every league program is started.
#pragma once
#include <string>

#include "app/command_line.h"

// How a run ended.
enum class ZorvaleEnd {
  Finished,        // the user ended it
  Restart,         // through the Hercules restart (XZOR.BAT); the screen was not restored
  RosterNotBuilt,  // the first roster re-index was declined or failed: the league never opened
  DamagedSystemFile,  // the user chose not to go on with a damaged SYSTEMP.DAT
  DamagedTeamTable,   // the league's NFLTEAMS.CSV is not sound
};

// Runs the program: start-up, the main menu until the user ends it, and the end path that puts
// the screen back and closes every file. Returns at once after start-up for the restart through
// XZOR.BAT. The platform must be installed.
ZorvaleEnd RunZorvale(const RunOptions& options);

// Pieces of the start-up, for the tests.
constexpr long MinimumMemory = 40000;
constexpr long MinimumDiskSpace = 100000;
constexpr long RecommendedDiskSpace = 500000;
// The disk check: false (after the error box) when there is too little space to go on.
bool CheckDiskSpace(bool recommend);
// The default main-menu choice: 1, 2 with franchises, 3 once a weekly record of week 01 exists.
int DefaultMenuChoice();
