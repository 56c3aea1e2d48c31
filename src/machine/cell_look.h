// How a video attribute looks on a terminal without colours (a monochrome display): light
// backgrounds are reverse video, blue on black is underlined, black on black is not seen, bit 3
// is bright and bit 7 blinks.
#pragma once

struct MonochromeLook {
  bool reverse = false;
  bool underline = false;
  bool bold = false;
  bool blink = false;
  bool invisible = false;  // the character is shown as a blank
};

MonochromeLook MonochromeCellLook(unsigned char attr);
