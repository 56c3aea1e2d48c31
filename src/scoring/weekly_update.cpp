/*
 * Runs the weekly scoring screen: it gets the update file imported, offers a table repair, then
 * loops over a lookup window of the week's plays. Keys that end the window go to Act, whose Next
 * value says whether to show the window again, leave, or leave after stamping the play table. One
 * LookupRequest lives through the whole loop, so a search can set where the next window starts. F5
 * runs the update in a fixed order, checks, scoring, posting, week re-set, and stops at the first
 * step that fails or is declined.
 */
#include "scoring/weekly_update.h"

#include <string>
#include <vector>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_definitions.h"
#include "data/update_file.h"
#include "dbase/errors.h"
#include "machine/dos.h"
#include "machine/keys.h"
#include "scoring/file_stamp.h"
#include "scoring/play_entry.h"
#include "scoring/play_import.h"
#include "scoring/play_records.h"
#include "scoring/scoring_questions.h"
#include "scoring/update_file_menu.h"
#include "scoring/week_posting.h"
#include "scoring/week_reset.h"
#include "scoring/week_scoring.h"
#include "ui/colours.h"
#include "ui/menus.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/windows.h"
#include "views/lookup_window.h"
#include "views/league_files.h"
#include "views/rebuild_indexes.h"

namespace {

constexpr int HelpScreen = 10;
constexpr int PositionRows = 7;
constexpr int PositionWidth = 15;

// What the screen does after a key.
enum class Next { Stay, Leave, LeaveStamped };

LookupRequest PlayWindow(Week week) {
  LookupRequest r;
  r.geometry = LookupGeometry(6, 5, 22, 76);
  r.fileNo = WeekPlaysFile;
  r.rowFormat = LookupPlayByPosition;
  r.indexNo = WeekPlaysByName;
  r.title = "Scoring Plays For Week " + week.Text();
  r.alignments = "111122";
  r.widths = "180210200303";
  r.gap = 2;
  // Each key listed here needs a case in Act; one without a case only brings the window back.
  r.exitKeys = {KeyF10, KeyF5, KeyF6, KeyF7, KeyF8};
  r.heading = "Player!PN!NFL Team!Scoring Play Type!Yds!Pts!";
  r.helpNumber = HelpScreen;
  // The lengths 20 and 10 equal the typing limits in Search, and 2 equals the width it pads a
  // position number to.
  r.orders.order[1] = {"Player Name", WeekPlaysByName, 20};
  r.orders.order[2] = {"NFL Team", WeekPlaysByTeam, 10};
  r.orders.order[3] = {"Position", WeekPlaysByPosition, 2};
  return r;
}

void ShowScreen() {
  ShowHeader("FRANCHISE UPDATE");
  ShowKeyLegend(" ", "ESC!F5=Update Plays!F6=Enter/Edit Plays", "F1=Help!F7=Import Play File!F8=Zero Points");
}

// F10: where the window starts, in the order shown.
void Search(LookupRequest& r) {
  if (r.indexNo == WeekPlaysByPosition) {
    // The blank entry at 0 makes a title's place in the list its position number, so item 3 gives
    // the start key "03".
    std::vector<std::string> items{""};
    for (int p = 1; p <= PositionCount; ++p) items.push_back(TheLeague.PositionTitles[size_t(p)]);
    const ListChoice c = ScrollList(items, {.title = "Select Position", .rows = PositionRows, .width = PositionWidth,
                                            .scheme = ListScheme, .first = 1});
    if (c.outcome != Outcome::Chosen) return;
    r.startKey = ZeroPadded(c.item, 2);
  } else {
    const bool byTeam = r.indexNo == WeekPlaysByTeam;
    const EditedField typed = PromptBox(
        {.prompt = std::string("Enter ") + (byTeam ? "NFL Team" : "Player Name") + " To Find", .length = byTeam ? 10 : 20});
    if (typed.key == KeyEscape) return;
    r.startKey = typed.text;
  }
  // Reached only with a new start key; a cancelled search returns earlier and leaves the request
  // unchanged.
  r.current = {};
}

// F5: score, post, and offer to move on.
Next UpdateWeek(Week week) {
  ShowMessage("You should make a backup of your ZOR files before updating.!"
              "The files to back-up are 'PLAYERS.DAT' and 'PLAYS.DAT'.!"
              "Refer to your operating system manual for instructions on backing-up.!"
              "Press F10",
              MessageWarning);
  if (!AskYesNo("Ready to Update for Week " + week.Text(), false)) return Next::Stay;
  // Indexes that disagree with the week's plays would post some of them and not others.
  const std::string disagreement = IndexDisagreement(WeekPlaysFile);
  if (!disagreement.empty()) {
    ShowMessage("THE INDEXES OF THE " + WeekPlaysTitle(week) + " DO NOT MATCH THE FILE!" + disagreement +
                    "!WEEK " + week.Bare() + " WAS NOT UPDATED",
                MessageErrorWait);
    // The rebuild does not resume the update: the user has to press F5 again, which repeats the
    // check.
    RebuildIndexes(WeekPlaysFile, WeekPlaysTitle(week));
    return Next::Stay;
  }
  // A file of the pass that cannot be written is named once, before anything is written.
  const std::string readOnly = FirstReadOnlyFile({WeekPlaysFile, PlaysFile, PlayersFile}, true);
  if (!readOnly.empty()) {
    ShowMessage("ERROR WRITING TO " + readOnly + ErrorNumber(dbase::ReadOnlyFile) + "!THE FILE CANNOT BE WRITTEN!WEEK " +
                    week.Bare() + " WAS NOT UPDATED",
                MessageErrorWait);
    return Next::Stay;
  }
  const ScoringOutcome scored = ScoreWeekPlays(week);
  // Nothing has been posted yet. Points scored before a stop are kept, and the next F5 tries only
  // the plays still at zero.
  if (scored == ScoringOutcome::Stopped || scored == ScoringOutcome::NotOpened) return Next::Stay;
  if (scored == ScoringOutcome::SomeNotScored) {
    ShowMessage("***  The ZOR Was Unable to Score All the Plays. ***", MessageErrorWait);
    // "N" is the flag ScoreWeekPlays writes on plays that got no points. No second scoring pass
    // follows, so PostWeek totals the points as they stand after the editing.
    if (AskYesNo("Would You Like to Edit Non-Scoring Plays", true)) EnterPlays(week, "N");
    if (!AskYesNo("Continue with Update", true)) return Next::Stay;
  }
  if (!PostWeek(week)) return Next::Leave;
  // Once the week is posted the screen closes whatever the answer. The stamp is skipped only when
  // the current week has moved on.
  return OfferWeekReset(week) == ResetOutcome::Done ? Next::Leave : Next::LeaveStamped;
}

Next Act(int key, LookupRequest& r, Week week) {
  switch (key) {
    case KeyF10:
      Search(r);
      return Next::Stay;
    case KeyF5:
      return UpdateWeek(week);
    case KeyF6:
      EnterPlays(week, "");
      return Next::Stay;
    case KeyF7:
      // Left and Copied both return to the window; only a stopped import ends the screen.
      return GetUpdateFile(week) == UpdateFileOutcome::Stopped ? Next::Leave : Next::Stay;
    case KeyF8:
      // This also clears points typed in by hand, which a scoring pass would have kept, so the
      // default answer is No.
      if (AskYesNo("Ready to Zero Week " + week.Bare() + " Scores", false)) ZeroWeekPoints(week);
      return Next::Stay;
    default:
      return Next::Stay;
  }
}

}  // namespace

