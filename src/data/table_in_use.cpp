/*
 * Opens parts of a table on construction and remembers which of them it opened itself, so that
 * closing undoes just that. The constructor fills heldData_ and heldIndexes_; both forms of Close
 * and the destructor work from those two and empty them as they go, so a repeated Close finds
 * nothing left to do. CloseWholeTable stands apart: it looks at no holder and closes the data file
 * and the whole index range.
 */
#include "data/table_in_use.h"

#include <algorithm>
#include <utility>

#include "data/file_access.h"
#include "data/file_definitions.h"
#include "dbase/errors.h"

TableInUse::TableInUse(int fileNo, const TableParts& parts) : fileNo_(fileNo), opened_{0, fileNo, 0, FileAction::Opening} {
  if (!ValidFileNumber(fileNo)) {
    opened_.code = dbase::BadFileNumber;
    return;
  }
  const FileDefinition& d = FileDefinitions[size_t(fileNo)];
  std::vector<int> indexes = parts.indexes;
  if (parts.everyIndex || parts.create) {
    indexes.clear();
    for (int i = 1; i <= d.indexCount; ++i) indexes.push_back(i);
  }
  if (parts.create) {
    // A table made anew is this holder's, whoever had the old one open.
    opened_ = CreateTable(fileNo, true);
    if (!opened_) return;
    heldData_ = true;
    for (int i : indexes) {
      if (const FileResult made = CreateIndex(fileNo, i, true); !made) {
        // What was made before the failure is already recorded as held, so the destructor still
        // closes it.
        opened_ = made;
        return;
      }
      heldIndexes_.push_back(i);
    }
    return;
  }
  // A data file found open is not recorded as held, which is what leaves it open after this holder
  // ends.
  if (parts.data && !d.dataOpen) {
    opened_ = OpenTable(fileNo, true);
    if (!opened_) return;
    heldData_ = true;
  }
  for (int i : indexes) {
    if (IndexIsOpen(fileNo, i)) continue;
    if (const FileResult open = OpenIndex(fileNo, i, true); !open) {
      if (opened_) opened_ = open;
      continue;
    }
    heldIndexes_.push_back(i);
  }
}

// The source is left holding nothing, so its destructor closes no part that the new holder now
// answers for.
TableInUse::TableInUse(TableInUse&& other) noexcept
    : fileNo_(other.fileNo_),
      opened_(other.opened_),
      heldData_(std::exchange(other.heldData_, false)),
      heldIndexes_(std::move(other.heldIndexes_)) {
  other.heldIndexes_.clear();
}

TableInUse::~TableInUse() {
  // Quietly: a failure that matters was reported by Close, or the one in hand is.
  (void)Close();
}

int TableInUse::IndexHandle(int indexNo) const {
  return IndexIsOpen(fileNo_, indexNo) ? FileDefinitions[size_t(fileNo_)].indexHandles[size_t(indexNo)] : 0;
}

bool TableInUse::Holds(int indexNo) const {
  if (indexNo == 0) return heldData_;
  return std::find(heldIndexes_.begin(), heldIndexes_.end(), indexNo) != heldIndexes_.end();
}

FileResult TableInUse::Close() {
  FileResult result = FileDone(fileNo_, FileAction::Closing);
  for (int i : heldIndexes_)
    if (const FileResult closed = CloseIndex(fileNo_, i); !closed && result) result = closed;
  heldIndexes_.clear();
  if (heldData_) {
    heldData_ = false;
    if (const FileResult closed = CloseTable(fileNo_); !closed && result) result = closed;
  }
  return result;
}

FileResult TableInUse::Close(int indexNo) {
  const auto held = std::find(heldIndexes_.begin(), heldIndexes_.end(), indexNo);
  if (held == heldIndexes_.end()) return FileDone(fileNo_, FileAction::Closing);
  // Forgotten before the close is tried, so a failure is returned once and the destructor does not
  // try again.
  heldIndexes_.erase(held);
  return CloseIndex(fileNo_, indexNo);
}

std::vector<FileResult> CloseWholeTable(int fileNo) {
  std::vector<FileResult> failures;
  if (const FileResult closed = CloseTable(fileNo); !closed) failures.push_back(closed);
  // Checked after the first close, so a failure CloseTable reports for a bad number is still
  // returned, while the definitions are indexed only with a valid one.
  if (!ValidFileNumber(fileNo)) return failures;
  for (int i = 1; i <= FileDefinitions[size_t(fileNo)].indexCount; ++i)
    if (const FileResult closed = CloseIndex(fileNo, i); !closed) failures.push_back(closed);
  return failures;
}
