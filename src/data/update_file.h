// The weekly update file PLAY.n: 96-byte records of the week's scoring plays as delivered.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "base/week.h"

constexpr int UpdateRecordLength = 96;
// Byte offsets and widths of the fields that are read.
constexpr int UpdateJerseyOffset = 0, UpdateJerseyWidth = 4;
constexpr int UpdateNameOffset = 4, UpdateNameWidth = 20;
constexpr int UpdatePositionNoOffset = 24, UpdatePositionNoWidth = 1;
constexpr int UpdatePositionCodeOffset = 25, UpdatePositionCodeWidth = 2;
constexpr int UpdateTeamOffset = 27, UpdateTeamWidth = 10;
constexpr int UpdatePlayTypeOffset = 57, UpdatePlayTypeWidth = 2;
constexpr int UpdateYardsOffset = 59, UpdateYardsWidth = 3;

// One delivered play, fields as text untrimmed, ready for the play record's fields: the position
// and play type numbers already as two digits with a leading zero.
struct UpdatePlay {
  std::string jerseyNumber;  // play field 2
  std::string playerName;    // 3
  std::string positionNo;    // 4
  std::string positionCode;  // 8
  std::string nflTeam;       // 5
  std::string playTypeNo;    // 6
  std::string yards;         // 7
};

// Whole records only: a file whose length is not a multiple of 96 ends with a part record that is
// not read.
int64_t UpdateRecordCount(int64_t fileLength);
// The week's update file, "PLAY." + the week's bare number, in the league directory (drive C:).
std::string UpdateFileName(Week week);
// Reads the play of one 96-byte record; false when the record is deleted ("~") or short.
bool ParseUpdateRecord(std::string_view record, UpdatePlay& play);
