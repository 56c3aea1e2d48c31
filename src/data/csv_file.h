// CSV files in and out (RFC 4180: quoted fields, embedded commas, quotes and line breaks), for
// bringing plays and rosters in from spreadsheets and taking tables out to them.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct CsvRow {
  int line = 0;  // the file line the row starts on (1 = the header)
  std::vector<std::string> fields;
};

struct CsvTable {
  std::vector<std::string> header;
  std::vector<CsvRow> rows;  // blank lines are left out

  // The header column of the name, ignoring case and surrounding blanks; -1 when there is none.
  int Column(std::string_view name) const;
};

// CSV files are UTF-8 and the tables hold the PC character set (code page 437): fields are
// converted on the way in (a character the code page lacks is a fault of its line) and out.
// Reads a CSV file with a header row. A byte-order mark at the start is skipped; lines may end in
// LF or CR LF. False with a message naming the file (and the line, where there is one).
bool ReadCsvFile(const std::string& path, CsvTable& table, std::string& error);
// The same for CSV text; name stands for the file in messages. Without convert the fields stay
// UTF-8, for a reader that converts only what it uses.
bool ParseCsv(std::string_view text, const std::string& name, CsvTable& table, std::string& error, bool convert = true);
// UTF-8 text into the PC character set; false at invalid UTF-8 or a character the set lacks.
bool Utf8ToPcText(std::string& text);

// A regular file of at most 512 MB read whole; a directory, device or pipe is refused by name.
[[nodiscard]] bool ReadWholeFile(const std::string& path, std::string& text, std::string& error);

// The rows one at a time, for files too large to hold as a table. The header handler gets the
// header row and answers which columns' text to keep (empty: all; the others come as empty
// fields); the row handler gets each data row and may stop the reading with false and its error.
// A row longer than 1 MB is a fault of its line.
using CsvHeaderHandler = std::function<std::vector<bool>(const std::vector<std::string>& header)>;
using CsvRowHandler = std::function<bool(CsvRow& row, std::string& error)>;
[[nodiscard]] bool ParseCsvRows(std::string_view text, const std::string& name, const CsvHeaderHandler& onHeader,
                  const CsvRowHandler& onRow, std::string& error, bool convert = true);

// False when the text holds a control character (below blank, or DEL): no field of a league
// table takes one.
bool ControlFree(std::string_view text);

// Text of the tables as UTF-8.
std::string Cp437ToUtf8(std::string_view text);

// One row of fields, each quoted where it must be, ending in CR LF.
std::string CsvLine(const std::vector<std::string>& fields);

// Writes the contents to a temporary file beside the path and renames it into place only when
// every byte is written, so that a failure leaves no file (or the earlier one) under the name.
bool WriteFileWhole(const std::string& path, std::string_view contents, std::string& error);
