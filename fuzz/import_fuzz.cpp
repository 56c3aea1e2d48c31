// The CSV imports on arbitrary bytes, in a league of 2026: a table of plays or the nflverse
// play-by-play file (told by its header) into week 3's update file, a roster table or the nflverse
// roster file read into players. A refused file says why; an update file made holds only whole
// records of the league's positions, teams and play types, without a control character.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/league_state.h"
#include "base/text.h"
#include "data/csv_file.h"
#include "data/file_access.h"
#include "data/nfl_teams.h"
#include "data/nflverse.h"
#include "data/plays_csv.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "data/table_fields.h"
#include "data/update_file.h"
#include "machine/dos.h"
#include "machine/scripted_console.h"
#include "roster/roster_csv.h"
#include "fuzz_league.h"

namespace {

// The league of 2026 with a quarterback and each team entry of one team, and his id.
bool StartLeague() {
  machine::InstallScriptedPlatform();
  SetUpFileDefinitions();
  SetUpReferenceTables();
  int error = 0;
  std::string text, message;
  if (!CreateSystemFile("SYSTEMP.DAT", std::string(SystemFileLength, ' '), error)) return false;
  if (!NflTeamsText(2026, text, message)) return false;
  fuzzleague::WriteFile(NflTeamsFileName, text);
  if (!LoadNflTeams(message)) return false;
  if (!Took(CreateTable(PlayersFile, true), error)) return false;
  struct P {
    const char* name;
    int position;
    const char* jersey;
  };
  for (const P& p : {P{"MARLOW, Pat", 1, "1201"}, P{"CHIEFS", 9, "1202"}, P{"CHIEFS", 6, "1203"}}) {
    std::string r = BlankRecord(PlayersFile);
    PutField(r, PlayersFile, PlayerNameField, p.name);
    PutField(r, PlayersFile, PlayerCodeField, TheLeague.PositionCodes[size_t(p.position)]);
    PutField(r, PlayersFile, PlayerTeamField, TheLeague.NflTeams[12]);
    PutField(r, PlayersFile, PlayerJerseyField, p.jersey);
    PutField(r, PlayersFile, PlayerWeekField, "00");
    PutField(r, PlayersFile, PlayerPositionField, ZeroPadded(p.position, 2));
    int32_t n = 0;
    if (!WriteRecord(PlayersFile, n, r, error)) return false;
  }
  CloseEveryTable();
  return WriteNflverseIds({{"00-0091001", {"1201", "MARLOW, Pat", "QB"}}}, message);
}

bool SoundUpdateFile(const std::string& bytes, int plays) {
  if (bytes.size() != size_t(plays) * UpdateRecordLength) return false;
  for (size_t at = 0; at < bytes.size(); at += UpdateRecordLength) {
    UpdatePlay p;
    if (!ParseUpdateRecord(std::string_view(bytes).substr(at, UpdateRecordLength), p)) return false;
    const int position = std::atoi(p.positionNo.c_str()), type = std::atoi(p.playTypeNo.c_str());
    if (position < 1 || position > FixedPositionCount || type < 1 || type > PlayTypeCount) return false;
    if (NflTeamNumber(p.nflTeam) == 0 || TrimText(p.playerName).empty()) return false;
    if (!ControlFree(bytes.substr(at, UpdateRecordLength))) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzzleague::InLeague inLeague;
  static const bool started = StartLeague();
  if (!started) __builtin_trap();
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // The file's text into an update file, as --import-plays makes it before writing it.
  PlaysImport plays;
  std::string updateFile, error;
  if (PlaysFromText(bytes, "IN.CSV", 3, updateFile, plays, error)) {
    if (plays.plays < 1 || !SoundUpdateFile(updateFile, plays.plays)) __builtin_trap();
  } else if (error.empty()) {
    __builtin_trap();
  }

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
