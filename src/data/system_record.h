// Loading the league state from SYSTEMP.DAT and saving it back. A short or empty system file
// reads as blanks.
#pragma once
#include <string>

void LoadFranchises();
void LoadPositions();
void LoadPlayTypeNames();
void LoadDivisions();
// League name, weeks and options read at start-up (the monitor setting is left to the caller).
void LoadLeagueSettings();
// Writes the settings and small tables back (never the schedule tables, the chain heads or the
// latest week). False with the error number when the file could not be written.
bool SaveSystemRecord(int& error);
bool SaveSystemRecord();
// A week text as held in memory: trimmed, "0" in front, the last two characters ("5" -> "05",
// "" -> "0").
std::string NormaliseWeek(const std::string& stored);
