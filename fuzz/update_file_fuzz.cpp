// The weekly update file on arbitrary bytes: the import reads every whole record not marked
// deleted into the week play table, scores what the point assignments can score, flags the rest
// "N", and never stops with an error; scoring and posting the week then run through.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "dbase/file_io.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "data/update_file.h"
#include "data/table_fields.h"
#include "machine/scripted_console.h"
#include "scoring/play_import.h"
#include "scoring/play_records.h"
#include "scoring/week_posting.h"
#include "scoring/week_scoring.h"
#include "fuzz_league.h"

namespace {

bool MakeTable(int fileNo) {
  if (!CreateTable(fileNo, true)) return false;
  for (int i = 1; i <= FileDefinitions[size_t(fileNo)].indexCount; ++i)
    if (!CreateIndex(fileNo, i, true)) return false;
  return true;
}

void AddRule(int position, int playType, const char* lower, const char* upper, const char* value) {
  std::string r = BlankRecord(PointsFile);
  PutField(r, PointsFile, PointsLowerField, lower);
  PutField(r, PointsFile, PointsUpperField, upper);
  PutField(r, PointsFile, PointsValueField, value);
  PutField(r, PointsFile, PointsPositionField, ZeroPadded(position, 2));
  PutField(r, PointsFile, PointsPlayTypeField, ZeroPadded(playType, 2));
  PutField(r, PointsFile, PointsSuffixField, NewRandomSuffix());
  int32_t n = 0;
  KeyArray keys;
  BuildKeys(PointsFile, keys, r);
  if (!WriteRecord(PointsFile, n, r) || !AddKeys(PointsFile, keys, n)) __builtin_trap();
}

// Rules for a few plays and an empty roster.
bool StartLeague() {
  SetUpFileDefinitions();
  SetUpReferenceTables();
  TheLeague.CurrentWeek = TheLeague.LatestWeek = Week{1};
  DefineWeekPlaysFile(Week{1});
  if (!CreateSystemFile("SYSTEMP.DAT", std::string(SystemFileLength, ' '))) return false;
  if (!MakeTable(PointsFile) || !MakeTable(PlayersFile)) return false;
  AddRule(1, 2, "0", "99", "4");
  AddRule(2, 1, "-9", "50", "6");
  AddRule(5, 5, "0", "39", "3");
  CloseEveryTable();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzzleague::InLeague inLeague;
  // A new script each run: the abort checks of the passes poll the keyboard without waiting, and
  // those polls must not add up across runs into a program judged spinning.
  (void)fuzzleague::NewScript();
  static const bool started = StartLeague();
  if (!started) __builtin_trap();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out("PLAY.1", std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  // A fresh import every time: the table from the last input goes. Forced first, as the program
  // forgets a file only once forced: else each run's table would stay in that memory and every
  // run would end in a full leak search.
  (void)dbase::SyncHostPath("PLAY01.DAT");
  unlink("PLAY01.DAT");
  if (!VerifyPlayFile("PLAY.1")) __builtin_trap();

  int64_t expected = 0;
  for (int64_t n = 0; n < UpdateRecordCount(int64_t(size)); ++n)
    if (bytes[size_t(n) * UpdateRecordLength] != '~') ++expected;
  std::string record;
  int32_t count = 0;
  if (!RecordCount(WeekPlaysFile, count) || count != expected) __builtin_trap();
  for (int32_t n = 1; n <= count; ++n) {
    if (!ReadRecord(WeekPlaysFile, n, record)) __builtin_trap();
    const bool scored = WholeNumber(GetField(record, WeekPlaysFile, PlayPointsField)) != 0;
    if (GetField(record, WeekPlaysFile, PlayScoredField) != (scored ? "Y" : "N")) __builtin_trap();
  }
  CloseEveryTable();
  if (ScoreWeekPlays(Week{1}) == ScoringOutcome::NotOpened) __builtin_trap();
  if (!PostWeek(Week{1})) __builtin_trap();
  CloseEveryTable();
  return 0;
}
