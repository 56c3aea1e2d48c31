// The waivers and injured-reserve modes: a franchise's active roster beside the waiver list, or
// beside its injured reserve.
#include "roster/waivers.h"

#include <string>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "machine/keys.h"
#include "roster/moving_lists.h"
#include "roster/roster_modes.h"
#include "roster/roster_records.h"
#include "roster/roster_screen.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "views/file_errors.h"

namespace {

// A record marked deleted counts as a failure, like one that cannot be read. The message is shown
// here, so callers only test the result.
bool ReadPlayer(int32_t recordNo, std::string& record) {
  const FileResult read = ReadRecord(PlayersFile, recordNo, record);
  if (read && !RecordDeleted(record)) return true;
  ShowFileResult("ERROR GETTING PLAYER DATA", read);
  return false;
}

bool Rewrite(int32_t recordNo, const std::string& record, const std::string& changed) {
  const FileResult written = RewritePlayerRecord(recordNo, record, changed);
  if (!written) ShowFileResult("ERROR CHANGING PLAYER KEYS", written);
  return bool(written);
}

std::string RosterWeekText() { return RosterWeek().Text(); }

// Serves both directions of the injured reserve. Only putting a player on it benches him and notes
// the week; activating him changes the status alone.
bool ChangeStatus(int32_t recordNo, char status, bool putOnReserve) {
  std::string record;
  if (!ReadPlayer(recordNo, record)) return false;
  std::string changed = record;
  PutField(changed, PlayersFile, PlayerStatusField, std::string(1, status));
  if (putOnReserve) {
    PutField(changed, PlayersFile, PlayerStarterField, "0");
    PutField(changed, PlayersFile, PlayerActionWeekField, RosterWeekText());
  }
  return Rewrite(recordNo, record, changed);
}

// Before a franchise is chosen the roster list is empty under its blank title.
const std::string NoFranchiseTitle = "Fran:  " + std::string(21, ' ');

// The week is read at each call, so a prefix built here belongs to the current roster week.
std::string ActivePrefix(int f) { return RosterPrefix(RosterWeek(), ActiveStatus, f); }

void ShowNoFranchise(RosterList& roster) {
  // Franchise 0 gives blanks in the franchise part of the prefix, so no franchise's players come
  // under it.
  SetListPrefix(roster, ActivePrefix(0), NoFranchiseTitle);
  ShowRosterList(roster);
}

}  // namespace

bool WaivePlayer(int32_t recordNo, int franchise) {
  TableInUse players(PlayersFile, DataFile());
  if (!players) {
    ShowFileResult("ERROR OPENING PLAYER FILE", players.Opened());
    return false;
  }
  std::string record;
  bool done = ReadPlayer(recordNo, record);
  std::string base, baseChanged;
  int32_t baseNo = 0;
  // Set only once the base record has really been rewritten; it decides whether there is something
  // to put back if the second write fails.
  bool baseFreed = false;
  if (done) {
    const std::string name = GetField(record, PlayersFile, PlayerNameField);
    const std::string positionNo = GetField(record, PlayersFile, PlayerPositionField);
    if (const FileResult found = FindPlayerRecord(BaseWeek, name, positionNo, base, baseNo); found) {
      baseChanged = base;
      PutField(baseChanged, PlayersFile, PlayerStatusField, std::string(1, AvailableStatus));
      // A failed rewrite clears done as well, so the weekly record is then left alone and the
      // player stays on his franchise.
      done = baseFreed = Rewrite(baseNo, base, baseChanged);
    } else {
      ShowFileResult("COULDN'T FIND WEEK 0 KEY", found);
    }
  }
  if (done) {
    // Changed in a copy, because the rewrite needs the old text beside the new one.
    std::string waiver = record;
    PutField(waiver, PlayersFile, PlayerStatusField, std::string(1, WaivedStatus));
    PutField(waiver, PlayersFile, PlayerFranchiseField, "");
    PutField(waiver, PlayersFile, PlayerWaivedByField, TwoDigits(franchise));
    // Week, status and franchise change together, which takes the record out of the roster's
    // prefix and puts it under the waiver list's: "99", "2" and two blanks.
    PutField(waiver, PlayersFile, PlayerWeekField, WaiverWeek);
    // The week field now holds the waiver week, so this field is what still tells when he was
    // waived.
    PutField(waiver, PlayersFile, PlayerActionWeekField, RosterWeekText());
    done = Rewrite(recordNo, record, waiver);
    // Still on the franchise: he must not be on the available list too.
    if (!done && baseFreed) (void)RewritePlayerRecord(baseNo, baseChanged, base);
  }
  (void)ClosePlayersTable(players);
  return done;
}

bool PutOnInjuredReserve(int32_t recordNo) { return ChangeStatus(recordNo, InjuredStatus, true); }

bool ActivatePlayer(int32_t recordNo) { return ChangeStatus(recordNo, ActiveStatus, false); }

