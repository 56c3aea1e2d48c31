/*
 * Finds a player's record in two steps: the base record first, then the record of the asked week
 * that goes with it. Without a jersey, the second step searches by the name and position read from
 * the base record, not by the text passed in. When the second step gives nothing usable, the base
 * record is the answer.
 */
#include <string>

#include "base/text.h"
#include "data/file_access.h"
#include "scoring/play_entry.h"
#include "scoring/play_records.h"

namespace {

constexpr int NameLength = 20;
constexpr int JerseyLength = 4;

// The key of index 6 for a week, name and position; without a position, only week and name (a
// prefix of every position's key).
std::string WeekNameKey(Week week, std::string_view name, std::string_view position) {
  const std::string pos = TrimText(position);
  std::string key = week.Text() + PadRight(TrimText(name), NameLength);
  // The position goes in as two digits, so "3" is searched as "03" after the 20 columns of the
  // name.
  return pos.empty() ? key : key + PadLeft(TwoDigitCode(pos), 2);
}

bool Find(int indexNo, const std::string& text, int32_t& recordNo) {
  std::string key;
  return bool(FindKey(PlayersFile, indexNo, text, key, recordNo));
}

}  // namespace

std::string FindPlayer(std::string_view name, std::string_view position, std::string_view jersey,
                       Week week, int32_t& recordNo) {
  std::string base;
  std::string theName(TrimText(name)), thePosition(TrimText(position)), theJersey(TrimText(jersey));
  if (recordNo != 0) {
    if (!ReadRecord(PlayersFile, recordNo, base) || RecordDeleted(base)) return "";
    theName = GetField(base, PlayersFile, PlayerNameField);
    thePosition = GetField(base, PlayersFile, PlayerPositionField);
    // With the jersey cleared, the weekly search below goes by the base record's name and
    // position.
    theJersey.clear();
  } else {
    const bool found = !theJersey.empty()
                           ? Find(PlayersByJersey, PadRight(theJersey, JerseyLength) + std::string(BaseWeek), recordNo)
                           : !theName.empty() && Find(PlayersByWeekName, WeekNameKey(Week{0}, theName, thePosition), recordNo);
    if (!found || !ReadRecord(PlayersFile, recordNo, base)) {
      // The search may have set a number before the read failed; 0 goes out with the empty text.
      recordNo = 0;
      return "";
    }
    theName = GetField(base, PlayersFile, PlayerNameField);
    thePosition = GetField(base, PlayersFile, PlayerPositionField);
  }
  int32_t weekly = 0;
  const bool inWeek = !theJersey.empty()
                          ? Find(PlayersByJersey, PadRight(theJersey, JerseyLength) + week.Text(), weekly)
                          : Find(PlayersByWeekName, WeekNameKey(week, theName, thePosition), weekly);
  std::string record;
  // A weekly record that is deleted or cannot be read counts as none, and recordNo stays on the
  // base record.
  if (inWeek && ReadRecord(PlayersFile, weekly, record) && !RecordDeleted(record)) {
    recordNo = weekly;
    return record;
  }
  return base;
}
