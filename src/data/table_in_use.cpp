#include "data/table_in_use.h"

#include <algorithm>
#include <utility>

#include "data/file_access.h"
#include "data/file_definitions.h"
#include "dbase/errors.h"

namespace {

bool IndexIsOpen(int fileNo, int indexNo) {
  const FileDefinition& d = FileDefinitions[size_t(fileNo)];
  return indexNo >= 1 && indexNo <= d.indexCount && d.indexOpen[size_t(indexNo)];
}

}  // namespace

TableInUse::TableInUse(int fileNo, const TableParts& parts) : fileNo_(fileNo), opened_{0, fileNo, 0, FileAction::Opening} {
  int error = 0;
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
    opened_.action = FileAction::Creating;
    if (!CreateTable(fileNo, true, error)) {
      opened_.code = error;
      return;
    }
    heldData_ = true;
    for (int i : indexes) {
      if (!CreateIndex(fileNo, i, true, error)) {
        opened_ = {error, fileNo, i, FileAction::Creating};
        return;
      }
      heldIndexes_.push_back(i);
    }
    return;
  }
  if (parts.data && !d.dataOpen) {
    if (!OpenTable(fileNo, true, error)) {
      opened_.code = error;
      return;
    }
    heldData_ = true;
  }
  for (int i : indexes) {
    if (IndexIsOpen(fileNo, i)) continue;
    if (!OpenIndex(fileNo, i, true, error)) {
      if (opened_) opened_ = {error, fileNo, i, FileAction::Opening};
      continue;
    }
    heldIndexes_.push_back(i);
  }
}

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
  int error = 0;
  for (int i : heldIndexes_) {
    if (CloseIndex(fileNo_, i, error) || !result) continue;
    result = {error, fileNo_, i, FileAction::Closing};
  }
  heldIndexes_.clear();
  if (heldData_) {
    heldData_ = false;
    if (!CloseTable(fileNo_, error) && result) result.code = error;
  }
  return result;
}

FileResult TableInUse::Close(int indexNo) {
  const auto held = std::find(heldIndexes_.begin(), heldIndexes_.end(), indexNo);
  if (held == heldIndexes_.end()) return FileDone(fileNo_, FileAction::Closing);
  heldIndexes_.erase(held);
  int error = 0;
  if (CloseIndex(fileNo_, indexNo, error)) return FileDone(fileNo_, FileAction::Closing);
  return {error, fileNo_, indexNo, FileAction::Closing};
}

std::vector<FileResult> CloseWholeTable(int fileNo) {
  std::vector<FileResult> failures;
  int error = 0;
  if (!CloseTable(fileNo, error, 0)) failures.push_back({error, fileNo, 0, FileAction::Closing});
  if (!ValidFileNumber(fileNo)) return failures;
  for (int i = 1; i <= FileDefinitions[size_t(fileNo)].indexCount; ++i)
    if (!CloseIndex(fileNo, i, error)) failures.push_back({error, fileNo, i, FileAction::Closing});
  return failures;
}
