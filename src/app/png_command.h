// zorvale --png FILE and --publish DIR: the standings graph of the league in the current
// directory as PNG pages, and the league's pages for its members, without a terminal.
#pragma once
#include <string>

// Writes chart 1 to path and chart j to its name with "-j" before the extension; prints what it
// wrote, or why not, and returns the exit status.
int StandingsPngCommand(const std::string& path);
// Writes the league pages into dir (see reports/league_site.h); the exit status.
int PublishCommand(const std::string& dir);
