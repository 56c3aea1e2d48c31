// SYSTEMP.DAT, opened once at start-up and kept open: text read and written by byte position
// (position 1 is the first byte; the positions are in system_layout.h). Writes reach the file at
// once.
#pragma once
#include <string>
#include <string_view>

// The open system file's host descriptor; -1 while it is not open. It stays outside the League
// state because it is an open file: only OpenSystemFile and CloseSystemFile change it, so a
// league reset by assignment can never leak or lose it.
extern int SystemFile;

// Opens an existing system file for reading and writing. Returns false with the error number.
[[nodiscard]] bool OpenSystemFile(std::string_view dosName, int& error);
// Creates (or replaces) the system file with the given bytes and leaves it open.
[[nodiscard]] bool CreateSystemFile(std::string_view dosName, std::string_view contents, int& error);
void CloseSystemFile();
// Forces what was written to the open system file onto the disk (a power cut loses none of it);
// nothing when nothing was written since the last forcing.
[[nodiscard]] bool FlushSystemFile(int& error);
bool SystemFileOpen();

// width bytes at a position. Bytes past the end of the file read as blanks and give
// SystemFileShort (false); the text always has the full width.
[[nodiscard]] bool ReadSystemText(int position, int width, std::string& text, int& error);
// Writes the text at a position.
[[nodiscard]] bool WriteSystemText(int position, std::string_view text, int& error);
