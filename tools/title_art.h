// The title pictures: stadium lights, the ZORVALE lettering, a gridiron and a football, drawn for
// each display in its own size and colours (Hercules 720 x 348 in two colours, CGA 320 x 200 in
// four, EGA 640 x 350 in sixteen).
#pragma once
#include "machine/graphics.h"

// The picture for a display (PcxCga, PcxHercules or PcxEga of pcx.h) as a frame of that display's
// size, colour count and palette; an empty frame for any other display.
GraphicsFrame DrawTitlePicture(int display);
