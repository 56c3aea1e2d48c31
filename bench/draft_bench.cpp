// Drafting 16 franchises x 20 rounds in snake order into rosters of 500 and 5,000 players through
// the program's own procedures (DraftPlayer, the round and pick). Reports the time and the index
// nodes visited per pick; both should stay flat as the roster grows.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/league_state.h"
#include "data/file_access.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "dbase/index_file.h"
#include "machine/scripted_console.h"
#include "roster/draft_order.h"
#include "roster/draft_records.h"
#include "roster/position_counts.h"
#include "roster/roster_records.h"
#include "ui/windows.h"

namespace {

namespace fs = std::filesystem;

constexpr int Franchises = 16;
constexpr int Rounds = 20;

// A league directory with the given number of available players, made the working directory for
// the benchmark's life; PLAYERS and its indexes open as draft night has them.
class DraftLeague {
 public:
  explicit DraftLeague(int players) {
    char tmpl[] = "/tmp/zorvale-draft-bench-XXXXXX";
    const char* made = mkdtemp(tmpl);
    path_ = made ? made : "/tmp";
    previous_ = fs::current_path();
    fs::current_path(path_);
    machine_ = machine::InstallScriptedPlatform();
    TheLeague = League{};
    SetUpFileDefinitions();
    // A league that cannot be made shows in the figures as a draft of nothing.
    (void)CreateSystemFile("SYSTEMP.DAT", std::string(SystemFileLength, ' '));
    (void)CreateTable(PlayersFile, true);
    for (int i = 1; i <= FileDefinitions[PlayersFile].indexCount; ++i) (void)CreateIndex(PlayersFile, i, true);
    SeedRandomSuffix(1992);
    for (int n = 1; n <= players; ++n) {
      std::string r = BlankRecord(PlayersFile);
      PutField(r, PlayersFile, PlayerNameField, "PLAYER" + std::to_string(100000 + n * 7919 % players) + ", First");
      PutField(r, PlayersFile, PlayerCodeField, "QB");
      PutField(r, PlayersFile, PlayerTeamField, TheLeague.NflTeams[size_t(n % TheLeague.NflTeamCount + 1)]);
      PutField(r, PlayersFile, PlayerJerseyField, std::to_string(n));
      PutField(r, PlayersFile, PlayerStatusField, "0");
      PutField(r, PlayersFile, PlayerWeekField, "00");
      PutField(r, PlayersFile, PlayerPositionField, TwoDigits(n % 9 + 1));
      PutField(r, PlayersFile, PlayerSuffixField, NewRandomSuffix());
      PutField(r, PlayersFile, PlayerStarterField, "0");
      int32_t no = 0;
      bool keysFailed = false;
      (void)AddPlayerRecord(r, no, keysFailed);
      baseRecords_.push_back(no);
    }
    for (int f = 1; f <= Franchises; ++f) TheLeague.FranchiseNames[size_t(f)] = "Franchise " + std::to_string(f);
    TheLeague.FranchiseCount = Franchises;
    TheLeague.CurrentWeek = TheLeague.LatestWeek = Week{1};
    TheLeague.SuppressWarnings = "1";
    TheLeague.DraftOrder = "2";
  }
  ~DraftLeague() {
    for (int i = 1; i <= FileDefinitions[PlayersFile].indexCount; ++i) (void)CloseIndex(PlayersFile, i);
    (void)CloseTable(PlayersFile);
    CloseSystemFile();
    std::error_code ec;
    fs::current_path(previous_, ec);
    fs::remove_all(path_, ec);
  }
  // Base records spread over the roster, one per pick.
  int32_t Player(int pick) const { return baseRecords_[size_t(pick) * baseRecords_.size() / (Franchises * Rounds)]; }

 private:
  std::string path_;
  fs::path previous_;
  machine::ScriptedMachine machine_;
  std::vector<int32_t> baseRecords_;
};

void BM_SnakeDraft(benchmark::State& state) {
  const int picks = Franchises * Rounds;
  uint64_t visits = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      DraftLeague league(int(state.range(0)));
      FranchiseCounts counts;
      DraftTurn turn;
      state.ResumeTiming();
      const uint64_t before = dbase::IndexNodeVisits();
      for (int k = 0; k < picks; ++k) {
        if (DraftPlayer(counts, turn.pick, league.Player(k)) == 0) state.SkipWithError("a pick failed");
        NextPick(turn, Franchises, true);
      }
      visits += dbase::IndexNodeVisits() - before;
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  const double n = double(state.iterations()) * picks;
  state.counters["time_per_pick"] = benchmark::Counter(n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["node_visits_per_pick"] = double(visits) / n;
}
BENCHMARK(BM_SnakeDraft)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
