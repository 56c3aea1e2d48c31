// Draft night: franchises take players from the available list, by round in the league's draft
// order or any number at a time onto a chosen franchise; players are added, changed and deleted
// here, taken back off a franchise, and all drafted players looked over.
#include <string>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "machine/clock.h"
#include "machine/keys.h"
#include "roster/draft_order.h"
#include "roster/draft_records.h"
#include "roster/player_form.h"
#include "roster/position_counts.h"
#include "roster/roster_modes.h"
#include "roster/roster_records.h"
#include "roster/roster_screen.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "ui/input.h"
#include "ui/menus.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/windows.h"
#include "views/file_errors.h"

namespace {

// Runs the draft screen: a list of available players beside the roster of one franchise, with one
// of the two taking the keys at a time. Enter on the available list drafts the player onto the
// franchise shown. By round, that franchise follows the current turn, and each pick must be
// confirmed or reversed; by franchise, the user chooses it and can take players back off freely.
// The counts of players held are set up once per method and kept in step with each pick and
// removal.
constexpr int DraftHelpScreen = 2;
constexpr int TurnRow = 7, RoundCol = 13, PickCol = 53;

enum class Method { ByRound = 1, ByFranchise = 2 };

// The setting is kept as text; whatever is not "2" after trimming means straight order.
bool SnakeOrder() { return TrimText(TheLeague.DraftOrder) == "2"; }

void ShowTurn(const DraftTurn& turn) {
  // The numbers are padded to two places so that a 1 written over a 12 leaves no old digit behind.
  PrintAt("CURRENT ROUND " + PadRight(std::to_string(turn.round), 2), TurnRow, RoundCol, HeaderTextAttr);
  PrintAt("CURRENT PICK " + PadRight(std::to_string(turn.pick), 2), TurnRow, PickCol, HeaderTextAttr);
}

// Name and position number together find a player's records in any week. The position stays text
// because the lookups take it in that form.
struct PlayerId {
  std::string name;
  std::string positionNo;
};

// Gives false for record number 0, which stands for no highlighted line, for a failed read and for
// a deleted record. The id is filled only on success.
bool ReadPlayer(int32_t recordNo, PlayerId& id) {
  std::string r;
  if (recordNo == 0 || !ReadRecord(PlayersFile, recordNo, r) || RecordDeleted(r)) return false;
  id.name = GetField(r, PlayersFile, PlayerNameField);
  id.positionNo = GetField(r, PlayersFile, PlayerPositionField);
  return true;
}

// Delete in the available list: only a player never on a roster, and only after Yes.
void DeletePlayer(int32_t recordNo) {
  PlayerId id;
  if (!ReadPlayer(recordNo, id)) return;
  if (HasWeeklyRecords(id.name, id.positionNo)) {
    ShowMessage("Can't Delete This Player", MessageErrorWait);
    return;
  }
  Beep();
  const Choice c = PickMenu("Delete " + id.name, "Yes!No", MenuScheme, 2);
  // Only Yes goes on; leaving the menu without a choice counts as No.
  if (c.outcome != Outcome::Chosen || c.item != 1) return;
  std::string r;
  // The record is read again because removing it takes the whole record, and ReadPlayer kept only
  // two fields. The removal is tried only if this read worked, and either failure reaches the same
  // message.
  FileResult step = ReadRecord(PlayersFile, recordNo, r);
  if (step) step = RemovePlayerRecord(recordNo, r);
  if (!step) ShowFileResult("ERROR DELETING PLAYER INDEX", step);
}

// F4: every active weekly record of the current week, by franchise or by name.
void ShowDraftedPlayers() {
  LookupOrders orders;
  orders.order[1] = {"Franchise / Player Name", PlayersByRosterName, 20};
  orders.order[2] = {"Franchise / Player Position", PlayersByRosterPosition, 2};
  orders.order[3] = {"Player Name", PlayersByStatusName, 20};
  const std::string prefix = RosterWeek().Text() + ActiveStatus;
  LookupRequest look{.fileNo = PlayersFile,
                     .rowFormat = LookupPlayerFranchise,
                     .indexNo = PlayersByRosterName,
                     .startKey = prefix,
                     .prefixLength = int(prefix.size()),
                     .title = "Drafted Players",
                     .alignments = "1111",
                     .widths = "20022010",
                     .exitKeys = {KeyF10},
                     .heading = "Franchise!PN!Player!NFL Team!",
                     .orders = orders};
  for (;;) {
    look.helpNumber = DraftHelpScreen;
    const Choice c = LookupWindow(look);
    CloseWindow(look.win);
    look.win = 0;
    // F10 is the one outcome that stays in the loop: the window is closed and opened again at the
    // place asked for.
    if (!(c.outcome == Outcome::ExitKey && c.key == KeyF10)) return;
    // The search follows the order in use: a typed name for the name order, a franchise for the
    // two orders that begin with one. Giving up either question reopens the list with its start
    // key unchanged.
    if (look.indexNo == PlayersByStatusName) {
      const EditedField typed = PromptBox({.prompt = "Enter Player Name To Find", .length = 20});
      if (typed.key == KeyEscape) continue;
      // Only the start key grows, while prefixLength still covers just week and status. The list
      // therefore begins at the name but can be scrolled over all the week's drafted players.
      look.startKey = prefix + UpperText(typed.text);
    } else {
      const int f = SelectFranchise(1);
      if (f == 0) continue;
      look.startKey = prefix + TwoDigits(f);
    }
    // The remembered line is cleared so that the new start key decides where the list opens.
    look.current = LookupLine{};
  }
}

// One session of the two lists for a method: until Esc.
class DraftScreen {
 public:
  DraftScreen(Method method, FranchiseCounts& counts, int franchise, DraftTurn turn)
      : method_(method), counts_(counts), franchise_(franchise), turn_(turn) {
    // This list holds base records with the available status. Drafting changes that status, which
    // is what takes a player out of the list.
    available_ = MakeRosterList(ListSide::Left, "Available Players", RosterPrefix(Week::FromText(BaseWeek), AvailableStatus, 0),
                                RosterOrders(), PromptWording::Capitalised);
    available_.keys = {KeyIns, KeyF5, KeyF4, KeyDel};
    available_.helpNumber = DraftHelpScreen;
    available_.legend = {EnterSymbol + "=Draft Player!DELETE=Delete Player!INSERT=New Player",
                         std::string(ByRound() ? "ESC=Menu" : "ESC=Select Franchise") +
                             "!F4=Show Drafted Players!F5=Change Player",
                         "F9=Sort Order!F10=Search!" + RightArrowSymbol + "=Fran Window"};
    // The roster list starts without a key prefix or title; ShowFranchise, called at the end of
    // the constructor, supplies both before Run shows it.
    roster_ = MakeRosterList(ListSide::Right, "", "", RosterOrders(), PromptWording::Capitalised);
    roster_.helpNumber = DraftHelpScreen;
    roster_.legend = {" ", ByRound() ? "ESC=Menu!!" : EnterSymbol + "=De-Select Player!!ESC=Select Franchise",
                      LeftArrowSymbol + "=Available Players!F9=Sort Order!F10=Search"};
    ShowFranchise(ByRound() ? turn_.pick : franchise_);
  }

