// What a step of the file layer came to: the engine's error number (0 = done), the table and
// index it worked on, and what it was doing, so that the one who shows it can say all of that.
#pragma once
#include "dbase/errors.h"

// What the step was doing.
enum class FileAction { None, Opening, Closing, Creating, Reading, Writing, Flushing };

struct [[nodiscard]] FileResult {
  int code = 0;     // dbase::Error; 0 when done
  int fileNo = 0;   // the table (FileDefinitions)
  int indexNo = 0;  // its index; 0 for the data file
  FileAction action = FileAction::None;
  explicit operator bool() const { return code == 0; }
  bool OfIndex() const { return indexNo != 0; }
  // A search that found no entry, or a walk past either end of an index: the normal end of a
  // look-up, not a fault of the file.
  bool NotFound() const { return code == dbase::NoKey || code == dbase::EndOfIndex; }
};

inline FileResult FileDone(int fileNo, FileAction action) { return {0, fileNo, 0, action}; }
