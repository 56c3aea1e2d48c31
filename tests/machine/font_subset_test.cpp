// The printed pages' font cut down to the characters a page can hold.
#include "machine/font_subset.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// A file that cannot be opened gives an empty string, which the first test takes as the font not
// being installed.
std::string ReadFont(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The number of a table's record in a font's directory, or -1.
int TableRecord(const std::string& font, const std::string& tag) {
  // The count is two bytes, high byte first: 0x01 0x02 is 258. Without the casts a byte from 0x80
  // up could turn negative where char is signed.
  const int count = static_cast<unsigned char>(font[4]) << 8 | static_cast<unsigned char>(font[5]);
  // The records follow a 12-byte header, 16 bytes each with the tag first, so record 2 starts at
  // 44.
  for (int i = 0; i < count; ++i)
    if (font.compare(12 + 16 * static_cast<size_t>(i), 4, tag) == 0) return i;
  return -1;
}

TEST(FontSubset, KeepsTheAskedCharactersAndDropsTheRest) {
  const std::string font = ReadFont("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
  if (font.empty()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  std::string few, more;
  ASSERT_TRUE(machine::SubsetTrueTypeFont(font, {U'A', U'\u00e9'}, few));
  ASSERT_TRUE(machine::SubsetTrueTypeFont(font, {U'A', U'\u00e9', U'B', U'C', U'\u00fc'}, more));
  EXPECT_LT(few.size(), more.size()) << "more characters, more glyphs";
  EXPECT_LT(more.size(), font.size() / 10);
  for (const char* tag : {"cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "name", "post", "OS/2"})
    EXPECT_GE(TableRecord(few, tag), 0) << tag;
  for (const char* tag : {"GSUB", "GPOS", "kern"}) EXPECT_EQ(TableRecord(few, tag), -1) << tag;
}

TEST(FontSubset, WhatIsNoTrueTypeFontIsRefused) {
  const std::string font = ReadFont("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
  // 200 bytes hold the header and 11 whole records (12 + 16 * 11 = 188). Without the font
  // installed the last two cases are empty strings, which must be refused as well.
  const std::string cases[] = {"", "not a font at all", std::string(64, '\0'), font.substr(0, font.size() / 3),
                               font.substr(0, 200)};
  for (const std::string& bytes : cases) {
    // The old text shows that a refusal also empties the result.
    std::string subset = "old";
    EXPECT_FALSE(machine::SubsetTrueTypeFont(bytes, {U'A'}, subset)) << bytes.size();
    EXPECT_EQ(subset, "");
  }
}

}  // namespace
