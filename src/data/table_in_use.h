// The one way the programs hold a table: its data file and the indexes named, opened for the
// holder's life. What it opens it closes again (Close, or quietly at the end of its scope); what
// the caller already held open stays open. Nothing here shows a message: the FileResult says
// what failed, the caller shows it with its own wording.
#pragma once
#include <initializer_list>
#include <vector>

#include "data/file_result.h"

// Which parts of a table a holder opens.
struct TableParts {
  bool data = true;         // the data file
  bool everyIndex = false;  // every index of the table (then `indexes` is not looked at)
  std::vector<int> indexes;
  bool create = false;  // made anew, empty, with every index (CreateTable, CreateIndex)
};
inline TableParts DataFile() { return {}; }
inline TableParts DataAnd(std::initializer_list<int> indexes) { return {true, false, indexes, false}; }
inline TableParts WholeTable() { return {true, true, {}, false}; }
inline TableParts JustIndexes(std::initializer_list<int> indexes) { return {false, false, indexes, false}; }
inline TableParts EveryIndex() { return {false, true, {}, false}; }
// The data file and every index made anew (emptied when there) and held open.
inline TableParts NewTable() { return {true, true, {}, true}; }

class TableInUse {
 public:
  // Opens the data file first; when it cannot be opened nothing more is tried. An index that
  // cannot be opened does not stop the others; the first failure is the result.
  TableInUse(int fileNo, const TableParts& parts);
  ~TableInUse();
  TableInUse(TableInUse&& other) noexcept;
  TableInUse& operator=(TableInUse&&) = delete;
  TableInUse(const TableInUse&) = delete;
  TableInUse& operator=(const TableInUse&) = delete;

  // How the opening went.
  const FileResult& Opened() const { return opened_; }
  explicit operator bool() const { return bool(opened_); }
  int FileNo() const { return fileNo_; }
  // The engine's handle of an open index of the table.
  int IndexHandle(int indexNo) const;
  // Whether this holder opened the index (0: the data file) and will close it.
  bool Holds(int indexNo) const;

  // Closes now what this opened and still is open: the indexes, then the data file. Every one is
  // tried; the first failure is the result.
  FileResult Close();
  // Closes now one index this opened (nothing when it did not open it).
  FileResult Close(int indexNo);

 private:
  int fileNo_;
  FileResult opened_;
  bool heldData_ = false;
  std::vector<int> heldIndexes_;
};

// Closes the table's data file and every index, whoever opened them, as File Indexing must before
// it moves new indexes in: the data file first, then the indexes in order. Every one is tried;
// each failure is in the list.
[[nodiscard]] std::vector<FileResult> CloseWholeTable(int fileNo);
