#include "scoring/week_posting.h"

#include <cstdint>
#include <map>
#include <string>

#include "base/text.h"
#include "dbase/errors.h"
#include "data/file_access.h"
#include "data/indexed_records.h"
#include "data/write_pass.h"
#include "views/file_errors.h"
#include "scoring/play_records.h"
#include "scoring/week_progress.h"
#include "machine/dos.h"
#include "ui/messages.h"

namespace {

constexpr int NameLength = 20;
// The part of a week play's index-1 key that names the player: name and position number.
constexpr size_t PlayerKeyLength = NameLength + 2;

// PLAYS held with every index. A league starts without a season play table: the first posting
// makes it, empty, with its indexes.
TableInUse SeasonPlays() {
  if (FileExists(DataFileName(PlaysFile))) return UseTable(PlaysFile, WholeTable());
  TableInUse plays(PlaysFile, NewTable());
  if (const FileResult& made = plays.Opened(); !made)
    ShowFileError(made, made.OfIndex() ? "CREATING INDEX " + IndexFileName(PlaysFile, made.indexNo)
                                       : "CREATING " + DataFileName(PlaysFile));
  return plays;
}

// Removes the plays of the week from the open PLAYS; false when one could not be removed.
bool RemoveWeekPlays(Week week) {
  int32_t plays = 0;
  (void)RecordCount(PlaysFile, plays);  // the bar's length alone: 0 when it cannot be read
  WeekProgress progress("Removing All Old Week " + week.Bare() + " Play Records", plays);
  const RecordResult r = RemoveIndexedRecords(PlaysFile, PlaysByWeek, week.Text(), [&] { progress.Step(); });
  if (r) return true;
  ShowTableError(r.failed == RecordStep::Keys ? "ERROR DELETING INDEX FOR FILE " : "ERROR WRITING TO FILE ", PlaysFile,
                 r.error);
  return false;
}

// The weekly record of the player of the week: by week + name + position, else by jersey + week.
bool FindWeeklyRecord(Week week, const std::string& play, int32_t& recordNo) {
  std::string key;
  const std::string byName = week.Text() + PadRight(GetField(play, WeekPlaysFile, PlayNameField), NameLength) +
                             PadLeft(GetField(play, WeekPlaysFile, PlayPositionField), 2);
  if (FindKey(PlayersFile, PlayersByWeekName, byName, key, recordNo)) return true;
  const std::string jersey = GetField(play, WeekPlaysFile, PlayJerseyField);
  if (jersey.empty()) return false;
  return bool(FindKey(PlayersFile, PlayersByJersey, PadRight(jersey, 4) + week.Text(), key, recordNo));
}

// The week total into the weekly record; false when it could not be written.
bool PostPlayer(int32_t recordNo, long total) {
  std::string record;
  if (const FileResult read = ReadRecord(PlayersFile, recordNo, record); !read) {
    ShowTableError("ERROR GETTING DATA FROM ", PlayersFile, read.code);
    return true;
  }
  PutField(record, PlayersFile, PlayerPointsField, std::to_string(total));
  const FileResult written = WriteRecord(PlayersFile, recordNo, record);
  if (written) return true;
  ShowTableError("ERROR WRITING TO ", PlayersFile, written.code);
  return false;
}

// Copies the play into PLAYS with the week set; false when it could not be.
bool CopyToSeason(Week week, const std::string& play) {
  std::string copy = play;  // the two tables share the record
  PutField(copy, PlaysFile, PlayWeekField, week.Text());
  int32_t recordNo = 0;
  const RecordResult r = AppendIndexedRecord(PlaysFile, copy, recordNo);
  if (r.failed == RecordStep::Record) ShowTableError("ERROR WRITING TO FILE ", PlaysFile, r.error);
  if (r.failed == RecordStep::Keys) ShowTableError("ERROR UPDATING INDEX FOR FILE ", PlaysFile, r.error);
  return bool(r);
}

// Stops at the first write that fails (shown once): posting the week again finishes it.
bool PostPlays(Week week) {
  int32_t plays = 0;
  (void)RecordCount(WeekPlaysFile, plays);  // the bar's length alone: 0 when it cannot be read
  WeekProgress progress("Updating For Week " + week.Bare(), plays);
  std::string key, play, lastPlay, lastPlayer;
  int32_t recordNo = 0;
  long total = 0;
  bool started = false;
  bool havePlay = false;  // lastPlay is a play of the run of lastPlayer
  // A weekly record's total, summed over every run that leads to it (a misspelt name found by
  // its jersey is the same player).
  std::map<int32_t, long> totals;
  auto endRun = [&] {
    int32_t weeklyNo = 0;
    if (havePlay && FindWeeklyRecord(week, lastPlay, weeklyNo)) totals[weeklyNo] += total;
  };
  for (FileResult found = FirstKey(WeekPlaysFile, WeekPlaysByName, key, recordNo); found;
       found = NextKey(WeekPlaysFile, WeekPlaysByName, key, recordNo)) {
    progress.Step();
    // Name and position: a team's special team and defensive team share its name.
    const std::string player = key.substr(0, PlayerKeyLength);
    if (!started || player != lastPlayer) {
      endRun();
      started = true;
      havePlay = false;
      lastPlayer = player;
      total = 0;
    }
    if (const FileResult read = ReadRecord(WeekPlaysFile, recordNo, play); !read) {
      ShowTableError("ERROR GETTING DATA FROM ", WeekPlaysFile, read.code);
      continue;
    }
    // A damaged status byte is no play to post: it would be copied into the season's plays.
    if (!RecordIndexed(play)) continue;
    havePlay = true;
    lastPlay = play;
    total += WholeNumber(GetField(play, WeekPlaysFile, PlayPointsField));
    if (!CopyToSeason(week, play)) return false;
  }
  endRun();
  for (const auto& [weeklyNo, points] : totals)
    if (!PostPlayer(weeklyNo, points)) return false;
  return true;
}

}  // namespace

bool PostWeek(Week week) {
  const WritePass pass;
  // PLAYS stays open from the removal through the posting: its index nodes are read once.
  TableInUse plays = SeasonPlays();
  if (!plays) return false;
  if (!RemoveWeekPlays(week)) {
    EndTableUse(plays);
    return false;
  }
  TableInUse weekPlays = UseTable(WeekPlaysFile, DataAnd({WeekPlaysByName}));
  if (!weekPlays) return false;
  // The two indexes that find a player's weekly record.
  TableInUse players = UseTable(PlayersFile, DataAnd({PlayersByWeekName, PlayersByJersey}));
  if (!players) return false;
  const bool posted = PostPlays(week);
  EndTableUse(plays);
  EndTableUse(weekPlays);
  EndTableUse(players);
  // A week reported posted survives a power cut: its records are forced, and its keys are made
  // again from them when the indexes did not reach the disk.
  for (int fileNo : {PlaysFile, PlayersFile}) {
    if (const FileResult forced = FlushTableRecords(fileNo); !forced) ShowFileResult(forced);
  }
  return posted;
}