namespace {

// Franchise f's roster beside the waiver list, until Esc in the roster list.
void RunWaivers(RosterList& roster, RosterList& waivers, int f) {
  SetListPrefix(roster, ActivePrefix(f), FranchiseTitle(f));
  bool inRoster = true;
  for (;;) {
    // The list that takes the keys is drawn anew at each turn, so the roster needs no separate
    // redraw after a waiver.
    const int key = RunRosterList(inRoster ? roster : waivers).key;
    // Enter does nothing in the waiver list, which simply runs again. Esc there goes back to the
    // roster, and only a second Esc ends the loop.
    if (!inRoster) {
      // The waiver list is only to look at.
      inRoster = key == KeyLeft || key == KeyEscape;
    } else if (key == KeyEscape) {
      return;
    } else if (key == KeyRight) {
      inRoster = false;
    } else if (key == KeyEnter && HighlightedRecord(roster) != 0) {
      // The roster list goes on where he was: its start key is now the player after him.
      WaivePlayer(HighlightedRecord(roster), f);
      // Redrawn by hand because the keys stay with the roster list; this happens whether or not
      // the waiver succeeded.
      ShowRosterList(waivers);
    }
  }
}

std::string ReservePrefix(int f) { return RosterPrefix(RosterWeek(), InjuredStatus, f); }

// Franchise f's active roster beside its injured reserve, until Esc.
void RunInjuredReserve(RosterList& roster, RosterList& reserve, int f) {
  SetListPrefix(roster, ActivePrefix(f), FranchiseTitle(f));
  // The title is the same for every franchise, so the list's own is handed back.
  SetListPrefix(reserve, ReservePrefix(f), reserve.look.title);
  // Only the reserve is drawn here; RunRosterList draws the roster at the first turn of the loop.
  ShowRosterList(reserve);
  bool inRoster = true;
  for (;;) {
    const int key = RunRosterList(inRoster ? roster : reserve).key;
    // Esc ends the loop from either list, unlike in RunWaivers.
    if (key == KeyEscape) return;
    if (inRoster && key == KeyRight) {
      SetListPrefix(reserve, reserve.prefix, reserve.look.title);  // from its first player
      inRoster = false;
    } else if (!inRoster && key == KeyLeft) {
      inRoster = true;
    } else if (key == KeyEnter && inRoster && HighlightedRecord(roster) != 0) {
      // The rewrite changes the status under the same record number, so this number finds him
      // again in the other list.
      const int32_t moved = HighlightedRecord(roster);
      if (PutOnInjuredReserve(moved)) {
        // The reserve list shows him; the roster list starts again from its first player.
        PlaceListAt(reserve, moved);
        SetListPrefix(roster, roster.prefix, roster.look.title);
      }
      // Drawn without taking keys, since the roster list keeps them; after a failure the list
      // comes back where it was.
      ShowRosterList(reserve);
    } else if (key == KeyEnter && !inRoster && HighlightedRecord(reserve) != 0) {
      const int32_t moved = HighlightedRecord(reserve);
      // After a failure the roster keeps its place. The reserve list goes on taking keys and is
      // redrawn at the next turn.
      if (ActivatePlayer(moved)) PlaceListAt(roster, moved);
      ShowRosterList(roster);
    }
  }
}

}  // namespace

void Waivers() {
  ShowHeader("WAIVERS");
  const std::array<std::string, 3> legend = {
      " ", "F1=Help!!", "ESC=Select Franchise!" + EnterSymbol + "=Waive Player!F9=Sort Order"};
  RosterList roster =
      MakeRosterList(ListSide::Left, NoFranchiseTitle, ActivePrefix(0), RosterOrders(), PromptWording::Capitals);
  // This prefix names no franchise, so the list shows the waived players of all franchises and
  // keeps its prefix while the roster changes.
  RosterList waivers = MakeRosterList(ListSide::Right, "Players on Waivers", RosterPrefix(Week::FromText(WaiverWeek), WaivedStatus, 0),
                                      RosterOrders(), PromptWording::Capitals);
  roster.helpNumber = waivers.helpNumber = WaiverHelpNumber;
  roster.legend = waivers.legend = legend;
  ShowRosterList(roster);
  ShowRosterList(waivers);
  // The menu starts on the first franchise each time, and Esc, which gives 0, ends the mode.
  for (int f = SelectFranchise(1); f != 0; f = SelectFranchise(1)) {
    RunWaivers(roster, waivers, f);
    // Empties the roster list so that the last franchise's players do not stand beside the menu.
    ShowNoFranchise(roster);
  }
  CloseRosterList(roster);
  CloseRosterList(waivers);
}

void InjuredReserve() {
  ShowHeader("INJURED RESERVE");
  RosterList roster =
      MakeRosterList(ListSide::Left, NoFranchiseTitle, ActivePrefix(0), RosterOrders(), PromptWording::LowerTo);
  roster.helpNumber = ActiveRosterHelpNumber;
  roster.legend = {" ", "F1=Help!" + EnterSymbol + "=Put Player on IR!" + RightArrowSymbol + "=IR Window",
                   "ESC=Select Franchise!F9=Sort Order!"};
  RosterList reserve = MakeRosterList(ListSide::Right, "Players on Injured Reserve", ReservePrefix(0), RosterOrders(),
                                      PromptWording::LowerTo);
  reserve.helpNumber = InjuredReserveHelpNumber;
  reserve.legend = {" ", "F1=Help!" + EnterSymbol + "=Activate Player!" + LeftArrowSymbol + "=Active Player Window",
                    "ESC=Select Franchise!F9=Sort Order!"};
  // Both lists are drawn empty, under franchise 0, before the first menu appears.
  ShowRosterList(roster);
  ShowRosterList(reserve);
  for (int f = SelectFranchise(1); f != 0; f = SelectFranchise(1)) {
    RunInjuredReserve(roster, reserve, f);
    // Back to both lists empty before the next franchise.
    SetListPrefix(reserve, ReservePrefix(0), reserve.look.title);
    ShowNoFranchise(roster);
    ShowRosterList(reserve);
  }
  // The lists stay on the screen between franchises and are closed only when the mode ends.
  CloseRosterList(roster);
  CloseRosterList(reserve);
}
