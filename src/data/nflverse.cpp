#include "data/nflverse.h"

#include <array>
#include <utility>

#include "base/league_state.h"
#include "base/text.h"
#include "data/csv_file.h"
#include "machine/dos.h"

namespace {

// The other spellings of the nflverse data's team abbreviations (its team table's nfl, pfr,
// pfflabel and fo columns and its mapping of former names), to the abbreviation of today.
constexpr std::array<std::pair<const char*, const char*>, 35> OtherSpellings = {{
    {"ARZ", "ARI"}, {"AZ", "ARI"},  {"PHO", "ARI"}, {"CRD", "ARI"}, {"BLT", "BAL"}, {"RAV", "BAL"}, {"CLV", "CLE"},
    {"HST", "HOU"}, {"HTX", "HOU"}, {"CLT", "IND"}, {"JAC", "JAX"}, {"KAN", "KC"},  {"KCC", "KC"},  {"OAK", "LV"},
    {"LVR", "LV"},  {"RAI", "LV"},  {"LAR", "LA"},  {"STL", "LA"},  {"SL", "LA"},   {"RAM", "LA"},  {"SD", "LAC"},
    {"SDG", "LAC"}, {"SDC", "LAC"}, {"NWE", "NE"},  {"NEP", "NE"},  {"NOR", "NO"},  {"NOS", "NO"},  {"GNB", "GB"},
    {"GBP", "GB"},  {"SFO", "SF"},  {"TAM", "TB"},  {"TBB", "TB"},  {"OTI", "TEN"}, {"WFT", "WAS"}, {"LACH", "LAC"},
}};

}  // namespace

int NflverseTeamNumber(std::string_view abbreviation) {
  // Without copies: every player of a roster and several of each play are looked up.
  const std::string_view wanted = TrimmedView(abbreviation);
  if (wanted.empty()) return 0;
  for (int t = 1; t <= TheLeague.NflTeamCount; ++t)
    if (SameTextIgnoringCase(wanted, TrimmedView(TheLeague.NflTeamAbbreviations[static_cast<size_t>(t)]))) return t;
  for (const auto& [other, today] : OtherSpellings)
    if (SameTextIgnoringCase(wanted, other))
      for (int t = 1; t <= TheLeague.NflTeamCount; ++t)
        if (TrimmedView(TheLeague.NflTeamAbbreviations[static_cast<size_t>(t)]) == today) return t;
  return 0;
}

bool NameInPcText(std::string_view utf8, bool upper, std::string& out) {
  out.clear();
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (!upper) {
      out += static_cast<char>(c);
    } else if (c >= 'a' && c <= 'z') {
      out += static_cast<char>(c - 'a' + 'A');
    } else if (c == 0xC3 && i + 1 < utf8.size()) {
      // U+00E0-U+00FE, but for the division sign, have their capitals 0x20 below; U+00FF's is
      // U+0178, which the PC character set lacks, as it lacks every capital of those it lacks.
      const unsigned char next = static_cast<unsigned char>(utf8[i + 1]);
      out += static_cast<char>(c);
      out += static_cast<char>(next >= 0xA0 && next <= 0xBE && next != 0xB7 ? next - 0x20 : next);
      if (next == 0xBF) return false;
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return Utf8ToPcText(out) && ControlFree(out);
}

bool NoValue(std::string_view field) {
  const std::string text = TrimText(std::string(field));
  return text.empty() || text == "NA";
}

bool ReadNflverseIds(std::map<std::string, NflversePlayer>& ids, std::string& error) {
  ids.clear();
  if (!FileExists(NflverseIdsFileName)) return true;
  CsvTable csv;
  if (!ReadCsvFile(HostPath(NflverseIdsFileName), csv, error)) return false;
  const int id = csv.Column("gsis_id"), jersey = csv.Column("jerseyNumber"), name = csv.Column("playerName"),
            code = csv.Column("positionCode");
  if (id < 0 || jersey < 0 || name < 0 || code < 0) {
    error = NflverseIdsFileName + ":1: the columns gsis_id, jerseyNumber, playerName, positionCode are not all there";
    return false;
  }
  for (const CsvRow& row : csv.rows) {
    auto field = [&](int k) { return static_cast<size_t>(k) < row.fields.size() ? TrimText(row.fields[static_cast<size_t>(k)]) : ""; };
    if (!field(id).empty()) ids[field(id)] = {field(jersey), field(name), field(code)};
  }
  return true;
}

bool WriteNflverseIds(const std::map<std::string, NflversePlayer>& ids, std::string& error) {
  std::string text = CsvLine({"gsis_id", "jerseyNumber", "playerName", "positionCode"});
  for (const auto& [id, p] : ids) text += CsvLine({id, p.jerseyNumber, Cp437ToUtf8(p.name), p.positionCode});
  return WriteFileWhole(HostPath(NflverseIdsFileName), text, error);
}
