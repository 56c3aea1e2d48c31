/*
 * Runs the list of the week's plays in a loop: EnterPlays asks once for the player source, then
 * shows the list, acts on the key that ended it and shows it again until Esc. AddPlay and
 * ChangePlay hand a PlayEntry to EditPlay and turn the result into a table record with PlayRecord,
 * while DeletePlay needs no more than the record number. One LookupRequest serves all passes, so
 * AddPlay can set where the next list opens.
 */
#include "scoring/play_entry.h"

#include <string>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "data/indexed_records.h"
#include "machine/clock.h"
#include "machine/keys.h"
#include "scoring/file_stamp.h"
#include "scoring/play_form.h"
#include "scoring/play_records.h"
#include "scoring/scoring_questions.h"
#include "ui/colours.h"
#include "ui/menus.h"
#include "ui/screen.h"
#include "ui/windows.h"
#include "views/lookup_window.h"

namespace {

constexpr int HelpScreen = 10;

// The source menu; false for Escape.
bool ChooseSource(PlayerSource& source) {
  const Choice c = PickMenu("When Entering Plays, Select From", "A  All Players!B  Drafted Players Only", MenuScheme, 1);
  if (c.outcome != Outcome::Chosen) return false;
  source = c.item == 2 ? PlayerSource::DraftedPlayers : PlayerSource::AllPlayers;
  return true;
}

LookupRequest PlayWindow(std::string_view filter) {
  LookupRequest r;
  r.geometry = LookupGeometry(12, 1, 23, 80);
  r.fileNo = WeekPlaysFile;
  r.rowFormat = LookupPlayByName;
  const bool unscored = filter == "N";
  // The "N" list uses the index that starts with the scored mark and holds the window to keys with
  // that first character; the full list runs by name with no prefix.
  r.indexNo = unscored ? WeekPlaysByScored : WeekPlaysByName;
  r.startKey = unscored ? "N" : "";
  r.prefixLength = unscored ? 1 : 0;
  r.alignments = "111122";
  r.widths = "201002250303";
  r.gap = 2;
  r.exitKeys = {KeyIns, KeyDel};
  r.heading = "Player!NFL Team!PN!Scoring Play Type!Yds!Pnts!";
  r.helpNumber = HelpScreen;
  return r;
}

void ShowLegend() {
  ShowKeyLegend("", "\x11\xd9=Change Play!F1=Help", "INSERT=Add Play!ESC=Update Menu!DELETE=Delete Play");
}

// The play record built from the form: a new one from its six fields, or the old one changed.
std::string PlayRecord(const PlayEntry& e, Week week, const std::string* old) {
  std::string r = old != nullptr ? *old : BlankRecord(WeekPlaysFile);
  PutField(r, WeekPlaysFile, PlayJerseyField, e.values[JerseyEntry]);
  PutField(r, WeekPlaysFile, PlayNameField, e.values[NameEntry]);
  PutField(r, WeekPlaysFile, PlayPositionField, e.values[PositionEntry]);
  PutField(r, WeekPlaysFile, PlayTypeField, e.values[PlayTypeEntry]);
  PutField(r, WeekPlaysFile, PlayYardsField, e.values[YardsEntry]);
  PutField(r, WeekPlaysFile, PlayPointsField, e.values[PointsEntry]);
  // A changed play keeps its stored team, position code, week, suffix and scored mark, since it
  // started as a copy of the old record.
  if (old != nullptr) return r;
  // The position number indexes PositionCodes, so a blank or out-of-range one gives an empty code
  // instead of a read outside the array.
  const int position = int(TextValue(e.values[PositionEntry]));
  PutField(r, WeekPlaysFile, PlayTeamField, e.nflTeam);
  PutField(r, WeekPlaysFile, PlayCodeField,
           position >= 1 && position <= PositionCount ? TheLeague.PositionCodes[size_t(position)] : "");
  PutField(r, WeekPlaysFile, PlayWeekField, week.Text());
  PutField(r, WeekPlaysFile, PlaySuffixField, NewRandomSuffix());
  PutField(r, WeekPlaysFile, PlayScoredField, "N");
  return r;
}

void AddPlay(LookupRequest& r, Week week, PlayerSource source) {
  PlayEntry e;
  if (!EditPlay({.adding = true, .source = source, .week = week}, e)) return;
  const std::string record = PlayRecord(e, week, nullptr);
  int32_t recordNo = 0;
  const RecordResult added = AppendIndexedRecord(WeekPlaysFile, record, recordNo);
  if (added.failed == RecordStep::Record) ShowTableError("ERROR WRITING TO ", WeekPlaysFile, added.error);
  if (added.failed == RecordStep::Keys) ShowTableError("ERROR CHANGING INDEX FOR ", WeekPlaysFile, added.error);
  // After a failed write or index change the request is left alone, and the list opens where it
  // did before.
  if (!added) return;
  // The window comes back on the new play.
  const std::string key = BuildKey(WeekPlaysFile, r.indexNo, record);
  // The start key also carries the prefix that limits the list, so it may be replaced only by a
  // key with the same beginning. In the "N" list, with prefix length 1, the new key must start
  // with "N"; in the full list any key will do.
  if (r.prefixLength == 0 || key.compare(0, size_t(r.prefixLength), r.startKey, 0, size_t(r.prefixLength)) == 0) {
    r.startKey = key;
    r.current = {};
  }
  r.heading = "PLAYER!NFL TEAM!PN!SCORING PLAY TYPE!YDS!PNTS";
}

void ChangePlay(int32_t recordNo, Week week, PlayerSource source) {
  std::string record;
  // The list hands back just a record number, so the record is read here, both to fill the form
  // and to serve as the old version in the rewrite.
  if (const FileResult read = ReadRecord(WeekPlaysFile, recordNo, record); !read) {
    ShowTableError("ERROR GETTING DATA FROM ", WeekPlaysFile, read.code);
    return;
  }
  PlayEntry e = EntryFromPlay(record, week);
  if (!EditPlay({.adding = false, .source = source, .week = week}, e)) return;
  const RecordResult changed = RewriteIndexedRecord(WeekPlaysFile, recordNo, record, PlayRecord(e, week, &record));
  if (changed.failed == RecordStep::Record) ShowTableError("ERROR WRITING TO ", WeekPlaysFile, changed.error);
  if (changed.failed == RecordStep::Keys) ShowTableError("ERROR CHANGING INDEX FOR ", WeekPlaysFile, changed.error);
}

void DeletePlay(int32_t recordNo) {
  ShowKeyLegend(" ", " ", " ");
  Beep();
  if (!AskYesNo("Delete Play", false)) return;
  std::string record;
  // The record is read before it is removed because RemoveIndexedRecord takes its text along with
  // its number.
  if (const FileResult read = ReadRecord(WeekPlaysFile, recordNo, record); !read) {
    ShowTableError("ERROR GETTING DATA FROM ", WeekPlaysFile, read.code);
    return;
  }
  const RecordResult removed = RemoveIndexedRecord(WeekPlaysFile, recordNo, record);
  if (removed.failed == RecordStep::Keys) ShowTableError("ERROR CHANGING INDEX FOR ", WeekPlaysFile, removed.error);
  if (removed.failed == RecordStep::Record) ShowTableError("ERROR WRITING TO ", WeekPlaysFile, removed.error);
}

}  // namespace

