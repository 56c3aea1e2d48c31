// The plays import on arbitrary bytes, in a league of 2026: a table of plays or the nflverse
// play-by-play file (told by its header) into week 3's update file. A refused file says why; an
// update file made holds only whole records of the league's positions, teams and play types,
// without a control character. (The roster readers have a target of their own.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/league_state.h"
#include "base/text.h"
#include "data/nfl_teams.h"
#include "data/plays_csv.h"
#include "data/update_file.h"
#include "import_league.h"

namespace {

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
  static const bool started = fuzzleague::StartImportLeague();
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
  return 0;
}
