// The look-up window's page: which index entries its lines show, read in the window's row format,
// and the moves through the index behind scrolling. Every move starts again from the key and record
// number of a line, so a caller moving the same index between two calls does no harm.
#include "views/lookup_page.h"

#include <algorithm>
#include <utility>

#include "data/file_access.h"
#include "data/table_fields.h"
#include "ui/dialogs.h"
#include "base/league_state.h"
#include "base/text.h"
#include "ui/windows.h"

namespace lookup {

namespace {

// Where positioning on a line's entry left the index.
enum class Spot {
  Exact,   // on the entry itself
  After,   // the entry is gone: on the first entry after it
  Before,  // every entry sorts before it: on the last entry
  End,     // past the last entry (the entry is gone and was among the last keys)
  Empty,   // nothing found
};

// Equal keys can belong to several records, so the record number decides. With entries (B,4),
// (B,9) and (D,2), asking for (B,9) takes one step and gives Exact; (B,7) walks past both B
// entries to D and gives After; (D,5) runs off the index and gives End.
Spot PositionOn(const LookupLevel& level, const std::string& key, int32_t recordNo, std::string& foundKey,
                int32_t& foundRecord) {
  if (!FindNearestKey(level.fileNo, level.indexNo, key, foundKey, foundRecord)) return Spot::Empty;
  if (foundKey < key) return Spot::Before;
  // Equal keys: the one of this record.
  while (foundKey == key) {
    if (foundRecord == recordNo) return Spot::Exact;
    if (!NextKey(level.fileNo, level.indexNo, foundKey, foundRecord)) return Spot::End;
  }
  return Spot::After;
}

// When the line's own entry is gone the index already stands on its successor, and another step
// would skip one. In the remaining cases nothing follows the line.
bool EntryAfter(const LookupLevel& level, const LookupEntry& line, std::string& key, int32_t& recordNo) {
  switch (PositionOn(level, line.key, line.recordNo, key, recordNo)) {
    case Spot::Exact:
      if (!NextKey(level.fileNo, level.indexNo, key, recordNo)) return false;
      break;
    case Spot::After:
      break;
    default:
      return false;
  }
  return InPrefix(level, key);
}

// The successor, or the place past the end, is one step too far, so those cases step back just as
// Exact does. With Before, the last entry is itself the one wanted.
bool EntryBefore(const LookupLevel& level, const LookupEntry& line, std::string& key, int32_t& recordNo) {
  switch (PositionOn(level, line.key, line.recordNo, key, recordNo)) {
    case Spot::Exact:
    case Spot::After:
    case Spot::End:
      if (!PreviousKey(level.fileNo, level.indexNo, key, recordNo)) return false;
      break;
    case Spot::Before:
      break;
    case Spot::Empty:
      return false;
  }
  return InPrefix(level, key);
}

std::string PlayTypeName(std::string_view number) {
  const long n = IntValue(number);
  return n >= 1 && n <= PlayTypeCount ? TrimText(TheLeague.PlayTypeNames[size_t(n)]) : std::string();
}

// The franchise holding the player in the current week: his weekly record of the current week,
// found in index 6 by week, name and position number.
std::string CurrentFranchise(const std::string& record) {
  // Only the week is changed in the copy, so the key is built from the name and position number of
  // the row's own record.
  std::string weekly = record;
  PutField(weekly, PlayersFile, PlayerWeekField, TheLeague.CurrentWeek.Text());
  std::string key;
  int32_t recordNo = 0;
  if (!FindKey(PlayersFile, PlayersByWeekName, BuildKey(PlayersFile, PlayersByWeekName, weekly), key, recordNo)) return "";
  std::string found;
  if (!ReadRecord(PlayersFile, recordNo, found) || RecordDeleted(found)) return "";
  const long f = IntValue(GetField(found, PlayersFile, PlayerFranchiseField));
  return f >= 1 && f <= MaxFranchises ? TrimText(TheLeague.FranchiseNames[size_t(f)]) : std::string();
}

// Cells run from left to right in the order of the window's columns. The named formats fix their
// fields here; the default takes them from fieldList, two characters a column, so "0305" fills two
// columns from fields 3 and 5.
std::vector<std::string> RowCells(const LookupLevel& level, const std::string& record) {
  const int file = level.fileNo;
  auto field = [&](int n) { return GetField(record, file, n); };
  switch (level.rowFormat) {
    case LookupPlayerFranchise:
      return {CurrentFranchise(record), field(3), field(2), field(4)};
    case LookupPlayByName:
      return {field(3), field(5), field(8), PlayTypeName(field(6)), field(7), field(9)};
    case LookupPlayByPosition:
      return {field(3), field(8), field(5), PlayTypeName(field(6)), field(7), field(9)};
    case LookupWeekPoints: {
      // Field 9 goes into the fourth column for a starter and the fifth otherwise; the other one
      // stays blank.
      const bool starter = field(13) == "1";
      return {field(2), field(3), field(4), starter ? field(9) : "", starter ? "" : field(9)};
    }
    case LookupSeasonPlay:
      return {PlayTypeName(field(6)), field(7), field(9)};
    default: {
      std::vector<std::string> cells;
      for (int c = 1; c <= level.columns; ++c) cells.push_back(field(SpecField(level.fieldList, c, 2)));
      return cells;
    }
  }
}

// A line for the entry; a record that cannot be read (or is deleted) leaves it blank.
LookupEntry Load(const LookupLevel& level, const std::string& key, int32_t recordNo) {
  LookupEntry line;
  // Key and record number are kept even when the record gives no cells: the line then still counts
  // as filled, and scrolling can start from it.
  line.key = key;
  line.recordNo = recordNo;
  std::string record;
  if (ReadRecord(level.fileNo, recordNo, record) && !RecordDeleted(record)) line.cells = RowCells(level, record);
  return line;
}

// Element 0 is unused so that lines count from 1: 13 elements are 12 rows. The result can be 0,
// which is why callers test for less than 1.
int Rows(const LookupLevel& level) { return int(level.lines.size()) - 1; }

void ClearLines(LookupLevel& level) {
  for (auto& line : level.lines) line = LookupEntry{};
}

// Fills the lines from the entry the index is on (key, recordNo) onwards, within the prefix.
int CollectFromHere(LookupLevel& level, std::string key, int32_t recordNo) {
  ClearLines(level);
  // Entries first, then records: a row format may move other indexes (or this one).
  std::vector<std::pair<std::string, int32_t>> entries;
  const int rows = Rows(level);
  while (int(entries.size()) < rows) {
    entries.emplace_back(key, recordNo);
    // Leaves before another NextKey once the last row has its entry.
    if (int(entries.size()) == rows) break;
    if (!NextKey(level.fileNo, level.indexNo, key, recordNo) || !InPrefix(level, key)) break;
  }
  for (size_t i = 0; i < entries.size(); ++i)
    level.lines[i + 1] = Load(level, entries[i].first, entries[i].second);
  return int(entries.size());
}

// Goes by the key, not the cells, so a blank line of a deleted record counts.
int Filled(const LookupLevel& level) {
  int n = 0;
  for (int r = 1; r <= Rows(level); ++r)
    if (!level.lines[size_t(r)].key.empty()) n = r;
  return n;
}

}  // namespace

LookupLevel* Level(int win) { return win >= 1 && win <= MaxWindows ? &TheLookups.levels[size_t(win)] : nullptr; }

// Whatever the level held before, prefix and bar line included, is dropped. The frame's corners
// are noted so that FillLookupPage can tell whether the window is still the same one.
LookupLevel& StartLevel(int win, int fileNo, int rowFormat, int indexNo, const std::string& fieldList, int columns,
                        int rows) {
  LookupLevel& level = TheLookups.levels[size_t(std::clamp(win, 1, MaxWindows))];
  level = LookupLevel{};
  level.inUse = true;
  level.fileNo = fileNo;
  level.rowFormat = rowFormat;
  level.indexNo = indexNo;
  level.fieldList = fieldList;
  level.columns = columns;
  level.lines.assign(size_t(std::max(rows, 0)) + 1, LookupEntry{});
  const WindowSlot& w = WindowAt(win);
  level.top = w.top;
  level.left = w.left;
  level.bottom = w.bottom;
  level.right = w.right;
  return level;
}

// An empty prefix takes in every key; a key shorter than the prefix is outside it.
bool InPrefix(const LookupLevel& level, const std::string& key) {
  return key.size() >= level.prefix.size() && key.compare(0, level.prefix.size(), level.prefix) == 0;
}

// Finds the start entry, walks back up to linesAbove entries to the top one, then collects
// downwards from there. The prefix is kept in the level, where later scrolling obeys it; a short
// start key is filled with blanks, so "AB" with length 4 gives "AB" and two blanks.
FillResult FillPage(LookupLevel& level, const std::string& startKey, int prefixLength, int linesAbove) {
  level.prefixLength = std::max(prefixLength, 0);
  level.prefix = level.prefixLength > 0 ? PadRight(startKey, level.prefixLength) : std::string();
  ClearLines(level);
  FillResult result;
  if (Rows(level) < 1) return result;

  std::string key;
  int32_t recordNo = 0;
  bool found = bool(startKey.empty() ? FirstKey(level.fileNo, level.indexNo, key, recordNo)
                                     : FindNearestKey(level.fileNo, level.indexNo, startKey, key, recordNo));
  // Past the prefix's last key: the entry before is the last one within it.
  if (found && !InPrefix(level, key))
    found = PreviousKey(level.fileNo, level.indexNo, key, recordNo) && InPrefix(level, key);
  if (!found) return result;

  // A step that fails or leaves the prefix may overwrite key and recordNo, so the last good entry
  // is held apart.
  std::string topKey = key;
  int32_t topRecord = recordNo;
  while (result.back < linesAbove) {
    if (!PreviousKey(level.fileNo, level.indexNo, key, recordNo) || !InPrefix(level, key)) break;
    topKey = key;
    topRecord = recordNo;
    ++result.back;
  }
  // When every step succeeded the index already stands on the top entry and needs no
  // repositioning.
  if (result.back < linesAbove) {
    // The step that failed moved the index: back onto the top entry.
    if (PositionOn(level, topKey, topRecord, key, recordNo) != Spot::Exact) return result;
  }
  result.filled = CollectFromHere(level, topKey, topRecord);
  return result;
}

void ShowPage(LookupLevel& level, int win, int line) {
  const int rows = Rows(level);
  // The larger count is used so that window columns for which the level has no cells are blanked
  // too, instead of keeping old text.
  const int columns = std::max(level.columns, int(WindowAt(win).columnWidths.size() / 2));
  for (int r = 1; r <= rows; ++r) {
    const LookupEntry& entry = level.lines[size_t(r)];
    for (int c = 1; c <= columns; ++c) {
      const size_t i = size_t(c - 1);
      SetListCell(i < entry.cells.size() ? entry.cells[i] : std::string(), r, c, win);
    }
  }
  RedrawList(win);
  const int filled = Filled(level);
  if (line < 1) line = 1;
  if (line > filled) line = std::max(filled, 1);
  level.currentLine = line;
  ClearBar(win);
  SetBar(win, line);
}

// A page whose last row is empty already shows the end, so there is nothing to bring in.
bool ScrollDown(LookupLevel& level, int win) {
  const int rows = Rows(level);
  if (rows < 1 || level.lines[size_t(rows)].key.empty()) return false;
  std::string key;
  int32_t recordNo = 0;
  if (!EntryAfter(level, level.lines[size_t(rows)], key, recordNo)) return false;
  // Runs from the top down, so each line is moved out before it is overwritten. The new entry was
  // found first, so a failed search leaves the page as it was.
  for (int r = 1; r < rows; ++r) level.lines[size_t(r)] = std::move(level.lines[size_t(r + 1)]);
  level.lines[size_t(rows)] = Load(level, key, recordNo);
  ShowPage(level, win, rows);
  return true;
}

bool ScrollUp(LookupLevel& level, int win) {
  const int rows = Rows(level);
  if (rows < 1 || level.lines[1].key.empty()) return false;
  std::string key;
  int32_t recordNo = 0;
  if (!EntryBefore(level, level.lines[1], key, recordNo)) return false;
  for (int r = rows; r > 1; --r) level.lines[size_t(r)] = std::move(level.lines[size_t(r - 1)]);
  level.lines[1] = Load(level, key, recordNo);
  ShowPage(level, win, 1);
  return true;
}

bool PageDown(LookupLevel& level, int win) {
  const int last = Filled(level);
  if (last < 1) return false;
  std::string key;
  int32_t recordNo = 0;
  if (!EntryAfter(level, level.lines[size_t(last)], key, recordNo)) return false;
  const int filled = CollectFromHere(level, key, recordNo);
  ShowPage(level, win, filled);
  return true;
}

bool PageUp(LookupLevel& level, int win) {
  const int rows = Rows(level);
  if (rows < 1 || level.lines[1].key.empty()) return false;
  std::string key;
  int32_t recordNo = 0;
  if (!EntryBefore(level, level.lines[1], key, recordNo)) return false;
  std::string topKey = key;
  int32_t topRecord = recordNo;
  // EntryBefore has already gone back one, so rows - 1 steps remain. With 10 rows and entry 14 on
  // top, it gives 13 and nine steps reach 4, for a page of 4 to 13. With entry 4 on top the walk
  // stops at 1, and the page of 1 to 10 overlaps the old one.
  for (int steps = 1; steps < rows; ++steps) {
    if (!PreviousKey(level.fileNo, level.indexNo, key, recordNo) || !InPrefix(level, key)) break;
    topKey = key;
    topRecord = recordNo;
  }
  if (PositionOn(level, topKey, topRecord, key, recordNo) != Spot::Exact) return false;
  CollectFromHere(level, topKey, topRecord);
  ShowPage(level, win, 1);
  return true;
}

// A vector's own destructor promises no order for its elements, so they are taken off the end one
// by one.
OpenedFiles::~OpenedFiles() {
  // The last opened is closed first.
  while (!opened_.empty()) opened_.pop_back();
}

FileResult OpenedFiles::Index(int fileNo, int indexNo) {
  // An index that is open already is reported as a success but not kept, so it stays open for its
  // holder when this object ends.
  if (IndexIsOpen(fileNo, indexNo)) return {0, fileNo, indexNo, FileAction::Opening};
  return Keep(std::make_unique<TableInUse>(fileNo, JustIndexes({indexNo})));
}

FileResult OpenedFiles::Table(int fileNo) {
  // The file number is checked before it is used as a subscript; an invalid one goes on to
  // TableInUse, whose result is returned.
  if (ValidFileNumber(fileNo) && FileDefinitions[size_t(fileNo)].dataOpen) return FileDone(fileNo, FileAction::Opening);
  return Keep(std::make_unique<TableInUse>(fileNo, DataFile()));
}

// The result is copied before held is moved away. After a failed open, held is destroyed on return
// and nothing is added to the list.
FileResult OpenedFiles::Keep(std::unique_ptr<TableInUse> held) {
  const FileResult opened = held->Opened();
  if (opened) opened_.push_back(std::move(held));
  return opened;
}

void OpenedFiles::Release(int fileNo, int indexNo) {
  for (auto it = opened_.begin(); it != opened_.end(); ++it) {
    if ((*it)->FileNo() == fileNo && (*it)->Holds(indexNo)) {
      (void)(*it)->Close();
      // Erasing makes the iterator invalid, so the loop must be left at once.
      opened_.erase(it);
      return;
    }
  }
}

}  // namespace lookup

