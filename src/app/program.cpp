/*
 * Turns the command line into one action, runs it and returns the exit status. The league lock is
 * taken first; then a switch either finishes the command at once or makes its checks and lets it
 * go on. The two page-writing commands follow without a terminal, and only the league program, the
 * viewer and the key display reach the terminal set-up. How the league program ended is reported
 * after the console has been shut down.
 */
#include "app/program.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <string>
#include <vector>

#include "ui/file_viewer.h"
#include "ui/colours.h"
#include "app/command_line.h"
#include "app/csv_commands.h"
#include "app/init_league.h"
#include "ui/input.h"
#include "base/league_state.h"
#include "app/main_menu.h"
#include "app/key_codes.h"
#include "app/png_command.h"
#include "machine/dos.h"
#include "machine/league_lock.h"
#include "machine/platform.h"
#include "machine/video.h"
#include "ui/toolkit.h"

namespace {

void PrintUsage() {
  // puts adds the final newline, which is why the last line of the text has none.
  std::puts(
      "Usage: zorvale [S] [INPUTHELP]\n"
      "       zorvale --init DIR [--nfl YEAR]\n"
      "       zorvale --import-plays FILE.csv WEEK [--replace] | --import-roster FILE.csv | --export DIR\n"
      "       zorvale --png FILE | --publish DIR\n"
      "Runs the fantasy football league in the current directory.\n"
      "\n"
      "  S           skip the title picture (used when the program restarts itself)\n"
      "  INPUTHELP   make the help screens editable\n"
      "  --init DIR  create a new league directory from the delivered files\n"
      "  --init DIR --nfl YEAR\n"
      "              the same for the NFL of that season (its 32 teams, no players yet:\n"
      "              bring them in with --import-roster from the nflverse roster file)\n"
      "  --view FILE show a report file in the program's viewer (Esc ends it)\n"
      "  --import-plays FILE.csv WEEK [--replace]\n"
      "              write the week's update file PLAY.n from a CSV of scoring plays\n"
      "              (columns jerseyNumber, playerName, positionCode, nflTeam, playTypeNo,\n"
      "              yards, as --export writes them); --replace replaces a PLAY.n there\n"
      "  --import-roster FILE.csv\n"
      "              add the NFL players of a CSV (columns team, position, last, first,\n"
      "              and optionally jersey) that the league does not have yet\n"
      "  --export DIR\n"
      "              write every table of the league as a CSV file into DIR\n"
      "  --png FILE  write the standings graph as PNG pages (FILE, then FILE-2 ...)\n"
      "  --publish DIR\n"
      "              write the league's pages for its members (HTML, SVG, league.json) into DIR\n"
      "  --keys      diagnostic: show the codes of keys and mouse clicks\n"
      "  --help, -h  show this help and exit\n"
      "  --version, -V\n"
      "              show the version and exit");
}

// A file named on the command line is a host path; the viewer takes names on drive C:, the
// working directory, so the path is made relative to it.
std::string ViewerName(const std::string& hostPath) {
  // With an error code passed, a path that cannot be resolved is reported through it instead of by
  // an exception.
  std::error_code ec;
  const std::filesystem::path relative = std::filesystem::relative(hostPath, ec);
  // From /league, the path /league/out/REPORT.TXT becomes out/REPORT.TXT. Where no relative path
  // can be formed, the name is used as it was typed.
  return ec || relative.empty() ? hostPath : relative.string();
}

// A report file in the viewer the reports use, full screen, in the monitor's colours; false when
// it could not be shown.
bool ViewReportFile(const std::string& name) {
  // The viewer runs without opening SYSTEMP.DAT, so the setting is derived from the adapter: 2 for
  // monochrome, 3 for colour. It must be in place before SetColourScheme, the same order as in the
  // start-up of the main menu.
  TheLeague.MonitorSetting.assign(1, MonochromeMonitor(DetectAdapter()) ? '2' : '3');
  SetColourScheme();
  InitMouse();
  SetCursorPosition(1, 1);
  ShowCursor(false);
  return ViewFile(name, 78, 22, TheToolkit.BodyAttr[ListScheme]);
}

// How the command uses the league of the working directory: a run or an import changes it, the
// export, the graph pages, the league pages and the viewer only read it; --init and the key display leave it alone.
bool UsesLeague(CommandAction action, LeagueUse& use) {
  // When the answer is false, the caller's value of use is left as it was.
  switch (action) {
    case CommandAction::RunLeague:
    case CommandAction::ImportPlays:
    case CommandAction::ImportRoster: use = LeagueUse::Change; return true;
    case CommandAction::ExportTables:
    case CommandAction::WriteStandingsPng:
    case CommandAction::PublishPages:
    case CommandAction::ViewFile: use = LeagueUse::Read; return true;
    default: return false;
  }
}

// The league taken for the command; false (after saying why) when another copy holds it, before
// any file of it is touched.
bool TakeLeague(CommandAction action, LeagueLock& lock) {
  LeagueUse use = LeagueUse::Read;
  // True here means that the command may go on, not that a lock is held: a directory without a
  // league has nothing to take, and the commands that need one are turned away later in
  // RunProgram.
  if (!UsesLeague(action, use) || !HoldsLeague(".")) return true;
  std::vector<LeagueHolder> holders;
  std::string problem;
  if (lock.Take(".", use, holders, problem)) return true;
  // An empty problem means that other holders are in the way, and they are named; otherwise the
  // problem text itself gives the reason.
  if (problem.empty())
    std::fprintf(stderr, "zorvale: %s; nothing was changed.\n", LeagueInUseText(holders).c_str());
  else
    std::fprintf(stderr, "zorvale: %s; nothing was changed.\n", problem.c_str());
  return false;
}

}  // namespace

