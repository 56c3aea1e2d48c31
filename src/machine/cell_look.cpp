/*
 * Turns a colour attribute into monochrome terminal effects, choosing at most one of reverse,
 * underline and invisible.
 */
#include "machine/cell_look.h"

MonochromeLook MonochromeCellLook(unsigned char attr) {
  constexpr int Bright = 8, Blink = 0x80, Blue = 1, Black = 0;
  const int fg = attr & 15, bg = (attr >> 4) & 7;
  MonochromeLook look;
  look.blink = (attr & Blink) != 0;
  // Brightness is masked off, so 0x78 reverses like 0x70 (7 >= 0), while 0x17 stays plain (1 < 7).
  if (bg != Black && bg >= (fg & 7)) look.reverse = true;
  else if ((fg & 7) == Blue) look.underline = true;
  else if ((fg & 7) == Black && bg == Black) look.invisible = true;
  look.bold = (fg & Bright) != 0;
  return look;
}
