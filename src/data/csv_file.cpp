/*
 * Reads CSV text row by row through libcsv, and writes CSV lines and whole files. ParseCsvRows
 * feeds the parser one line at a time; the parser calls OnField for each finished field and OnRow
 * at a row's end, and both work on one ParseState passed as the data pointer. OnRow converts the
 * fields to code page 437 unless told not to, then gives the first row that is not blank to the
 * header handler and later ones to the row handler. ParseCsv builds a whole CsvTable on the same
 * path.
 */
#include "data/csv_file.h"

#include <csv.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/text.h"
#include "machine/cp437.h"
#include "machine/dos.h"

namespace {

constexpr size_t MostRowBytes = 1 << 20;
constexpr int64_t MostFileBytes = int64_t(512) << 20;

struct ParseState {
  std::vector<std::string> fields;
  size_t column = 0;      // of the next field in the row
  size_t lastWidth = 0;   // the fields of the last row
  const std::vector<bool>* keep = nullptr;  // the columns whose text is kept; null: all
  int line = 1;           // the line being fed
  int rowStart = 0;       // the line the row being read began on; 0 before its first field
  int nextRow = 1;        // the line after the last row ended
  size_t rowBytes = 0;    // fed since the last row ended
  bool header = true;
  bool convert = true;    // the text into the PC character set
  bool stopped = false;   // the row handler said stop
  const CsvHeaderHandler* onHeader = nullptr;
  const CsvRowHandler* onRow = nullptr;
  std::vector<bool> kept;
  std::string name;
  std::string error;
};

void OnField(void* text, size_t length, void* data) {
  auto* s = static_cast<ParseState*>(data);
  if (s->rowStart == 0) s->rowStart = s->line;
  if (s->column >= s->fields.size()) {
    // A row handed on takes its fields along: the next, most likely as wide, gets its room at once.
    if (s->fields.empty()) s->fields.reserve(s->lastWidth);
    s->fields.emplace_back();
  }
  // A column not kept still takes its place as an empty text, so indices stay those of the header.
  if (!s->keep || (s->column < s->keep->size() && (*s->keep)[s->column]))
    s->fields[s->column].assign(static_cast<const char*>(text), length);
  else
    s->fields[s->column].clear();
  ++s->column;
}

bool Utf8ToCp437(std::string& text);

void OnRow(int /*terminator*/, void* data) {
  auto* s = static_cast<ParseState*>(data);
  // The vector may still hold more entries from a wider row before; column counts those really
  // read.
  s->fields.resize(s->column);
  s->lastWidth = s->column;
  // A line holding just a pair of quotes has one empty field and is passed over, before the header
  // as well as after it.
  const bool blank = s->fields.empty() || (s->fields.size() == 1 && s->fields[0].empty());
  const int line = s->rowStart ? s->rowStart : s->line;
  if (!blank && !s->stopped) {
    for (std::string& f : s->fields)
      if (s->convert && !Utf8ToCp437(f)) {
        s->error = s->name + ":" + std::to_string(line) + ": a character that is not UTF-8 or that the PC character set lacks";
        s->stopped = true;
      }
    if (s->stopped) {
    } else if (s->header) {
      s->header = false;
      if (*s->onHeader) {
        s->kept = (*s->onHeader)(s->fields);
        if (!s->kept.empty()) s->keep = &s->kept;
      }
    } else {
      // The handler may take the fields out of the row; whatever it leaves is taken back and
      // reused as buffers for the next row.
      CsvRow row{line, std::move(s->fields)};
      if (!(*s->onRow)(row, s->error)) s->stopped = true;
      s->fields = std::move(row.fields);
    }
  }
  s->column = 0;
  s->rowStart = 0;
  s->rowBytes = 0;
  s->nextRow = s->line + 1;
}


// UTF-8 to code page 437; false at invalid UTF-8 or a character the code page lacks.
bool Utf8ToCp437(std::string& text) {
  // Most fields are plain ASCII, the same in both: nothing to copy.
  size_t ascii = 0;
  while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
  if (ascii == text.size()) return true;
  std::string out(text, 0, ascii);
  for (size_t i = ascii; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (more < 0 || i + static_cast<size_t>(more) >= text.size()) return false;
    // Keeps the lead byte's payload bits: for the bytes C3 A9, more is 1, the mask is 1F and c is
    // 3; the next byte makes it (3 << 6) | 29 hex = E9, the letter é.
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
  // Without copies: a play-by-play header of hundreds of columns is searched for dozens of names.
  const std::string_view wanted = TrimmedView(name);
  for (size_t i = 0; i < header.size(); ++i)
    if (SameTextIgnoringCase(TrimmedView(header[i]), wanted)) return static_cast<int>(i);
  return -1;
}

bool ParseCsvRows(std::string_view text, const std::string& name, const CsvHeaderHandler& onHeader,
                  const CsvRowHandler& onRow, std::string& error, bool convert) {
  // A UTF-8 byte order mark would otherwise become part of the first column's name.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  struct csv_parser parser;
  // Strict mode makes a misplaced quote an error, and strict finish does the same for a quote
  // still open when the text ends.
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL) != 0) {
    error = name + ": out of memory";
    return false;
  }
  ParseState state;
  state.convert = convert;
  state.name = name;
  state.onHeader = &onHeader;
  state.onRow = &onRow;
  bool ok = true, tooLong = false;
  // Fed a line at a time, so that every row knows the line it began on.
  size_t at = 0;
  while (ok && !state.stopped && at < text.size()) {
    size_t end = text.find('\n', at);
    end = end == std::string_view::npos ? text.size() : end + 1;
    const std::string_view piece = text.substr(at, end - at);
    state.rowBytes += piece.size();
    // Checked before the line is fed: an unclosed quote would otherwise gather the rest of the
    // text into one field. The count restarts when a row ends, so a quoted field may span lines up
    // to the limit in total.
    if (state.rowBytes > MostRowBytes) {
      ok = false;
      tooLong = true;
      if (state.rowStart == 0) state.rowStart = state.line;
      break;
    }
    if (csv_parse(&parser, piece.data(), piece.size(), OnField, OnRow, &state) != piece.size()) ok = false;
    at = end;
    if (ok) ++state.line;
  }
  // Delivers a last row that has no line end and reports a quote left open; after a stop it is not
  // called, since no more rows are wanted.
  if (ok && !state.stopped && csv_fini(&parser, OnField, OnRow, &state) != 0) ok = false;
  if (!ok) {
    const int failed = csv_error(&parser);
    // When no field of the failing row was finished, as with a quote opened in its first field,
    // the row is taken to begin just after the last one; min holds that to the line being fed.
    error = name + ":" + std::to_string(state.rowStart ? state.rowStart : std::min(state.nextRow, state.line)) + ": " +
            (tooLong                   ? "a row longer than " + std::to_string(MostRowBytes >> 20) + " MB"
             : failed == CSV_EPARSE ? std::string("a quote is not closed or stands inside an unquoted field")
                                    : std::string(csv_strerror(failed)));
  }
  csv_free(&parser);
  if (!ok) return false;
  if (state.stopped) {
    error = state.error;
    return false;
  }
  if (state.header) {
    error = name + ": the header row is missing";
    return false;
  }
  return true;
}

