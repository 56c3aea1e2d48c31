// PCX pictures (ZSoft run-length encoding behind a 128-byte header) on the graphics frame.
#pragma once
#include <string>
#include <string_view>

#include "machine/graphics.h"

// The displays a title picture is made for.
enum PcxDisplay : int {
  PcxCga = 1,       // 320 x 200, four colours: 2 bits a pixel, one plane
  PcxHercules = 2,  // 720 x 348, two colours: 1 bit a pixel, one plane
  PcxEga = 3        // 640 x 350, sixteen colours: 1 bit a pixel, four planes
};

// Decodes a picture onto the drawing page of the current graphics mode, at the position its
// header gives. The planes and bits per pixel come from the header (a display's pictures have
// the layout above); an EGA picture's sixteen-colour header palette is loaded into the palette
// registers. Runs may run on from one scan line into the next. A damaged or short picture draws
// what it can: decoding stops at the end of the buffer, and nothing lands outside the frame.
// False when nothing could be drawn (not in a graphics mode, unknown display, no PCX header) or
// the data ended before the picture did.
bool ShowPcx(std::string_view buffer, int display);

// A PCX picture of a frame in the layout of its mode's display (four-colour frames as CGA,
// two-colour as Hercules, sixteen-colour as EGA with its palette in the header); empty for a
// 256-colour or empty frame. For making the title pictures and for tests.
std::string EncodePcx(const GraphicsFrame& frame);
