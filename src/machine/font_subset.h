// A TrueType font cut down to the characters a printed page can hold, so that every PDF job
// carries a few kilobytes of font instead of the whole font file.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace machine {

// The font's glyphs of the characters given (with the glyphs they are built from and the
// font's empty glyph 0), renumbered, with a cmap of those characters alone, no glyph names and
// only the naming records a reader shows. False when the font file cannot be read as TrueType.
bool SubsetTrueTypeFont(std::string_view font, const std::vector<char32_t>& characters, std::string& subset);

}  // namespace machine
