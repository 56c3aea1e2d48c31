// Every table of a league as CSV files a spreadsheet opens as they are: UTF-8, a header row of
// field names, one row per live record; and the settings and small tables of SYSTEMP.DAT.
#pragma once
#include <string>
#include <vector>

// Writes into the host directory dir (created if missing): players.csv, plays.csv, points.csv,
// helpfile.csv, playNN.csv for each week play table present, and league.csv, franchises.csv,
// positions.csv, playtypes.csv, divisions.csv from the loaded league state. A table that does not
// exist gives no file. Each file is written whole or not at all. False with a message; written
// lists the files made.
bool ExportLeague(const std::string& dir, std::vector<std::string>& written, std::string& error);