  void Run() {
    RosterList* active = &available_;
    for (;;) {
      if (ByRound()) ShowTurn(turn_);
      // The list without the keys is drawn again on each pass, because a pick or a removal made in
      // one list changes what the other has to show.
      ShowRosterList(active == &available_ ? roster_ : available_);
      const Choice c = RunRosterList(*active);
      if (c.outcome == Outcome::Escaped) break;
      if (active == &available_) {
        if (c.outcome == Outcome::ExitKey && c.key == KeyRight) active = &roster_;
        else AvailableKey(c);
      } else {
        // Enter takes a player off only when drafting by franchise. By round the way back is F2
        // straight after the pick, so that the turn and the rosters stay in step.
        if (c.outcome == Outcome::ExitKey && c.key == KeyLeft) active = &available_;
        else if (c.outcome == Outcome::Chosen && !ByRound()) Deselect();
      }
    }
    CloseRosterList(available_);
    CloseRosterList(roster_);
  }

 private:
  bool ByRound() const { return method_ == Method::ByRound; }

  // Sets the franchise that receives the next pick and points the roster list at its active
  // players of the current week, so the two cannot differ.
  void ShowFranchise(int f) {
    franchise_ = f;
    SetListPrefix(roster_, RosterPrefix(RosterWeek(), ActiveStatus, f), FranchiseTitle(f));
  }

  void AvailableKey(const Choice& c) {
    const int32_t highlighted = HighlightedRecord(available_);
    if (c.outcome == Outcome::Chosen) {
      Draft(highlighted);
      return;
    }
    switch (c.key) {
      case KeyIns: {
        // Record number 0 asks the form for a new player. The key it returns makes the list open
        // at that player; an empty key leaves the list where it was.
        const std::string key = PlayerForm(0, available_.look.indexNo, NewPlayerLayout);
        if (!key.empty()) available_.look.startKey = key;
        break;
      }
      case KeyF5:
        if (highlighted != 0) PlayerForm(highlighted, available_.look.indexNo, DraftedPlayerLayout);
        break;
      case KeyDel:
        if (highlighted != 0) DeletePlayer(highlighted);
        break;
      case KeyF4: ShowDraftedPlayers(); break;
      default: break;
    }
  }

