// Rebuilding the nine player indexes over rosters of growing size (base records of distinct
// players, a season's weekly records, a few deleted records), answered on the scripted console.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "dbase/data_file.h"
#include "data/file_access.h"
#include "views/rebuild_indexes.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "data/table_fields.h"
#include "ui/colours.h"
#include "machine/scripted_console.h"
#include "ui/windows.h"

namespace {

namespace fs = std::filesystem;

// A league directory made the working directory for the benchmark's life.
class League {
 public:
  explicit League(int records) {
    char tmpl[] = "/tmp/zorvale-bench-XXXXXX";
    // mkdtemp writes the name it chose over the X's, so the template must be a writable array.
    const char* made = mkdtemp(tmpl);
    path_ = made ? made : "/tmp";
    previous_ = fs::current_path();
    fs::current_path(path_);
    machine_ = machine::InstallScriptedPlatform();
    ResetWindows();
    SetColourScheme();
    SetUpFileDefinitions();
    int error = 0;
    ready_ = CreateSystemFile("SYSTEMP.DAT", std::string(SystemFileLength, ' '), error) &&
             CreateTable(PlayersFile, true, error);
    SeedRandomSuffix(1992);
    std::mt19937 rng(1992);
    // The records go straight to the data file through this handle, which is there only once the
    // table has been created. No index is made here; the first rebuild does that.
    const int handle = FileDefinitions[PlayersFile].dataHandle;
    for (int n = 1; n <= records; ++n) {
      std::string r = BlankRecord(PlayersFile);
      // A weekly record takes a random player number below its own n, so several may share one
      // player: n = 9 picks from 0 to 8.
      const int player = n % 3 == 0 ? int(rng() % uint32_t(n)) : n;  // every third a weekly record
      PutField(r, PlayersFile, PlayerNameField, "PLAYER" + std::to_string(player) + ", First");
      PutField(r, PlayersFile, PlayerTeamField, "TEAM" + std::to_string(player % 28));
      PutField(r, PlayersFile, PlayerJerseyField, std::to_string(player % 10000));
      PutField(r, PlayersFile, PlayerStatusField, n % 3 == 0 ? "1" : "0");
      // As n is a multiple of 3 here, n % 9 is 0, 3 or 6, and the weekly records fall in weeks 01,
      // 04 and 07 only.
      PutField(r, PlayersFile, PlayerWeekField, n % 3 == 0 ? "0" + std::to_string(n % 9 + 1) : "00");
      PutField(r, PlayersFile, PlayerFranchiseField, n % 3 == 0 ? std::to_string(n % 16 + 1) : "");
      PutField(r, PlayersFile, PlayerPositionField, std::to_string(player % 9 + 1));
      PutField(r, PlayersFile, PlayerSuffixField, NewRandomSuffix());
      PutField(r, PlayersFile, PlayerStarterField, "0");
      // Marks the finished record as deleted in its first byte. Of 1,500 records 15 are marked, of
      // 20,000 there are 206.
      if (n % 97 == 0) r[0] = DeletedMarker;
      uint32_t at = 0;
      // The first failed write stops the others, and Ready then reports false.
      if (ready_) ready_ = dbase::WriteRecord(handle, at, r) == 0;
    }
    CloseTable(PlayersFile, error);
  }
  ~League() {
    CloseSystemFile();
    std::error_code ec;
    fs::current_path(previous_, ec);
    fs::remove_all(path_, ec);
  }
  // Supplies the answer for one rebuild, so a loop must call it again each time.
  void Answer() {
    machine_.console->Delay(1);
    machine_.console->Type("Y\r");
  }

 bool Ready() const { return ready_; }

 private:
  bool ready_ = false;
  std::string path_;
  fs::path previous_;
  machine::ScriptedMachine machine_;
};

// The first iteration builds indexes where there were none; the later ones make them again over
// those already there.
void BM_RebuildPlayerIndexes(benchmark::State& state) {
  League league(int(state.range(0)));
  if (!league.Ready()) state.SkipWithError("the table could not be made");
  for (auto _ : state) {
    league.Answer();
    if (!RebuildIndexes(PlayersFile, "PLAYER FILE")) state.SkipWithError("the rebuild failed");
  }
  // Counts records and not rebuilds, so the rate shown is records per second and can be compared
  // between sizes.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RebuildPlayerIndexes)->Arg(1500)->Arg(20000)->Unit(benchmark::kMillisecond);

// What start-up's check of sound player indexes against their table costs (nothing is shown).
void BM_StartUpIndexCheck(benchmark::State& state) {
  League league(int(state.range(0)));
  if (!league.Ready()) state.SkipWithError("the table could not be made");
  // One answer is enough: it serves the rebuild that prepares the indexes, and the checks in the
  // loop are given none.
  league.Answer();
  if (!RebuildIndexes(PlayersFile, "PLAYER FILE")) state.SkipWithError("the rebuild failed");
  for (auto _ : state) OfferUnfinishedRebuilds();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StartUpIndexCheck)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
