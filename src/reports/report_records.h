// Reading the league's tables for a report: a table and some of its indexes held open for the
// report's life, and the records of an index whose keys begin with a text, in index order.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "data/table_fields.h"

// Opens the table and the indexes that are not open yet; closes those again when it goes. Ok() is false when the data
// file is missing or would not open (the report then finds no records).
class ReportTable {
 public:
  ReportTable(int fileNo, std::initializer_list<int> indexes);
  ~ReportTable();
  ReportTable(const ReportTable&) = delete;
  ReportTable& operator=(const ReportTable&) = delete;
  bool Ok() const { return ok_; }
  // Why it is not: the error number of the open that failed (0 for a missing data file).
  int Error() const { return error_; }

 private:
  int fileNo_;
  std::vector<int> indexes_;
  bool openedTable_ = false;
  bool ok_ = false;
  int error_ = 0;
};

// The records (status byte first) whose key of the open index begins with prefix, in index order;
// deleted records are left out.
std::vector<std::string> RecordsWithPrefix(int fileNo, int indexNo, std::string_view prefix);
// The same over the whole index.
std::vector<std::string> AllRecords(int fileNo, int indexNo);

// A field of a record, trimmed, and its whole-number value.
std::string Field(const std::string& record, int fileNo, int fieldNo);
int FieldNumber(const std::string& record, int fileNo, int fieldNo);
// A number as an index key part of width two holds it: right-justified ("01" stays, "1" -> " 1").
std::string KeyNumber(std::string_view number, int width = 2);
