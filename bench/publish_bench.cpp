// Publishing the league pages of a whole simulated season (16 franchises, 17 weeks, 300 plays a
// week): gathering the reports' numbers, writing every page, the SVG graph and league.json, each
// file forced onto the disk, and the rename into place. The goal is under 0.5 s a publication.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/league_state.h"
#include "data/file_definitions.h"
#include "data/system_file.h"
#include "data/system_record.h"
#include "machine/scripted_console.h"
#include "reports/league_site.h"
#include "season_sim.h"

namespace {

namespace fs = std::filesystem;

void BM_PublishSeason(benchmark::State& state) {
  char tmpl[] = "/tmp/zorvale-publish-bench-XXXXXX";
  const char* made = mkdtemp(tmpl);
  if (!made) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const fs::path previous = fs::current_path();
  SeasonOptions o;
  o.dir = std::string(made) + "/league";
  o.delivered = ZORVALE_SHARE_DIR;
  o.reports = false;
  SeasonSummary summary;
  std::string error;
  if (!RunSeason(o, summary, error)) {
    fs::current_path(previous);
    state.SkipWithError(error.c_str());
    return;
  }
  machine::InstallScriptedPlatform();
  TheLeague = League{};
  if (!OpenSystemFile("SYSTEMP.DAT")) {
    fs::current_path(previous);
    state.SkipWithError("SYSTEMP.DAT does not open");
    return;
  }
  LoadLeague();
  SetUpFileDefinitions();
  const std::string site = std::string(made) + "/site";
  for (auto _ : state) {
    if (!PublishLeaguePages(site, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  CloseSystemFile();
  fs::current_path(previous);
  fs::remove_all(made);
}
BENCHMARK(BM_PublishSeason)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
