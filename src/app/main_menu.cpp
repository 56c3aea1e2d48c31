#include "app/main_menu.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <vector>

#include "data/file_access.h"
#include "data/file_definitions.h"
#include "views/file_errors.h"
#include "views/file_indexing.h"
#include "views/help.h"
#include "views/league_files.h"
#include "views/rebuild_indexes.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "data/write_pass.h"
#include "app/programs.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "ui/input.h"
#include "machine/keys.h"
#include "base/league_state.h"
#include "machine/clock.h"
#include "machine/dos.h"
#include "machine/graphics.h"
#include "machine/keyboard.h"
#include "machine/pcx.h"
#include "machine/text_image.h"
#include "machine/video.h"
#include "machine/adapters.h"
#include "ui/menus.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "data/nfl_teams.h"
#include "data/system_record.h"
#include "data/table_fields.h"
#include "base/text.h"
#include "ui/windows.h"


namespace {

const std::vector<std::string> MainMenuItems = {
    "A!League Set Up",         "B!Draft Night", "C!Select Starting Players", "D!Make Trades",
    "E!Waivers",               "F!Injured Reserve", "G!Update Weekly Scoring", "H!Reports and Graphs",
    "I!File Indexing",         "X!END ZOR PROGRAM"};

const char* const LoadingMessages[] = {
    "LOADING SET UP PROGRAM",         "LOADING DRAFT NIGHT PROGRAM", "LOADING STARTING SELECTION PROGRAM",
    "LOADING TRADE PLAYERS PROGRAM",  "LOADING WAIVERS PROGRAM",     "LOADING INJURED RESERVE PROGRAM",
    "LOADING UPDATE PROGRAM",         "LOADING REPORT PROGRAM"};

constexpr int MenuEnd = 10;

// Thousands wanted, remainder dropped ("about 0K" just under a limit).
std::string Shortfall(long need, long have) { return std::to_string((need - have) / 1000); }

bool OpenLeagueSystemFile() {
  if (FileExists("SYSTEMP.DAT")) return bool(OpenSystemFile("SYSTEMP.DAT"));
  // A missing system file of a league whose tables hold records is a loss the user is told of
  // before anything is made.
  if (CheckSystemFileLength().Lost()) return false;
  // A missing system file is created empty: every setting then reads as blank.
  return bool(CreateSystemFile("SYSTEMP.DAT", ""));
}

// A missing or short system file where the tables hold records: said, and going on asked; on
// going on the file is made whole (blank where it was lost). True for a whole file.
bool GoOnWithLostSystemFile() {
  const SystemFileLoss loss = CheckSystemFileLength();
  if (!loss.Lost()) return true;
  ClearBackground();
  const std::string what = loss.missing ? "SYSTEMP.DAT IS MISSING"
                                        : "SYSTEMP.DAT IS DAMAGED: IT IS CUT SHORT!IT HOLDS " + std::to_string(loss.size) +
                                              " OF ITS " + std::to_string(SystemFileLength) + " BYTES";
  ShowMessage(what + "!" + loss.table + " HOLDS " + std::to_string(loss.records) + " RECORDS OF THIS LEAGUE!" +
                  "GOING ON SETS UP ITS SETTINGS AGAIN FROM BLANK",
              MessageWarning);
  const Choice answer = PickMenu("GO ON WITH THIS LEAGUE?", "YES!NO", MenuScheme, 2);
  if (answer.outcome != Outcome::Chosen || answer.item != 1) return false;
  const FileResult completed = CompleteSystemFile();
  if (completed) return true;
  ShowFileError(completed, "WRITING SYSTEMP.DAT");
  return false;
}

void ReadMonitorSetting() {
  std::string setting;
  // A setting that cannot be read stays blank: the colour tables of no setting.
  (void)ReadSystemText(MonitorTypePos, FlagWidth, setting);
  TheLeague.MonitorSetting = TrimText(setting);
  if (TheLeague.MonitorSetting == "1") TheLeague.MonitorSetting = MonochromeMonitor(TheLeague.MonitorType) ? "2" : "3";
  SetColourScheme();
}

// The title picture for the adapter; the text title where there is no picture to show.
void ShowTitle() {
  struct Picture {
    const char* file;
    int mode;
    int display;
    bool pages;
  };
  Picture picture{nullptr, 0, 0, false};
  if (TheLeague.MonitorType == AdapterHercules) {
    if (GraphicsDriverPresent()) picture = {"ZORHerc.PCX", HerculesMode, 2, true};
  } else if (TheLeague.MonitorType == AdapterCga || TheLeague.MonitorType == AdapterPs2Other ||
             TheLeague.MonitorType == AdapterEgaMonoSwitches) {
    picture = {"ZORCGA.PCX", CgaMode320, 1, false};
  } else if (TheLeague.MonitorType == AdapterEgaColour || TheLeague.MonitorType == AdapterVgaColour ||
             TheLeague.MonitorType == AdapterVgaMonoOnColour) {
    picture = {"ZOREGA.PCX", EgaMode, 3, true};
  }
  std::string bytes;
  bool shown = false;
  if (picture.file && LoadFile(picture.file, bytes) && !bytes.empty()) {
    SetVideoMode(picture.mode);
    if (picture.pages) {
      SetDrawingPage(0);
      SetDisplayPage(1);
    }
    ClearGraphics(0);
    shown = ShowPcx(bytes, picture.display);
    if (shown && picture.pages) SetDisplayPage(0);
    // A damaged picture is no title: the text one stands in, as for a missing picture.
    if (!shown) SetVideoMode(3);
  }
  if (!shown) {
    ShowCursor(false);
    ShowTextImage(0);
  }
  Pause(5);
}

// Only the F10 key itself: a plain "D" shares its code.
void WaitForF10Key() {
  while (ReadKey(MenuInput).extended != KeyF10) {
  }
}

void ClearLoadingWindow() {
  CloseWindow(TheLeague.LoadingWindow);
  TheLeague.LoadingWindow = 0;
}

void HerculesAdvice() {
  if (DetectAdapter() != AdapterHercules || GraphicsDriverPresent()) return;
  if (FileExists("PLAYER.DAT") && FileExists("PLAYER.SAV")) return;
  Beep();
  ShowPopup("IN ORDER TO HAVE GRAPHICS CAPABILITY,!EXIT ZOR PROGRAM AND TYPE 'MSHERC' AT THE A:!"
            "THEN STRIKE ENTER KEY. THEN TYPE ROZUDUZU TO!RE-ENTER THE ZOR PROGRAM. TYPE THE MSHERC COMMAND!"
            "BEFORE THE ROZUDUZU COMMAND FROM NOW ON.!PRESS F10 TO CONTINUE",
            AlertScheme, false, TheLeague.LoadingWindow);
  WaitForF10Key();
  ClearLoadingWindow();
}

enum class RosterIndexes { Present, Built, NotBuilt };

// Builds the roster indexes when they are missing.
RosterIndexes EnsureRosterIndexes() {
  if (FileExists("PLAYERS.I01")) return RosterIndexes::Present;
  ShowPopup("The ZOR Will Now Create Your ZOR Roster!Press F10 to Continue", PromptScheme, false, TheLeague.LoadingWindow);
  WaitForF10Key();
  ClearLoadingWindow();
  if (!RebuildIndexes(PlayersFile, "PLAYER FILE")) {
    if (FileExists("PLAYERS.I01")) DeleteFile("PLAYERS.I01");
    return RosterIndexes::NotBuilt;
  }
  return RosterIndexes::Built;
}

// The Hercules card without its driver: write the batch file that loads the driver and starts
// the program again, and leave the command for DOS to run.
void RestartForHercules() {
  if (FileExists("XZOR.BAT")) DeleteFile("XZOR.BAT");
  const std::string path = HostPath("XZOR.BAT");
  std::ofstream bat(path, std::ios::binary);
  bat << "MSHERC\r\nROZUDUZU\r\n";
  StuffKeyboard("XZOR\r\n");
}

// Names the damaged field of the system file and asks whether to go on with it; true for a
// sound file.
bool GoOnWithSystemFile() {
  const std::string damage = SystemFileDamage();
  if (damage.empty()) return true;
  ClearBackground();
  ShowMessage("SYSTEMP.DAT IS DAMAGED!THE " + damage + " IS NOT VALID!GOING ON MAY SAVE OVER IT", MessageWarning);
  const Choice answer = PickMenu("GO ON WITH THIS LEAGUE?", "YES!NO", MenuScheme, 2);
  return answer.outcome == Outcome::Chosen && answer.item == 1;
}

}  // namespace

