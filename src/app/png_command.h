// zorvale --png FILE: the standings graph of the league in the current directory as PNG pages,
// without a terminal.
#pragma once
#include <string>

// Writes chart 1 to path and chart j to its name with "-j" before the extension; prints what it
// wrote, or why not, and returns the exit status.
int StandingsPngCommand(const std::string& path);
