// Getting the week's update file into the program directory: the download advice, or a copy from
// a diskette drive, followed at once by the import.
#pragma once
#include "base/week.h"
#include <string>
#include <string_view>

enum class UpdateFileOutcome {
  Left,     // the menu was left without a new update file
  Copied,   // the file was copied and imported
  Stopped,  // the import was stopped by the user: the update program ends
};

// The "Select Option" menu for the update file of the week.
UpdateFileOutcome GetUpdateFile(Week week);

// The drive letter typed under "Other": one letter, a trailing ":" dropped, upper case; empty
// when it names no drive.
std::string TypedDriveLetter(std::string_view typed);
