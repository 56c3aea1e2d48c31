/*
 * Runs the reports menus, from the choice of the week to the printed or viewed report.
 * ReportsAndGraphs settles the week, loads the season totals, asks where output goes and then
 * stays in the main menu until the user leaves. One Visit is passed by reference through the
 * menus, so the totals, the week's plays and the output choice carry over from one report to the
 * next. The week itself is kept in TheReports, and changing it means loading the totals again.
 */
#include "reports/reports_and_graphs.h"

#include <string>
#include <vector>

#include "base/league_state.h"
#include "base/text.h"
#include "machine/clock.h"
#include "machine/keys.h"
#include "machine/video.h"
#include "reports/league_site.h"
#include "reports/print_framework.h"
#include "reports/report_catalogue.h"
#include "reports/report_tables.h"
#include "reports/screen_report.h"
#include "reports/season_tables.h"
#include "reports/standings_graph.h"
#include "machine/printer.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "ui/file_viewer.h"
#include "ui/input.h"
#include "ui/menus.h"
#include "ui/messages.h"
#include "ui/report_output.h"
#include "ui/screen.h"
#include "ui/windows.h"
#include "ui/toolkit.h"

namespace {

const char* const ScreenTitle = "REPORTS AND GRAPHS";
const char* const WeekPrompt = "Enter Week For Reports";

// What the reports program holds for one visit.
struct Visit {
  // Reports get this table itself, not a copy, and may sort it, so a procedure that needs a
  // certain order has to make it.
  FranchiseTotals totals;
  // Filled only when a report that needs plays is run.
  WeekPlayTable weekPlays;
  ReportOutput output;
  // The answer of StartGraphs at the start of the visit, handed to the standings graph each time
  // it is shown.
  bool graphsPossible = true;
};

// The report week the program starts with: the week the commands use, but at the end of the
// season the user's answer (17 when none is given).
Week DefaultReportWeek() {
  Week week{0};
  // The prompt appears only when the current week is the season's last; in an earlier week the
  // first test fails and nothing is asked.
  if (TheLeague.CurrentWeek.number == LastSeasonWeek && EnterWeek(WeekPrompt, week)) return week;
  return UnaskedReportWeek();
}

// A week past the season's last is read as the last.
Week SeasonWeek(Week week) { return std::min(week, Week{LastSeasonWeek}); }

// Output is written only once a choice is complete, and the loop has no other way out, so the
// caller always comes back with a full setting.
void ChooseOutput(ReportOutput& output) {
  for (;;) {
    const Choice asked = PickMenu("Output To", "Printer!Screen", MenuScheme, 1);
    // Escape gives 0, which goes on to the paper menu like the printer does. RunReport tests only
    // for ScreenTarget, so 0 prints.
    const int target = asked.outcome == Outcome::Chosen ? asked.item : 0;
    if (target == ScreenTarget) {
      output = ReportOutput{ScreenTarget, 0, OrdinaryPrinter, ""};
      return;
    }
    const Choice paperChoice =
        PickMenu("Select Paper Option", "8 1/2 x 11 SIZE PAPER!14 x 11 SIZE!HP Compatible Laser", MenuScheme, 1);
    // Escape from the paper menu goes back to "Output To".
    if (paperChoice.outcome != Outcome::Chosen) continue;
    const int paper = paperChoice.item;
    // Item 3 is a printer and not a paper size, so it is turned into letter paper with the laser
    // printer. Items 1 and 2 are already the values of LetterPaper and WidePaper.
    if (paper == 3)
      output = ReportOutput{target, LetterPaper, LaserPrinter, "100"};
    else
      output = ReportOutput{target, paper, OrdinaryPrinter, ""};
    return;
  }
}

// "How Many Copies?": 0 for Escape; anything but a number beeps and asks again.
int AskCopies() {
  for (;;) {
    const EditedField answer = PromptBox({.prompt = "How Many Copies?", .length = 2});
    if (answer.key == KeyEscape) return 0;
    const std::string number = NumericText(answer.text);
    // A typed 0 is accepted and has the same effect as Escape: nothing is printed.
    if (!number.empty() && TextValue(number) >= 0) return static_cast<int>(TextValue(number));
    Beep();
  }
}

// The first procedure the user stops ends the whole entry. Stopping Player Scoring within All
// Weekly Reports means that Scoring Plays is not run.
bool RunProcedures(const CatalogueEntry& entry, Visit& visit, int channel) {
  ReportContext report{visit.totals, visit.weekPlays, visit.output, channel};
  for (ReportProcedure procedure : entry.procedures)
    if (!procedure(report)) return false;
  return true;
}

// The report is written to its file in full and the file closed before the viewer opens it by
// name.
void RunToScreen(const CatalogueEntry& entry, Visit& visit) {
  const std::string name = TheLeague.ReportDrive + entry.fileName;
  if (!OpenReportFile(TheLeague.ReportDrive, entry.fileName, ReportChannel)) {
    ShowMessage("ERROR CREATING " + name, MessageErrorWait);
    return;
  }
  const bool completed = RunProcedures(entry, visit, ReportChannel);
  // The result of closing is tested before the user's stop, so a failed write is reported even for
  // a report that was stopped.
  if (!CloseReportFile(ReportChannel)) {
    ShowMessage("ERROR WRITING " + name + "!THE DISK IS FULL", MessageErrorWait);
    return;
  }
  // A stopped report is not shown; its file stays on the drive with what was written.
  if (!completed) return;
  ShowCursor(false);
  SetCursorPosition(1, 1);
  ViewFile(name, 78, 22, TheToolkit.BodyAttr[ListScheme]);
}

// Each copy runs the procedures again from the start, and a stop during one copy also drops those
// still to come.
void RunToPrinter(const CatalogueEntry& entry, Visit& visit) {
  const int copies = AskCopies();
  if (copies > 0) PrinterJobTitle(entry.title);
  for (int copy = 1; copy <= copies; ++copy)
    if (!RunProcedures(entry, visit, 0)) break;
  // Also reached after a stop, so a job that was given a title is ended.
  if (copies > 0) EndPrintJob();
}

void RunReport(ReportId id, Visit& visit) {
  const CatalogueEntry& entry = CatalogueEntryOf(id);
  // The plays are read only for entries that need them, and a table that already holds the report
  // week is used again.
  if (entry.weekPlays && visit.weekPlays.loadedWeek != TheReports.week) LoadWeekPlays(visit.weekPlays);
  if (visit.output.outputTarget == ScreenTarget)
    RunToScreen(entry, visit);
  else
    RunToPrinter(entry, visit);
}

void ChangeWeek(Visit& visit) {
  Week entered{0};
  // The weeks are compared after the cut to the season's last: 18 entered while the reports stand
  // at 17 changes nothing and reads nothing.
  if (EnterWeek(WeekPrompt, entered) && SeasonWeek(entered) != TheReports.week) {
    TheReports.week = SeasonWeek(entered);
    // A stopped reading leaves the totals read so far in use.
    LoadSeasonTotals(visit.totals);
    // Marks the plays as not loaded. Without this, going from week 5 to 6 and back to 5 with no
    // plays report in between would find 5 still marked and reuse the old table.
    visit.weekPlays.loadedWeek = Week{0};
  }
  // The week prompt's key legend goes with it.
  ShowHeader(ScreenTitle);
}

// A sub-menu entry: a report, the standings graph, or back to the reports menu.
enum class Action { Report, Graph, Back };
struct SubMenuItem {
  const char* text;
  Action action;
  // Read only when the action is Report; Back and Graph items carry AllWeekly merely to fill it.
  ReportId report;
};
struct SubMenu {
  // The help topic, put into HelpContext while the menu is up.
  const char* topic;
  int columns;
  std::vector<SubMenuItem> items;
};

constexpr SubMenuItem Back{"X!MAIN REPORT MENU", Action::Back, ReportId::AllWeekly};
constexpr SubMenuItem Graph(const char* text) { return {text, Action::Graph, ReportId::AllWeekly}; }
constexpr SubMenuItem Report(const char* text, ReportId id) { return {text, Action::Report, id}; }

const SubMenu WeeklyMenu{"SCRNRPT2", 1,
                         {Report("A!All Weekly Reports", ReportId::AllWeekly),
                          Report("B!Weekly Winning Report", ReportId::WeeklyWinning),
                          Report("C!Player Scoring Report", ReportId::PlayerScoring),
                          Report("D!Scoring Plays Report", ReportId::ScoringPlays),
                          Report("E!Starting Team Worksheets", ReportId::StartingWorksheets), Back}};
const SubMenu SetupMenu{"SCRNRPT3", 1,
                        {Report("A!Player Point Assignments", ReportId::PointAssignments),
                         Report("B!Player Positions", ReportId::Positions),
                         Report("C!Play-Types", ReportId::PlayTypes),
                         Report("D!Division Setup", ReportId::DivisionSetup), Back}};
// Weekly Standings here and Weekly Winning Report in the weekly menu run the same catalogue entry.
const SubMenu StandingsMenu{"SCRNRPT4", 1,
                            {Graph("A!Graph of Season Standings"),
                             Report("B!Season Standings", ReportId::FranchiseStandings),
                             Report("C!Division Standings", ReportId::DivisionStandings),
                             Report("D!Weekly Standings", ReportId::WeeklyWinning),
                             Report("E!Playoff Report", ReportId::Playoffs), Back}};
const SubMenu SchedulesMenu{"SCRNRPT5", 1,
                            {Report("A!Schedules by Week", ReportId::ScheduleByWeek),
                             Report("B!Schedules by Franchise", ReportId::ScheduleByFranchise), Back}};
const SubMenu PlayerMenu{"SCRNRPT6", 2,
                         {Report("A!NFL Roster", ReportId::NflRoster),
                          Report("B!Franchise Rosters", ReportId::FranchiseRosters),
                          Report("C!Draft Night Player List", ReportId::DraftList),
                          Report("D!Non-Drafted Scoring Players", ReportId::NonDraftedScoring),
                          Report("E!Top Twenty Scoring Players", ReportId::TopTwenty),
                          Report("F!Players on Waivers / IR", ReportId::WaiversAndReserve), Back}};
const SubMenu AllMenu{"SCRNRPT7", 2,
                      {Report("A!All Weekly Reports", ReportId::AllWeekly),
                       Report("B!Weekly Winning Report", ReportId::WeeklyWinning),
                       Report("C!Player Scoring Report", ReportId::PlayerScoring),
                       Report("D!Scoring Plays Report", ReportId::ScoringPlays),
                       Report("E!Starting Team Worksheets", ReportId::StartingWorksheets),
                       Report("F!Player Point Assignments", ReportId::PointAssignments),
                       Report("G!Player Positions", ReportId::Positions),
                       Report("H!Play Types", ReportId::PlayTypes),
                       Report("I!Division Setup", ReportId::DivisionSetup),
                       Graph("J!Graph of Season Standings"),
                       Report("K!Season Standings", ReportId::FranchiseStandings),
                       Report("L!Division Standings", ReportId::DivisionStandings),
                       Report("M!Schedules by Week", ReportId::ScheduleByWeek),
                       Report("N!Schedules by Franchise", ReportId::ScheduleByFranchise),
                       Report("O!NFL Roster", ReportId::NflRoster),
                       Report("P!Franchise Rosters", ReportId::FranchiseRosters),
                       Report("Q!Draft Night Player List", ReportId::DraftList),
                       Report("R!Non-Drafted Scoring Players", ReportId::NonDraftedScoring),
                       Report("S!Top Twenty Scoring Players", ReportId::TopTwenty),
                       Report("T!Players on Waivers / IR", ReportId::WaiversAndReserve), Back}};

// A menu of the reports program: spaced rows when they fit on the screen, with the bar on
// highlighted.
MenuChoice ReportMenu(const std::string& title, const std::vector<std::string>& items, int columns, int highlighted) {
  // Two columns round the rows up. The 21 items of AllMenu make 11 rows, and 2 * 11 + 3 = 25 is
  // over 17, so they are set close; the 6 of WeeklyMenu in one column give 15 and are spaced.
  // Seven rows are the most that still get spacing.
  const int rows = columns == 2 ? (static_cast<int>(items.size()) + 1) / 2 : static_cast<int>(items.size());
  return MenuBox({.title = title,
                  .items = items,
                  .columns = columns,
                  .spaced = 2 * rows + 3 <= 17,
                  .scheme = MenuScheme,
                  .highlighted = highlighted,
                  .legend = "F1=Help"});
}

// The item chosen; 0 for none.
int ChosenItem(const MenuChoice& picked) { return picked.outcome == Outcome::Chosen ? picked.item : 0; }

// The texts are copied in item order, so the number picked, counted from 1, leads back to the item
// one place lower in menu.items.
void RunSubMenu(const SubMenu& menu, Visit& visit) {
  std::vector<std::string> texts;
  for (const SubMenuItem& item : menu.items) texts.push_back(item.text);
  int highlighted = 1;
  for (;;) {
    // Set on every pass, so the menu has its own topic again whatever the last report left there.
    TheLeague.HelpContext = menu.topic;
    const MenuChoice shown = ReportMenu("Select Report", texts, menu.columns, highlighted);
    // Kept for the next pass, so the bar returns to the entry just used.
    highlighted = shown.highlighted;
    const int picked = ChosenItem(shown);
    // Leaving without a choice gives 0 and goes back to the main menu, as the Back item does.
    if (picked < 1 || picked > static_cast<int>(menu.items.size())) return;
    const SubMenuItem& item = menu.items[size_t(picked) - 1];
    if (item.action == Action::Back) return;
    if (item.action == Action::Graph) {
      ShowStandingsGraph(visit.totals, visit.output, visit.graphsPossible);
      ShowHeader(ScreenTitle);
    } else {
      RunReport(item.report, visit);
    }
  }
}

// RunMainMenu acts on the position in this list and not on the letter, so moving or adding an item
// means changing its switch as well.
const std::vector<std::string> MainItems = {
    "A!Weekly Reports", "B!League Setup Reports", "C!Franchise Standings", "D!Franchise Schedules",
    "E!Player Information", "F!Screen Report", "H!All Reports", "G!Change Week", "H!Printer Options",
    "P!Publish League Pages", "X!MAIN MENU"};

void RunMainMenu(Visit& visit) {
  // In the order of the first five main items: item 3, Franchise Standings, takes subMenus[2], the
  // StandingsMenu.
  const SubMenu* const subMenus[] = {&WeeklyMenu, &SetupMenu, &StandingsMenu, &SchedulesMenu, &PlayerMenu};
  int highlighted = 1;
  for (;;) {
    TheLeague.HelpContext = "SCRNRPT1";
    const MenuChoice shown = ReportMenu("Select Option", MainItems, 2, highlighted);
    highlighted = shown.highlighted;
    const int picked = ChosenItem(shown);
    switch (picked) {
      case 1: case 2: case 3: case 4: case 5:
        RunSubMenu(*subMenus[picked - 1], visit);
        break;
      case 6:
        ScreenReport(visit.totals);
        ShowHeader(ScreenTitle);
        break;
      case 7: RunSubMenu(AllMenu, visit); break;
      case 8: ChangeWeek(visit); break;
      case 9: ChooseOutput(visit.output); break;
      case 10:
        PublishFromReports(visit.totals);
        ShowHeader(ScreenTitle);
        break;
      // Reached by the last item, X, and by 0 when nothing was chosen; both end the visit.
      default: return;
    }
  }
}

}  // namespace

void ReportsAndGraphs() {
  CloseWindow(TheLeague.LoadingWindow);
  // Cleared so that the closed window's number is not used again.
  TheLeague.LoadingWindow = 0;
  TheLeague.HelpContext = "SCRNREPT";
  // The week is settled before the totals are loaded, and a week past the season's last is cut
  // here, since it serves as an index into the weekly points.
  TheReports.week = SeasonWeek(DefaultReportWeek());
  // With no franchises the visit ends before graphics are started or totals read.
  if (TheLeague.FranchiseCount == 0) {
    ShowMessage("You Need to Set Up Some Franchises", MessageError);
    return;
  }
  Visit visit;
  visit.graphsPossible = StartGraphs();
  ShowHeader(ScreenTitle);
  // A first load that does not finish ends the visit, unlike one after a change of week, where the
  // menus go on.
  if (!LoadSeasonTotals(visit.totals)) return;
  ChooseOutput(visit.output);
  RunMainMenu(visit);
}
