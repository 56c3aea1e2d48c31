#include "roster/waivers.h"

#include <string>

#include "base/league_state.h"
#include "data/file_access.h"
#include "roster/roster_errors.h"
#include "roster/roster_records.h"

namespace {

bool ReadPlayer(int32_t recordNo, std::string& record) {
  int error = 0;
  if (ReadRecord(PlayersFile, recordNo, record, error) && !RecordDeleted(record)) return true;
  ShowRosterError("ERROR GETTING PLAYER DATA", error);
  return false;
}

bool Rewrite(int32_t recordNo, const std::string& record, const std::string& changed) {
  int error = 0;
  if (RewritePlayerRecord(recordNo, record, changed, error)) return true;
  ShowRosterError("ERROR CHANGING PLAYER KEYS", error);
  return false;
}

bool ChangeStatus(int32_t recordNo, char status, bool putOnReserve) {
  std::string record;
  if (!ReadPlayer(recordNo, record)) return false;
  std::string changed = record;
  PutField(changed, PlayersFile, StatusField, std::string(1, status));
  if (putOnReserve) {
    PutField(changed, PlayersFile, StarterField, "0");
    PutField(changed, PlayersFile, ActionWeekField, TwoDigits(WeekNumber(CurrentWeek)));
  }
  return Rewrite(recordNo, record, changed);
}

}  // namespace

bool WaivePlayer(int32_t recordNo, int franchise) {
  int error = 0;
  if (!OpenTable(PlayersFile, true, error)) {
    ShowRosterError("ERROR OPENING PLAYER FILE", error);
    return false;
  }
  std::string record;
  bool done = ReadPlayer(recordNo, record);
  std::string base, baseChanged;
  int32_t baseNo = 0;
  bool baseFreed = false;
  if (done) {
    const std::string name = GetField(record, PlayersFile, NameField);
    const std::string positionNo = GetField(record, PlayersFile, PositionField);
    if (FindPlayerRecord(BaseWeek, name, positionNo, base, baseNo, error)) {
      baseChanged = base;
      PutField(baseChanged, PlayersFile, StatusField, std::string(1, AvailableStatus));
      done = baseFreed = Rewrite(baseNo, base, baseChanged);
    } else {
      ShowRosterError("COULDN'T FIND WEEK 0 KEY", error);
    }
  }
  if (done) {
    std::string waiver = record;
    PutField(waiver, PlayersFile, StatusField, std::string(1, WaivedStatus));
    PutField(waiver, PlayersFile, FranchiseField, "");
    PutField(waiver, PlayersFile, WaivedByField, TwoDigits(franchise));
    PutField(waiver, PlayersFile, WeekField, WaiverWeek);
    PutField(waiver, PlayersFile, ActionWeekField, TwoDigits(WeekNumber(CurrentWeek)));
    done = Rewrite(recordNo, record, waiver);
    // Still on the franchise: he must not be on the available list too.
    if (!done && baseFreed) RewritePlayerRecord(baseNo, baseChanged, base, error);
  }
  if (!CloseTable(PlayersFile, error)) ShowRosterError("UNABLE TO CLOSE FILE " + DataFileName(PlayersFile) + " ERROR", error);
  return done;
}

bool PutOnInjuredReserve(int32_t recordNo) { return ChangeStatus(recordNo, InjuredStatus, true); }

bool ActivatePlayer(int32_t recordNo) { return ChangeStatus(recordNo, ActiveStatus, false); }
