#include "data/indexed_records.h"

#include <array>

#include "dbase/errors.h"
#include "data/file_access.h"

namespace {

RecordResult Failed(RecordStep step, int error) { return {step, error}; }

// Puts the entries of indexes 1..upTo back from the new keys to the old ones where they differ
// (undoing a rewrite half done).
void RestoreKeys(int fileNo, const KeyArray& oldKeys, const KeyArray& newKeys, int32_t recordNo, int upTo) {
  // Undoing, best effort: the failure already in hand is the one reported.
  int ignored = 0;
  for (int j = 1; j <= upTo; ++j)
    if (oldKeys[size_t(j)] != newKeys[size_t(j)] && Took(DeleteKey(fileNo, j, newKeys[size_t(j)], recordNo), ignored))
      (void)Took(AddKey(fileNo, j, oldKeys[size_t(j)], recordNo), ignored);
}

}  // namespace

RecordResult AppendIndexedRecord(int fileNo, const std::string& record, int32_t& recordNo) {
  int error = 0;
  recordNo = 0;
  if (const FileResult written = WriteRecord(fileNo, recordNo, record); !written) return Failed(RecordStep::Record, written.code);
  KeyArray keys;
  BuildKeys(fileNo, keys, record);
  const int count = FileDefinitions[size_t(fileNo)].indexCount;
  for (int i = 1; i <= count; ++i) {
    if (Took(AddKey(fileNo, i, keys[size_t(i)], recordNo), error)) continue;
    // Undoing, best effort: the failure already in hand is the one reported.
    int ignored = 0;
    for (int j = 1; j < i; ++j) (void)Took(DeleteKey(fileNo, j, keys[size_t(j)], recordNo), ignored);
    (void)Took(DeleteRecord(fileNo, recordNo), ignored);
    recordNo = 0;
    return Failed(RecordStep::Keys, error);
  }
  return {};
}

RecordResult RewriteIndexedRecord(int fileNo, int32_t recordNo, const std::string& oldRecord,
                                  const std::string& newRecord) {
  int error = 0;
  int32_t at = recordNo;
  if (const FileResult written = WriteRecord(fileNo, at, newRecord); !written) return Failed(RecordStep::Record, written.code);
  KeyArray oldKeys, newKeys;
  BuildKeys(fileNo, oldKeys, oldRecord);
  BuildKeys(fileNo, newKeys, newRecord);
  const int count = FileDefinitions[size_t(fileNo)].indexCount;
  for (int i = 1; i <= count; ++i) {
    const std::string& was = oldKeys[size_t(i)];
    const std::string& now = newKeys[size_t(i)];
    if (was == now) continue;
    // Undoing, best effort: the failure already in hand is the one reported.
    int ignored = 0;
    const bool moved = Took(DeleteKey(fileNo, i, was, recordNo), error);
    if (moved && Took(AddKey(fileNo, i, now, recordNo), error)) continue;
    if (moved) (void)Took(AddKey(fileNo, i, was, recordNo), ignored);
    RestoreKeys(fileNo, oldKeys, newKeys, recordNo, i - 1);
    (void)WriteRecord(fileNo, at, oldRecord);
    return Failed(RecordStep::Keys, error);
  }
  return {};
}

RecordResult RemoveIndexedRecord(int fileNo, int32_t recordNo, const std::string& record, MissingEntry missing) {
  KeyArray keys;
  BuildKeys(fileNo, keys, record);
  const int count = FileDefinitions[size_t(fileNo)].indexCount;
  int error = 0;
  std::array<bool, MaxIndexes + 1> removed{};
  for (int i = 1; i <= count; ++i) {
    removed[size_t(i)] = Took(DeleteKey(fileNo, i, keys[size_t(i)], recordNo), error);
    if (removed[size_t(i)] || (missing == MissingEntry::Skip && error == dbase::EntryNotFound)) continue;
    // The record stays: so do its entries.
    // Undoing, best effort: the failure already in hand is the one reported.
    int ignored = 0;
    for (int j = 1; j < i; ++j)
      if (removed[size_t(j)]) (void)Took(AddKey(fileNo, j, keys[size_t(j)], recordNo), ignored);
    return Failed(RecordStep::Keys, error);
  }
  if (!Took(DeleteRecord(fileNo, recordNo), error)) return Failed(RecordStep::Record, error);
  return {};
}

RecordResult RemoveIndexedRecords(int fileNo, int indexNo, std::string_view prefix,
                                  const std::function<void()>& step) {
  std::string key, record;
  int32_t recordNo = 0;
  int error = 0;
  while (FindKey(fileNo, indexNo, prefix, key, recordNo)) {
    if (step) step();
    if (!Took(DeleteKey(fileNo, indexNo, key, recordNo), error)) return Failed(RecordStep::Keys, error);
    if (!ReadRecord(fileNo, recordNo, record) || RecordDeleted(record)) continue;
    if (RecordResult r = RemoveIndexedRecord(fileNo, recordNo, record); !r) return r;
  }
  return {};
}
