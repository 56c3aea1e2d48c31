#include "data/indexed_records.h"

#include <array>

#include "dbase/errors.h"
#include "data/file_access.h"

namespace {

RecordResult Failed(RecordStep step, const FileResult& failed) { return {step, failed.code}; }

// Puts the entries of indexes 1..upTo back from the new keys to the old ones where they differ
// (undoing a rewrite half done).
void RestoreKeys(int fileNo, const KeyArray& oldKeys, const KeyArray& newKeys, int32_t recordNo, int upTo) {
  // Undoing, best effort: the failure already in hand is the one reported.
  for (int j = 1; j <= upTo; ++j)
    if (oldKeys[size_t(j)] != newKeys[size_t(j)] && DeleteKey(fileNo, j, newKeys[size_t(j)], recordNo))
      (void)AddKey(fileNo, j, oldKeys[size_t(j)], recordNo);
}

}  // namespace

RecordResult AppendIndexedRecord(int fileNo, const std::string& record, int32_t& recordNo) {
  recordNo = 0;
  if (const FileResult written = WriteRecord(fileNo, recordNo, record); !written) return Failed(RecordStep::Record, written);
  KeyArray keys;
  BuildKeys(fileNo, keys, record);
  const int count = FileDefinitions[size_t(fileNo)].indexCount;
  for (int i = 1; i <= count; ++i) {
    const FileResult keyed = AddKey(fileNo, i, keys[size_t(i)], recordNo);
    if (keyed) continue;
    // Undoing, best effort: the failure already in hand is the one reported.
    for (int j = 1; j < i; ++j) (void)DeleteKey(fileNo, j, keys[size_t(j)], recordNo);
    (void)DeleteRecord(fileNo, recordNo);
    recordNo = 0;
    return Failed(RecordStep::Keys, keyed);
  }
  return {};
}

RecordResult RewriteIndexedRecord(int fileNo, int32_t recordNo, const std::string& oldRecord,
                                  const std::string& newRecord) {
  int32_t at = recordNo;
  if (const FileResult written = WriteRecord(fileNo, at, newRecord); !written) return Failed(RecordStep::Record, written);
  KeyArray oldKeys, newKeys;
  BuildKeys(fileNo, oldKeys, oldRecord);
  BuildKeys(fileNo, newKeys, newRecord);
  const int count = FileDefinitions[size_t(fileNo)].indexCount;
  for (int i = 1; i <= count; ++i) {
    const std::string& was = oldKeys[size_t(i)];
    const std::string& now = newKeys[size_t(i)];
    if (was == now) continue;
    const FileResult moved = DeleteKey(fileNo, i, was, recordNo);
    const FileResult added = moved ? AddKey(fileNo, i, now, recordNo) : moved;
    if (added) continue;
    // Undoing, best effort: the failure already in hand is the one reported.
    if (moved) (void)AddKey(fileNo, i, was, recordNo);
    RestoreKeys(fileNo, oldKeys, newKeys, recordNo, i - 1);
    (void)WriteRecord(fileNo, at, oldRecord);
    return Failed(RecordStep::Keys, added);
  }
  return {};
}

namespace {

// RemoveIndexedRecord, but for the entry of index `taken` whose key is takenKey, which the caller
// has already removed: looking for it again would only find it missing.
RecordResult RemoveKeysAndRecord(int fileNo, int32_t recordNo, const std::string& record, MissingEntry missing,
                                 int taken, std::string_view takenKey) {
  KeyArray keys;
  BuildKeys(fileNo, keys, record);
  const int count = FileDefinitions[size_t(fileNo)].indexCount;
  std::array<bool, MaxIndexes + 1> removed{};
  for (int i = 1; i <= count; ++i) {
    if (i == taken && keys[size_t(i)] == takenKey) continue;
    const FileResult gone = DeleteKey(fileNo, i, keys[size_t(i)], recordNo);
    removed[size_t(i)] = bool(gone);
    if (gone || (missing == MissingEntry::Skip && gone.code == dbase::EntryNotFound)) continue;
    // The record stays: so do its entries.
    // Undoing, best effort: the failure already in hand is the one reported.
    for (int j = 1; j < i; ++j)
      if (removed[size_t(j)]) (void)AddKey(fileNo, j, keys[size_t(j)], recordNo);
    return Failed(RecordStep::Keys, gone);
  }
  if (const FileResult deleted = DeleteRecord(fileNo, recordNo); !deleted) return Failed(RecordStep::Record, deleted);
  return {};
}

}  // namespace

RecordResult RemoveIndexedRecord(int fileNo, int32_t recordNo, const std::string& record, MissingEntry missing) {
  return RemoveKeysAndRecord(fileNo, recordNo, record, missing, 0, {});
}

RecordResult RemoveIndexedRecords(int fileNo, int indexNo, std::string_view prefix,
                                  const std::function<void()>& step) {
  std::string key, record;
  int32_t recordNo = 0;
  while (FindKey(fileNo, indexNo, prefix, key, recordNo)) {
    if (step) step();
    if (const FileResult taken = DeleteKey(fileNo, indexNo, key, recordNo); !taken) return Failed(RecordStep::Keys, taken);
    if (!ReadRecord(fileNo, recordNo, record) || RecordDeleted(record)) continue;
    if (RecordResult r = RemoveKeysAndRecord(fileNo, recordNo, record, MissingEntry::Skip, indexNo, key); !r) return r;
  }
  return {};
}
