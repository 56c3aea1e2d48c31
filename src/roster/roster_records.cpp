#include "roster/roster_records.h"

#include <algorithm>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "ui/messages.h"

int WeekNumber(std::string_view week) {
  const std::string t = TrimText(week);
  int n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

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
    error = 122;
    return false;
  }
  return true;
}

namespace {

// Moves back the entries of indexes 1..upTo-1 whose keys differ, from the new key to the old one.
void MoveKeysBack(const KeyArray& oldKeys, const KeyArray& newKeys, int32_t recordNo, int upTo) {
  // Undoing, best effort: the failure already in hand is the one reported.
  int ignored = 0;
  for (int j = 1; j < upTo; ++j) {
    const size_t k = size_t(j);
    if (oldKeys[k] == newKeys[k]) continue;
    if (DeleteKey(PlayersFile, j, newKeys[k], recordNo, ignored)) (void)AddKey(PlayersFile, j, oldKeys[k], recordNo, ignored);
  }
}

}  // namespace

bool PlayerRecordNumbers(std::string_view week, std::string_view name, std::string_view positionNo,
                         std::vector<int32_t>& recordNos, int& error) {
  recordNos.clear();
  const std::string wanted = PlayerWeekKey(week, name, positionNo);
  std::string key;
  int32_t recordNo = 0;
  error = 0;
  // Walking on from the first entry needs the index open; FindKey alone would close it again.
  const bool wasOpen = FileDefinitions[PlayersFile].indexOpen[size_t(PlayersByWeekName)];
  if (!wasOpen && !OpenIndex(PlayersFile, PlayersByWeekName, true, error)) return false;
  if (FindKey(PlayersFile, PlayersByWeekName, wanted, key, recordNo, error)) {
    while (key == wanted) {
      recordNos.push_back(recordNo);
      if (!NextKey(PlayersFile, PlayersByWeekName, key, recordNo, error)) break;
    }
  }
  if (error == 122 || error == 123) error = 0;
  if (!wasOpen) {
    int closeError = 0;
    if (!CloseIndex(PlayersFile, PlayersByWeekName, closeError) && error == 0) error = closeError;
  }
  return error == 0;
}

bool RewritePlayerRecord(int32_t recordNo, const std::string& oldRecord, const std::string& newRecord,
                         int& error) {
  int32_t no = recordNo;
  if (!WriteRecord(PlayersFile, no, newRecord, error)) return false;
  KeyArray oldKeys, newKeys;
  BuildKeys(PlayersFile, oldKeys, oldRecord);
  BuildKeys(PlayersFile, newKeys, newRecord);
  for (int i = 1; i <= FileDefinitions[PlayersFile].indexCount; ++i) {
    const size_t k = size_t(i);
    if (oldKeys[k] == newKeys[k]) continue;
    bool moved = DeleteKey(PlayersFile, i, oldKeys[k], recordNo, error);
    if (moved && !AddKey(PlayersFile, i, newKeys[k], recordNo, error)) {
      // Undoing, best effort: the failure already in hand is the one reported.
      int ignored = 0;
      (void)AddKey(PlayersFile, i, oldKeys[k], recordNo, ignored);
      moved = false;
    }
    if (moved) continue;
    // Put back the entries already moved and the old record, so that both still agree.
    const int failed = error;
    MoveKeysBack(oldKeys, newKeys, recordNo, i);
    // Undoing, best effort: the failure already in hand is the one reported.
    int ignored = 0;
    no = recordNo;
    (void)WriteRecord(PlayersFile, no, oldRecord, ignored);
    error = failed;
    return false;
  }
  return true;
}

bool AddPlayerRecord(const std::string& record, int32_t& recordNo, bool& keysFailed, int& error) {
  keysFailed = false;
  recordNo = 0;
  if (!WriteRecord(PlayersFile, recordNo, record, error)) return false;
  KeyArray keys;
  BuildKeys(PlayersFile, keys, record);
  for (int i = 1; i <= FileDefinitions[PlayersFile].indexCount; ++i) {
    if (AddKey(PlayersFile, i, keys[size_t(i)], recordNo, error)) continue;
    keysFailed = true;
    const int failed = error;
    // Undoing, best effort: the failure already in hand is the one reported.
    int ignored = 0;
    for (int j = 1; j < i; ++j) (void)DeleteKey(PlayersFile, j, keys[size_t(j)], recordNo, ignored);
    (void)DeleteRecord(PlayersFile, recordNo, ignored);
    recordNo = 0;
    error = failed;
    return false;
  }
  return true;
}

bool RemovePlayerRecord(int32_t recordNo, const std::string& record, int& error) {
  KeyArray keys;
  BuildKeys(PlayersFile, keys, record);
  for (int i = 1; i <= FileDefinitions[PlayersFile].indexCount; ++i) {
    if (DeleteKey(PlayersFile, i, keys[size_t(i)], recordNo, error)) continue;
    const int failed = error;
    // Undoing, best effort: the failure already in hand is the one reported.
    int ignored = 0;
    for (int j = 1; j < i; ++j) (void)AddKey(PlayersFile, j, keys[size_t(j)], recordNo, ignored);
    error = failed;
    return false;
  }
  return DeleteRecord(PlayersFile, recordNo, error);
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

PlayersTable::~PlayersTable() {
  // Undoing, best effort: the failure already in hand is the one reported.
  int ignored = 0;
  if (opened_) CloseTable(PlayersFile, ignored);
}

bool PlayersTable::Open() {
  if (FileDefinitions[PlayersFile].dataOpen) return true;
  int error = 0;
  if (!OpenTable(PlayersFile, true, error)) {
    ShowMessage("ERROR OPENING PLAYER DATA FILE" + ErrorNumber(error), MessageErrorWait);
    return false;
  }
  opened_ = true;
  return true;
}

bool PlayersTable::Close() {
  if (!opened_) return true;
  opened_ = false;
  int error = 0;
  if (CloseTable(PlayersFile, error)) return true;
  ShowMessage("UNABLE TO CLOSE FILE " + DataFileName(PlayersFile) + " ERROR" + ErrorNumber(error), MessageErrorWait);
  return false;
}
