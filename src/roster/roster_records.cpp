#include "roster/roster_records.h"

#include <algorithm>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "data/indexed_records.h"
#include "dbase/errors.h"
#include "ui/messages.h"
#include "views/file_errors.h"

Week RosterWeek() { return std::max(Week{1}, TheLeague.CurrentWeek); }

Week LastRosterWeek() { return std::max(RosterWeek(), TheLeague.LatestWeek); }

std::string PlayerWeekKey(std::string_view week, std::string_view name, std::string_view positionNo) {
  return PadLeft(TrimText(week), 2) + PadRight(TrimText(name), 20) + PadLeft(TrimText(positionNo), 2);
}

FileResult FindPlayerRecord(std::string_view week, std::string_view name, std::string_view positionNo,
                            std::string& record, int32_t& recordNo) {
  std::string key;
  recordNo = 0;
  int error = 0;
  if (!FindKey(PlayersFile, PlayersByWeekName, PlayerWeekKey(week, name, positionNo), key, recordNo, error))
    return {error, PlayersFile, PlayersByWeekName, FileAction::Reading};
  if (!ReadRecord(PlayersFile, recordNo, record, error)) return {error, PlayersFile, 0, FileAction::Reading};
  if (RecordDeleted(record)) return {dbase::NoKey, PlayersFile, PlayersByWeekName, FileAction::Reading};
  return FileDone(PlayersFile, FileAction::Reading);
}

FileResult PlayerRecordNumbers(std::string_view week, std::string_view name, std::string_view positionNo,
                               std::vector<int32_t>& recordNos) {
  recordNos.clear();
  const std::string wanted = PlayerWeekKey(week, name, positionNo);
  std::string key;
  int32_t recordNo = 0;
  int error = 0;
  TableInUse walk(PlayersFile, JustIndexes({PlayersByWeekName}));
  if (!walk) return walk.Opened();
  if (FindKey(PlayersFile, PlayersByWeekName, wanted, key, recordNo, error)) {
    while (key == wanted) {
      recordNos.push_back(recordNo);
      if (!NextKey(PlayersFile, PlayersByWeekName, key, recordNo, error)) break;
    }
  }
  if (error == dbase::NoKey || error == dbase::EndOfIndex) error = 0;
  const FileResult closed = walk.Close();
  if (error != 0) return {error, PlayersFile, PlayersByWeekName, FileAction::Reading};
  return closed;
}

FileResult RewritePlayerRecord(int32_t recordNo, const std::string& oldRecord, const std::string& newRecord) {
  const RecordResult r = RewriteIndexedRecord(PlayersFile, recordNo, oldRecord, newRecord);
  return StepResult(bool(r), r.error, PlayersFile, FileAction::Writing);
}

FileResult AddPlayerRecord(const std::string& record, int32_t& recordNo, bool& keysFailed) {
  const RecordResult r = AppendIndexedRecord(PlayersFile, record, recordNo);
  keysFailed = r.failed == RecordStep::Keys;
  return StepResult(bool(r), r.error, PlayersFile, FileAction::Writing);
}

FileResult RemovePlayerRecord(int32_t recordNo, const std::string& record) {
  const RecordResult r = RemoveIndexedRecord(PlayersFile, recordNo, record, MissingEntry::Fail);
  return StepResult(bool(r), r.error, PlayersFile, FileAction::Writing);
}

void WriteLog::Undo() {
  for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
    if (e->before.empty())
      (void)RemovePlayerRecord(e->recordNo, e->after);
    else
      (void)RewritePlayerRecord(e->recordNo, e->after, e->before);
  }
  entries.clear();
}

bool ClosePlayersTable(TableInUse& players) {
  const FileResult closed = players.Close();
  if (!closed) ShowFileResult("UNABLE TO CLOSE FILE " + DataFileName(PlayersFile) + " ERROR", closed);
  return bool(closed);
}

RosterFilesOpen::RosterFilesOpen() : indexes_(PlayersFile, EveryIndex()) {
  if (indexes_) data_.emplace(PlayersFile, DataFile());
}

FileResult RosterFilesOpen::Close() {
  if (data_ && *data_) (void)ClosePlayersTable(*data_);
  data_.reset();
  return indexes_.Close();
}
