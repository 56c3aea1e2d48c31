// zorvale --init: a new league directory from the delivered league files (the settings template
// with the schedules, the NFL roster, the help text, the title pictures and, later, the fonts).
#pragma once
#include <string>
#include <vector>

// The files a delivery must hold; every other file beside them is delivered too.
const std::vector<std::string>& DeliveredLeagueFiles();

// The folder of delivered files for the program at programPath: <bindir>/../share/zorvale when
// installed, <bindir>/share/zorvale in the build tree. Empty when neither holds SYSTEMP.DAT.
std::string FindDeliveredFiles(const std::string& programPath);

// Creates the league directory dir (with any missing parents) and copies into it every file of
// the delivery folder `from`. Refuses, changing nothing, when dir already holds a file of the
// same name in any letter case, or when the delivery lacks one of DeliveredLeagueFiles. A copy
// that fails part way removes what it had copied. False with the reason in `message`.
// A season (2020 on) makes the league of that season's NFL: its team table (NFLTEAMS.CSV) and a
// PLAYERS.DAT of the delivered layout without the players of 1992.
bool InitLeague(const std::string& dir, const std::string& from, std::string& message, int season = 0);

// Whether dir holds a league: its system file, its roster or its help file, in any letter case.
bool HoldsLeague(const std::string& dir);

// How the user starts the running program: "zorvale" when the search path finds this very program,
// else its full path.
std::string ProgramCommandName(const char* argv0);

// The --init command line: finds the delivery beside the running program, creates the league
// and reports on stdout (done) or stderr (refused, failed). Returns the exit status.
int InitLeagueCommand(const std::string& dir, const char* argv0, int season = 0);
