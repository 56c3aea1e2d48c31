/*
 * Converts between code page 437 bytes and Unicode, and picks substitutes for terminals that
 * cannot show Unicode. One 256-entry table serves both directions: output indexes it by code,
 * input searches it for the character and then tries a short list of look-alikes. The fallback for
 * plain terminals uses its own switch and strings instead, so a changed glyph has to be changed in
 * both places. Nothing here keeps state between calls.
 */
#include "machine/cp437.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace machine {
namespace {

// Indexed directly by code, so the order is the mapping and an entry can be replaced but not
// moved. Every entry fits 16 bits.
constexpr std::array<char16_t, 256> Unicode = {
    // 0-31: blank, then the glyphs the PC shows for the control codes.
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640,
    0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193,
    0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    // 32-126: ASCII.
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31,
    0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43,
    0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50, 0x51, 0x52, 0x53, 0x54, 0x55,
    0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F, 0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67,
    0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F, 0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79,
    0x7A, 0x7B, 0x7C, 0x7D, 0x7E,
    // 127: house.
    0x2302,
    // 128-175: accented letters, currency, punctuation.
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    // 176-223: shades, box drawing, blocks.
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D,
    0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554,
    0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553,
    0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 224-255: Greek letters and mathematics.
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E,
    0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219,
    0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Characters people type that stand for a code page letter with another code point.
struct Alias {
  char16_t unicode;
  unsigned char code;
};
// Used for typed input only, so the trip back differs: Greek beta becomes 225, which is shown as
// sharp s, U+00DF.
constexpr Alias Aliases[] = {
    {0x03B2, 225},  // Greek beta for sharp s
    {0x03BC, 230},  // Greek mu for micro
    {0x2126, 234},  // ohm sign
    {0x2211, 228},  // n-ary sum
    {0x2205, 237},  // empty set for phi
    {0x2208, 238},  // element of for epsilon
};

}  // namespace

char32_t Cp437ToUnicode(unsigned char code) { return Unicode[code]; }

int UnicodeToCp437(char32_t ch) {
  // ASCII maps to itself without a search. 0x7F is left out because code 127 is the house, so a
  // typed DEL finds no match and gives -1.
  if (ch >= 0x20 && ch < 0x7F) return static_cast<int>(ch);
  // Entry 0 is a blank like entry 32 and is skipped, so that a blank can never come back as code
  // 0.
  for (int i = 0; i < 256; ++i)
    if (i != 0 && Unicode[static_cast<size_t>(i)] == ch) return i;
  for (const Alias& a : Aliases)
    if (a.unicode == ch) return a.code;
  return -1;
}

AsciiGlyph Cp437ToAscii(unsigned char code) {
  AsciiGlyph g;
  if (code >= 32 && code < 127) {
    g.ascii = static_cast<char>(code);
    return g;
  }
  // Sets both forms at once: the alternate-set letter, and the ASCII character for a terminal
  // without that set.
  auto acs = [&](char letter, char ascii) {
    g.acs = letter;
    g.ascii = ascii;
    return g;
  };
  // The alternate set has one line style, so single, double and mixed frames fold together: 218,
  // 201, 213 and 214 all become 'l'.
  switch (code) {
    case 196: case 205: return acs('q', '-');
    case 179: case 186: return acs('x', '|');
    case 218: case 201: case 213: case 214: return acs('l', '+');
    case 191: case 187: case 184: case 183: return acs('k', '+');
    case 192: case 200: case 212: case 211: return acs('m', '+');
    case 217: case 188: case 190: case 189: return acs('j', '+');
    case 195: case 204: case 198: case 199: return acs('t', '+');
    case 180: case 185: case 181: case 182: return acs('u', '+');
    case 193: case 202: case 207: case 208: return acs('v', '+');
    case 194: case 203: case 209: case 210: return acs('w', '+');
    case 197: case 206: case 216: case 215: return acs('n', '+');
    case 176: case 177: case 178: return acs('a', '#');
    // Half blocks are drawn as full ones: ascii keeps its default blank and the whole cell is
    // reversed.
    case 219: case 220: case 221: case 222: case 223:
      g.reverse = true;
      return g;
    case 254: return acs('0', '#');
    case 24: case 30: return acs('-', '^');
    case 25: case 31: return acs('.', 'v');
    case 26: case 16: return acs('+', '>');
    case 27: case 17: return acs(',', '<');
    case 4: return acs('`', '+');
    case 7: case 249: case 250: return acs('~', '.');
    case 248: return acs('f', 'o');
    case 241: return acs('g', '#');
    case 242: return acs('z', '>');
    case 243: return acs('y', '<');
    case 227: return acs('{', 'p');
    case 156: return acs('}', 'L');
    default: break;
  }
  // Each string is indexed by the code less the start of its range, so 130 gives Letters[2], 'e'.
  // Codes the switch has answered still hold a place here, to keep the later ones aligned.
  static constexpr char Letters[] = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--24!<>";
  static constexpr char Greek[] = "aBGpSsutFTOd8fen";
  static constexpr char Maths[] = "=#><()/~o..vn2# ";
  static constexpr char Controls[] = " oovd**.#o#oodd*><|!PS_|^v><L|^v";
  // The switch covers all of 176 to 223, so only 127 reaches the last branch; a case dropped from
  // that range would show as '^'.
  if (code >= 128 && code < 176) g.ascii = Letters[code - 128];
  else if (code >= 224 && code < 240) g.ascii = Greek[code - 224];
  else if (code >= 240) g.ascii = Maths[code - 240];
  else if (code < 32) g.ascii = Controls[code];
  else g.ascii = '^';  // 127, the house
  return g;
}

void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // Lead byte with the top four bits, then two groups of six: U+2500 becomes E2 94 80.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // No code page character gets this far, as the table's entries are 16-bit.
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace machine
