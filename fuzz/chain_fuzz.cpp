// The deleted-record chain from outside: a table whose records begin with any bytes (a "~" and a
// link, or anything else) and a chain head of any text. Taking free records always ends, hands
// out only deleted records of the table, each once, and new records still go in.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "base/league_state.h"
#include "data/file_access.h"
#include "data/file_definitions.h"
#include "data/records.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "dbase/file_io.h"
#include "fuzz_league.h"
#include "machine/scripted_console.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < ChainHeadWidth) return 0;
  const fuzzleague::InLeague inLeague;
  (void)fuzzleague::NewScript();
  // The system file is made once and stays open: a run changes only the chain head, which each
  // run writes first.
  static const bool started = [] {
    SetUpFileDefinitions();
    return bool(CreateSystemFile("SYSTEMP.DAT", std::string(SystemFileLength, ' ')));
  }();
  if (!started) __builtin_trap();
  if (!CreateTable(PointsFile, true)) __builtin_trap();
  // Each five input bytes begin one record.
  const size_t records = std::min<size_t>((size - ChainHeadWidth) / 5, 64);
  for (size_t r = 0; r < records; ++r) {
    std::string record = BlankRecord(PointsFile);
    record.replace(0, 5, reinterpret_cast<const char*>(data + ChainHeadWidth + r * 5), 5);
    int32_t n = 0;
    if (!WriteRecord(PointsFile, n, record) || n != int32_t(r + 1)) __builtin_trap();
  }
  const std::string head(reinterpret_cast<const char*>(data), ChainHeadWidth);
  if (!WriteSystemText(PointsChainPos, head)) __builtin_trap();
  std::set<int32_t> taken;
  for (size_t k = 0; k <= records + 1; ++k) {
    int32_t n = 0;
    (void)TakeFreeRecord(PointsFile, n);
    if (n == 0) break;
    if (n < 1 || size_t(n) > records || !taken.insert(n).second) __builtin_trap();
    std::string record;
    if (!ReadRecord(PointsFile, n, record) || !RecordDeleted(record)) __builtin_trap();
    // Taken records are written at once, as the program does.
    std::string live = BlankRecord(PointsFile);
    PutField(live, PointsFile, 2, "UP");
    int32_t used = n;
    if (!WriteRecord(PointsFile, used, live) || used != n) __builtin_trap();
  }
  std::string fresh = BlankRecord(PointsFile);
  PutField(fresh, PointsFile, 2, "NW");
  int32_t n = 0;
  if (!WriteRecord(PointsFile, n, fresh) || n < 1) __builtin_trap();
  CloseEveryTable();
  // The program forgets a written file only once forced: the table made anew by the next run
  // would leave this one in that memory, and every run would end in a full leak search.
  (void)dbase::SyncHostPath("POINTS.DAT");
  return 0;
}