bool Utf8ToPcText(std::string& text) { return Utf8ToCp437(text); }

bool ParseCsv(std::string_view text, const std::string& name, CsvTable& table, std::string& error, bool convert) {
  table = CsvTable{};
  return ParseCsvRows(
      text, name,
      [&](const std::vector<std::string>& header) {
        table.header = header;
        // An empty choice keeps every column.
        return std::vector<bool>{};
      },
      [&](CsvRow& row, std::string&) {
        table.rows.push_back(std::move(row));
        return true;
      },
      error, convert);
}

bool ReadWholeFile(const std::string& path, std::string& text, std::string& error) {
  std::string why;
  if (ReadRegularFile(path, MostFileBytes, text, why)) return true;
  error = path + ": " + why;
  return false;
}

bool ReadCsvFile(const std::string& path, CsvTable& table, std::string& error) {
  std::string text;
  return ReadWholeFile(path, text, error) && ParseCsv(text, path, table, error);
}

bool ControlFree(std::string_view text) {
  // Read as unsigned so that bytes from 0x80 up, which are printable in code page 437, do not
  // compare as negative and fail.
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) line += ',';
    const std::string& f = fields[i];
    // Outer blanks need quotes as well, because libcsv drops them from an unquoted field.
    if (f.find_first_of(",\"\r\n") == std::string::npos && (f.empty() || (f.front() != ' ' && f.back() != ' '))) {
      line += f;
      continue;
    }
    // Room for the worst case, every character a quote to be doubled plus the two around: a"b has
    // 3 bytes, gets 8 and uses 6.
    std::string quoted(f.size() * 2 + 2, '\0');
    quoted.resize(csv_write(quoted.data(), quoted.size(), f.data(), f.size()));
    line += quoted;
  }
  return line + "\r\n";
}

bool WriteFileWhole(const std::string& path, std::string_view contents, std::string& error) {
  const HostResult written = WriteHostFileWhole(path, contents);
  if (written) return true;
  error = path + ": cannot be written (" + std::strerror(written.errorNumber) + ")";
  return false;
}
