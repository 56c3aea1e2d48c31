/*
 * Finds, lists, rewrites, adds and removes PLAYERS records together with their index entries.
 * Lookups build their key with PlayerWeekKey and go through the week and name index, while changes
 * pass to the indexed record calls and come back as one FileResult. WriteLog reverses a group of
 * such changes through the same procedures, and RosterFilesOpen holds the files open around them.
 */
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

// The parts have fixed widths, 2 + 20 + 2 = 24 characters, so "SMITH, John" is followed by nine
// blanks before the position.
std::string PlayerWeekKey(std::string_view week, std::string_view name, std::string_view positionNo) {
  return PadLeft(TrimText(week), 2) + PadRight(TrimText(name), 20) + PadLeft(TrimText(positionNo), 2);
}

FileResult FindPlayerRecord(std::string_view week, std::string_view name, std::string_view positionNo,
                            std::string& record, int32_t& recordNo) {
  std::string key;
  recordNo = 0;
  if (const FileResult found = FindKey(PlayersFile, PlayersByWeekName, PlayerWeekKey(week, name, positionNo), key, recordNo); !found)
    return {found.code, PlayersFile, PlayersByWeekName, FileAction::Reading};
  if (const FileResult read = ReadRecord(PlayersFile, recordNo, record); !read) return read;
  // An entry that leads to a deleted record is reported as no key, so callers have one case for an
  // absent player.
  if (RecordDeleted(record)) return {dbase::NoKey, PlayersFile, PlayersByWeekName, FileAction::Reading};
  return FileDone(PlayersFile, FileAction::Reading);
}

FileResult PlayerRecordNumbers(std::string_view week, std::string_view name, std::string_view positionNo,
                               std::vector<int32_t>& recordNos) {
  recordNos.clear();
  const std::string wanted = PlayerWeekKey(week, name, positionNo);
  std::string key;
  int32_t recordNo = 0;
  TableInUse walk(PlayersFile, JustIndexes({PlayersByWeekName}));
  if (!walk) return walk.Opened();
  FileResult step = FindKey(PlayersFile, PlayersByWeekName, wanted, key, recordNo);
  // Equal keys lie side by side in the index, so the first different key ends the walk.
  while (step && key == wanted) {
    recordNos.push_back(recordNo);
    step = NextKey(PlayersFile, PlayersByWeekName, key, recordNo);
  }
  const FileResult closed = walk.Close();
  // Running out of keys is the normal end, also with an empty list; a real read error goes before
  // a close error.
  if (!step && !step.NotFound()) return step;
  return closed;
}

FileResult RewritePlayerRecord(int32_t recordNo, const std::string& oldRecord, const std::string& newRecord) {
  const RecordResult r = RewriteIndexedRecord(PlayersFile, recordNo, oldRecord, newRecord);
  return r.Written(PlayersFile);
}

FileResult AddPlayerRecord(const std::string& record, int32_t& recordNo, bool& keysFailed) {
  const RecordResult r = AppendIndexedRecord(PlayersFile, record, recordNo);
  keysFailed = r.failed == RecordStep::Keys;
  return r.Written(PlayersFile);
}

FileResult RemovePlayerRecord(int32_t recordNo, const std::string& record) {
  const RecordResult r = RemoveIndexedRecord(PlayersFile, recordNo, record, MissingEntry::Fail);
  return r.Written(PlayersFile);
}

void WriteLog::Undo() {
  // A record rewritten from A to B to C must go back from C to B first, since each step names the
  // stored form it replaces.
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
  // The optional is filled even when opening failed, hence both tests.
  if (data_ && *data_) (void)ClosePlayersTable(*data_);
  data_.reset();
  return indexes_.Close();
}
