// File time stamps: a file's last-write date and time as one 12-character text, YYMMDDhhmmss in
// local time. The week play table carries the stamp of the update file it was made from; equal
// stamps mean that update file has been taken in already.
#pragma once
#include "base/week.h"
#include <string>
#include <string_view>

constexpr int FileStampLength = 12;

// The stamp of a file; "" when it does not exist.
std::string GetFileStamp(std::string_view name);
// Sets the file's date and time from a stamp (years 80-99 are 19xx, the others 20xx). False when
// the stamp is not one or the file cannot be changed.
bool SetFileStamp(std::string_view name, std::string_view stamp);
// True when the table carries the file's stamp because it was given it: a table written in the
// same second as the file was made (an import cut short there) has the same stamp by chance, but
// not a whole-second time.
bool StampedFrom(std::string_view table, std::string_view file);
// Gives the week play table (file number 5, already defined for the week) the update file's stamp
// when the update file exists. Every table of the week must be closed: closing a changed table
// writes it again.
void StampWeekPlays(Week week);
