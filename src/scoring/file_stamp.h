// File time stamps: a file's last-write date and time as one 12-character text, YYMMDDhhmmss in
// local time. The week play table carries the stamp of the update file it was made from; equal
// stamps mean that update file has been taken in already.
#pragma once
#include <string>
#include <string_view>

constexpr int FileStampLength = 12;

// The stamp of a file; "" when it does not exist.
std::string GetFileStamp(std::string_view name);
// Sets the file's date and time from a stamp (years 80-99 are 19xx, the others 20xx). False when
// the stamp is not one or the file cannot be changed.
bool SetFileStamp(std::string_view name, std::string_view stamp);
// Gives the week play table (file number 5, already defined for the week) the update file's stamp
// when the update file exists. Every table of the week must be closed: closing a changed table
// writes it again.
void StampWeekPlays(std::string_view week);
