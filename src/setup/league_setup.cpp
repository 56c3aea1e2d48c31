/*
 * Shows the set-up menu over and over, sending each choice to its own screen or question, until
 * the user leaves or picks the last item. The choices made here change TheLeague in memory;
 * LeaveSetUp then checks the divisions against the final franchise count and saves. The
 * highlighted item is carried from one round to the next, so the menu reopens where the user was.
 */
#include "setup/league_setup.h"

#include <string>
#include <vector>

#include "base/league_state.h"
#include "base/text.h"
#include "data/divisions.h"
#include "data/system_layout.h"
#include "machine/keys.h"
#include "machine/video.h"
#include "setup/franchise_setup.h"
#include "setup/play_type_setup.h"
#include "setup/point_assignments.h"
#include "setup/position_setup.h"
#include "setup/setup_save.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "ui/menus.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace {

// The order is tied to the switch in LeagueSetUp and to MenuEnd, which go by item number: a new
// item means changing all three.
const std::vector<std::string> SetUpItems = {
    "A!Enter League Name",         "B!Set Up Franchises",      "C!Set Warning Messages",
    "D!Set Draft Order",           "E!Set Current Week",       "F!Set Up Player Positions",
    "G!Set Up Play Types",         "H!Set Player Point Assignments", "I!Set Monitor Type",
    "X!MAIN MENU"};
constexpr int MenuEnd = 10;

// Stands in the league name while none has been entered. EnterLeagueName shows it as an empty
// field and puts it back when the field is left empty.
const char* const NotSetUp = "LEAGUE NOT SET UP";

void EnterLeagueName() {
  const std::string current = TheLeague.LeagueName == NotSetUp ? "" : TheLeague.LeagueName;
  const EditedField name =
      PromptBox({.prompt = "Enter The Name of Your League", .value = current, .length = LeagueNameWidth});
  if (name.key == KeyEscape) return;
  TheLeague.LeagueName = name.text.empty() ? NotSetUp : name.text;
}

void SetWarningMessages() {
  ShowKeyLegend(" ", " ", "!ESC=Setup Menu!");
  // The setting holds the item number as text, "1" for Yes and "2" for No. Any value other than
  // "1" starts the menu on No.
  const Choice answer = PickMenu("Suppress Warning Messages", "Yes!No", MenuScheme, TheLeague.SuppressWarnings == "1" ? 1 : 2);
  if (answer.outcome == Outcome::Chosen) TheLeague.SuppressWarnings = std::to_string(answer.item);
}

void SetDraftOrder() {
  ShowKeyLegend(" ", " ", "!ESC=Setup Menu!");
  // With 10 franchises the choices read "1 to 10, 1 to 10", the same order each round, and "1 to
  // 10, 10 to 1", which turns round every other round.
  const std::string n = std::to_string(TheLeague.FranchiseCount);
  const std::string items = "Franchise 1 to " + n + ", 1 to " + n + ", 1 to " + n + " etc!" +
                            "Franchise 1 to " + n + ", " + n + " to 1, 1 to " + n + " etc";
  const Choice answer = PickMenu("Select Draft Order", items, MenuScheme, TheLeague.DraftOrder == "2" ? 2 : 1);
  if (answer.outcome == Outcome::Chosen) TheLeague.DraftOrder = std::to_string(answer.item);
}

void SetCurrentWeek() {
  ShowKeyLegend(" ", " ", "!ESC=Setup Menu!");
  EnterWeek("Enter Current Week of the Season", TheLeague.CurrentWeek);
}

void SetMonitorType() {
  ShowKeyLegend(" ", " ", "!ESC=Setup Menu!");
  const int stored = static_cast<int>(TextValue(TheLeague.MonitorSetting));
  const Choice answer = PickMenu("Select Monitor Type",
                                 "A  Monitor Automatically Set by ZOR!B  Monochrome Monitor!C  Color Monitor",
                                 MenuScheme, stored >= 1 && stored <= 3 ? stored : 1);
  const int setting = answer.outcome == Outcome::Chosen ? answer.item : 1;
  // Automatic stays stored as such; the colours follow the adapter found at start-up.
  TheLeague.MonitorSetting = setting == 1 ? (MonochromeMonitor(TheLeague.MonitorType) ? "2" : "3") : std::to_string(setting);
  SetColourScheme();
  TheLeague.MonitorSetting = std::to_string(setting);
}

// On leaving: a franchise count that cannot have divisions switches them off.
void LeaveSetUp() {
  // Checked here and not on the franchise screen, because the count may have changed after
  // divisions were chosen. The save has to follow, so that the settings switched off are the ones
  // stored.
  if (!DivisionsPossible(TheLeague.FranchiseCount)) {
    TheLeague.DivisionsInUse = false;
    TheLeague.PlayoffWeeks = 0;
  }
  SaveSetUp();
}

}  // namespace

void LeagueSetUp() {
  CloseWindow(TheLeague.LoadingWindow);
  // Set to 0 so that the closed window's number is not kept and used again.
  TheLeague.LoadingWindow = 0;
  TheLeague.HelpContext = "SETUP";
  int choice = 1;
  for (;;) {
    ShowHeader("LEAGUE SET UP");
    ShowKeyLegend(" ", " ", " ");
    const MenuChoice result = MenuBox({.title = "Select Option",
                                       .items = SetUpItems,
                                       .columns = 2,
                                       .spaced = true,
                                       .scheme = MenuScheme,
                                       .highlighted = choice,
                                       .legend = "F1=Help!!"});
    choice = result.highlighted;
    // Leaving the menu and picking its last item do the same thing, so there is one way out and it
    // saves.
    if (result.outcome != Outcome::Chosen || result.item == MenuEnd) {
      LeaveSetUp();
      return;
    }
    switch (result.item) {
      case 1:
        EnterLeagueName();
        break;
      case 2:
        SetUpFranchises();
        break;
      case 3:
        SetWarningMessages();
        break;
      case 4:
        SetDraftOrder();
        break;
      case 5:
        SetCurrentWeek();
        break;
      case 6:
        SetUpPositions();
        break;
      case 7:
        SetUpPlayTypes();
        break;
      case 8:
        SetPointAssignments();
        break;
      case 9:
        SetMonitorType();
        break;
      default:
        break;
    }
  }
}
