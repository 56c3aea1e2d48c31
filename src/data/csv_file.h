// CSV files in and out (RFC 4180: quoted fields, embedded commas, quotes and line breaks), for
// bringing plays and rosters in from spreadsheets and taking tables out to them.
#pragma once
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
// The same for CSV text; name stands for the file in messages.
bool ParseCsv(std::string_view text, const std::string& name, CsvTable& table, std::string& error);

// Text of the tables as UTF-8.
std::string Cp437ToUtf8(std::string_view text);

// One row of fields, each quoted where it must be, ending in CR LF.
std::string CsvLine(const std::vector<std::string>& fields);

// Writes the contents to a temporary file beside the path and renames it into place only when
// every byte is written, so that a failure leaves no file (or the earlier one) under the name.
bool WriteFileWhole(const std::string& path, std::string_view contents, std::string& error);
