// The command-line ways in and out of a league, beside the full-screen program: a week's plays
// and NFL players brought in from CSV files, every table taken out as CSV. Each works on the
// league in the current directory and returns the program's exit status (0, or 1 with a message
// on standard error).
#pragma once
#include <string>

// zorvale --import-plays FILE.csv WEEK [--replace]
int ImportPlaysCommand(const std::string& csvPath, const std::string& week, bool replace);
// zorvale --import-roster FILE.csv
int ImportRosterCommand(const std::string& csvPath);
// zorvale --export DIR
int ExportCommand(const std::string& dir);
