// Turning a graphics frame into something a terminal can show: a sixel or kitty image (libchafa
// encodes it), or 80 x 25 text cells of half blocks with the recorded texts as real characters.
// Pure functions of the frame; the console decides which one to use and where to send it.
#pragma once
#include <string>
#include <vector>

#include "machine/graphics.h"
#include "machine/video.h"

namespace machine {

// Escape text of a sixel image of the frame, scaled to fill cellCols x cellRows text cells of
// cellWidthPx x cellHeightPx pixels each (the terminal's cell size, when known). The text holds only
// the image (DCS ... ST): the console puts the cursor at the top-left cell first and keeps the
// image from scrolling the screen. Empty when the frame is empty or encoding fails.
std::string EncodeSixel(const GraphicsFrame& frame, int cellCols, int cellRows, int cellWidthPx = 8,
                        int cellHeightPx = 16);
// The same as a kitty graphics image (APC G ... ST sequences), asking for no reply and no cursor
// movement.
std::string EncodeKitty(const GraphicsFrame& frame, int cellCols, int cellRows, int cellWidthPx = 8,
                        int cellHeightPx = 16);

// 80 x 25 cells (row-major, ScreenWidth x ScreenHeight) showing the frame in half blocks: a cell
// is CP437 223 (upper half block) with the foreground the DOS colour nearest to the average of the
// pixels of the cell's upper half and the background that of its lower half. Where one colour
// covers most of a half cell, the others (thin lines, dots) count for half against it, so that
// they still show. Attribute
// backgrounds are colours 0-7 (bit 7 is blink), so a bright lower half under a dark upper one is
// drawn as a lower half block (220) instead, and two bright halves get the dark colour nearest
// the lower one as background. The recorded texts are then written over it as real characters
// in the DOS colour nearest theirs, centred in the cells their box covers, which are cleared to
// the dark colour nearest the one most of the box shows besides the text's own strokes.
std::vector<ScreenCell> FrameToCells(const GraphicsFrame& frame);

// The DOS colour (0-15) nearest to an RGB colour.
int NearestDosColour(Rgb colour);

}  // namespace machine
