// A week's plays from an update file of arbitrary bytes, imported and scored, then posted: the
// posting goes through, and the season's play table, empty before, holds every play of the week.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/file_access.h"
#include "data/table_in_use.h"
#include "fuzz_league.h"
#include "scoring/week_posting.h"
#include "update_league.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzzleague::InLeague inLeague;
  // A new script each run: the posting's progress windows must not meet the last run's keys.
  (void)fuzzleague::NewScript();
  static const fuzzleague::UpdateLeague* const league = fuzzleague::StartUpdateLeague();
  if (league == nullptr) __builtin_trap();
  const std::vector<UpdatePlay> plays = fuzzleague::UpdatePlays(std::string_view(reinterpret_cast<const char*>(data), size));
  league->seasonPlays.PutBack();
  fuzzleague::FillWeekPlays(*league, plays, true);
  if (!PostWeek(Week{1})) __builtin_trap();
  {
    TableInUse season(PlaysFile, DataFile());
    int error = 0;
    if (!season || RecordCount(PlaysFile, error) != int32_t(plays.size())) __builtin_trap();
  }
  fuzzleague::CloseRunTables();
  return 0;
}
