#include "app/program.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <string>

#include "ui/file_viewer.h"
#include "ui/colours.h"
#include "app/init_league.h"
#include "ui/input.h"
#include "base/league_state.h"
#include "app/main_menu.h"
#include "app/key_codes.h"
#include "app/png_command.h"
#include "machine/dos.h"
#include "machine/platform.h"
#include "machine/video.h"
#include "ui/toolkit.h"

namespace {

void PrintUsage() {
  std::puts(
      "Usage: zorvale [S] [INPUTHELP]\n"
      "       zorvale --init DIR\n"
      "Runs the fantasy football league in the current directory.\n"
      "\n"
      "  S           skip the title picture (used when the program restarts itself)\n"
      "  INPUTHELP   make the help screens editable\n"
      "  --init DIR  create a new league directory from the delivered files\n"
      "  --view FILE show a report file in the program's viewer (Esc ends it)\n"
      "  --png FILE  write the standings graph as PNG pages (FILE, then FILE-2 ...)\n"
      "  --keys      diagnostic: show the codes of keys and mouse clicks\n"
      "  --help      show this help and exit\n"
      "  --version   show the version and exit");
}

// A file named on the command line is a host path; the viewer takes names on drive C:, the
// working directory, so the path is made relative to it.
std::string ViewerName(const std::string& hostPath) {
  std::error_code ec;
  const std::filesystem::path relative = std::filesystem::relative(hostPath, ec);
  return ec || relative.empty() ? hostPath : relative.string();
}

// A report file in the viewer the reports use, full screen, in the monitor's colours; false when
// it could not be shown.
bool ViewReportFile(const std::string& name) {
  TheLeague.MonitorSetting.assign(1, MonochromeMonitor(DetectAdapter()) ? '2' : '3');
  SetColourScheme();
  InitMouse();
  SetCursorPosition(1, 1);
  ShowCursor(false);
  return ViewFile(name, 78, 22, TheToolkit.BodyAttr[ListScheme]);
}

}  // namespace

int RunProgram(int argc, char** argv) {
  std::string commandLine;
  bool keyCodes = false;
  std::string viewName;
  std::string pngName;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      PrintUsage();
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("zorvale %s\n", ZORVALE_VERSION);
      return 0;
    }
    if (std::strcmp(argv[i], "--init") == 0) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "zorvale: --init needs a directory\nTry 'zorvale --help'.\n");
        return 2;
      }
      return InitLeagueCommand(argv[i + 1], argv[0]);
    }
    if (std::strcmp(argv[i], "--view") == 0) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "zorvale: --view needs a file\nTry 'zorvale --help'.\n");
        return 2;
      }
      const char* given = argv[++i];
      std::error_code ec;
      if (std::filesystem::is_directory(given, ec)) {
        std::fprintf(stderr, "zorvale: '%s' is a directory, not a file\n", given);
        return 1;
      }
      viewName = ViewerName(given);
      if (!FileExists(viewName)) {
        std::fprintf(stderr, "zorvale: cannot read '%s'\n", given);
        return 1;
      }
      continue;
    }
    if (std::strcmp(argv[i], "--png") == 0) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "zorvale: --png needs a file\nTry 'zorvale --help'.\n");
        return 2;
      }
      pngName = argv[++i];
      continue;
    }
    if (std::strcmp(argv[i], "--keys") == 0) {
      keyCodes = true;
      continue;
    }
    if (argv[i][0] == '-' && argv[i][1] == '-') {
      std::fprintf(stderr, "zorvale: unknown option '%s'\nTry 'zorvale --help'.\n", argv[i]);
      return 2;
    }
    if (!commandLine.empty()) commandLine += ' ';
    commandLine += argv[i];
  }
  if (!keyCodes && viewName.empty() && !HoldsLeague(".")) {
    const std::string name = ProgramCommandName(argv[0]);
    std::fprintf(stderr,
                 "zorvale: this directory holds no league; nothing was changed.\n"
                 "Make one with '%s --init DIR', then start '%s' in DIR.\n",
                 name.c_str(), name.c_str());
    return 1;
  }
  if (!pngName.empty()) return StandingsPngCommand(pngName);
  std::string problem;
  if (!machine::TerminalUsable(problem)) {
    std::fprintf(stderr, "zorvale: %s\n", problem.c_str());
    return 1;
  }
  machine::InstallPlatform(machine::MakeTerminalPlatform());
  int status = 0;
  ZorvaleEnd end = ZorvaleEnd::Finished;
  if (keyCodes) {
    status = ShowKeyCodes();
  } else if (!viewName.empty()) {
    if (!ViewReportFile(viewName)) status = 1;
  } else {
    end = RunZorvale(commandLine);
  }
  machine::CurrentPlatform().console->Shutdown();
  if (end == ZorvaleEnd::RosterNotBuilt) {
    std::fprintf(stderr,
                 "zorvale: the player roster was not built, so the league was not opened.\n"
                 "Start again and answer Yes to \"Ready To Re-Index PLAYER FILE\".\n");
    status = 1;
  } else if (end == ZorvaleEnd::DamagedSystemFile) {
    std::fprintf(stderr, "zorvale: SYSTEMP.DAT is damaged; the league was not opened and nothing was saved.\n");
    status = 1;
  }
  return status;
}
