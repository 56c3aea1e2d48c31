// Inside the look-up window: the per-window state, filling and scrolling the page through the
// index, and the files the window keeps open. Only the look-up window's own files include this.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/table_in_use.h"
#include "views/lookup_window.h"

namespace lookup {

// The state of window win, for changing (nullptr for a number out of range).
LookupLevel* Level(int win);
// Makes win's level a fresh one for a window of rows lines.
LookupLevel& StartLevel(int win, int fileNo, int rowFormat, int indexNo, const std::string& fieldList, int columns,
                        int rows);

bool InPrefix(const LookupLevel& level, const std::string& key);

struct FillResult {
  int filled = 0;
  int back = 0;  // entries shown above the start key's record
};
// The page from the start key (see FillLookupPage); the bar is not touched.
FillResult FillPage(LookupLevel& level, const std::string& startKey, int prefixLength, int linesAbove);
// The lines to the screen and the bar on line (or the last filled line, or line 1).
void ShowPage(LookupLevel& level, int win, int line);

// Scrolling: each returns false and changes nothing when there is no entry to move to.
bool ScrollDown(LookupLevel& level, int win);  // the entry after the last line comes in below
bool ScrollUp(LookupLevel& level, int win);    // the entry before the first line comes in on top
bool PageDown(LookupLevel& level, int win);    // from the entry after the last filled line
bool PageUp(LookupLevel& level, int win);      // back one window height, ending before line 1

// Tables and indexes opened for a while; what this opened is closed again when it ends.
class OpenedFiles {
 public:
  OpenedFiles() = default;
  OpenedFiles(const OpenedFiles&) = delete;
  OpenedFiles& operator=(const OpenedFiles&) = delete;
  ~OpenedFiles();
  // Done as well when the caller already held it open.
  FileResult Index(int fileNo, int indexNo);
  FileResult Table(int fileNo);
  // Closes the index now if this opened it.
  void Release(int fileNo, int indexNo);

 private:
  FileResult Keep(std::unique_ptr<TableInUse> held);
  std::vector<std::unique_ptr<TableInUse>> opened_;
};

}  // namespace lookup
