// The screen print of a graphics screen: the whole frame as the printer's own raster graphics,
// dots where the screen shows something other than its background.
#pragma once
#include <string>
#include <string_view>

#include "machine/graphics.h"

// resolution "100": the HP-compatible laser's raster at 100 dots per inch; empty: the ordinary
// (Epson-compatible) printer's 8-dot graphics bands. Colours print as dot patterns as dense as the
// colour is bright; the background (colour 0) stays white.
std::string GraphicsScreenDump(const GraphicsFrame& frame, std::string_view resolution);
