// The File Indexing program of the main menu: rebuilds the indexes of the point-assignment,
// player or play table on request.
#pragma once

// The "FILE INDEXING" screen and its menu; returns to the main menu on X or Escape.
void FileIndexing();