  void Draft(int32_t baseRecord) {
    PlayerId id;
    if (!ReadPlayer(baseRecord, id)) return;
    const int32_t weekly = DraftPlayer(counts_, franchise_, baseRecord);
    // A result of 0 means that no pick was made, so the turn stays. By franchise there is no turn
    // to move, and the user simply goes on picking.
    if (weekly == 0 || !ByRound()) return;
    AdvancePick(id);
  }

  // After a pick by round: F1 goes on to the next pick, F2 takes the pick back (the same franchise
  // then picks again). Other keys are ignored.
  void AdvancePick(const PlayerId& drafted) {
    // Both lists are redrawn first, so that the user sees the pick in place before confirming or
    // reversing it.
    ShowRosterList(available_);
    ShowRosterList(roster_);
    ShowKeyLegend(" ", "F1=Next Pick!!F2=Reverse Pick", " ");
    for (;;) {
      const int key = ReadKey(MenuInput).extended;
      if (key == KeyF1) {
        NextPick(turn_, TheLeague.FranchiseCount, SnakeOrder());
        break;
      }
      // If the removal is refused or fails, the pick stands and the loop waits for F1 or another
      // F2.
      if (key == KeyF2 && TakeBack(drafted)) break;
    }
    ShowTurn(turn_);
    // This also runs after a reversal; the turn has not moved then, so the same franchise is shown
    // again with its roster refreshed.
    ShowFranchise(turn_.pick);
  }

  void Deselect() {
    PlayerId id;
    if (!ReadPlayer(HighlightedRecord(roster_), id)) return;
    TakeBack(id);
  }

  // The player off the franchise; the counts follow, so that the next pick is warned about
  // against what the franchise really holds.
  bool TakeBack(const PlayerId& id) {
    if (!RemoveFromTeam(id.name, id.positionNo, franchise_)) return false;
    // The count goes down only after the removal has succeeded; a refusal leaves it as it was.
    counts_.Remove(int(IntValue(id.positionNo)), franchise_);
    return true;
  }

  Method method_;
  // Belongs to the caller, so changes made here last beyond this screen when several franchises
  // are drafted one after another.
  FranchiseCounts& counts_;
  int franchise_;
  DraftTurn turn_;
  RosterList available_;
  RosterList roster_;
};

void DraftByRound() {
  FranchiseCounts counts;
  if (!SetUpFranchiseTeams(counts)) return;
  // The turn is worked out from the players already held, so a draft broken off earlier carries on
  // where it stopped. In straight order, four franchises holding 3, 3, 2 and 2 players are at
  // round 3, pick 3.
  DraftTurn turn = ComputeRoundAndPick(counts.total, TheLeague.FranchiseCount, SnakeOrder());
  if (!turn.balanced) {
    ShowMessage("There is an Imbalance of Drafted Players Amoung the Franchises.!"
                "If you are using the Franchise Method to set up the Drafted Players,!"
                "we suggest you Continue Using That Method.!"
                "Otherwise the Current Round and Current Pick will be set to 1,!"
                "and will Increment as you Select Players.",
                MessageErrorWait);
    turn = DraftTurn{1, 1, false};
  }
  ShowTurn(turn);
  DraftScreen(Method::ByRound, counts, turn.pick, turn).Run();
}

void DraftByFranchise() {
  FranchiseCounts counts;
  if (!SetUpFranchiseTeams(counts)) return;
  int next = 1;
  for (;;) {
    ShowHeader("DRAFT NIGHT");
    const int f = SelectFranchise(next);
    if (f == 0) return;
    // The franchise offered next follows from the one just worked on, so the user can go through
    // them in turn.
    next = NextFranchiseDefault(f);
    // The turn is a mere placeholder here, since this method neither shows nor advances it.
    DraftScreen(Method::ByFranchise, counts, f, DraftTurn{}).Run();
  }
}

}  // namespace

void DraftNight() {
  for (;;) {
    ShowHeader("DRAFT NIGHT");
    ShowKeyLegend(" ", " ", " ");
    const Choice c = PickMenu("Select Drafting Method", "A  Method 1 - Draft by Round!B  Method 2 - Draft by Franchise",
                              MenuScheme, 1);
    // Leaving the menu without a choice ends draft night; coming back from either method shows the
    // menu again.
    if (c.outcome != Outcome::Chosen) return;
    if (c.item == 1)
      DraftByRound();
    else
      DraftByFranchise();
  }
}