// Shared by all look-up windows and indexed by window number, so calls that get only that number
// find the page's state here.
LookupWindows TheLookups;

// A number out of range gives a reference to one static blank level, so the result can be read
// without a test.
const LookupLevel& LookupLevelOf(int win) {
  static const LookupLevel none;
  const LookupLevel* level = lookup::Level(win);
  return level ? *level : none;
}

int LookupLinesFilled(int win) {
  const LookupLevel* level = lookup::Level(win);
  if (!level || !level->inUse) return 0;
  int n = 0;
  for (size_t r = 1; r < level->lines.size(); ++r)
    if (!level->lines[r].key.empty()) n = int(r);
  return n;
}

int LineKeepingFirstRow(int win, const std::string& key, int32_t recordNo) {
  const LookupLevel* level = lookup::Level(win);
  if (!level || !level->inUse || !WindowOpen(win) || level->lines.size() < 2) return 1;
  const LookupEntry& first = level->lines[1];
  if (first.key.empty() || key < first.key) return 1;
  int line = 1;
  for (size_t r = 1; r < level->lines.size(); ++r) {
    const LookupEntry& e = level->lines[r];
    if (!e.key.empty() && e.recordNo != recordNo && e.key < key) ++line;
  }
  // A key after every line would give one more than the rows, so it is held to the last row.
  return std::min(line, std::max(WindowAt(win).bodyRows, 1));
}

