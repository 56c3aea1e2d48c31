// The report-file viewer: a text file in a framed window with scroll bars on two sides and a
// text search (F3).
#pragma once
#include <string>

// Shows the file in a window of width columns and height rows of text whose top-left frame corner
// is at the cursor position (the frame takes one more row and column on each side), in the colour
// attribute given; returns when the user presses Esc. The reports call it with the cursor at 1,1,
// width 78 and height 22 (the frame fills rows 1-24). A window too large for the screen is made
// smaller. The first 2047 lines of the file can be shown, each up to 32767 characters (a longer
// one is shown cut, with a note). The file is only read; the screen and the cursor are left as
// they were. A file that cannot be opened shows nothing and gives false.
bool ViewFile(const std::string& fileName, int width, int height, int colour);
