// Bringing the week play table up to date with the week's update file.
#pragma once
#include <string>
#include <string_view>

#include "data/update_file.h"

// The week play table's record of one delivered play: its fields as delivered, the points
// POINTS gives it, "Y" when they are not zero (else "N"), a new random suffix, the week blank.
std::string PlayFromUpdate(const UpdatePlay& play);

// Makes the week play table (file number 5, defined for the current week) from the update file
// `file`, unless it is up to date: the table exists with the update file's stamp, or it exists
// and no update file does. Otherwise the table is created anew and empty (when there is no update
// file, it stays empty for plays typed in), and every whole record of the update file not marked
// deleted becomes a scored play. Failures are shown and the next record is tried. False only when
// the user stopped the import (Esc, then Yes), or when the table could not be created.
bool VerifyPlayFile(std::string_view file);
