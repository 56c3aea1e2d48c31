// A record written together with its index entries, as one step that either happens whole or is
// undone: appending, rewriting and removing. Nothing here shows a message; the caller reports.
//
// What a failure leaves: a record is never left live without its index entries (an append whose
// entries cannot all be added is taken out again), so a later pass over an index finds every live
// record it made. A crash between the record and its entries can still cost entries, which File
// Indexing rebuilds.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "data/file_result.h"
#include "data/keys.h"

// Which step of a call failed.
enum class RecordStep { None, Record, Keys };

struct RecordResult {
  RecordStep failed = RecordStep::None;
  int error = 0;
  explicit operator bool() const { return failed == RecordStep::None; }
  // The call as a write to the table (a failure without a number would read as done).
  FileResult Written(int fileNo) const { return {*this ? 0 : (error != 0 ? error : -1), fileNo, 0, FileAction::Writing}; }
};

// Writes the record as a new one (over the head of the deleted-record chain, or appended) and adds
// its index entries; recordNo gets its number. When the entries cannot all be added, those added
// are removed and the record is deleted again (failed = Keys, recordNo 0).
[[nodiscard]] RecordResult AppendIndexedRecord(int fileNo, const std::string& record, int32_t& recordNo);
// Writes the changed record over recordNo (stored as oldRecord) and replaces the index entries
// whose keys changed. When the entries cannot be replaced, the old record and entries are put back
// (failed = Keys).
[[nodiscard]] RecordResult RewriteIndexedRecord(int fileNo, int32_t recordNo, const std::string& oldRecord,
                                                const std::string& newRecord);
// What removing a record makes of an index entry that is already missing: nothing (an index out of
// step with its table must not stop the removal), or a failure that keeps the record.
enum class MissingEntry { Skip, Fail };

// Removes a record's index entries, then the record. The record is deleted only when every entry
// is gone; on a failure the entries already taken out are added back.
[[nodiscard]] RecordResult RemoveIndexedRecord(int fileNo, int32_t recordNo, const std::string& record,
                                               MissingEntry missing = MissingEntry::Skip);
// Removes every record whose key in the index begins with the prefix (RemoveIndexedRecord each),
// calling step before each one. The entry found is removed first whatever its record holds, so
// that an index out of step with its table cannot hold the pass on one entry; an entry leading
// to no live record is only removed. Stops at the first failure.
[[nodiscard]] RecordResult RemoveIndexedRecords(int fileNo, int indexNo, std::string_view prefix,
                                                const std::function<void()>& step);
