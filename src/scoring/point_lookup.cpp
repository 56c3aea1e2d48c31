#include "scoring/point_lookup.h"

#include <string>

#include "data/file_access.h"
#include "scoring/play_records.h"

namespace {
constexpr int kPointsIndex = 1;  // position, play type, lower range, suffix
}  // namespace

PointsOpen::PointsOpen() {
  int error = 0;
  const FileDefinition& d = FileDefinitions[size_t(PointsFile)];
  if (!d.dataOpen) openedTable_ = OpenTable(PointsFile, true, error);
  if (!d.indexOpen[kPointsIndex]) openedIndex_ = OpenIndex(PointsFile, kPointsIndex, true, error);
}

PointsOpen::~PointsOpen() {
  int error = 0;
  if (openedIndex_) CloseIndex(PointsFile, kPointsIndex, error);
  if (openedTable_) CloseTable(PointsFile, error);
}

int LookUpPoints(std::string_view position, std::string_view playType, int yards) {
  const PointsOpen points;
  if (!FileDefinitions[size_t(PointsFile)].indexOpen[kPointsIndex]) return 0;
  const std::string prefix = TwoDigitCode(position) + TwoDigitCode(playType);
  if (prefix.size() != 4) return 0;
  std::string key;
  int32_t recordNo = 0;
  int error = 0;
  std::string record;
  // The first key not below the prefix; a nearest find past the end lands on the last key, which
  // the prefix test then refuses.
  bool found = FindNearestKey(PointsFile, kPointsIndex, prefix, key, recordNo, error);
  for (; found && key.compare(0, prefix.size(), prefix) == 0;
       found = NextKey(PointsFile, kPointsIndex, key, recordNo, error)) {
    if (!ReadRecord(PointsFile, recordNo, record, error) || RecordDeleted(record)) continue;
    const int lower = WholeNumber(GetField(record, PointsFile, PointsLowerField));
    const int upper = WholeNumber(GetField(record, PointsFile, PointsUpperField));
    if (lower <= yards && yards <= upper) return WholeNumber(GetField(record, PointsFile, PointsValueField));
  }
  return 0;
}
