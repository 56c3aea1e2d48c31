/*
 * Reports get their records as copies in memory, gathered by walking an index, and then pick
 * fields out of them by number. The file and the index must be open before the walk.
 */
#include "reports/report_records.h"

#include <cstdint>

#include "base/text.h"
#include "data/file_access.h"
#include "data/file_definitions.h"
#include "data/records.h"
#include "machine/dos.h"

namespace {

std::vector<std::string> Collect(int fileNo, int indexNo, std::string_view prefix, bool whole) {
  std::vector<std::string> records;
  std::string key, record;
  int32_t recordNo = 0;
  FileResult found = whole ? FirstKey(fileNo, indexNo, key, recordNo) : FindKey(fileNo, indexNo, prefix, key, recordNo);
  // Keys come in order, so the first one without the prefix ends the walk. A failed search or step
  // ends it too, and the caller gets what was gathered, perhaps nothing.
  for (; found && (whole || key.compare(0, prefix.size(), prefix) == 0);
       found = NextKey(fileNo, indexNo, key, recordNo)) {
    if (!ReadRecord(fileNo, recordNo, record) || RecordDeleted(record)) continue;
    records.push_back(record);
  }
  return records;
}

}  // namespace

std::vector<std::string> RecordsWithPrefix(int fileNo, int indexNo, std::string_view prefix) {
  return Collect(fileNo, indexNo, prefix, false);
}

std::vector<std::string> AllRecords(int fileNo, int indexNo) { return Collect(fileNo, indexNo, "", true); }

std::string Field(const std::string& record, int fileNo, int fieldNo) { return GetField(record, fileNo, fieldNo); }

int FieldNumber(const std::string& record, int fileNo, int fieldNo) {
  return static_cast<int>(TextValue(GetField(record, fileNo, fieldNo)));
}

// Trimming first lets " 1" and "1" give the same key part.
std::string KeyNumber(std::string_view number, int width) { return PadLeft(TrimText(number), width); }
