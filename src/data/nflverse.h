// What the open nflverse files (its roster and play-by-play CSV files) share: the teams by the
// abbreviations those files use, names brought into the PC character set, and the file that keeps
// each player's nflverse id beside the league's player that came from it.
#pragma once
#include <map>
#include <string>
#include <string_view>

// The league team (1 to NflTeamCount) of an nflverse team abbreviation: the league table's own
// abbreviation, or one of the other spellings the nflverse files have used for it ("ARZ" and "AZ"
// for ARI, "BLT" for BAL, "LAR" for LA, "JAC" for JAX, ...); 0 when none.
int NflverseTeamNumber(std::string_view abbreviation);

// A UTF-8 name in the PC character set, upper-cased first when asked (letters outside ASCII too:
// "Müller" becomes "MÜLLER"); false when a character (or its capital) is not in the set.
[[nodiscard]] bool NameInPcText(std::string_view utf8, bool upper, std::string& out);

// "NA" and blank both mean no value in the nflverse files.
bool NoValue(std::string_view field);

// The file of the league's players that came from an nflverse roster: gsis_id, then the league
// player's jersey number, name and position code.
inline const std::string NflverseIdsFileName = "NFLIDS.CSV";
struct NflversePlayer {
  std::string jerseyNumber, name, positionCode;
};
// The ids kept so far (none when the file is missing); false with a message when it is damaged.
[[nodiscard]] bool ReadNflverseIds(std::map<std::string, NflversePlayer>& ids, std::string& error);
[[nodiscard]] bool WriteNflverseIds(const std::map<std::string, NflversePlayer>& ids, std::string& error);
