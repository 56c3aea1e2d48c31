// The roster imports on arbitrary bytes, in a league of 2026: a roster table or the nflverse roster
// file (told by its header) read into players, without writing them. Every player read has a name
// of at most 20 characters without a control character, and a team of the league. The players the
// league would add then get their jersey numbers as the import gives them: each a number of one to
// four digits, none given twice nor one the league has.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "base/league_state.h"
#include "base/text.h"
#include "data/csv_file.h"
#include "roster/roster_csv.h"
#include "import_league.h"

namespace {

bool Digits(const std::string& text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return !text.empty() && text.size() <= 4;
}

// The numbers as the import hands them out beside the league's own (the players of the
// import league's team 12); a number given in the file twice, or one the league has, is refused
// before any is handed out.
void CheckJerseys(std::vector<RosterPlayer> players) {
  std::set<std::string> taken = {"1201", "1202", "1203"};
  std::vector<bool> numbered;
  for (const RosterPlayer& p : players) {
    if (!p.jerseyNumber.empty() && !taken.insert(p.jerseyNumber).second) return;
    numbered.push_back(!p.jerseyNumber.empty());
  }
  const std::set<std::string> before = taken;
  std::string error;
  if (!AssignJerseys(players, taken, error)) {
    if (error.empty()) __builtin_trap();
    return;
  }
  std::set<std::string> given;
  for (size_t k = 0; k < players.size(); ++k) {
    const RosterPlayer& p = players[k];
    if (!Digits(p.jerseyNumber) || !given.insert(p.jerseyNumber).second || !taken.count(p.jerseyNumber)) __builtin_trap();
    if (!numbered[k] && before.count(p.jerseyNumber)) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzzleague::InLeague inLeague;
  static const bool started = fuzzleague::StartImportLeague();
  if (!started) __builtin_trap();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string error;

  // The roster readers, without writing the players, told apart by the header as the import
  // tells them.
  CsvTable csv;
  std::vector<RosterPlayer> players;
  if (!ParseCsv(bytes, "IN.CSV", csv, error, false)) return 0;
  if (IsNflverseRoster(csv)) {
    RosterImport result;
    if (RosterFromNflverse(csv, "IN.CSV", players, result, error)) {
      for (const RosterPlayer& p : players)
        if (p.name.empty() || p.name.size() > 20 || !ControlFree(p.name) || p.teamNo < 1 || p.teamNo > TheLeague.NflTeamCount)
          __builtin_trap();
      CheckJerseys(players);
    }
  } else if (ParseCsv(bytes, "IN.CSV", csv, error) && RosterFromCsv(csv, "IN.CSV", players, error)) {
    for (const RosterPlayer& p : players)
      if (p.name.empty() || p.name.size() > 20 || !ControlFree(p.name) || p.teamNo < 1) __builtin_trap();
    CheckJerseys(players);
  }
  return 0;
}