void EnterPlays(Week week, std::string_view filter) {
  // The caller's help context is put back on both ways out, Esc at the source menu included.
  const std::string caller = TheLeague.HelpContext;
  TheLeague.HelpContext = "PLAYFM";
  PlayerSource source = PlayerSource::AllPlayers;
  if (ChooseSource(source)) {
    LookupRequest r = PlayWindow(filter);
    for (;;) {
      ShowLegend();
      const Choice c = LookupWindow(r);
      // The list stays in view under the form and the questions.
      if (c.outcome == Outcome::Chosen) ChangePlay(c.item, week, source);
      if (c.outcome == Outcome::ExitKey && c.key == KeyIns) AddPlay(r, week, source);
      // Del with item 0 has no record to act on and just brings the list back.
      if (c.outcome == Outcome::ExitKey && c.key == KeyDel && c.item != 0) DeletePlay(c.item);
      CloseWindow(r.win);
      // The window has just been closed, so its number must not be carried into the next pass.
      r.win = 0;
      if (c.outcome == Outcome::Escaped) break;
    }
    // VerifyPlayFile leaves a table alone when its stamp matches the update file, so this stamp
    // keeps plays typed in here from being replaced by a new import. Esc at the source menu sets
    // no stamp.
    StampWeekPlays(week);
  }
  TheLeague.HelpContext = caller;
}
