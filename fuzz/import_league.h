// The league of 2026 the import fuzz targets read into: a quarterback and each team entry of one
// team in the players, and his nflverse id.
#pragma once
#include <cstdint>
#include <string>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "data/nfl_teams.h"
#include "data/nflverse.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "data/table_fields.h"
#include "machine/scripted_console.h"
#include "fuzz_league.h"

namespace fuzzleague {

// Files are made by relative name in the working directory, so the caller must hold an InLeague
// first. Both import targets keep the result in a static, so this runs once per process, and trap
// on false. The team file is written and loaded before any player takes his team from
// TheLeague.NflTeams.
inline bool StartImportLeague() {
  machine::InstallScriptedPlatform();
  SetUpFileDefinitions();
  SetUpReferenceTables();
  std::string text, message;
  if (!CreateSystemFile("SYSTEMP.DAT", std::string(SystemFileLength, ' '))) return false;
  if (!NflTeamsText(2026, text, message)) return false;
  WriteFile(NflTeamsFileName, text);
  if (!LoadNflTeams(message)) return false;
  if (!CreateTable(PlayersFile, true)) return false;
  struct P {
    const char* name;
    int position;
    const char* jersey;
  };
  // CheckJerseys in the roster target starts with these three numbers as taken, so the two lists
  // must change together.
  for (const P& p : {P{"MARLOW, Pat", 1, "1201"}, P{"CHIEFS", 9, "1202"}, P{"CHIEFS", 6, "1203"}}) {
    std::string r = BlankRecord(PlayersFile);
    PutField(r, PlayersFile, PlayerNameField, p.name);
    PutField(r, PlayersFile, PlayerCodeField, TheLeague.PositionCodes[size_t(p.position)]);
    PutField(r, PlayersFile, PlayerTeamField, TheLeague.NflTeams[12]);
    PutField(r, PlayersFile, PlayerJerseyField, p.jersey);
    PutField(r, PlayersFile, PlayerWeekField, "00");
    PutField(r, PlayersFile, PlayerPositionField, ZeroPadded(p.position, 2));
    // Zero on entry adds a new record; no index is filled here, so its number goes unused.
    int32_t n = 0;
    if (!WriteRecord(PlayersFile, n, r)) return false;
  }
  CloseEveryTable();
  // The number and name must stay those of the first player above.
  return WriteNflverseIds({{"00-0091001", {"1201", "MARLOW, Pat", "QB"}}}, message);
}

}  // namespace fuzzleague
