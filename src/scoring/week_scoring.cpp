#include "scoring/week_scoring.h"

#include <cstdint>
#include <string>

#include "data/file_access.h"
#include "data/indexed_records.h"
#include "data/write_pass.h"
#include "views/file_errors.h"
#include "scoring/file_stamp.h"
#include "scoring/play_records.h"
#include "scoring/point_lookup.h"
#include "scoring/week_progress.h"
#include "ui/dialogs.h"

namespace {

// Scores one play with no points; false when it got none. written: false when it could not be
// written back.
bool ScorePlay(int32_t recordNo, const std::string& record, bool& written) {
  const int points = LookUpPoints(GetField(record, WeekPlaysFile, PlayPositionField),
                                  GetField(record, WeekPlaysFile, PlayTypeField),
                                  WholeNumber(GetField(record, WeekPlaysFile, PlayYardsField)));
  std::string scored = record;
  PutField(scored, WeekPlaysFile, PlayPointsField, std::to_string(points));
  PutField(scored, WeekPlaysFile, PlayScoredField, points != 0 ? "Y" : "N");
  // A play that still scores nothing is already as the import wrote it.
  written = true;
  if (scored == record) return points != 0;
  const RecordResult r = RewriteIndexedRecord(WeekPlaysFile, recordNo, record, scored);
  if (r.failed == RecordStep::Record) ShowTableError("ERROR WRITING TO ", WeekPlaysFile, r.error);
  if (r.failed == RecordStep::Keys) ShowTableError("ERROR CHANGING INDEX FOR ", WeekPlaysFile, r.error);
  written = bool(r);
  return points != 0;
}

}  // namespace

ScoringOutcome ScoreWeekPlays(Week week) {
  const WritePass pass;
  TableInUse plays = UseTable(WeekPlaysFile, WholeTable());
  if (!plays) return ScoringOutcome::NotOpened;
  int32_t count = 0;
  (void)RecordCount(WeekPlaysFile, count);  // none to go through when it cannot be read
  const PointRules points;
  ScoringOutcome outcome = ScoringOutcome::AllScored;
  {
    WeekProgress progress("Scoring Plays for Week " + week.Bare(), count);
    std::string record;
    for (int32_t n = 1; n <= count; ++n) {
      if (CheckAbort("ABORT ROUTINE")) {
        outcome = ScoringOutcome::Stopped;
        break;
      }
      progress.Step();
      if (const FileResult read = ReadRecord(WeekPlaysFile, n, record); !read) {
        ShowTableError("ERROR GETTING DATA FROM ", WeekPlaysFile, read.code);
        continue;
      }
      // A damaged status byte is no play: File Indexing keeps such a record out of the indexes.
      if (!RecordIndexed(record) || WholeNumber(GetField(record, WeekPlaysFile, PlayPointsField)) != 0) continue;
      bool written = true;
      if (!ScorePlay(n, record, written)) outcome = ScoringOutcome::SomeNotScored;
      // One box for a table that cannot be written, not one a play: scoring again goes on from here.
      if (!written) {
        outcome = ScoringOutcome::Stopped;
        break;
      }
    }
  }
  EndTableUse(plays);
  if (outcome != ScoringOutcome::Stopped) StampWeekPlays(week);
  return outcome;
}

void ZeroWeekPoints(Week week) {
  TableInUse plays = UseTable(WeekPlaysFile, DataFile());
  if (!plays) return;
  int32_t count = 0;
  (void)RecordCount(WeekPlaysFile, count);  // none to go through when it cannot be read
  {
    WeekProgress progress("Zeroing Plays for Week " + week.Bare(), count);
    std::string record;
    for (int32_t n = 1; n <= count; ++n) {
      progress.Step();
      if (const FileResult read = ReadRecord(WeekPlaysFile, n, record); !read) {
        ShowTableError("ERROR GETTING DATA FROM ", WeekPlaysFile, read.code);
        continue;
      }
      if (RecordDeleted(record)) continue;
      PutField(record, WeekPlaysFile, PlayPointsField, "0");
      int32_t at = n;
      if (const FileResult written = WriteRecord(WeekPlaysFile, at, record); !written)
        ShowTableError("ERROR WRITING TO ", WeekPlaysFile, written.code);
    }
  }
  EndTableUse(plays);
}
