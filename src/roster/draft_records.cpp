#include "roster/draft_records.h"

#include <vector>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "machine/clock.h"
#include "roster/roster_records.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "ui/menus.h"
#include "ui/messages.h"
#include "views/file_errors.h"

namespace {

// A new weekly record of the week from the base record.
std::string NewWeeklyRecord(const std::string& base, int franchise, Week week) {
  std::string r = BlankRecord(PlayersFile);
  for (int f : {PlayerNameField, PlayerCodeField, PlayerTeamField, PlayerJerseyField, PlayerPositionField})
    PutField(r, PlayersFile, f, GetField(base, PlayersFile, f));
  PutField(r, PlayersFile, PlayerFranchiseField, TwoDigits(franchise));
  PutField(r, PlayersFile, PlayerStatusField, std::string(1, ActiveStatus));
  PutField(r, PlayersFile, PlayerWeekField, week.Text());
  PutField(r, PlayersFile, PlayerSuffixField, NewRandomSuffix());
  PutField(r, PlayersFile, PlayerStarterField, "0");
  return r;
}

bool HeldBy(const std::string& record, int franchise) {
  return IntValue(GetField(record, PlayersFile, PlayerFranchiseField)) == franchise;
}

// The weekly records of the player from the current week to the last: week, record number, record.
struct WeekRecord {
  Week week;
  int32_t recordNo;
  std::string record;
};
std::vector<WeekRecord> CurrentWeekRecords(const std::string& name, const std::string& positionNo) {
  std::vector<WeekRecord> found;
  for (Week w = RosterWeek(); w <= LastRosterWeek(); w = w.Next()) {
    WeekRecord wr{w, 0, ""};
    if (FindPlayerRecord(w.Text(), name, positionNo, wr.record, wr.recordNo)) found.push_back(wr);
  }
  return found;
}

// Deletes the player's waiver records; false (shown) when one cannot be deleted.
bool DeleteWaiverRecords(const std::string& name, const std::string& positionNo) {
  std::vector<int32_t> numbers;
  if (const FileResult listed = PlayerRecordNumbers(WaiverWeek, name, positionNo, numbers); !listed) {
    ShowFileResult("ERROR GETTING PLAYER DATA", listed);
    return false;
  }
  for (int32_t no : numbers) {
    std::string r;
    if (const FileResult read = ReadRecord(PlayersFile, no, r); !read) {
      ShowFileResult("ERROR DELETING WAIVER RECORD", read);
      return false;
    }
    if (const FileResult removed = RemovePlayerRecord(no, r); !removed) {
      ShowFileResult("ERROR DELETING WAIVER RECORD", removed);
      return false;
    }
  }
  return true;
}

}  // namespace