int FillLookupPage(int win, const std::string& startKey, int prefixLength, int linesAbove, int currentLine) {
  LookupLevel* level = lookup::Level(win);
  if (!level || !level->inUse || !WindowOpen(win)) return 0;
  const WindowSlot& w = WindowAt(win);
  // The window number may by now belong to a window with another frame or row count; the page is
  // then not filled.
  if (w.top != level->top || w.left != level->left || w.bottom != level->bottom || w.right != level->right ||
      w.bodyRows != int(level->lines.size()) - 1)
    return 0;
  lookup::OpenedFiles files;
  if (!files.Index(level->fileNo, level->indexNo) || !files.Table(level->fileNo)) {
    // The prefix is noted here as well, since FillPage is not reached; the blanked lines keep old
    // entries from being chosen.
    level->prefixLength = std::max(prefixLength, 0);
    level->prefix = level->prefixLength > 0 ? PadRight(startKey, level->prefixLength) : std::string();
    for (auto& line : level->lines) line = LookupEntry{};
    lookup::ShowPage(*level, win, 1);
    return 0;
  }
  // The result is ignored: the page is shown whether or not the franchise column's index could be
  // opened.
  if (level->rowFormat == LookupPlayerFranchise) (void)files.Index(PlayersFile, PlayersByWeekName);
  const lookup::FillResult result = lookup::FillPage(*level, startKey, prefixLength, linesAbove);
  lookup::ShowPage(*level, win, currentLine);
  return result.filled;
}
