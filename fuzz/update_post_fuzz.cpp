// A week's plays from an update file of arbitrary bytes, imported and scored, then posted again:
// the posting goes through, takes the week's plays posted before out of the season's play table
// and puts every play of the week in, once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/file_access.h"
#include "data/indexed_records.h"
#include "data/records.h"
#include "data/table_fields.h"
#include "data/table_in_use.h"
#include "fuzz_league.h"
#include "scoring/play_import.h"
#include "scoring/week_posting.h"
#include "update_league.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzzleague::InLeague inLeague;
  // A new script each run: the posting's progress windows must not meet the last run's keys.
  (void)fuzzleague::NewScript();
  const fuzzleague::UpdateLeague& league = fuzzleague::TheUpdateLeague();
  const std::vector<UpdatePlay> plays = fuzzleague::UpdatePlays(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::vector<std::string> made = fuzzleague::PlayRecords(plays);
  // The posting reads the week's plays in the order of index 1 alone.
  TableInUse weekPlays = fuzzleague::FillWeekPlays(league, made, true, DataAnd({WeekPlaysByName}));
  // The season's table with the week posted once already (posting it again takes those plays out
  // before it copies the week's in), held too: the posting's two passes over it find it open.
  std::vector<std::string> posted = made;
  for (std::string& r : posted) PutField(r, PlaysFile, PlayWeekField, Week{1}.Text());
  league.seasonPlays.Write(posted);
  TableInUse season(PlaysFile, WholeTable());
  if (!season) __builtin_trap();
  if (!PostWeek(Week{1})) __builtin_trap();
  // The plays posted before are gone: what the table holds, not deleted, is the week's plays once.
  int32_t records = 0;
  if (!RecordCount(PlaysFile, records)) __builtin_trap();
  int32_t kept = 0;
  std::string record;
  for (int32_t n = 1; n <= records; ++n) {
    if (!ReadRecord(PlaysFile, n, record)) __builtin_trap();
    if (!RecordDeleted(record)) ++kept;
  }
  if (kept != int32_t(plays.size())) __builtin_trap();
  if (!season.Close() || !weekPlays.Close()) __builtin_trap();
  fuzzleague::CloseRunTables();
  return 0;
}
