// The roster imports on arbitrary bytes, in a league of 2026: a roster table or the nflverse roster
// file read into players (without writing them). Every player read has a name of at most 20
// characters without a control character, and a team of the league.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/league_state.h"
#include "base/text.h"
#include "data/csv_file.h"
#include "roster/roster_csv.h"
#include "import_league.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzzleague::InLeague inLeague;
  static const bool started = fuzzleague::StartImportLeague();
  if (!started) __builtin_trap();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string error;

  // The roster readers, without writing the players.
  CsvTable csv;
  std::vector<RosterPlayer> players;
  if (ParseCsv(bytes, "IN.CSV", csv, error, false)) {
    RosterImport result;
    if (IsNflverseRoster(csv) && RosterFromNflverse(csv, "IN.CSV", players, result, error)) {
      for (const RosterPlayer& p : players)
        if (p.name.empty() || p.name.size() > 20 || !ControlFree(p.name) || p.teamNo < 1 || p.teamNo > TheLeague.NflTeamCount)
          __builtin_trap();
    }
  }
  if (ParseCsv(bytes, "IN.CSV", csv, error) && RosterFromCsv(csv, "IN.CSV", players, error)) {
    for (const RosterPlayer& p : players)
      if (p.name.empty() || p.name.size() > 20 || !ControlFree(p.name) || p.teamNo < 1) __builtin_trap();
  }
  return 0;
}
