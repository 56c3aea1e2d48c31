/*
 * Builds a smaller TrueType font in memory from an existing one. The source tables are taken as
 * views into the given bytes, the characters are mapped to glyphs, and that set is widened with
 * the parts of composite glyphs. The kept glyphs are then renumbered from 0 without gaps, and each
 * table that mentions a glyph number or count is rewritten to match. Checksums come last, because
 * they cover the finished bytes. Reads past the end of the data give zero, so a truncated table
 * yields empty values and not an overrun.
 */
#include "machine/font_subset.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

namespace machine {
namespace {

uint16_t Read16(std::string_view d, size_t at) {
  if (at + 2 > d.size()) return 0;
  return static_cast<uint16_t>(static_cast<unsigned char>(d[at]) << 8 | static_cast<unsigned char>(d[at + 1]));
}

// When only the upper half lies inside the data, the lower half counts as zero.
uint32_t Read32(std::string_view d, size_t at) { return static_cast<uint32_t>(Read16(d, at)) << 16 | Read16(d, at + 2); }

void Put16(std::string& d, uint32_t v) {
  d.push_back(static_cast<char>(v >> 8 & 0xFF));
  d.push_back(static_cast<char>(v & 0xFF));
}

void Put32(std::string& d, uint32_t v) {
  Put16(d, v >> 16);
  Put16(d, v & 0xFFFF);
}

// Overwrites in place and never grows the string; a place past the end is left alone.
void Set16(std::string& d, size_t at, uint32_t v) {
  if (at + 2 > d.size()) return;
  d[at] = static_cast<char>(v >> 8 & 0xFF);
  d[at + 1] = static_cast<char>(v & 0xFF);
}

void Set32(std::string& d, size_t at, uint32_t v) {
  Set16(d, at, v >> 16);
  Set16(d, at + 2, v & 0xFFFF);
}

// Sums big-endian 32-bit words modulo 2^32. A short last word is filled with zero bytes, so a
// table sums the same with or without its padding.
uint32_t CheckSum(std::string_view table) {
  uint32_t sum = 0;
  for (size_t i = 0; i < table.size(); i += 4) {
    uint32_t word = 0;
    for (size_t k = 0; k < 4; ++k)
      word = word << 8 | (i + k < table.size() ? static_cast<unsigned char>(table[i + k]) : 0u);
    sum += word;
  }
  return sum;
}

// The glyph of a character in a format 4 cmap subtable (0: none).
uint16_t GlyphOfCharacter(std::string_view cmap, size_t sub, char32_t c) {
  if (c > 0xFFFF) return 0;
  const size_t segments = Read16(cmap, sub + 6) / 2;
  // The extra 2 steps over the padding word between the end codes and the start codes.
  const size_t ends = sub + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
               ranges = deltas + 2 * segments;
  for (size_t s = 0; s < segments; ++s) {
    // Segments are ordered by end code, so the first one ending at or after c is the only
    // candidate; if it starts after c, the character is not mapped.
    if (Read16(cmap, ends + 2 * s) < c) continue;
    const uint16_t start = Read16(cmap, starts + 2 * s);
    if (start > c) return 0;
    const uint16_t delta = Read16(cmap, deltas + 2 * s), range = Read16(cmap, ranges + 2 * s);
    if (range == 0) return static_cast<uint16_t>(c + delta);
    // The range offset counts bytes from its own entry. With start 65, c 67 and range 8, the glyph
    // is read 8 + 4 bytes after that entry.
    const uint16_t g = Read16(cmap, ranges + 2 * s + range + 2 * (c - start));
    return g == 0 ? 0 : static_cast<uint16_t>(g + delta);
  }
  return 0;
}

// The format 4 subtable of the Windows Unicode cmap (0 when there is none).
size_t UnicodeSubtable(std::string_view cmap) {
  const size_t count = Read16(cmap, 2);
  for (size_t i = 0; i < count; ++i) {
    const size_t record = 4 + 8 * i;
    const size_t sub = Read32(cmap, record + 4);
    if (Read16(cmap, record) == 3 && Read16(cmap, record + 2) == 1 && Read16(cmap, sub) == 4) return sub;
  }
  return 0;
}

// Where a composite glyph's component glyph numbers are (offsets into the glyph).
std::vector<size_t> ComponentPlaces(std::string_view glyph) {
  std::vector<size_t> places;
  // A negative contour count marks a composite; simple and empty glyphs have no components.
  if (glyph.size() < 10 || static_cast<int16_t>(Read16(glyph, 0)) >= 0) return places;
  constexpr uint16_t Words = 0x0001, Scale = 0x0008, More = 0x0020, XYScale = 0x0040, TwoByTwo = 0x0080;
  size_t at = 10;
  for (;;) {
    if (at + 4 > glyph.size()) break;
    const uint16_t flags = Read16(glyph, at);
    places.push_back(at + 2);
    // The step depends on the flags: word arguments with a single scale take 4 + 4 + 2 = 10 bytes,
    // so a first record at 10 puts the next at 20.
    at += 4 + ((flags & Words) ? 4 : 2) + ((flags & Scale) ? 2 : (flags & XYScale) ? 4 : (flags & TwoByTwo) ? 8 : 0);
    if (!(flags & More)) break;
  }
  return places;
}

// The cmap of the kept characters: one segment a character, then the closing segment.
std::string CharacterMap(const std::map<char32_t, uint16_t>& glyphs) {
  const size_t segments = glyphs.size() + 1;
  size_t power = 1, log = 0;
  while (power * 2 <= segments) {
    power *= 2;
    ++log;
  }
  std::string sub;
  Put16(sub, 4);
  Put16(sub, static_cast<uint32_t>(16 + 8 * segments));
  Put16(sub, 0);
  Put16(sub, static_cast<uint32_t>(2 * segments));
  Put16(sub, static_cast<uint32_t>(2 * power));
  Put16(sub, static_cast<uint32_t>(log));
  Put16(sub, static_cast<uint32_t>(2 * segments - 2 * power));
  for (const auto& [c, g] : glyphs) Put16(sub, c);
  Put16(sub, 0xFFFF);
  Put16(sub, 0);
  for (const auto& [c, g] : glyphs) Put16(sub, c);
  Put16(sub, 0xFFFF);
  // The delta wraps modulo 65536: character 65 as glyph 1 stores 65472, and 65 + 65472 wraps back
  // to 1. The closing segment's delta of 1 likewise takes 0xFFFF to glyph 0.
  for (const auto& [c, g] : glyphs) Put16(sub, (g - c) & 0xFFFF);
  Put16(sub, 1);
  // Zero range offsets make the delta alone decide the glyph, so no glyph array follows.
  for (size_t s = 0; s < segments; ++s) Put16(sub, 0);
  std::string cmap;
  Put16(cmap, 0);
  Put16(cmap, 1);
  Put16(cmap, 3);
  Put16(cmap, 1);
  Put32(cmap, 12);
  return cmap + sub;
}

// The naming records a reader shows (copyright, family, style, full and PostScript names,
// version); the long licence texts stay in the font file.
std::string Names(std::string_view name) {
  const size_t count = Read16(name, 2), storage = Read16(name, 4);
  std::vector<size_t> kept;
  for (size_t i = 0; i < count; ++i)
    if (Read16(name, 6 + 12 * i + 6) <= 6) kept.push_back(6 + 12 * i);
  std::string records, strings;
  for (size_t record : kept) {
    const size_t length = Read16(name, record + 8), offset = Read16(name, record + 10);
    // A record whose text runs past the table is dropped, which is why the count written below
    // comes from the records' size and not from kept.
    if (storage + offset + length > name.size()) continue;
    records.append(name.substr(record, 8));
    Put16(records, static_cast<uint32_t>(length));
    Put16(records, static_cast<uint32_t>(strings.size()));
    strings.append(name.substr(storage + offset, length));
  }
  std::string table;
  Put16(table, 0);
  Put16(table, static_cast<uint32_t>(records.size() / 12));
  Put16(table, static_cast<uint32_t>(6 + records.size()));
  return table + records + strings;
}

}  // namespace

// Nothing is written to subset until every check has passed, so it is empty when the result is
// false.
bool SubsetTrueTypeFont(std::string_view font, const std::vector<char32_t>& characters, std::string& subset) {
  subset.clear();
  const uint32_t version = Read32(font, 0);
  if (version != 0x00010000 && version != 0x74727565) return false;
  std::map<std::string, std::string_view> tables;
  for (size_t i = 0, n = Read16(font, 4); i < n; ++i) {
    const size_t record = 12 + 16 * i;
    const size_t offset = Read32(font, record + 8), length = Read32(font, record + 12);
    if (offset + length > font.size()) return false;
    tables[std::string(font.substr(record, 4))] = font.substr(offset, length);
  }
  for (const char* tag : {"head", "hhea", "maxp", "hmtx", "loca", "glyf", "cmap", "name", "post", "OS/2"})
    if (!tables.count(tag)) return false;
  const std::string_view head = tables["head"], hhea = tables["hhea"], hmtx = tables["hmtx"], loca = tables["loca"],
                         glyf = tables["glyf"], cmap = tables["cmap"];
  const size_t glyphCount = Read16(tables["maxp"], 4), metrics = Read16(hhea, 34);
  const bool longOffsets = Read16(head, 50) == 1;
  const size_t sub = UnicodeSubtable(cmap);
  // A zero metrics count must stop here, since metrics - 1 is used as an index below.
  if (sub == 0 || metrics == 0 || glyphCount == 0) return false;
  auto glyphData = [&](size_t g) {
    // Short offsets are stored halved, hence the doubling. Equal offsets mean a glyph without
    // outline, such as a space; offsets out of order or range are treated the same way.
    const size_t from = longOffsets ? Read32(loca, 4 * g) : 2u * Read16(loca, 2 * g);
    const size_t to = longOffsets ? Read32(loca, 4 * g + 4) : 2u * Read16(loca, 2 * g + 2);
    return from <= to && to <= glyf.size() ? glyf.substr(from, to - from) : std::string_view();
  };

  // The glyphs kept: 0, those of the characters, and every glyph they are built from.
  std::map<char32_t, uint16_t> byCharacter;
  std::set<uint16_t> kept{0};
  // Characters the font lacks are left out without failing, and duplicates collapse in the map.
  for (char32_t c : characters)
    if (const uint16_t g = GlyphOfCharacter(cmap, sub, c); g != 0 && g < glyphCount) {
      byCharacter[c] = g;
      kept.insert(g);
    }
  std::vector<uint16_t> todo(kept.begin(), kept.end());
  while (!todo.empty()) {
    const std::string_view data = glyphData(todo.back());
    todo.pop_back();
    // Only a newly inserted part is queued, so shared parts are visited once and components that
    // refer to each other still end.
    for (size_t place : ComponentPlaces(data))
      if (const uint16_t part = Read16(data, place); part < glyphCount && kept.insert(part).second) todo.push_back(part);
  }
  std::map<uint16_t, uint16_t> renumbered;
  // The right side is evaluated before the new entry exists, so kept glyphs {0, 36, 68} become 0,
  // 1, 2. Glyph 0 sorts first and keeps its number.
  for (uint16_t g : kept) renumbered[g] = static_cast<uint16_t>(renumbered.size());
  for (auto& [c, g] : byCharacter) g = renumbered[g];

  std::string newGlyf, newLoca, newHmtx;
  for (uint16_t g : kept) {
    Put32(newLoca, static_cast<uint32_t>(newGlyf.size()));
    std::string data(glyphData(g));
    // A part number beyond the glyph count was never kept; the look-up gives it 0, the empty
    // glyph.
    for (size_t place : ComponentPlaces(data)) Set16(data, place, renumbered[Read16(data, place)]);
    newGlyf += data;
    newGlyf.append((4 - newGlyf.size() % 4) % 4, '\0');
    // Glyphs past the full metrics share the last advance and have only a side bearing. With
    // metrics 3, glyph 5 takes its advance from entry 2 and its bearing at 12 + 4 = 16.
    const size_t m = std::min<size_t>(g, metrics - 1);
    Put16(newHmtx, Read16(hmtx, 4 * m));
    Put16(newHmtx, g < metrics ? Read16(hmtx, 4 * g + 2) : Read16(hmtx, 4 * metrics + 2 * (g - metrics)));
  }
  // One offset more than there are glyphs, so that the last glyph has an end.
  Put32(newLoca, static_cast<uint32_t>(newGlyf.size()));

  std::map<std::string, std::string> out;
  out["glyf"] = newGlyf;
  out["loca"] = newLoca;
  out["hmtx"] = newHmtx;
  out["cmap"] = CharacterMap(byCharacter);
  out["name"] = Names(tables["name"]);
  out["head"] = std::string(head);
  // The whole-file adjustment must be zero while the checksums are taken; it is filled in at the
  // very end.
  Set32(out["head"], 8, 0);
  // The new loca holds 32-bit offsets, whatever the source used.
  Set16(out["head"], 50, 1);
  out["hhea"] = std::string(hhea);
  // Each kept glyph was given its own advance, so the metrics count equals the glyph count.
  Set16(out["hhea"], 34, static_cast<uint32_t>(kept.size()));
  out["maxp"] = std::string(tables["maxp"]);
  Set16(out["maxp"], 4, static_cast<uint32_t>(kept.size()));
  // Glyph names are not needed: post format 3 keeps only the font's slant and underline.
  out["post"] = std::string(tables["post"].substr(0, 32));
  out["post"].resize(32, '\0');
  Set32(out["post"], 0, 0x00030000);
  for (size_t at = 16; at < 32; ++at) out["post"][at] = '\0';
  // The copied glyph instructions may rely on the last three, which a font need not have.
  for (const char* tag : {"OS/2", "cvt ", "fpgm", "prep"})
    if (tables.count(tag)) out[tag] = std::string(tables[tag]);

  size_t power = 1, log = 0;
  while (power * 2 <= out.size()) {
    power *= 2;
    ++log;
  }
  Put32(subset, 0x00010000);
  Put16(subset, static_cast<uint32_t>(out.size()));
  Put16(subset, static_cast<uint32_t>(16 * power));
  Put16(subset, static_cast<uint32_t>(log));
  Put16(subset, static_cast<uint32_t>(16 * out.size() - 16 * power));
  std::string body;
  size_t headAt = 0;
  // Table offsets count from the start of the file: with 10 tables the first lies at 12 + 160 =
  // 172.
  const size_t start = 12 + 16 * out.size();
  // The map yields the tags in ascending byte order, as the table directory requires.
  for (const auto& [tag, table] : out) {
    if (tag == "head") headAt = start + body.size();
    subset += tag;
    Put32(subset, CheckSum(table));
    Put32(subset, static_cast<uint32_t>(start + body.size()));
    // The length leaves out the padding added to the body below.
    Put32(subset, static_cast<uint32_t>(table.size()));
    body += table;
    body.append((4 - body.size() % 4) % 4, '\0');
  }
  subset += body;
  // Must follow the last append: the adjustment makes the sum of the whole file come to
  // 0xB1B0AFBA.
  Set32(subset, headAt + 8, 0xB1B0AFBA - CheckSum(subset));
  return true;
}

}  // namespace machine