// Status 2 is kept for a command line that was refused; failures reported here return 1.
int RunProgram(int argc, char** argv) {
  const CommandLine command = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  // Declared at function level so that it lives until RunProgram returns, through the commands run
  // inside the switch as well as those after it.
  LeagueLock lock;
  if (!TakeLeague(command.action, lock)) return 1;
  // Filled by the checks in the switch and used again once the terminal is set up, so it is
  // declared outside both.
  std::string viewName;
  switch (command.action) {
    case CommandAction::ShowUsage: PrintUsage(); return 0;
    case CommandAction::ShowVersion: std::printf("zorvale %s\n", ZORVALE_VERSION); return 0;
    case CommandAction::Refuse:
      std::fprintf(stderr, "zorvale: %s\nTry 'zorvale --help'.\n", command.error.c_str());
      return 2;
    case CommandAction::InitLeague: return InitLeagueCommand(command.path, argv[0], command.season);
    case CommandAction::ImportPlays: return ImportPlaysCommand(command.path, command.week, command.replace);
    case CommandAction::ImportRoster: return ImportRosterCommand(command.path);
    case CommandAction::ExportTables: return ExportCommand(command.path);
    case CommandAction::ViewFile: {
      // A device or a pipe would be read without end, or wait for a writer.
      // The viewer finds a name whatever its case, as DOS did.
      viewName = ViewerName(command.path);
      const std::string host = HostPath(viewName);
      std::string why;
      // If no host path comes back for the name, the path as typed is tested, so that the message
      // can still say what is wrong with it.
      if (!RegularFileReadable(host.empty() ? command.path : host, why)) {
        std::fprintf(stderr, "zorvale: '%s' %s\n", command.path.c_str(), why.c_str());
        return 1;
      }
      // The test above looked at the host path; this one asks for the name in the form that
      // ViewFile will be given.
      if (!FileExists(viewName)) {
        std::fprintf(stderr, "zorvale: cannot read '%s'\n", command.path.c_str());
        return 1;
      }
      break;
    }
    case CommandAction::RunLeague:
    case CommandAction::WriteStandingsPng:
    case CommandAction::PublishPages:
      // Checked before the program starts because its start-up creates an empty SYSTEMP.DAT where
      // none exists, which would leave a stray file in a directory that is no league.
      if (!HoldsLeague(".")) {
        const std::string name = ProgramCommandName(argv[0]);
        std::fprintf(stderr,
                     "zorvale: this directory holds no league; nothing was changed.\n"
                     "Make one with '%s --init DIR', then start '%s' in DIR.\n",
                     name.c_str(), name.c_str());
        return 1;
      }
      break;
    case CommandAction::ShowKeyCodes: break;
  }
  // These two come after the league check in the switch but before the terminal test: they install
  // the scripted platform themselves and so also work where there is no terminal.
  if (command.action == CommandAction::WriteStandingsPng) return StandingsPngCommand(command.path);
  if (command.action == CommandAction::PublishPages) return PublishCommand(command.path);
  std::string problem;
  // Tested before the terminal platform is installed, so a refusal leaves the screen untouched.
  if (!machine::TerminalUsable(problem)) {
    std::fprintf(stderr, "zorvale: %s\n", problem.c_str());
    return 1;
  }
  // ViewReportFile and RunZorvale use the screen, mouse and keyboard through the platform, so it
  // has to be installed before either is called.
  machine::InstallPlatform(machine::MakeTerminalPlatform());
  int status = 0;
  // Stays Finished for the key display and the viewer, so none of the messages at the end applies
  // to them.
  ZorvaleEnd end = ZorvaleEnd::Finished;
  if (command.action == CommandAction::ShowKeyCodes) {
    status = ShowKeyCodes();
  } else if (command.action == CommandAction::ViewFile) {
    if (!ViewReportFile(viewName)) status = 1;
  } else {
    end = RunZorvale(command.options);
  }
  // The console is shut down before anything goes to stderr, so that the messages below do not
  // land on the program's own screen.
  machine::CurrentPlatform().console->Shutdown();
  // Finished and Restart match none of these branches and leave the status at 0.
  if (end == ZorvaleEnd::RosterNotBuilt) {
    std::fprintf(stderr,
                 "zorvale: the player roster was not built, so the league was not opened.\n"
                 "Start again and answer Yes to \"Ready To Re-Index PLAYER FILE\".\n");
    status = 1;
  } else if (end == ZorvaleEnd::DamagedTeamTable) {
    std::fprintf(stderr, "zorvale: the league's team table NFLTEAMS.CSV is not sound; the league was not opened.\n");
    status = 1;
  } else if (end == ZorvaleEnd::DamagedSystemFile) {
    std::fprintf(stderr, "zorvale: SYSTEMP.DAT is damaged or missing; the league was not opened and nothing was saved.\n");
    status = 1;
  }
  return status;
}
