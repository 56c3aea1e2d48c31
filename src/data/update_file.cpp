/*
 * Cuts a fixed-width update record into the text fields of a play, padding the two code numbers to
 * the form the play record takes.
 */
#include "data/update_file.h"

#include "data/records.h"

namespace {

// Two digits with a leading zero from a one- or two-character number field.
std::string TwoDigits(std::string_view field) {
  // "7" becomes "07" and "12" stays as it is; a blank field comes out empty, not as "00".
  std::string t = TrimBlanks(field);
  if (t.size() == 1) t = "0" + t;
  return t;
}

}  // namespace

int64_t UpdateRecordCount(int64_t fileLength) { return fileLength < 0 ? 0 : fileLength / UpdateRecordLength; }

bool ParseUpdateRecord(std::string_view record, UpdatePlay& play) {
  play = UpdatePlay{};
  // The length is tested first, so record[0] and the offsets below, which end at byte 62, lie
  // inside the record.
  if (record.size() < size_t(UpdateRecordLength) || record[0] == '~') return false;
  auto field = [&](int offset, int width) { return std::string(record.substr(size_t(offset), size_t(width))); };
  play.jerseyNumber = field(UpdateJerseyOffset, UpdateJerseyWidth);
  play.playerName = field(UpdateNameOffset, UpdateNameWidth);
  play.positionNo = TwoDigits(field(UpdatePositionNoOffset, UpdatePositionNoWidth));
  play.positionCode = field(UpdatePositionCodeOffset, UpdatePositionCodeWidth);
  play.nflTeam = field(UpdateTeamOffset, UpdateTeamWidth);
  play.playTypeNo = TwoDigits(field(UpdatePlayTypeOffset, UpdatePlayTypeWidth));
  play.yards = field(UpdateYardsOffset, UpdateYardsWidth);
  return true;
}

std::string UpdateFileName(Week week) { return "PLAY." + week.Bare(); }
