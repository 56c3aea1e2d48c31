// zorvale-season: a whole simulated season in a new league directory, then a one-screen summary.
//   zorvale-season DIR [--seed N] [--plays N] [--no-reports] [--steps] [--stop-before STEP]
//   zorvale-season DIR --repair [--repeat STEP]   (after a killed run: File Indexing, the step again)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/init_league.h"
#include "season_sim.h"

namespace {
const char* Usage =
    "usage: zorvale-season DIR [--seed N] [--plays N] [--no-reports] [--steps] [--stop-before STEP]\n"
    "       zorvale-season DIR --repair [--repeat STEP]\n";
}  // namespace

// The arguments fill SeasonOptions first; then --repair leads to RepairSeason and an early return,
// and otherwise RunSeason plays the season. Exit code 2 means bad usage, 1 a failed run or repair.
int main(int argc, char** argv) {
  SeasonOptions o;
  bool steps = false;
  bool repair = false;
  std::string repeat;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option that lacks its value as the last argument fails this test and ends in the usage
    // branch.
    if ((a == "--seed" || a == "--plays") && i + 1 < argc) {
      // Parsing stops at the first non-digit, so 12x gives 12 and abc gives 0.
      const long v = std::strtol(argv[++i], nullptr, 10);
      if (a == "--seed") o.seed = static_cast<uint32_t>(v);
      else o.playsPerWeek = static_cast<int>(v);
    } else if (a == "--stop-before" && i + 1 < argc) {
      o.stopBefore = argv[++i];
    } else if (a == "--repeat" && i + 1 < argc) {
      repeat = argv[++i];
    } else if (a == "--repair") {
      repair = true;
    } else if (a == "--no-reports") {
      o.reports = false;
    } else if (a == "--steps") {
      steps = true;
    } else if (o.dir.empty() && a[0] != '-') {
      // Only one bare word is accepted; a second one gets the usage text.
      o.dir = a;
    } else {
      std::fputs(Usage, stderr);
      return 2;
    }
  }
  if (o.dir.empty()) {
    std::fputs(Usage, stderr);
    return 2;
  }
  std::string error;
  if (repair) {
    if (!RepairSeason(o.dir, repeat, error)) {
      std::fprintf(stderr, "zorvale-season: %s\n", error.c_str());
      return 1;
    }
    std::printf("repaired%s%s\n", repeat.empty() ? "" : ", repeated ", repeat.c_str());
    return 0;
  }
  o.delivered = FindDeliveredFiles(argv[0]);
  // Compile-time fallback for when the lookup from argv[0] finds nothing.
  if (o.delivered.empty()) o.delivered = ZORVALE_SHARE_DIR;
  if (steps)
    o.onStep = [](const std::string& s) {
      std::printf("step: %s\n", s.c_str());
      // Without the flush, piped output would sit in the buffer and be lost if the run were
      // killed.
      std::fflush(stdout);
    };
  SeasonSummary summary;
  if (!RunSeason(o, summary, error)) {
    std::fprintf(stderr, "zorvale-season: %s\n", error.c_str());
    return 1;
  }
  // No newline is added after the summary text, so it must end its own last line.
  std::printf("%s%lld plays in the season.\n", summary.text.c_str(), static_cast<long long>(summary.plays));
  return 0;
}
