#include "app/png_command.h"

#include <cstdio>

#include "base/league_state.h"
#include "data/file_definitions.h"
#include "data/system_file.h"
#include "data/system_record.h"
#include "machine/scripted_console.h"
#include "reports/standings_graph.h"

int StandingsPngCommand(const std::string& path) {
  // No one types anything: the machine is the scripted one with nothing queued (a VGA screen).
  machine::InstallScriptedPlatform();
  SetUpReferenceTables();
  int error = 0;
  if (!OpenSystemFile("SYSTEMP.DAT", error)) {
    std::fprintf(stderr, "zorvale: cannot open SYSTEMP.DAT (error %d)\n", error);
    return 1;
  }
  LoadLeagueSettings();
  LoadFranchises();
  LoadPositions();
  LoadPlayTypeNames();
  LoadDivisions();
  SetUpFileDefinitions();
  std::string problem;
  const bool ok = WriteStandingsPng(path, problem);
  CloseSystemFile();
  if (!ok) {
    std::fprintf(stderr, "zorvale: the standings graph was not written: %s\n", problem.c_str());
    return 1;
  }
  return 0;
}
