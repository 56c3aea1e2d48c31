/*
 * Converts stroke glyphs from .jhf text into .GFN fonts on a 16 x 16 grid. BuildChartFonts reads
 * the source once and runs HersheyToGfn on it for heights 8 and 12. That function has ReadGlyphs
 * parse the text into pen strokes around the letter "R", then ToGrid scales each glyph and turns
 * its strokes into pairs of packed points. Metrics are computed once all glyphs are in place, and
 * WriteFile stores the encoded result.
 */
#include "hershey_font.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace {

// The simplex font's letters stand from -12 (cap and ascender line) to 9 (baseline).
constexpr int HersheyTop = -12;
constexpr int HersheyBaseline = 9;
constexpr size_t MaxSegments = 127;  // 254 point bytes: the count must fit one byte

// Each stroke is a run of points joined without lifting the pen. Coordinates are offsets from "R",
// with y growing downwards.
struct JhfGlyph {
  std::vector<std::vector<std::pair<int, int>>> strokes;
};

bool ReadGlyphs(std::string_view jhf, std::vector<JhfGlyph>& glyphs, std::string& error) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(jhf)};
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  for (size_t i = 0; i < lines.size();) {
    const std::string& head = lines[i];
    if (head.find_first_not_of(' ') == std::string::npos) {
      ++i;
      continue;
    }
    if (head.size() < 8) {
      error = "entry at line " + std::to_string(i + 1) + " is too short";
      return false;
    }
    int count = 0;
    try {
      // The count stands in columns 5 to 7 and may have leading spaces, which stoi skips. It
      // includes the bearing pair.
      count = std::stoi(head.substr(5, 3));
    } catch (...) {
      error = "entry at line " + std::to_string(i + 1) + " has no pair count";
      return false;
    }
    // Pairs can run over several lines. A count of 40 needs 80 characters, so with 64 on the head
    // line the next line is joined on to supply the other 16.
    std::string pairs = head.substr(8);
    ++i;
    while (pairs.size() < static_cast<size_t>(count) * 2 && i < lines.size()) pairs += lines[i++];
    if (count < 1 || pairs.size() < static_cast<size_t>(count) * 2) {
      error = "entry " + std::to_string(glyphs.size() + 1) + " is cut off";
      return false;
    }
    JhfGlyph g;
    std::vector<std::pair<int, int>> stroke;
    // Starts at 1 because pair 0 holds the bearings, which are not drawn.
    for (int p = 1; p < count; ++p) {
      const char a = pairs[static_cast<size_t>(2 * p)], b = pairs[static_cast<size_t>(2 * p + 1)];
      if (a == ' ' && b == 'R') {
        if (!stroke.empty()) g.strokes.push_back(std::move(stroke));
        // A moved-from vector has no guaranteed content, so it is emptied before the next stroke.
        stroke.clear();
        continue;
      }
      // "MW" becomes (-5, 5), as M is five letters before R and W five after it.
      stroke.emplace_back(a - 'R', b - 'R');
    }
    if (!stroke.empty()) g.strokes.push_back(std::move(stroke));
    glyphs.push_back(std::move(g));
  }
  if (glyphs.size() < GlyphCount) {
    error = "only " + std::to_string(glyphs.size()) + " glyphs, " + std::to_string(GlyphCount) + " needed";
    return false;
  }
  return true;
}

GfnGlyph ToGrid(const JhfGlyph& g, int height) {
  // The span is 21 units, so height 8 gives a scale of 8/21 and the baseline lands on y = (9 + 12)
  // * 8/21 = 8. Parts below the baseline go further down and are clamped at 15.
  const double scale = static_cast<double>(height) / (HersheyBaseline - HersheyTop);
  // A glyph without strokes keeps this start value, but then no point is computed and its data
  // stays empty.
  int minX = 1 << 20;
  for (const auto& s : g.strokes)
    for (const auto& p : s) minX = std::min(minX, p.first);
  auto point = [&](std::pair<int, int> p) {
    const int x = std::clamp(static_cast<int>(std::lround((p.first - minX) * scale)), 0, 15);
    const int y = std::clamp(static_cast<int>(std::lround((p.second - HersheyTop) * scale)), 0, 15);
    return MakePoint(x, y);
  };
  std::vector<std::pair<unsigned char, unsigned char>> segments;
  std::set<std::pair<unsigned char, unsigned char>> seen;
  std::set<unsigned char> dots;
  auto add = [&](unsigned char a, unsigned char b) {
    // A segment already drawn in either direction is dropped, as scaling often lays neighbouring
    // lines on each other.
    if (seen.count({a, b}) || seen.count({b, a}) || segments.size() >= MaxSegments) return;
    seen.insert({a, b});
    segments.emplace_back(a, b);
  };
  for (const auto& s : g.strokes) {
    bool drew = false;
    for (size_t i = 1; i < s.size(); ++i) {
      const unsigned char a = point(s[i - 1]), b = point(s[i]);
      // Neighbouring points can round to the same grid point; such a piece has no length.
      if (a == b) continue;
      add(a, b);
      drew = true;
    }
    // A stroke that shrinks to one point (a dot) stays as one pixel.
    if (!drew && !s.empty()) dots.insert(point(s.front()));
  }
  // Dots come after the lines, so they are the first to go when the segment limit is reached.
  for (unsigned char d : dots) add(d, d);
  GfnGlyph out;
  for (const auto& [a, b] : segments) {
    out.data.push_back(static_cast<char>(a));
    out.data.push_back(static_cast<char>(b));
  }
  return out;
}

bool WriteFile(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  // One test after the flush covers a failed open, a failed write and buffered bytes that could
  // not be stored.
  if (!out) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace

bool HersheyToGfn(std::string_view jhf, int height, GfnFont& font, std::string& error) {
  std::vector<JhfGlyph> glyphs;
  if (!ReadGlyphs(jhf, glyphs, error)) return false;
  // The caller's font is replaced only after the whole text was read without a fault.
  font = GfnFont{};
  for (int i = 0; i < GlyphCount; ++i) font.glyphs[static_cast<size_t>(i)] = ToGrid(glyphs[static_cast<size_t>(i)], height);
  ComputeFontMetrics(font);
  font.loaded = true;
  return true;
}

std::string_view HersheyAcknowledgement() {
  return "The chart fonts Helv8.GFN and Helv12.GFN are made from the Hershey simplex roman font.\r\n"
         "\r\n"
         "The Hershey Fonts were originally created by Dr. A. V. Hershey while working at the\r\n"
         "U. S. National Bureau of Standards.\r\n"
         "\r\n"
         "The format of the Font data in this distribution was originally created by\r\n"
         "    James Hurt\r\n"
         "    Cognition, Inc.\r\n"
         "    900 Technology Park Drive\r\n"
         "    Billerica, MA 01821\r\n"
         "    (mit-eddie!ci-dandelion!hurt)\r\n";
}

bool BuildChartFonts(const std::string& jhfPath, const std::string& out, std::string& error) {
  std::ifstream in(jhfPath, std::ios::binary);
  if (!in) {
    error = "cannot read " + jhfPath;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  for (const auto& [name, height] : {std::pair<const char*, int>{"Helv8", 8}, {"Helv12", 12}}) {
    GfnFont font;
    if (!HersheyToGfn(text.str(), height, font, error)) {
      error = jhfPath + ": " + error;
      return false;
    }
    if (!WriteFile(std::filesystem::path(out) / FontFileName(name), EncodeGfn(font), error)) return false;
  }
  return WriteFile(std::filesystem::path(out) / "HERSHEY.TXT", HersheyAcknowledgement(), error);
}
