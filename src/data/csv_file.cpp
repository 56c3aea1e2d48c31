/*
 * Turns CSV text into tables of code page 437 strings, and lists of fields back into CSV lines.
 * Reading runs from ReadCsvFile through ParseCsv to libcsv, whose callbacks OnField and OnRow
 * collect rows in one ParseState. Fields are converted from UTF-8 only once the whole text has
 * parsed, and the caller's table is filled last of all. CsvLine writes fields as they stand, so
 * text from a table goes through Cp437ToUtf8 first.
 */
#include "data/csv_file.h"

#include <csv.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "base/text.h"
#include "machine/cp437.h"
#include "machine/dos.h"

namespace {

// Reached by both callbacks through libcsv's void pointer. rows and lines grow together: lines[i]
// belongs to rows[i], the header included.
struct ParseState {
  std::vector<std::vector<std::string>> rows;
  std::vector<int> lines;
  std::vector<std::string> fields;
  int line = 1;           // the line being fed
  int rowStart = 0;       // the line the row being read began on; 0 before its first field
  int nextRow = 1;        // the line after the last row ended
};

void OnField(void* text, size_t length, void* data) {
  auto* s = static_cast<ParseState*>(data);
  if (s->rowStart == 0) s->rowStart = s->line;
  s->fields.emplace_back(static_cast<const char*>(text), length);
}

void OnRow(int /*terminator*/, void* data) {
  auto* s = static_cast<ParseState*>(data);
  // A line holding just "" counts as blank too, but a lone comma makes two empty fields and is
  // kept.
  const bool blank = s->fields.empty() || (s->fields.size() == 1 && s->fields[0].empty());
  if (!blank) {
    s->rows.push_back(std::move(s->fields));
    s->lines.push_back(s->rowStart ? s->rowStart : s->line);
  }
  // The vector may have been moved from, so it is cleared to a known empty state before the next
  // row.
  s->fields.clear();
  s->rowStart = 0;
  s->nextRow = s->line + 1;
}

std::string Lower(std::string_view text) {
  // Only A to Z are folded, so bytes from 0x80 up, code page 437 letters among them, must match
  // exactly.
  std::string out(TrimText(std::string(text)));
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// UTF-8 to code page 437; false at invalid UTF-8 or a character the code page lacks.
bool Utf8ToCp437(std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (more < 0 || i + static_cast<size_t>(more) >= text.size()) return false;
    // Keeps the payload bits of the lead byte. For C3 A9, more is 1 and the mask 0x1F leaves 3;
    // the loop then gives 3 * 64 + 0x29 = 0xE9.
    char32_t c = lead & (0x3F >> more);
    for (int k = 1; k <= more; ++k) {
      const unsigned char b = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((b & 0xC0) != 0x80) return false;
      c = (c << 6) | (b & 0x3F);
    }
    const int code = machine::UnicodeToCp437(c);
    if (code < 0) return false;
    out += static_cast<char>(code);
    i += static_cast<size_t>(more) + 1;
  }
  text = std::move(out);
  return true;
}

}  // namespace

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x80) out += static_cast<char>(c);
    else machine::AppendUtf8(machine::Cp437ToUnicode(c), out);
  }
  return out;
}

int CsvTable::Column(std::string_view name) const {
  const std::string wanted = Lower(name);
  for (size_t i = 0; i < header.size(); ++i)
    if (Lower(header[i]) == wanted) return static_cast<int>(i);
  return -1;
}

bool ParseCsv(std::string_view text, const std::string& name, CsvTable& table, std::string& error) {
  // Emptied first and filled only at the end, so after any failure the caller holds an empty
  // table.
  table = CsvTable{};
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  struct csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL) != 0) {
    error = name + ": out of memory";
    return false;
  }
  ParseState state;
  bool ok = true;
  // Fed a line at a time, so that every row knows the line it began on.
  size_t at = 0;
  while (ok && at < text.size()) {
    size_t end = text.find('\n', at);
    end = end == std::string_view::npos ? text.size() : end + 1;
    const std::string_view piece = text.substr(at, end - at);
    // The parser keeps its state between calls, so a quoted field may span several pieces. A count
    // below the piece's size means it stopped at an error.
    if (csv_parse(&parser, piece.data(), piece.size(), OnField, OnRow, &state) != piece.size()) ok = false;
    at = end;
    if (ok) ++state.line;
  }
  // Delivers a last row that has no line break, and in strict mode fails on a quote still open.
  if (ok && csv_fini(&parser, OnField, OnRow, &state) != 0) ok = false;
  if (!ok) {
    const int failed = csv_error(&parser);
    error = name + ":" + std::to_string(state.rowStart ? state.rowStart : std::min(state.nextRow, state.line)) + ": " +
            (failed == CSV_EPARSE ? "a quote is not closed or stands inside an unquoted field" : csv_strerror(failed));
  }
  csv_free(&parser);
  if (!ok) return false;
  if (state.rows.empty()) {
    error = name + ": the header row is missing";
    return false;
  }
  for (size_t r = 0; r < state.rows.size(); ++r)
    for (std::string& f : state.rows[r])
      if (!Utf8ToCp437(f)) {
        error = name + ":" + std::to_string(state.lines[r]) + ": a character that is not UTF-8 or that the PC character set lacks";
        return false;
      }
  table.header = std::move(state.rows.front());
  for (size_t i = 1; i < state.rows.size(); ++i) table.rows.push_back({state.lines[i], std::move(state.rows[i])});
  return true;
}

bool ReadCsvFile(const std::string& path, CsvTable& table, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  if (in.bad()) {
    error = path + ": cannot be read";
    return false;
  }
  return ParseCsv(text, path, table, error);
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) line += ',';
    const std::string& f = fields[i];
    // Outer spaces need quotes because libcsv drops them around an unquoted field.
    if (f.find_first_of(",\"\r\n") == std::string::npos && (f.empty() || (f.front() != ' ' && f.back() != ' '))) {
      line += f;
      continue;
    }
    // Room for the worst case, each character doubled plus two quotes: a"b gets 8 bytes, of which
    // csv_write uses 6.
    std::string quoted(f.size() * 2 + 2, '\0');
    quoted.resize(csv_write(quoted.data(), quoted.size(), f.data(), f.size()));
    line += quoted;
  }
  return line + "\r\n";
}

bool WriteFileWhole(const std::string& path, std::string_view contents, std::string& error) {
  int errorNumber = 0;
  if (WriteHostFileWhole(path, contents, errorNumber)) return true;
  error = path + ": cannot be written (" + std::strerror(errorNumber) + ")";
  return false;
}
