#include "roster/roster_records.h"

#include <algorithm>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "data/indexed_records.h"
#include "dbase/errors.h"
#include "ui/messages.h"
#include "views/file_errors.h"

int RosterWeek() { return std::max(1, WeekNumber(TheLeague.CurrentWeek)); }

int LastRosterWeek() { return std::max(RosterWeek(), WeekNumber(TheLeague.LatestWeek)); }

std::string PlayerWeekKey(std::string_view week, std::string_view name, std::string_view positionNo) {
  return PadLeft(TrimText(week), 2) + PadRight(TrimText(name), 20) + PadLeft(TrimText(positionNo), 2);
}

bool FindPlayerRecord(std::string_view week, std::string_view name, std::string_view positionNo,
                      std::string& record, int32_t& recordNo, int& error) {
  std::string key;
  recordNo = 0;
  if (!FindKey(PlayersFile, PlayersByWeekName, PlayerWeekKey(week, name, positionNo), key, recordNo, error))
    return false;
  if (!ReadRecord(PlayersFile, recordNo, record, error)) return false;
  if (RecordDeleted(record)) {
    error = dbase::NoKey;
    return false;
  }
  return true;
}

bool PlayerRecordNumbers(std::string_view week, std::string_view name, std::string_view positionNo,
                         std::vector<int32_t>& recordNos, int& error) {
  recordNos.clear();
  const std::string wanted = PlayerWeekKey(week, name, positionNo);
  std::string key;
  int32_t recordNo = 0;
  error = 0;
  TableInUse walk(PlayersFile, JustIndexes({PlayersByWeekName}));
  if (!walk) {
    error = walk.Opened().code;
    return false;
  }
  if (FindKey(PlayersFile, PlayersByWeekName, wanted, key, recordNo, error)) {
    while (key == wanted) {
      recordNos.push_back(recordNo);
      if (!NextKey(PlayersFile, PlayersByWeekName, key, recordNo, error)) break;
    }
  }
  if (error == dbase::NoKey || error == dbase::EndOfIndex) error = 0;
  const FileResult closed = walk.Close();
  if (!closed && error == 0) error = closed.code;
  return error == 0;
}

bool RewritePlayerRecord(int32_t recordNo, const std::string& oldRecord, const std::string& newRecord,
                         int& error) {
  const RecordResult r = RewriteIndexedRecord(PlayersFile, recordNo, oldRecord, newRecord);
  if (!r) error = r.error;
  return bool(r);
}

bool AddPlayerRecord(const std::string& record, int32_t& recordNo, bool& keysFailed, int& error) {
  const RecordResult r = AppendIndexedRecord(PlayersFile, record, recordNo);
  keysFailed = r.failed == RecordStep::Keys;
  if (!r) error = r.error;
  return bool(r);
}

bool RemovePlayerRecord(int32_t recordNo, const std::string& record, int& error) {
  const RecordResult r = RemoveIndexedRecord(PlayersFile, recordNo, record, MissingEntry::Fail);
  if (!r) error = r.error;
  return bool(r);
}

void WriteLog::Undo() {
  int ignored = 0;
  for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
    if (e->before.empty())
      RemovePlayerRecord(e->recordNo, e->after, ignored);
    else
      RewritePlayerRecord(e->recordNo, e->after, e->before, ignored);
  }
  entries.clear();
}

bool ClosePlayersTable(TableInUse& players) {
  const FileResult closed = players.Close();
  if (!closed) ShowFileResult("UNABLE TO CLOSE FILE " + DataFileName(PlayersFile) + " ERROR", closed);
  return bool(closed);
}
