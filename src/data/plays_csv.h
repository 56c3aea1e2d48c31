// A week's scoring plays from a CSV file into the week's update file PLAY.n, in its 96-byte
// layout, for the weekly update to bring in as if it had come on a diskette.
#pragma once
#include <string>

#include "data/csv_file.h"

// Columns (any order, names ignoring case, others ignored): jersey, name, position (code), team,
// play_type (number or name as set up), yards. Needs the league's positions, play types and NFL
// teams loaded. Every row is checked before anything is written; on the first fault, false with
// a message naming the file, line and column, and no update file is written. On success the
// count of plays written.
bool PlaysFromCsv(const CsvTable& csv, const std::string& name, std::string& updateFile, int& plays,
                  std::string& error);
// Reads the CSV file and writes "PLAY." + week (1-17) in the current league directory (drive C:).
bool ImportPlays(const std::string& csvPath, int week, int& plays, std::string& error);
