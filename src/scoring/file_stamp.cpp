/*
 * Turns a file's time into a 12-digit text and back, so that StampWeekPlays can mark the week play
 * table with its update file's time and StampedFrom can recognise the mark.
 */
#include "scoring/file_stamp.h"

#include <cstdio>
#include <ctime>

#include "data/file_definitions.h"
#include "data/update_file.h"
#include "machine/dos.h"
#include "scoring/play_records.h"

namespace {

bool Digits(std::string_view t) {
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

// Needs two digits at this place; SetFileStamp checks the length and the characters beforehand.
int Pair(std::string_view stamp, size_t at) { return (stamp[at] - '0') * 10 + (stamp[at + 1] - '0'); }

}  // namespace

std::string GetFileStamp(std::string_view name) {
  std::time_t when = 0;
  if (!GetFileTime(name, when)) return "";
  std::tm local{};
  localtime_r(&when, &local);
  char text[80];
  std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d%02d", local.tm_year % 100, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

bool SetFileStamp(std::string_view name, std::string_view stamp) {
  if (stamp.size() != size_t(FileStampLength) || !Digits(stamp)) return false;
  std::tm local{};
  const int year = Pair(stamp, 0);
  // tm_year counts from 1900: 85 stays 85 for 1985, and 24 becomes 124 for 2024.
  local.tm_year = year >= 80 ? year : year + 100;
  local.tm_mon = Pair(stamp, 2) - 1;
  local.tm_mday = Pair(stamp, 4);
  local.tm_hour = Pair(stamp, 6);
  local.tm_min = Pair(stamp, 8);
  local.tm_sec = Pair(stamp, 10);
  // A negative value makes mktime work out for itself whether daylight saving time applies.
  local.tm_isdst = -1;
  const std::time_t when = std::mktime(&local);
  return when != std::time_t(-1) && SetFileTime(name, when);
}

bool StampedFrom(std::string_view table, std::string_view file) {
  return GetFileStamp(file) == GetFileStamp(table) && FileTimeWholeSecond(table);
}

void StampWeekPlays(Week week) {
  const std::string stamp = GetFileStamp(UpdateFileName(week));
  // Without an update file the table keeps its own time.
  if (!stamp.empty()) SetFileStamp(DataFileName(WeekPlaysFile), stamp);
}
