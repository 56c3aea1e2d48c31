/*
 * Turns fixed-width record buffers into field texts and back. A field number is looked up in lists
 * of start and width digits, either the table's own, found by file number, or those the caller
 * passes to the first PutField; starts count from 1, so one is taken off to index the buffer.
 * GetFields and PutFields walk a list of two-digit field numbers and share a FieldValues array
 * indexed by those numbers. A field without a usable start or width is never written.
 */
#include "data/records.h"

#include "dbase/dbf_layout.h"

#include <algorithm>
#include <cstdlib>

#include "data/file_definitions.h"

namespace {

// Reads a number in place: Digits("0203", 2, 2) gives 3. Characters that are no digits are
// skipped, and a stretch past the end of the list gives 0, which the callers below treat as no
// field.
int Digits(std::string_view list, size_t at, size_t count) {
  int v = 0;
  for (size_t i = at; i < at + count && i < list.size(); ++i)
    if (list[i] >= '0' && list[i] <= '9') v = v * 10 + (list[i] - '0');
  return v;
}

// Makes room for the columns when a buffer is shorter than its field.
void Reach(std::string& record, size_t end) {
  if (record.size() < end) record.resize(end, ' ');
}

}  // namespace

std::string_view BlankTrimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string TrimBlanks(std::string_view text) { return std::string(BlankTrimmed(text)); }

std::string BlankRecord(int fileNo) {
  if (!ValidFileNumber(fileNo)) return "";
  return std::string(size_t(FileDefinitions[size_t(fileNo)].recordLength), ' ');
}

// The program's own mark, and the dBASE delete mark that spreadsheets and dBASE tools set.
bool RecordDeleted(std::string_view record) {
  return !record.empty() && (record[0] == DeletedMarker || record[0] == dbase::dbf::DeletedRecord);
}

bool RecordStatusSound(std::string_view record) {
  return !record.empty() && (record[0] == dbase::dbf::LiveRecord || RecordDeleted(record));
}

bool RecordIndexed(std::string_view record) { return !record.empty() && record[0] == dbase::dbf::LiveRecord; }

std::string GetField(std::string_view record, int fileNo, int fieldNo) {
  const int start = FieldStart(fileNo, fieldNo);
  const int width = FieldWidth(fileNo, fieldNo);
  // Keeps substr from throwing on a start beyond the record; when the record ends inside the
  // field, the part that is there is returned.
  if (start < 1 || size_t(start) > record.size()) return "";
  return TrimBlanks(record.substr(size_t(start - 1), size_t(width)));
}

void PutField(std::string& record, std::string_view startList, std::string_view widthList, int widthDigits,
              int fieldNo, std::string_view value) {
  if (fieldNo < 1 || widthDigits < 1) return;
  // With two width digits, field 3 has its start in characters 8-11 of the start list and its
  // width in characters 4-5 of the width list, counted from 0.
  const int start = Digits(startList, size_t(fieldNo - 1) * 4, 4);
  const int width = Digits(widthList, size_t(fieldNo - 1) * size_t(widthDigits), size_t(widthDigits));
  if (start < 1 || width < 1) return;
  // The buffer must reach the field's end first, since replace throws for a start past the end of
  // the string.
  Reach(record, size_t(start - 1 + width));
  // In place: the value, cut to the width, then blanks (replace copes with a value from the record).
  const size_t count = std::min(value.size(), size_t(width));
  record.replace(size_t(start - 1), count, value.data(), count);
  record.replace(size_t(start - 1) + count, size_t(width) - count, size_t(width) - count, ' ');
}

void PutField(std::string& record, int fileNo, int fieldNo, std::string_view value) {
  if (!ValidFileNumber(fileNo)) return;
  PutField(record, FieldStartLists[size_t(fileNo)], FieldWidthLists[size_t(fileNo)],
           FileDefinitions[size_t(fileNo)].widthDigits, fieldNo, value);
}

void GetFields(std::string_view fieldList, int fileNo, std::string_view record, FieldValues& values) {
  for (size_t at = 0; at + 2 <= fieldList.size(); at += 2) {
    const int n = Digits(fieldList, at, 2);
    if (n >= 1 && n <= MaxFields) values[size_t(n)] = GetField(record, fileNo, n);
  }
}

void PutFields(std::string_view fieldList, int fileNo, std::string& record, const FieldValues& values) {
  for (size_t at = 0; at + 2 <= fieldList.size(); at += 2) {
    const int n = Digits(fieldList, at, 2);
    const int start = FieldStart(fileNo, n);
    const int width = FieldWidth(fileNo, n);
    if (n < 1 || n > MaxFields || start < 1 || width < 1) continue;
    const std::string& v = values[size_t(n)];
    const size_t count = std::min(v.size(), size_t(width));
    Reach(record, size_t(start - 1 + width));
    // As many characters go out as come in, so the record keeps its length and the later fields
    // stay in their columns.
    record.replace(size_t(start - 1), count, v, 0, count);
  }
}