void UpdateWeeklyScoring() {
  CloseWindow(TheLeague.LoadingWindow);
  TheLeague.LoadingWindow = 0;
  TheLeague.HelpContext = "UPDATE";
  // A copy, because a re-set during F5 changes TheLeague.CurrentWeek while the code here still
  // deals with the week being scored.
  const Week week = TheLeague.CurrentWeek;
  DefineWeekPlaysFile(week);
  ShowScreen();
  const std::string updateFile = UpdateFileName(week);
  // Leaving the menu without a file does not end the screen here; VerifyPlayFile below decides
  // whether to go on.
  if (!FileExists(updateFile) && GetUpdateFile(week) == UpdateFileOutcome::Stopped) return;
  if (!VerifyPlayFile(updateFile)) return;
  // What start-up checks of the other tables, for the week's plays as they are opened; before the
  // stamp, so that a repair is not taken for a table older than its update file.
  OfferTableRepair(WeekPlaysFile, WeekPlaysTitle(week));
  StampWeekPlays(week);

  LookupRequest r = PlayWindow(week);
  for (;;) {
    ShowScreen();
    const Choice c = LookupWindow(r);
    Next next = Next::Stay;
    // Zeroing with F8 rewrites plays without stamping the table, so Escape stamps it on the way
    // out.
    if (c.outcome == Outcome::Escaped)
      next = Next::LeaveStamped;
    else if (c.outcome == Outcome::ExitKey)
      next = Act(c.key, r, week);
    // Closed only after the action has run, then set to 0 so that the next round does not carry
    // the number of a closed window.
    CloseWindow(r.win);
    r.win = 0;
    if (next == Next::LeaveStamped) StampWeekPlays(week);
    if (next != Next::Stay) return;
  }
}
