// A whole season through the simulator (set-up, snake draft, 17 weeks of moves, update files,
// imports, scoring, postings and re-sets, every report and the graph) for N plays a week, beside
// SQLite doing the same season's table work on the same rows: the base players, one transaction
// per draft pick, then each week its plays inserted, scored one by one, posted into the season
// plays with each player's week total, the line-ups copied forward; at the end the report
// queries. Counters: CPU seconds of our season and the ratio to SQLite's (the goal is at most
// 1.0), the season's wall time as the benchmark's time, index blocks read from disk and index nodes visited, the forcings onto the disk and their
// seconds, and the process's peak resident memory.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <utility>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "data/file_definitions.h"
#include "data/records.h"
#include "dbase/data_file.h"
#include "dbase/file_io.h"
#include "dbase/index_file.h"
#include "scoring/play_records.h"
#include "season_sim.h"

namespace {

namespace fs = std::filesystem;

// User and system seconds of the process so far.
std::pair<double, double> UserSystemSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return {double(u.ru_utime.tv_sec) + double(u.ru_utime.tv_usec) / 1e6, double(u.ru_stime.tv_sec) + double(u.ru_stime.tv_usec) / 1e6};
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The live records of a data file of the finished season.
std::vector<std::string> LiveRecords(const std::string& path) {
  std::vector<std::string> out;
  for (LiveRecord& r : LiveRecordsAt(path)) out.push_back(std::move(r.record));
  return out;
}

struct Player {
  std::string name;
  int position, franchise, week, points;
  std::string status;
};
struct Play {
  std::string name;
  int position, type, yards, points;
};

// The rows the season left: players by week (0 = base) and the plays of each week.
struct SeasonRows {
  std::map<int, std::vector<Player>> players;
  std::map<int, std::vector<Play>> plays;
};

SeasonRows ReadSeason(const std::string& dir) {
  SeasonRows rows;
  SetUpFileDefinitions();
  auto number = [](const std::string& r, int fileNo, int field) { return int(TextValue(GetField(r, fileNo, field))); };
  for (const std::string& r : LiveRecords(dir + "/" + DataFileName(PlayersFile))) {
    const int week = number(r, PlayersFile, PlayerWeekField);
    if (week > LastSeasonWeek) continue;
    rows.players[week].push_back({GetField(r, PlayersFile, PlayerNameField), number(r, PlayersFile, PlayerPositionField),
                                  number(r, PlayersFile, PlayerFranchiseField), week, number(r, PlayersFile, PlayerPointsField),
                                  GetField(r, PlayersFile, PlayerStatusField)});
  }
  for (int w = 1; w <= LastSeasonWeek; ++w) {
    DefineWeekPlaysFile(Week{w});
    for (const std::string& r : LiveRecords(dir + "/" + DataFileName(WeekPlaysFile)))
      rows.plays[w].push_back({GetField(r, WeekPlaysFile, PlayNameField), number(r, WeekPlaysFile, PlayPositionField),
                               number(r, WeekPlaysFile, PlayTypeField), number(r, WeekPlaysFile, PlayYardsField),
                               number(r, WeekPlaysFile, PlayPointsField)});
  }
  return rows;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// A prepared statement run once per row of bindings.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { ok_ = sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) == SQLITE_OK; }
  ~Statement() { sqlite3_finalize(s_); }
  Statement& Text(int i, const std::string& v) {
    sqlite3_bind_text(s_, i, v.c_str(), int(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Int(int i, int v) {
    sqlite3_bind_int(s_, i, v);
    return *this;
  }
  bool Run() {
    int rc = SQLITE_ROW;
    while (ok_ && rc == SQLITE_ROW) rc = sqlite3_step(s_);
    ok_ = ok_ && rc == SQLITE_DONE;
    sqlite3_reset(s_);
    return ok_;
  }

 private:
  sqlite3_stmt* s_ = nullptr;
  bool ok_ = false;
};

// The season's table work in SQLite, in transactions where the program's steps end.
bool SqliteSeason(const std::string& path, const SeasonRows& rows) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
  bool ok = Exec(db,
                 "CREATE TABLE players(name TEXT, position INT, franchise INT, week INT, points INT, status TEXT);"
                 "CREATE INDEX players_week_name ON players(week, name, position);"
                 "CREATE INDEX players_roster ON players(week, franchise, position);"
                 "CREATE INDEX players_status ON players(status, week);"
                 "CREATE TABLE week_plays(week INT, name TEXT, position INT, type INT, yards INT, points INT);"
                 "CREATE INDEX week_plays_name ON week_plays(week, name, position);"
                 "CREATE INDEX week_plays_type ON week_plays(week, type);"
                 "CREATE TABLE plays(week INT, name TEXT, position INT, type INT, yards INT, points INT);"
                 "CREATE INDEX plays_week ON plays(week, name);"
                 "CREATE INDEX plays_name ON plays(name, position);");
  {
    Statement player(db, "INSERT INTO players VALUES(?,?,?,?,?,?)");
    Statement hold(db, "UPDATE players SET status = 'A' WHERE week = 0 AND name = ? AND position = ?");
    Statement play(db, "INSERT INTO week_plays VALUES(?,?,?,?,?,0)");
    Statement score(db, "UPDATE week_plays SET points = ? WHERE rowid = ?");
    Statement post(db, "INSERT INTO plays SELECT week, name, position, type, yards, points FROM week_plays WHERE week = ?");
    Statement total(db, "UPDATE players SET points = ? WHERE week = ? AND name = ? AND position = ?");
    Statement copy(db,
                   "INSERT INTO players SELECT name, position, franchise, week + 1, 0, status FROM players WHERE week = ?");
    auto addPlayer = [&](const Player& p, int week) {
      return player.Text(1, p.name).Int(2, p.position).Int(3, p.franchise).Int(4, week).Int(5, 0).Text(6, p.status).Run();
    };
    ok = ok && Exec(db, "BEGIN;");
    auto base = rows.players.find(0);
    if (base != rows.players.end())
      for (const Player& p : base->second) ok = ok && addPlayer(p, 0);
    ok = ok && Exec(db, "COMMIT;");
    // A pick: the weekly row and the base row held, one transaction each.
    auto first = rows.players.find(1);
    if (first != rows.players.end())
      for (const Player& p : first->second)
        ok = ok && Exec(db, "BEGIN;") && addPlayer(p, 1) && hold.Text(1, p.name).Int(2, p.position).Run() && Exec(db, "COMMIT;");
    for (const auto& [week, plays] : rows.plays) {
      ok = ok && Exec(db, "BEGIN;");
      for (const Play& p : plays) ok = ok && play.Int(1, week).Text(2, p.name).Int(3, p.position).Int(4, p.type).Int(5, p.yards).Run();
      ok = ok && Exec(db, "COMMIT;") && Exec(db, "BEGIN;");
      const sqlite3_int64 last = sqlite3_last_insert_rowid(db);
      for (size_t k = 0; k < plays.size(); ++k)
        ok = ok && score.Int(1, plays[k].points).Int(2, int(last - sqlite3_int64(plays.size()) + 1 + sqlite3_int64(k))).Run();
      ok = ok && Exec(db, "COMMIT;") && Exec(db, "BEGIN;") && post.Int(1, week).Run();
      std::map<std::pair<std::string, int>, int> totals;
      for (const Play& p : plays) totals[{p.name, p.position}] += p.points;
      for (const auto& [who, points] : totals) ok = ok && total.Int(1, points).Int(2, week).Text(3, who.first).Int(4, who.second).Run();
      ok = ok && Exec(db, "COMMIT;");
      if (week < LastSeasonWeek) ok = ok && Exec(db, "BEGIN;") && copy.Int(1, week).Run() && Exec(db, "COMMIT;");
    }
  }
  // The reports: standings by franchise and week, the points leaders, the plays of every week by
  // player, the rosters and the free agents.
  const char* reports[] = {
      "SELECT franchise, week, SUM(points) FROM players WHERE week > 0 AND franchise > 0 GROUP BY franchise, week",
      "SELECT name, position, SUM(points) AS p FROM players WHERE week > 0 GROUP BY name, position ORDER BY p DESC",
      "SELECT week, name, position, type, yards, points FROM plays ORDER BY week, name, position",
      "SELECT franchise, position, name FROM players WHERE week = 17 ORDER BY franchise, position, name",
      "SELECT name, position FROM players WHERE week = 0 AND status <> 'A' ORDER BY position, name",
  };
  for (const char* sql : reports) {
    Statement query(db, sql);
    ok = ok && query.Run();
  }
  sqlite3_close(db);
  return ok;
}

void BM_SeasonBesideSqlite(benchmark::State& state) {
  char tmpl[] = "/tmp/zorvale-season-bench-XXXXXX";
  const char* made = mkdtemp(tmpl);
  if (made == nullptr) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const std::string root = made;
  const fs::path previous = fs::current_path();
  double ours = 0, theirs = 0, syncSeconds = 0, user = 0, system = 0;
  uint64_t reads = 0, visits = 0, syncs = 0;
  int runs = 0;
  for (auto _ : state) {
    SeasonOptions o;
    o.dir = root + "/season" + std::to_string(runs++);
    o.delivered = ZORVALE_SHARE_DIR;
    o.seed = 1;
    o.playsPerWeek = int(state.range(0));
    SeasonSummary summary;
    std::string error;
    const uint64_t r0 = dbase::IndexBlockReads(), v0 = dbase::IndexNodeVisits(), s0 = dbase::HostSyncs();
    const double f0 = dbase::HostSyncSeconds();
    const auto w0 = std::chrono::steady_clock::now();
    const auto us0 = UserSystemSeconds();
    const double t0 = CpuSeconds();
    const bool done = RunSeason(o, summary, error);
    const double t1 = CpuSeconds();
    const auto us1 = UserSystemSeconds();
    user += us1.first - us0.first;
    system += us1.second - us0.second;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count());
    fs::current_path(previous);
    if (!done) {
      state.SkipWithError(error.c_str());
      break;
    }
    ours += t1 - t0;
    reads += dbase::IndexBlockReads() - r0;
    visits += dbase::IndexNodeVisits() - v0;
    syncs += dbase::HostSyncs() - s0;
    syncSeconds += dbase::HostSyncSeconds() - f0;

    const SeasonRows rows = ReadSeason(o.dir);
    const double t2 = CpuSeconds();
    const bool sqliteDone = SqliteSeason(o.dir + "/season.sqlite", rows);
    theirs += CpuSeconds() - t2;
    if (!sqliteDone) {
      state.SkipWithError("the SQLite season failed");
      break;
    }
    std::error_code ec;
    fs::remove_all(o.dir, ec);
  }
  std::error_code ec;
  fs::remove_all(root, ec);
  const double n = double(std::max(runs, 1));
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["our_cpu_s"] = ours / n;
  state.counters["our_user_s"] = user / n;
  state.counters["our_system_s"] = system / n;
  state.counters["ours_over_sqlite"] = theirs > 0 ? ours / theirs : 0;
  state.counters["index_block_reads"] = double(reads) / n;
  state.counters["index_node_visits"] = double(visits) / n;
  state.counters["fsyncs"] = double(syncs) / n;
  state.counters["fsync_ms"] = syncSeconds / n * 1000;
  state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024;  // the process so far
}
BENCHMARK(BM_SeasonBesideSqlite)->Arg(300)->Arg(3000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
