// The PC character set (code page 437) and Unicode: what the terminal is sent for each character
// of video memory, and which typed characters exist in it.
#pragma once
#include <string>

namespace machine {

// The Unicode character shown for a CP437 code: the glyphs of codes 1-31 and 127 included; code 0
// shows as a blank.
char32_t Cp437ToUnicode(unsigned char code);
// The CP437 code of a Unicode character, -1 when the code page has none. Blank maps to 32, and
// the glyphs of the control codes map back to 1-31 and 127.
int UnicodeToCp437(char32_t ch);

// How a character is shown on a terminal without UTF-8: a line-drawing character of the
// terminal's alternate set (acs is the VT100 letter: 'q' horizontal, 'x' vertical, 'l' 'k' 'm' 'j'
// corners, 't' 'u' 'v' 'w' tees, 'n' cross, 'a' checker board, '0' block, '~' bullet, ...), or a
// plain ASCII look-alike; reverse asks for the cell in reverse video (a full block as a reverse
// blank).
struct AsciiGlyph {
  char acs = 0;     // 0: none, use ascii
  char ascii = ' ';
  bool reverse = false;
};
AsciiGlyph Cp437ToAscii(unsigned char code);

// Appends the UTF-8 bytes of a Unicode character to out.
void AppendUtf8(char32_t c, std::string& out);

}  // namespace machine
