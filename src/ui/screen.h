// Text output at positions, frames and dividers, the background, the standard screen header and
// the key legend. Rows and columns count from 1; a window number win >= 1 makes them relative to
// that open window's frame corner (row 1 / column 1 is the frame itself); 0, or a window not open,
// means the whole screen.
#pragma once
#include <string_view>

// Writes text at the position; attr 255 keeps the attributes on screen. Empty text writes nothing.
void PrintAt(std::string_view text, int row, int col, int attr, int win = 0);
// Writes text centred on the row from column 2, padded (or cut) so that it also erases the rest of
// the row: 78 characters on the screen, inner width - 1 in a window.
void PrintCentred(int row, std::string_view text, int attr, int win = 0);
// Double-line box on the screen (absolute positions).
void DrawFrame(int top, int left, int bottom, int right, int attr);
// Horizontal divider from fromCol to toCol joining a double frame at both ends.
void DrawDivider(int fromCol, int toCol, int row, int attr, int win = 0);
// Vertical divider from topRow to bottomRow joining a double frame at top and bottom.
void DrawColumnDivider(int topRow, int bottomRow, int col, int attr, int win = 0);
// Fills the whole screen with the shaded background (the argument is not used).
void ClearBackground(int unused = 0);
// One screen row of shaded background.
void ClearLine(int row);
// length blanks at the screen position in the title attribute of scheme 0.
void ClearField(int row, int col, int length);
// Blanks the character of every cell whose attribute is attr (forms wipe their values this way).
void BlankAttribute(int attr);
// The standard header: shaded screen, framed rows 1-5 (1-4 without a title) with the program name,
// league name, week, season, and the title and version when a title is given.
void ShowHeader(std::string_view title);
// The key legend on rows 23, 24, 25: "" leaves the row alone, " " shades it, anything else is up
// to three "!"-separated items ("F1=Help") on a legend bar.
void ShowKeyLegend(std::string_view line1, std::string_view line2, std::string_view line3);

// The screen position of window row/col (absolute when win is 0 or not open).
void WindowToScreen(int win, int& row, int& col);
