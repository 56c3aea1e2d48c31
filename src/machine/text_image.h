// Text images: a rectangle of screen cells stored compactly, shown with a reveal effect. The stored
// format is four bytes (top row, left column, bottom row, right column, 1-based), then the cells
// in row order as character and attribute bytes. Character 7 is an escape: its attribute byte is
// a count c, and the cell after it is shown c + 1 times (so a cell whose character is 7 is
// stored as an escape with count 0 before it).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "machine/video.h"

// Draws the built-in 80 x 25 title image, revealed in the order of the effect: 0 row by row from
// the top, 1 row by row from the bottom, 2 column by column from the left, 3 from the middle rows
// outwards, 4 dissolving in; any other value draws it at once. The screen is shown and a clock
// tick passes between steps.
void ShowTextImage(int effect);
// The same for any stored image. False when the image is shorter than its rectangle (what there
// is is still drawn) or its rectangle is empty.
bool ShowStoredTextImage(std::string_view image, int effect);

// The built-in title image in the stored format.
std::string_view TitleTextImage();

// The stored format of a rectangle of cells (given in row order, RegionSize of them). Runs of
// three or more equal cells are stored as escapes.
std::string EncodeTextImage(int top, int left, int bottom, int right, const std::vector<ScreenCell>& cells);
// Reads a stored image. False when it is shorter than its rectangle says (the cells read so far
// are kept, the rest blank) or the rectangle is empty. Cells outside the screen are drawn nowhere.
bool DecodeTextImage(std::string_view image, int& top, int& left, int& bottom, int& right,
                     std::vector<ScreenCell>& cells);