bool CheckDiskSpace(bool recommend) {
  const long free = static_cast<long>(std::min<int64_t>(DiskFree(std::string(1, static_cast<char>(CurrentDrive()))), 1L << 40));
  if (free < MinimumDiskSpace) {
    ShowMessage("You Need At Least 100K of Free!Disk Space to Run the ZOR.!You Must Free Up About " +
                    Shortfall(MinimumDiskSpace, free) + "K of Disk Space",
                MessageErrorWait);
    return false;
  }
  if (recommend && free < RecommendedDiskSpace)
    ShowMessage("The ZOR Recommends That You Have at Least 500K of Free Disk Space", MessageErrorWait);
  return true;
}

int DefaultMenuChoice() {
  int choice = TheLeague.FranchiseCount > 0 ? 2 : 1;
  std::string key;
  int32_t recordNo = 0;
  if (FileExists("PLAYERS.I01") && FindKey(PlayersFile, PlayersByRosterName, "01", key, recordNo) && recordNo > 0)
    choice = 3;
  return choice;
}

namespace {

// What start-up leaves for the menu loop and the end.
struct Session {
  std::vector<ScreenCell> dosScreen;  // the screen as the program found it
  int dosCursorRow = 1;
  bool running = true;
  ZorvaleEnd end = ZorvaleEnd::Finished;
  int choice = 1;  // the main-menu item highlighted
};

// Steps 1-17: the screen saved, tables, mouse and colours, the title, the league loaded, memory
// and disk checked. False for the Hercules restart (the screen is then left as it is).
bool StartUp(const RunOptions& options, Session& s) {
  // 1. The screen as the program found it.
  SaveRegion(1, 1, 25, 80, s.dosScreen);
  s.dosCursorRow = CursorRow();

  // 2-4. Constants and tables, the league's help context and the mouse.
  SetUpReferenceTables();
  std::srand(static_cast<unsigned>(TimeOfDay() * 1000));
  ResetWindows();
  TheLeague.LoadingWindow = 0;
  if (FileExists("XZOR.BAT")) DeleteFile("XZOR.BAT");
  TheLeague.HelpContext = "MAINMENU";
  InitMouse();
  InstallHelp();
  FlushIndexesBeforeWaits();

  // 5-6. The adapter and the colours.
  SetUpFileDefinitions();
  TheLeague.MonitorType = DetectAdapter();
  OpenLeagueSystemFile();
  ReadMonitorSetting();

  // 7-10. Command line, Hercules restart, title.
  TheLeague.HelpEditMode = options.helpEdit;
  if (!options.skipTitle) {
    if (TheLeague.MonitorType == AdapterHercules && !GraphicsDriverPresent() && CurrentDrive() != 'A') {
      RestartForHercules();
      CloseSystemFile();
      return false;
    }
    ShowTitle();
    SetVideoMode(3);
  }

  // 11-14. The league; a damaged system file is said before anything of it is used or saved.
  SetUpFileDefinitions();
  s.running = GoOnWithLostSystemFile() && GoOnWithSystemFile();
  if (!s.running) s.end = ZorvaleEnd::DamagedSystemFile;
  LoadLeague();
  // A team table that is not sound would put teams in the records that the table then lacks.
  if (std::string teams; s.running && !LoadNflTeams(teams)) {
    ShowMessage(UpperText(teams), MessageErrorWait);
    s.running = false;
    s.end = ZorvaleEnd::DamagedTeamTable;
  }
  SetCursorPosition(1, 1);
  ShowCursor(false);
  SetUpFileDefinitions();
  ClearBackground();

  // 15-17. Memory and disk, then the first choice.
  const int64_t memory = FreeMemory();
  if (s.running && memory < MinimumMemory) {
    ShowMessage("You Don't Have Enough Memory to Run This Program!You Must Free Up About " +
                    Shortfall(MinimumMemory, static_cast<long>(memory)) + "K of Memory",
                MessageErrorWait);
    s.running = false;
  }
  if (s.running) s.running = CheckDiskSpace(true);
  if (s.running) {
    if (const std::string cut = TakeCutPass(); !cut.empty()) ShowMessage(cut, MessageWarning);
    ReportDamagedTables();
    ReportReadOnlyFiles();
    OfferUnfinishedRebuilds();
  }
  s.choice = s.running ? DefaultMenuChoice() : 1;
  return true;
}

// One choice of the main menu and what it starts; false when the menu is to be shown again
// without the header and checks (Escape, a choice refused).
bool RunMenuChoice(Session& s) {
  const MenuChoice picked = MenuBox({.title = "Select Option",
                                     .items = MainMenuItems,
                                     .columns = 2,
                                     .spaced = true,
                                     .scheme = MenuScheme,
                                     .highlighted = s.choice,
                                     .exitKeys = {KeyF2},
                                     .legend = "F1=Help!F2=Change Week!"});
  s.choice = picked.highlighted;
  if (picked.outcome == Outcome::Escaped) return false;
  const bool changeWeek = picked.outcome == Outcome::ExitKey;
  const int item = changeWeek ? 0 : picked.item;
  if (TheLeague.LeagueName == "LEAGUE NOT SET UP" && item != 1 && item != MenuEnd) {
    ShowMessage("PLEASE SET UP YOUR LEAGUE FIRST", MessageError);
    return false;
  }
  if (changeWeek) {
    ClearLine(23);
    EnterWeek("Enter Current Week", TheLeague.CurrentWeek);
  } else if (item >= 1 && item <= 8) {
    ClearLine(23);
    ShowPopup(LoadingMessages[item - 1], MenuScheme, true, TheLeague.LoadingWindow);
    RunLeagueProgram(item);
    // A program that forgot its loading notice must not leave it over the menu.
    if (TheLeague.LoadingWindow != 0) ClearLoadingWindow();
    // The program's work is done: what it left unforced goes onto the disk now, so that a power
    // cut while the menu waits costs no re-indexing. A failure leaves the marks for the start-up.
    (void)ForceWrittenFiles();
  } else if (item == 9) {
    ClearLine(23);
    FileIndexing();
  } else if (item == MenuEnd) {
    s.running = false;
  } else {
    return false;
  }
  return true;
}

// The main loop: header, disk space, the Hercules advice and the roster indexes before each menu.
void RunMainMenu(Session& s) {
  while (s.running) {
    ShowHeader("MAIN MENU");
    if (!CheckDiskSpace(false)) break;
    HerculesAdvice();
    const RosterIndexes roster = EnsureRosterIndexes();
    if (roster == RosterIndexes::NotBuilt) {
      s.end = ZorvaleEnd::RosterNotBuilt;
      break;
    }
    // A roster just built starts the menu from its first choice.
    if (roster == RosterIndexes::Built) s.choice = 1;
    while (!RunMenuChoice(s)) {
    }
    TheLeague.HelpContext = "MAINMENU";
  }
}

// The end path: the screen as it was found, every file closed.
void EndRun(const Session& s) {
  if (InGraphicsMode()) SetVideoMode(3);
  ResetWindows();
  RestoreRegion(1, 1, 25, 80, s.dosScreen);
  SetCursorPosition(s.dosCursorRow, 1);
  ShowCursor(true);
  CloseEveryTable();
  // What the run left unforced goes onto the disk now, not with the system's write-back.
  (void)ForceWrittenFiles();
  CloseSystemFile();
}

}  // namespace

ZorvaleEnd RunZorvale(const RunOptions& options) {
  Session s;
  if (!StartUp(options, s)) return ZorvaleEnd::Restart;
  RunMainMenu(s);
  EndRun(s);
  return s.end;
}
