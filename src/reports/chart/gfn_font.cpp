/*
 * Turns the bytes of a .GFN file into glyphs with widths and a height, writes them back, and keeps
 * fonts in slots of which one is current. LoadFont parses into a local font and moves it into the
 * current slot once it is whole; InstallFont puts one there directly. Loading, installing,
 * selecting and changing the spacing all end in SetMetricEntries, which brings the settings'
 * standard width and line height into step with the current font. Text is then measured and drawn
 * through CurrentFont and GlyphOf.
 */
#include "reports/chart/gfn_font.h"

#include <algorithm>

#include "machine/dos.h"
#include "reports/chart/chart_settings.h"

namespace {

// Slot 0 exists as well, since SelectFont accepts 0..FontSlots.
std::array<GfnFont, FontSlots + 1> Slots;
int Current = 1;

// Longest record the reader accepts: a glyph of 255 data bytes needs 256.
constexpr size_t MaxRecordLength = 4096;

// Code 65 becomes: code 65 ("A"). Blanks and code 127 get the number alone, having nothing visible
// to quote.
std::string CodeName(int code) {
  std::string name = "code " + std::to_string(code);
  if (code > 32 && code < 127) name += std::string(" (\"") + static_cast<char>(code) + "\")";
  return name;
}

// With an empty slot the width is 0 and the line height is the line spacing alone.
void SetMetricEntries() {
  const GfnFont& font = Slots[static_cast<size_t>(Current)];
  TheChart.settings[StandardWidth] = static_cast<int16_t>(GlyphOf(font, 'X').width);
  TheChart.settings[LineHeight] = static_cast<int16_t>(TheChart.settings[LineSpacing] + font.height);
}

}  // namespace

void ComputeFontMetrics(GfnFont& font) {
  for (GfnGlyph& g : font.glyphs) {
    g.width = 0;
    for (unsigned char b : g.data) g.width = std::max(g.width, PointX(b));
  }
  font.height = 0;
  // "h" alone sets the height (glyph 104 - 32 = 72), so letters reaching lower do not widen the
  // line spacing.
  for (unsigned char b : font.glyphs['h' - FirstGlyphCode].data) font.height = std::max(font.height, PointY(b));
}

bool ParseGfn(std::string_view bytes, GfnFont& font, std::string& reason) {
  font = GfnFont{};
  const size_t eol = bytes.find('\n');
  if (eol == std::string_view::npos) {
    reason = "no record length line";
    return false;
  }
  std::string_view line = bytes.substr(0, eol);
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  // Six digits at most, so that stoul below cannot go out of range.
  if (line.empty() || line.size() > 6 || !std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    reason = "the first line is not a record length";
    return false;
  }
  const size_t length = std::stoul(std::string(line));
  if (length < eol + 1 || length > MaxRecordLength) {
    reason = "record length " + std::to_string(length) + " does not fit its header line";
    return false;
  }
  for (int i = 0; i < GlyphCount; ++i) {
    // The header fills the first record: with R = 128, "A" (i = 33) starts at 128 x 34 = 4352.
    const size_t at = length * static_cast<size_t>(i + 1);
    const int code = FirstGlyphCode + i;
    if (at >= bytes.size()) {
      reason = "file too short: no glyph for " + CodeName(code);
      return false;
    }
    const size_t n = static_cast<unsigned char>(bytes[at]);
    // The count byte belongs to the record too, hence n + 1.
    if (n + 1 > length) {
      reason = "glyph for " + CodeName(code) + " is longer than its record";
      return false;
    }
    if (n % 2 != 0) {
      reason = "glyph for " + CodeName(code) + " has an odd number of point bytes";
      return false;
    }
    // Tests the data but not the filler, so a last record cut after its data is accepted.
    if (at + 1 + n > bytes.size()) {
      reason = "file too short: glyph for " + CodeName(code) + " is cut off";
      return false;
    }
    font.glyphs[static_cast<size_t>(i)].data = std::string(bytes.substr(at + 1, n));
  }
  ComputeFontMetrics(font);
  font.loaded = true;
  return true;
}

std::string EncodeGfn(const GfnFont& font) {
  size_t longest = 0;
  // 254 is the largest even count that one byte can hold.
  for (const GfnGlyph& g : font.glyphs) longest = std::max(longest, std::min<size_t>(g.data.size(), 254));
  // A longest glyph of 20 bytes gives 21, made even as 22: a header of 20 padded characters plus
  // CR LF.
  size_t length = std::max<size_t>(longest + 1, 8);
  if (length % 2 != 0) ++length;
  std::string header = std::to_string(length);
  header.resize(length - 2, ' ');
  header += "\r\n";
  std::string out = header;
  for (const GfnGlyph& g : font.glyphs) {
    std::string record(length, '\0');
    const size_t n = std::min<size_t>(g.data.size(), 254) & ~size_t{1};
    record[0] = static_cast<char>(n);
    std::copy_n(g.data.begin(), n, record.begin() + 1);
    out += record;
  }
  return out;
}

std::string FontFileName(std::string_view name) { return std::string(name) + ".GFN"; }

bool LoadFont(std::string_view name, std::string& reason) {
  GfnFont& slot = Slots[static_cast<size_t>(Current)];
  // Emptied before the file is looked for, so a failed load does not leave the slot's earlier font
  // in use.
  slot = GfnFont{};
  const std::string file = FontFileName(name);
  if (!FileExists(file)) {
    reason = "file not found";
    return false;
  }
  std::string bytes;
  if (!LoadFile(file, bytes)) {
    reason = "file cannot be read";
    return false;
  }
  GfnFont font;
  if (!ParseGfn(bytes, font, reason)) return false;
  slot = std::move(font);
  SetMetricEntries();
  return true;
}

void InstallFont(const GfnFont& font) {
  Slots[static_cast<size_t>(Current)] = font;
  // The widths and height are taken as given; a font built from glyph data needs
  // ComputeFontMetrics first.
  Slots[static_cast<size_t>(Current)].loaded = true;
  SetMetricEntries();
}

void ClearFonts() {
  for (GfnFont& f : Slots) f = GfnFont{};
  Current = 1;
}

void SelectFont(int slot) {
  if (slot < 0 || slot > FontSlots) return;
  Current = slot;
  TheChart.settings[CurrentFontSlot] = static_cast<int16_t>(slot);
  SetMetricEntries();
}

const GfnFont& CurrentFont() { return Slots[static_cast<size_t>(Current)]; }

void SetTextSpacing(int charSpacing, int lineSpacing) {
  TheChart.settings[CharSpacing] = static_cast<int16_t>(charSpacing);
  TheChart.settings[LineSpacing] = static_cast<int16_t>(lineSpacing);
  SetMetricEntries();
}

const GfnGlyph& GlyphOf(const GfnFont& font, unsigned char c) {
  // Replaced before the subtraction, which keeps the index within 0..95.
  if (c < FirstGlyphCode || c >= FirstGlyphCode + GlyphCount) c = ' ';
  return font.glyphs[static_cast<size_t>(c - FirstGlyphCode)];
}

int TextWidth(std::string_view text) {
  const GfnFont& font = CurrentFont();
  int width = 0;
  // The spacing also follows the last character: widths 6 and 4 with spacing 2 give 14.
  for (char c : text) width += GlyphOf(font, static_cast<unsigned char>(c)).width + TheChart.settings[CharSpacing];
  return width;
}
