// The delivered stroke fonts of the charts, made from the Hershey simplex roman font (as Debian's
// hershey-fonts-data ships it, in James Hurt's .jhf format) laid onto the 16 x 16 .GFN grid.
#pragma once
#include <string>
#include <string_view>

#include "reports/chart/gfn_font.h"

// Reads .jhf text: one glyph per entry, 96 entries for the codes 32..127 in order. Each entry is
// a five-column number, a three-column count of coordinate pairs, then the pairs (letters, "R"
// being 0), the first pair the left and right bearings, " R" lifting the pen; long entries go on
// over following lines. The strokes are scaled so that the letter "h" stands `height` grid units
// tall, shifted to start at x 0, and kept inside the grid. False with a message when the text
// holds fewer than 96 glyphs or a damaged entry.
bool HersheyToGfn(std::string_view jhf, int height, GfnFont& font, std::string& error);

// The acknowledgement the Hershey fonts' licence asks to be shipped with the font data.
std::string_view HersheyAcknowledgement();

// Writes Helv8.GFN, Helv12.GFN and HERSHEY.TXT from the .jhf file into the folder `out`.
bool BuildChartFonts(const std::string& jhfPath, const std::string& out, std::string& error);
