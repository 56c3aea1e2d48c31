// A week's plays from an update file of arbitrary bytes, imported before the point assignments
// were set (no points, flagged "N"), then scored: the scoring opens the table, gives each play the
// points the import would have given it, flags it by them, and keeps every play.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/table_in_use.h"
#include "fuzz_league.h"
#include "scoring/week_scoring.h"
#include "update_league.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzzleague::InLeague inLeague;
  // A new script each run: the scoring's abort checks poll the keyboard without waiting.
  (void)fuzzleague::NewScript();
  const fuzzleague::UpdateLeague& league = fuzzleague::TheUpdateLeague();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The update file the week was imported from is there, as the weekly update leaves it.
  (void)fuzzleague::UpdateFile(bytes);
  const std::vector<UpdatePlay> plays = fuzzleague::UpdatePlays(bytes);
  const std::vector<std::string> records = fuzzleague::PlayRecords(plays);
  TableInUse weekPlays = fuzzleague::FillWeekPlays(league, records, false, WholeTable());
  const ScoringOutcome outcome = ScoreWeekPlays(Week{1});
  if (outcome == ScoringOutcome::NotOpened || outcome == ScoringOutcome::Stopped) __builtin_trap();
  const std::vector<long> points = fuzzleague::ImportPoints(records);
  fuzzleague::CheckWeekPlaysScored(int64_t(plays.size()), &points);
  if (!weekPlays.Close()) __builtin_trap();
  fuzzleague::CloseRunTables();
  return 0;
}
