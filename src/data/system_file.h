// SYSTEMP.DAT, opened once at start-up and kept open: text read and written by byte position
// (position 1 is the first byte; the positions are in system_layout.h). Writes reach the file at
// once. Each step returns a FileResult (file_result.h) whose fileNo is 0: the system file is no
// table of the file definitions.
#pragma once
#include <string>
#include <string_view>

#include "data/file_result.h"

// The open system file's host descriptor; -1 while it is not open. It stays outside the League
// state because it is an open file: only OpenSystemFile and CloseSystemFile change it, so a
// league reset by assignment can never leak or lose it.
extern int SystemFile;

// Opens an existing system file for reading and writing.
FileResult OpenSystemFile(std::string_view dosName);
// Creates (or replaces) the system file with the given bytes and leaves it open.
FileResult CreateSystemFile(std::string_view dosName, std::string_view contents);
void CloseSystemFile();
// Forces what was written to the open system file onto the disk (a power cut loses none of it);
// nothing when nothing was written since the last forcing.
FileResult FlushSystemFile();
bool SystemFileOpen();

// width bytes at a position into text. Bytes past the end of the file read as blanks and give
// SystemFileShort; the text always has the full width.
FileResult ReadSystemText(int position, int width, std::string& text);
// Writes the text at a position.
FileResult WriteSystemText(int position, std::string_view text);
