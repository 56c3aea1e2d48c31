// The trades mode: two franchises side by side, a player traded from either to the other.
#include "roster/trades.h"

#include <string>
#include <vector>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "dbase/errors.h"
#include "roster/moving_lists.h"
#include "roster/roster_modes.h"
#include "roster/roster_records.h"
#include "roster/roster_screen.h"
#include "ui/colours.h"
#include "ui/menus.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/windows.h"
#include "views/file_errors.h"

namespace {

// The traded player's record of week w, given to the franchise: his own when he has one, else a
// new active record copied from the traded one. What is written goes into the log.
bool TradeWeek(const std::string& traded, const std::string& week, const std::string& to, WriteLog& log) {
  // A record number belongs to one week's record only, so the player is recognised in the other
  // weeks by name and position.
  const std::string name = GetField(traded, PlayersFile, PlayerNameField);
  const std::string positionNo = GetField(traded, PlayersFile, PlayerPositionField);
  std::string record;
  int32_t recordNo = 0;
  // Three outcomes: a record found is rewritten, a missing one falls through to the copy below,
  // and any other error stops the trade.
  if (const FileResult found = FindPlayerRecord(week, name, positionNo, record, recordNo); found) {
    std::string changed = record;
    PutField(changed, PlayersFile, PlayerFranchiseField, to);
    PutField(changed, PlayersFile, PlayerStarterField, "0");
    if (const FileResult written = RewritePlayerRecord(recordNo, record, changed); !written) {
      ShowFileResult("ERROR CHANGING PLAYER KEYS", written);
      return false;
    }
    // Logged only after the write has succeeded, with both versions of the record, so that Undo
    // can go back to the old one.
    log.Rewritten(recordNo, record, changed);
    return true;
  } else if (!found.NotFound()) {
    ShowFileResult("ERROR GETTING PLAYER DATA", found);
    return false;
  }
  // Fields not set below, such as name and position, carry over from the traded record.
  std::string copy = traded;
  PutField(copy, PlayersFile, PlayerFranchiseField, to);
  PutField(copy, PlayersFile, PlayerStarterField, "0");
  PutField(copy, PlayersFile, PlayerStatusField, std::string(1, ActiveStatus));
  PutField(copy, PlayersFile, PlayerWeekField, week);
  PutField(copy, PlayersFile, PlayerPointsField, "0");
  PutField(copy, PlayersFile, PlayerSuffixField, NewRandomSuffix());
  bool keysFailed = false;
  // keysFailed tells a failure in the indexes from one in the data record, which decides the
  // message.
  const FileResult added = AddPlayerRecord(copy, recordNo, keysFailed);
  if (!added) {
    ShowFileResult(keysFailed ? "ERROR ADDING NEW PLAYER INDEX" : "ERROR ADDING NEW PLAYER RECORD", added);
    return false;
  }
  log.Added(recordNo, copy);
  return true;
}

// "Select Second Franchise": every franchise but the first, in franchise order; the franchise
// number chosen, 0 for Esc.
int SelectSecondFranchise(int first) {
  // Turns a menu item back into a franchise number, as the menu has a gap: with franchise 2 of 4
  // left out the items are 1, 3 and 4, so item 2 means franchise 3.
  std::vector<int> numbers;
  std::string items;
  for (int f = 1; f <= TheLeague.FranchiseCount; ++f) {
    if (f == first) continue;
    if (!items.empty()) items += "!";
    items += TrimText(TheLeague.FranchiseNames[size_t(f)]);
    numbers.push_back(f);
  }
  const Choice answer = PickMenu("Select Second Franchise", items, MenuScheme, 1);
  // With a single franchise there is nothing to offer, so any answer ends as 0.
  if (answer.outcome != Outcome::Chosen || answer.item < 1 || answer.item > int(numbers.size())) return 0;
  return numbers[size_t(answer.item - 1)];
}

RosterList TradeList(ListSide side, int f, PromptWording wording, int helpNumber) {
  RosterList list = MakeRosterList(side, FranchiseTitle(f), RosterPrefix(RosterWeek(), ActiveStatus, f),
                                   RosterOrders(), wording);
  list.helpNumber = helpNumber;
  // The arrow in the legend points to the other list, matching the exit key that SetExitKeys gives
  // this side.
  const std::string& arrow = side == ListSide::Left ? RightArrowSymbol : LeftArrowSymbol;
  list.legend = {" ", "F1=Help!" + EnterSymbol + "=Trade Player!" + arrow + "=Next Franchise",
                 "ESC=Select Franchise!F9=Sort Order!"};
  return list;
}

void RunTrades(int first, int second) {
  RosterList left = TradeList(ListSide::Left, first, PromptWording::Capitalised, FirstTradeHelpNumber);
  RosterList right = TradeList(ListSide::Right, second, PromptWording::LowerTo, SecondTradeHelpNumber);
  // The callback learns which list the player was taken from, and the trade goes to the franchise
  // of the other one.
  RunMovingLists(left, right, [&](int32_t recordNo, bool fromFirst) {
    return TradePlayer(recordNo, fromFirst ? second : first);
  });
}

}  // namespace

bool TradePlayer(int32_t recordNo, int toFranchise) {
  TableInUse players(PlayersFile, DataFile());
  if (!players) {
    ShowFileResult("ERROR OPENING PLAYER FILE", players.Opened());
    return false;
  }
  std::string traded;
  const FileResult read = ReadRecord(PlayersFile, recordNo, traded);
  // A record that can be read but is marked deleted fails the trade before anything is written.
  bool done = read && !RecordDeleted(traded);
  if (!done) ShowFileResult("ERROR GETTING PLAYER DATA", read);
  int notice = 0;
  if (done) ShowPopup("TRADING " + GetField(traded, PlayersFile, PlayerNameField), PromptScheme, true, notice);
  const std::string to = TwoDigits(toFranchise);
  WriteLog log;
  // The first failure ends the loop. With current week 5 and last week 7, a failure in week 6
  // leaves week 7 untouched and only week 5 in the log for Undo.
  for (Week w = RosterWeek(); done && w <= LastRosterWeek(); w = w.Next())
    done = TradeWeek(traded, w.Text(), to, log);
  // All or nothing: a week that could not be traded takes the trade back.
  if (!done) log.Undo();
  (void)ClosePlayersTable(players);
  // Still 0 when the record could not be read and no popup was drawn.
  if (notice != 0) CloseWindow(notice);
  return done;
}

void MakeTrades() {
  // Leaving the two lists comes back to the first menu; Esc in either menu leaves the mode.
  for (;;) {
    ShowHeader("TRADE PLAYERS");
    const Choice firstChoice = PickMenu("Select First Franchise", TheLeague.FranchiseList, MenuScheme, 1);
    if (firstChoice.outcome != Outcome::Chosen) return;
    const int first = firstChoice.item;
    const int second = SelectSecondFranchise(first);
    if (second == 0) return;
    RunTrades(first, second);
  }
}
