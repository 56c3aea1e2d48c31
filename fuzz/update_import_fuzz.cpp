// The weekly update file on arbitrary bytes, imported: the import reads every whole record not
// marked deleted into the week play table, scores what the point assignments can score, flags the
// rest "N", and never stops with an error.
#include <sys/time.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_league.h"
#include "scoring/play_import.h"
#include "update_league.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzzleague::InLeague inLeague;
  // A new script each run: the abort checks of the import poll the keyboard without waiting, and
  // those polls must not add up across runs into a program judged spinning.
  (void)fuzzleague::NewScript();
  (void)fuzzleague::TheUpdateLeague();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const int updateFile = fuzzleague::UpdateFile(bytes);
  // A fresh import every time: an update file stamped long before the table was made is new to
  // it, and the import makes the table anew over the last run's.
  const timeval stamp[2] = {{631152000, 0}, {631152000, 0}};
  if (futimes(updateFile, stamp) != 0) __builtin_trap();
  if (!VerifyPlayFile("PLAY.1")) __builtin_trap();
  fuzzleague::CheckWeekPlaysScored(int64_t(fuzzleague::UpdatePlays(bytes).size()));
  fuzzleague::CloseRunTables();
  return 0;
}
