#include "scoring/week_reset.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "data/indexed_records.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "data/write_pass.h"
#include "views/file_errors.h"
#include "scoring/play_records.h"
#include "scoring/scoring_questions.h"
#include "scoring/week_progress.h"
#include "ui/messages.h"

namespace {

// The estimate is the draft limits of all positions added up, times the franchises: limits
// totalling 15 with 8 franchises give 120. It is kept at 1 or more so that the bar has no zero
// total when nothing is set up.
int ExpectedRecords() {
  int drafted = 0;
  for (int p = 1; p <= PositionCount; ++p) drafted += TheLeague.DraftLimit[size_t(p)];
  return std::max(drafted * TheLeague.FranchiseCount, 1);
}

bool RemoveLineUps(Week next) {
  WeekProgress progress("Removing Old Week " + next.Text() + " Line Ups", ExpectedRecords());
  const RecordResult r = RemoveIndexedRecords(PlayersFile, PlayersByRosterName, next.Text(), [&] { progress.Step(); });
  if (!r) ShowTableError("ERROR DELETING INDEX FOR ", PlayersFile, r.error);
  return bool(r);
}

// The record numbers of the week's weekly records, in index-6 order. Taken whole before any copy
// is written, so that the walk never meets a record it wrote itself.
std::vector<int32_t> WeekRecordNumbers(Week week) {
  std::vector<int32_t> numbers;
  const std::string prefix = week.Text();
  std::string key;
  int32_t recordNo = 0;
  for (FileResult found = FindKey(PlayersFile, PlayersByWeekName, prefix, key, recordNo);
       found && key.compare(0, prefix.size(), prefix) == 0;
       found = NextKey(PlayersFile, PlayersByWeekName, key, recordNo))
    numbers.push_back(recordNo);
  return numbers;
}

// Appends a copy of every weekly record of the week, for the next week, in index-6 order; false
// at the first copy that could not be written.
bool CopyLineUps(Week week, Week next) {
  WeekProgress progress("Setting Up Week " + next.Text() + " Line Ups", ExpectedRecords());
  std::string record;
  for (const int32_t recordNo : WeekRecordNumbers(week)) {
    progress.Step();
    if (const FileResult read = ReadRecord(PlayersFile, recordNo, record); !read) {
      ShowTableError("ERROR GETTING DATA FROM ", PlayersFile, read.code);
      continue;
    }
    if (RecordDeleted(record)) continue;
    PutField(record, PlayersFile, PlayerWeekField, next.Text());
    PutField(record, PlayersFile, PlayerPointsField, "");
    int32_t copyNo = 0;
    const RecordResult r = AppendIndexedRecord(PlayersFile, record, copyNo);
    if (r.failed == RecordStep::Record) ShowTableError("ERROR WRITING TO ", PlayersFile, r.error);
    if (r.failed == RecordStep::Keys) ShowTableError("ERROR UPDATING INDEX FOR ", PlayersFile, r.error);
    if (!r) return false;
  }
  return true;
}

bool SaveWeeks() {
  FileResult written = WriteSystemText(CurrentWeekPos, TheLeague.CurrentWeek.Text());
  if (written) written = WriteSystemText(LatestWeekPos, TheLeague.LatestWeek.Text());
  if (written) return true;
  ShowFileError(written, "WRITING SYSTEMP.DAT");
  return false;
}

}  // namespace

bool LineUpsExist(Week week) {
  std::string key;
  int32_t recordNo = 0;
  return bool(FindKey(PlayersFile, PlayersByWeekName, week.Text(), key, recordNo));
}

bool CopyLineUpsForward(Week week) {
  const Week next = week.Next();
  const WritePass pass;
  TableInUse players = UseTable(PlayersFile, WholeTable());
  if (!players) return false;
  // A week without line-ups has nothing to carry: the next week's line-ups stay as they are.
  const bool copied =
      !LineUpsExist(week) || ((!LineUpsExist(next) || RemoveLineUps(next)) && CopyLineUps(week, next));
  EndTableUse(players);
  if (!copied) return false;
  const Week current = TheLeague.CurrentWeek, latest = TheLeague.LatestWeek;
  TheLeague.CurrentWeek = next;
  // The latest week is the latest one updated: re-updating an earlier week does not raise it.
  TheLeague.LatestWeek = std::max(TheLeague.LatestWeek, TheLeague.CurrentWeek);
  if (SaveWeeks()) return true;
  TheLeague.CurrentWeek = current;
  TheLeague.LatestWeek = latest;
  return false;
}

ResetOutcome OfferWeekReset(Week week) {
  if (week.number >= LastSeasonWeek) return ResetOutcome::SeasonOver;
  const Week next = week.Next();
  // Only line-ups that would be replaced by others are worth the warning.
  const bool exist = LineUpsExist(next) && LineUpsExist(week);
  if (exist)
    ShowMessage("The ZOR has detected line-ups for week " + next.Text() + ".!" +
                    "If you re-set your current week, the ZOR will !" + "remove all existing line-ups for week " +
                    next.Text() + " and !" + "replace them with line-ups from week " + week.Text() + ".!Press F10",
                MessageWarning);
  else
    ShowMessage("You should now re-set your current week !line-ups to week " + next.Text() + " unless you !" +
                    "want to update week " + week.Text() + " again.!" + "Press F10",
                MessageWarning);
  if (!AskYesNo("Re-Set Current Week", !exist)) return ResetOutcome::Declined;
  return CopyLineUpsForward(week) ? ResetOutcome::Done : ResetOutcome::Failed;
}
