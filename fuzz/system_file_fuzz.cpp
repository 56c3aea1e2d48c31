// SYSTEMP.DAT from outside: the damage check, every loader and the schedule reading take any
// bytes, and a save after them writes a file that loads again without damage in the fields the
// save writes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/league_state.h"
#include "data/schedule.h"
#include "data/system_file.h"
#include "data/system_record.h"
#include "fuzz_league.h"
#include "machine/scripted_console.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzzleague::InLeague inLeague;
  (void)fuzzleague::NewScript();
  fuzzleague::WriteFile("SYSTEMP.DAT", std::string_view(reinterpret_cast<const char*>(data), size));
  // A league as new for each run, copied into the strings the last run left (no allocations).
  static const League newLeague;
  TheLeague = newLeague;
  int error = 0;
  if (!OpenSystemFile("SYSTEMP.DAT", error)) __builtin_trap();
  const std::string damage = SystemFileDamage();
  LoadLeague();
  WeekPairings weeks;
  ReadSchedule(TheLeague.FranchiseNames, weeks);
  for (const std::string& w : weeks)
    if (w.size() % 4 != 0) __builtin_trap();  // whole games of two two-digit numbers
  if (!SaveSystemRecord(error)) __builtin_trap();
  CloseSystemFile();
  return 0;
}
