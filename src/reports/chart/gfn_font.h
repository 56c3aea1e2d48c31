// Stroke fonts of the charts: the .GFN file layout, the font slots and their metrics.
//
// A .GFN file starts with a line holding the record length R; the file is then records of R
// bytes, the first being that line. Records 2..97 are the glyphs of character codes 32..127: byte
// 0 is the number n of data bytes, bytes 1..n the data, the rest filler. The data is pairs of
// points, each pair one line segment; a point byte is x (low four bits) and y (high four bits)
// on a 16 x 16 grid, y counted down from the top of the cell.
#pragma once
#include <array>
#include <string>
#include <string_view>

constexpr int FontSlots = 4;
constexpr int FirstGlyphCode = 32;
constexpr int GlyphCount = 96;  // codes 32..127

struct GfnGlyph {
  std::string data;  // point bytes, two per segment
  int width = 0;     // the largest x of any point
};

struct GfnFont {
  std::array<GfnGlyph, GlyphCount> glyphs;
  int height = 0;  // the largest y of any point of "h"
  bool loaded = false;
};

inline int PointX(unsigned char point) { return point % 16; }
inline int PointY(unsigned char point) { return point / 16; }
inline unsigned char MakePoint(int x, int y) { return static_cast<unsigned char>((y & 15) * 16 + (x & 15)); }

// Reads the bytes of a .GFN file, with the derived widths and height. False, with the reason in
// words, when the bytes are not a whole font; the font is then left empty.
[[nodiscard]] bool ParseGfn(std::string_view bytes, GfnFont& font, std::string& reason);
// The bytes of a .GFN file holding the font's glyph data; the record length is the longest
// glyph's plus one (at least the header line's length).
std::string EncodeGfn(const GfnFont& font);
// Sets the glyph widths and the font height from the glyph data.
void ComputeFontMetrics(GfnFont& font);

// The file name of a font: name + ".GFN".
std::string FontFileName(std::string_view name);

// Loads name + ".GFN" from the league directory into the current slot. False with the reason
// ("file not found", what is damaged) when it cannot; the slot is then empty.
[[nodiscard]] bool LoadFont(std::string_view name, std::string& reason);
// Puts a font into the current slot directly (tests, and fonts built in memory).
void InstallFont(const GfnFont& font);
// Empties every slot.
void ClearFonts();
// Makes a slot (0..FontSlots) current and sets the standard width and line height from it; any
// other number is ignored.
void SelectFont(int slot);
const GfnFont& CurrentFont();

// Character spacing and line spacing in pixels; the line height follows.
void SetTextSpacing(int charSpacing, int lineSpacing);
// Pixels the text takes at scale 1: every character's glyph width plus the character spacing.
// Codes outside 32..127 count as blanks.
int TextWidth(std::string_view text);
// The glyph of a character (a blank for codes outside 32..127).
const GfnGlyph& GlyphOf(const GfnFont& font, unsigned char c);
