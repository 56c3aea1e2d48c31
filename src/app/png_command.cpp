#include "app/png_command.h"

#include <cstdio>

#include "app/league_opened.h"
#include "machine/scripted_console.h"
#include "reports/league_site.h"
#include "reports/standings_graph.h"

namespace {

// No one types anything: the machine is the scripted one with nothing queued (a VGA screen), and
// the league opened; false, with the reason told, when it cannot be.
bool OpenLeagueUnattended(LeagueOpened& league) {
  machine::InstallScriptedPlatform();
  std::string problem;
  if (league.Open(problem)) return true;
  std::fprintf(stderr, "zorvale: %s\n", problem.c_str());
  return false;
}

}  // namespace

int StandingsPngCommand(const std::string& path) {
  LeagueOpened league;
  if (!OpenLeagueUnattended(league)) return 1;
  std::string problem;
  const bool ok = WriteStandingsPng(path, problem);
  if (!ok) {
    std::fprintf(stderr, "zorvale: the standings graph was not written: %s\n", problem.c_str());
    return 1;
  }
  return 0;
}

int PublishCommand(const std::string& dir) {
  LeagueOpened league;
  if (!OpenLeagueUnattended(league)) return 1;
  std::string problem;
  if (!PublishLeaguePages(dir, problem)) {
    std::fprintf(stderr, "zorvale: the league pages were not published: %s\n", problem.c_str());
    return 1;
  }
  std::printf("zorvale: the league pages are in %s (open index.html)\n", dir.c_str());
  return 0;
}
