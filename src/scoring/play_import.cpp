/*
 * Rebuilds the week play table from the update file when the two do not match. VerifyPlayFile
 * first asks UpToDate, then creates an empty table and has ImportPlays append a record for each
 * update record that parses, with PlayFromUpdate working out its points. The table is closed on
 * each way out after its creation was tried, also when the user stops.
 */
#include "scoring/play_import.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <fstream>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "data/indexed_records.h"
#include "data/table_in_use.h"
#include "data/write_pass.h"
#include "machine/dos.h"
#include "scoring/file_stamp.h"
#include "scoring/play_records.h"
#include "scoring/point_lookup.h"
#include "scoring/week_progress.h"
#include "ui/dialogs.h"
#include "ui/messages.h"
#include "views/file_errors.h"

namespace {

bool UpToDate(std::string_view file) {
  const std::string table = DataFileName(WeekPlaysFile);
  if (!FileExists(table)) return false;
  if (!FileExists(file)) return true;
  return StampedFrom(table, file);
}

// The week play table made anew, empty, with its four indexes, held open.
TableInUse WeekPlaysAnew() {
  TableInUse plays(WeekPlaysFile, NewTable());
  // The opening result tells whether the table or one of its indexes failed, and the message
  // follows it. The caller still gets the object and must test it.
  if (const FileResult& made = plays.Opened(); !made)
    ShowFileError(made, made.OfIndex() ? "CREATING INDEX " : "CREATING " + DataFileName(WeekPlaysFile));
  return plays;
}

// The table is closed quietly: only an index that will not close is said.
void CloseImportedPlays(TableInUse& plays) {
  if (const FileResult closed = plays.Close(); !closed && closed.OfIndex())
    ShowFileError(closed, "CLOSING INDEX ");
}

// Every whole record of the update file into the open week play table; false when the user
// stopped.
bool ImportPlays(std::string_view file) {
  std::ifstream in(HostPath(file), std::ios::binary);
  // No update file is not a failure: the table stays empty.
  if (!in) return true;
  const int64_t count = UpdateRecordCount(FileSize(file));
  // Lives through the whole loop, in which PlayFromUpdate looks up points for each play.
  const PointRules points;
  WeekProgress progress("Verifying Play File for Week " + TheLeague.CurrentWeek.Text(), int(std::min<int64_t>(count, std::numeric_limits<int>::max())));
  std::string bytes(size_t(UpdateRecordLength), ' ');
  for (int64_t n = 0; n < count; ++n) {
    // Plays appended before the stop stay in the table.
    if (CheckAbort("ABORT ROUTINE")) return false;
    if (!in.read(bytes.data(), UpdateRecordLength)) break;
    // Counted before parsing, so skipped records move the progress too.
    progress.Step();
    UpdatePlay play;
    if (!ParseUpdateRecord(bytes, play)) continue;
    int32_t recordNo = 0;
    const RecordResult r = AppendIndexedRecord(WeekPlaysFile, PlayFromUpdate(play), recordNo);
    if (r.failed == RecordStep::Record) ShowFileResult("ERROR ADDING DATA", r.Written(WeekPlaysFile));
    if (r.failed == RecordStep::Keys) ShowFileResult("ERROR ADDING INDEX", r.Written(WeekPlaysFile));
  }
  return true;
}

}  // namespace

std::string PlayFromUpdate(const UpdatePlay& play) {
  std::string r = BlankRecord(WeekPlaysFile);
  // The yards are rounded for the look-up only and stored as delivered. "7.9" is looked up as 8
  // here, while the play form cuts it to 7.
  const int points = LookUpPoints(play.positionNo, play.playTypeNo, WholeNumber(play.yards));
  PutField(r, WeekPlaysFile, PlayJerseyField, play.jerseyNumber);
  PutField(r, WeekPlaysFile, PlayNameField, play.playerName);
  PutField(r, WeekPlaysFile, PlayPositionField, play.positionNo);
  PutField(r, WeekPlaysFile, PlayTeamField, play.nflTeam);
  PutField(r, WeekPlaysFile, PlayTypeField, play.playTypeNo);
  PutField(r, WeekPlaysFile, PlayYardsField, play.yards);
  PutField(r, WeekPlaysFile, PlayCodeField, play.positionCode);
  PutField(r, WeekPlaysFile, PlayPointsField, std::to_string(points));
  PutField(r, WeekPlaysFile, PlayWeekField, "");
  PutField(r, WeekPlaysFile, PlaySuffixField, NewRandomSuffix());
  // Negative points count as scored too: -2 gives "Y", and only 0 gives "N".
  PutField(r, WeekPlaysFile, PlayScoredField, points != 0 ? "Y" : "N");
  return r;
}

bool VerifyPlayFile(std::string_view file) {
  if (UpToDate(file)) return true;
  // Declared before the table, so it is destroyed after it and covers the import and the closing.
  const WritePass pass;
  TableInUse plays = WeekPlaysAnew();
  if (!plays) {
    // A failed creation may have left part of the table open, so it is closed here as well.
    CloseImportedPlays(plays);
    return false;
  }
  const bool done = ImportPlays(file);
  CloseImportedPlays(plays);
  return done;
}