int32_t DraftPlayer(FranchiseCounts& counts, int franchise, int32_t baseRecord) {
  // No pass: the pick forces its files before it is reported, so holding the counts would save
  // a few header writes at the price of the pass mark's own forcing at every pick.
  std::string base;
  const FileResult read = ReadRecord(PlayersFile, baseRecord, base);
  if (!read || RecordDeleted(base)) {
    ShowFileResult("ERROR GETTING PLAYER DATA", read);
    return 0;
  }
  const std::string name = GetField(base, PlayersFile, PlayerNameField);
  const std::string positionNo = GetField(base, PlayersFile, PlayerPositionField);
  // Only an available base record can be drafted: the same player never goes to two franchises.
  if (GetField(base, PlayersFile, PlayerWeekField) != BaseWeek ||
      GetField(base, PlayersFile, PlayerStatusField) != std::string(1, AvailableStatus)) {
    ShowMessage("This Player Is Not Available", MessageErrorWait);
    return 0;
  }
  const int p = int(IntValue(positionNo));
  WarnOverLimit(counts, LimitKind::Drafted, p, franchise);

  // The weekly records first, then the base record: a failure takes back what the pick wrote.
  WriteLog log;
  int32_t current = 0;
  for (Week w = RosterWeek(); w <= LastRosterWeek(); w = w.Next()) {
    std::string weekly;
    int32_t no = 0;
    if (FindPlayerRecord(w.Text(), name, positionNo, weekly, no)) {
      std::string changed = weekly;
      PutField(changed, PlayersFile, PlayerFranchiseField, TwoDigits(franchise));
      PutField(changed, PlayersFile, PlayerStatusField, std::string(1, ActiveStatus));
      PutField(changed, PlayersFile, PlayerStarterField, "0");
      if (const FileResult written = RewritePlayerRecord(no, weekly, changed); !written) {
        log.Undo();
        ShowFileResult("ERROR CHANGING INDEX", written);
        return 0;
      }
      log.Rewritten(no, weekly, changed);
    } else {
      const std::string added = NewWeeklyRecord(base, franchise, w);
      bool keysFailed = false;
      if (const FileResult written = AddPlayerRecord(added, no, keysFailed); !written) {
        log.Undo();
        ShowFileResult(keysFailed ? "ERROR ADDING NEW PLAYER INDEX" : "ERROR ADDING NEW PLAYER RECORD", written);
        return 0;
      }
      log.Added(no, added);
    }
    if (w == RosterWeek()) current = no;
  }

  std::string held = base;
  PutField(held, PlayersFile, PlayerStatusField, std::string(1, ActiveStatus));
  if (const FileResult written = RewritePlayerRecord(baseRecord, base, held); !written) {
    log.Undo();
    ShowFileResult("ERROR CHANGING INDEX", written);
    return 0;
  }
  counts.Add(p, franchise);
  // A stale waiver record left by a failure here does not undo the pick; File Indexing is not
  // needed for it, the next draft of the player deletes it.
  DeleteWaiverRecords(name, positionNo);
  // The pick is on the disk before the board moves on: a power cut now does not take it back.
  // Its keys wait for the main menu: after a power cut the start-up makes them again.
  if (const FileResult forced = FlushTableRecords(PlayersFile); !forced)
    ShowFileResult("ERROR WRITING " + DataFileName(PlayersFile) + " ", forced);
  return current;
}

bool RemoveFromTeam(const std::string& name, const std::string& positionNo, int franchise) {
  const std::vector<WeekRecord> weeks = CurrentWeekRecords(name, positionNo);
  for (const WeekRecord& w : weeks) {
    if (!HeldBy(w.record, franchise) || TextValue(GetField(w.record, PlayersFile, PlayerPointsField)) == 0) continue;
    Beep();
    const Choice c = PickMenu("Player Has Scored Points - Remove From Team", "Yes!No", MenuScheme, 2);
    if (c.outcome != Outcome::Chosen || c.item != 1) return false;
    break;
  }
  bool heldElsewhere = false;
  for (const WeekRecord& w : weeks) {
    if (!HeldBy(w.record, franchise)) {
      heldElsewhere = true;
      continue;
    }
    if (const FileResult removed = RemovePlayerRecord(w.recordNo, w.record); !removed) {
      ShowFileResult("ERROR DELETING PLAYER INDEX", removed);
      return false;
    }
  }
  if (heldElsewhere) return true;
  std::string base;
  int32_t baseNo = 0;
  if (const FileResult found = FindPlayerRecord(BaseWeek, name, positionNo, base, baseNo); !found) {
    ShowFileResult("COULDN'T FIND BASE RECORD FOR PLAYER", found);
    return true;
  }
  std::string available = base;
  PutField(available, PlayersFile, PlayerStatusField, std::string(1, AvailableStatus));
  if (const FileResult written = RewritePlayerRecord(baseNo, base, available); !written)
    ShowFileResult("ERROR CHANGING INDEX", written);
  return true;
}

bool HasWeeklyRecords(const std::string& name, const std::string& positionNo) {
  for (Week w{1}; w <= LastRosterWeek(); w = w.Next()) {
    std::string r;
    int32_t no = 0;
    if (FindPlayerRecord(w.Text(), name, positionNo, r, no)) return true;
  }
  return false;
}
