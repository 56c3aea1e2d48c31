// The nine PLAYERS indexes beside SQLite's nine equivalents on the same rows, each side as it is
// used: the indexes built record by record (20,000 records); prefix scans at 20,000, 100,000 and
// 300,000 records, warm (the tables held open, scanned before) and cold (closed and opened again,
// so each engine's own caches start empty; the system's file cache stays), the two sides taking
// turns, with the minimum and median of the per-turn ratios; File Indexing of the nine at 20,000
// to 1,000,000 records beside SQLite's CREATE INDEX of the nine, each run in a process of its own
// (rebuild_probe) whose peak resident memory is reported whole. Ratios are ours / SQLite (below
// 1: ours is faster).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "data/file_access.h"
#include "data/table_fields.h"
#include "machine/scripted_console.h"
#include "ui/colours.h"
#include "ui/windows.h"
#include "views/rebuild_indexes.h"
#include "players_sqlite.h"

namespace {

// Makes the same player rows for two stores, times the same work on each and reports the two times
// as a ratio. RowMaker gives row i to PlayerRecord, which packs it for our table, and to
// LoadSqlite, which binds it to an INSERT; Scans hands both sides one list of prefix scans. Our
// tables lie in the working directory, so the benchmarks change into a scratch folder to use them
// and back again afterwards. The two build benchmarks leave their averages in globals that
// BM_BuildRatio reads, so they have to run before it.
constexpr int Records = 20000;

// Every field is text, as PutField gets it; LoadSqlite turns franchise, week, points and posNo
// into integers with atoi, where an empty franchise becomes 0.
struct Row {
  std::string name, position, team, jersey, franchise, status, week, points, posNo, suffix, starter;
};

// Row i of a table of this many records, made on demand (the same every time), so that a table of
// a million rows never stands in memory.
class RowMaker {
 public:
  // A player takes 18 rows, so 20,000 records need 20000 / 18 + 1 = 1112 names, for players 0 to
  // 1111; the + 1 covers a last player with fewer rows. The fixed seed gives every RowMaker the
  // same names, so the separate makers for our table and for SQLite agree.
  explicit RowMaker(int records) {
    std::mt19937 rng(7);
    for (int p = 0; p < records / 18 + 1; ++p) {
      std::string n;
      for (int i = 0; i < 8; ++i) n += char('A' + rng() % 26);
      names_.push_back(n + ", " + char('A' + rng() % 26));
    }
  }
  // i must be at least 0 and below the constructor's count, or names_ may be read past its end.
  // Row 39 is player 39 / 18 = 2 in week 39 % 18 = 3: franchise 2, position WR, posNo 3, team
  // Chicago.
  Row At(int i) const {
    static const char* teams[] = {"Atlanta", "Buffalo", "Chicago", "Dallas", "Denver", "Detroit", "Green Bay", "Miami"};
    static const char* codes[] = {"QB", "RB", "WR", "TE", "K ", "ST", "LB", "DB", "DT"};
    const int player = i / 18, week = i % 18, franchise = player % 17;
    // Unsigned arithmetic wraps at 32 bits by definition, so points and suffix depend on i alone
    // and rows can be made in any order.
    const uint32_t mix = uint32_t(i) * 2654435761u;
    Row r;
    r.name = names_[size_t(player)];
    r.posNo = std::to_string(player % 9 + 1);
    r.position = codes[player % 9];
    r.team = teams[player % 8];
    r.jersey = std::to_string(player % 99);
    // Week 0 rows, and all rows of a player whose number divides by 17, get no franchise and
    // status 0. The index 1 scans never reach them, since their prefixes carry status 1.
    r.franchise = week && franchise ? std::to_string(franchise) : "";
    r.status = week && franchise ? "1" : "0";
    char w[4];
    std::snprintf(w, sizeof w, "%02d", week);
    r.week = w;
    r.points = std::to_string(mix % 40);
    r.starter = player % 3 == 0 ? "1" : "0";
    // Both characters lie from 33 to 122, so neither a blank nor a zero byte occurs. LoadSqlite
    // binds exactly two bytes.
    r.suffix = std::string{char(33 + (mix >> 8) % 90), char(33 + (mix >> 16) % 90)};
    return r;
  }

 private:
  std::vector<std::string> names_;
};

struct Scan {
  std::string prefix;  // for index 1 or 6
  int indexNo;
  // The same rows for SQLite: week, status, franchise (index 1) or week and name range (index 6).
  std::string week, status, franchise, nameFrom, nameTo;
};

// Built on the first call and kept until the program ends, which lets SqliteScans bind these
// strings without a copy. There are 17 * 16 = 272 scans on index 1 and 26 on index 6.
const std::vector<Scan>& Scans() {
  static const std::vector<Scan> scans = [] {
    std::vector<Scan> out;
    for (int week = 1; week <= 17; ++week)
      for (int f = 1; f <= 16; ++f) {
        char p[16];
        // The franchise is padded with a blank to two places: week 3 gives "031 5" for franchise 5
        // and "03112" for franchise 12. Unpadded, franchise 1 would give "0311", which also begins
        // the prefixes of 10 to 16.
        std::snprintf(p, sizeof p, "%02d1%2d", week, f);
        char w[4];
        std::snprintf(w, sizeof w, "%02d", week);
        out.push_back(Scan{p, 1, w, "1", std::to_string(f), "", ""});
      }
    // Week 0 has one row for each player and every name starts with a capital, so these 26 scans
    // together cover each player once, 1112 rows at 20,000 records. The upper bound is the next
    // character and is itself left out; for Z it is the bracket that follows it in ASCII.
    for (char c = 'A'; c <= 'Z'; ++c)
      out.push_back(Scan{std::string("00") + c, 6, "00", "", "", std::string(1, c), std::string(1, char(c + 1))});
    return out;
  }();
  return scans;
}

// The benchmark's folders, all under one removed when the program ends.
class ScratchRoot {
 public:
  // The process number keeps two runs at the same time out of each other's folders.
  ScratchRoot() : path_(std::filesystem::temp_directory_path() / ("zorvale_bench_" + std::to_string(getpid()))) {}
  ~ScratchRoot() {
    // With an error code remove_all reports a failure instead of throwing, which would end the
    // program from inside a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Whatever an earlier call left under the same name is deleted, so a benchmark that is run again
// starts with an empty folder. The static root is made by the first call, and its destructor
// clears everything at exit.
std::string Scratch(const std::string& what) {
  static ScratchRoot root;
  const std::string dir = root.Path() + "/" + what;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Average seconds for one build. The library may call a benchmark several times while it settles
// the iteration count; each call overwrites the value, so the last one stands. 0 means that the
// benchmark has not run.
double oursBuild = 0, sqliteBuild = 0;

// The middle of the values (the lower middle of an even count) and the least.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // Seven turns give index 3, the fourth smallest; four turns would give index 1, the second
  // smallest. The sort works on a copy, so the caller's values stay in turn order.
  return v[(v.size() - 1) / 2];
}
double Least(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// --- ours

std::string PlayerRecord(const Row& r) {
  std::string rec = BlankRecord(PlayersFile);
  PutField(rec, PlayersFile, PlayerNameField, r.name);
  PutField(rec, PlayersFile, PlayerCodeField, r.position);
  PutField(rec, PlayersFile, PlayerTeamField, r.team);
  PutField(rec, PlayersFile, PlayerJerseyField, r.jersey);
  PutField(rec, PlayersFile, PlayerFranchiseField, r.franchise);
  PutField(rec, PlayersFile, PlayerStatusField, r.status);
  PutField(rec, PlayersFile, PlayerWeekField, r.week);
  PutField(rec, PlayersFile, PlayerPointsField, r.points);
  PutField(rec, PlayersFile, PlayerPositionField, r.posNo);
  PutField(rec, PlayersFile, PlayerSuffixField, r.suffix);
  PutField(rec, PlayersFile, PlayerStarterField, r.starter);
  return rec;
}

// The table and its nine indexes, each record's keys added as it is written.
bool BuildOurs() {
  if (!CreateTable(PlayersFile, true)) return false;
  for (int i = 1; i <= 9; ++i)
    if (!CreateIndex(PlayersFile, i, true)) return false;
  KeyArray keys;
  const RowMaker rows(Records);
  for (int i = 0; i < Records; ++i) {
    const std::string rec = PlayerRecord(rows.At(i));
    // n is set to 0 for each new record; the number it holds after WriteRecord is the one the keys
    // are filed under, so AddKeys has to come after the write.
    int32_t n = 0;
    if (!WriteRecord(PlayersFile, n, rec)) return false;
    BuildKeys(PlayersFile, keys, rec);
    if (!AddKeys(PlayersFile, keys, n)) return false;
  }
  // Closing counts as part of the build and is inside the measured time, as sqlite3_close is for
  // the other side. It also leaves nothing open when the next iteration creates the same files
  // again.
  for (int i = 1; i <= 9; ++i) (void)CloseIndex(PlayersFile, i);
  return bool(CloseTable(PlayersFile));
}

void BM_OursBuild(benchmark::State& state) {
  // BuildOurs relies on the file definitions but does not set them up, as WriteOurTable does, so
  // that happens here, before the clock starts.
  SetUpFileDefinitions();
  const std::string dir = Scratch("build");
  const std::string home = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  double total = 0;
  for (auto _ : state) {
    const auto t = std::chrono::steady_clock::now();
    if (!BuildOurs()) state.SkipWithError("build failed");
    total += Seconds(t);
  }
  oursBuild = total / double(state.iterations());
  std::filesystem::current_path(home);
}

// The table of this many records, without indexes, in the working directory.
bool WriteOurTable(int records) {
  SetUpFileDefinitions();
  bool ok = bool(CreateTable(PlayersFile, true));
  const RowMaker rows(records);
  for (int i = 0; ok && i < records; ++i) {
    int32_t n = 0;
    ok = bool(WriteRecord(PlayersFile, n, PlayerRecord(rows.At(i))));
  }
  // CloseTable stands first so that it is called even when a write has failed.
  return CloseTable(PlayersFile) && ok;
}

// Every scan through the file access layer: rows found.
size_t ScanOurs() {
  size_t rows = 0;
  std::string key, rec;
  int32_t n = 0;
  for (const Scan& s : Scans()) {
    // Keys with the same prefix lie next to each other in the index, so the first key that does
    // not begin with the prefix ends the scan. A prefix without rows ends it before anything is
    // read.
    for (FileResult ok = FindKey(PlayersFile, s.indexNo, s.prefix, key, n);
         ok && key.compare(0, s.prefix.size(), s.prefix) == 0; ok = NextKey(PlayersFile, s.indexNo, key, n)) {
      // One failed read makes the whole result 0, which BM_Scans then finds to differ from
      // SQLite's row count.
      if (!ReadRecord(PlayersFile, n, rec)) return 0;
      benchmark::DoNotOptimize(rec.data());
      ++rows;
    }
  }
  return rows;
}

bool OpenOurs() {
  // Scans asks for indexes 1 and 6 by number, so the two opened here must be those. The chain
  // stops at the first one that fails.
  return OpenTable(PlayersFile, true) && OpenIndex(PlayersFile, PlayersByRosterName, true) &&
         OpenIndex(PlayersFile, PlayersByWeekName, true);
}

void CloseOurs() {
  (void)CloseIndex(PlayersFile, PlayersByRosterName);
  (void)CloseIndex(PlayersFile, PlayersByWeekName);
  (void)CloseTable(PlayersFile);
}

// --- SQLite

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool CreateSqliteTable(sqlite3* db) {
  return Exec(db, "CREATE TABLE players(rec INTEGER PRIMARY KEY, name TEXT, position TEXT, team TEXT, jersey TEXT,"
                  " franchise INTEGER, status TEXT, week INTEGER, points INTEGER, posNo INTEGER, suffix BLOB,"
                  " starter TEXT)");
}

bool CreateSqliteIndexes(sqlite3* db) {
  bool ok = true;
  // i counts from 0 but the names run from i1 to i9, like our index numbers. The queries in
  // SqliteScans ask for i1 and i6 by name.
  for (int i = 0; ok && i < 9; ++i)
    ok = Exec(db, ("CREATE INDEX i" + std::to_string(i + 1) + " ON players(" + PlayersIndexColumns[i] + ")").c_str());
  return ok;
}

// The rows inserted in one transaction.
bool LoadSqlite(sqlite3* db, int records) {
  // Without this SQLite would commit each row on its own. After a failure the transaction stays
  // open, and the caller's sqlite3_close rolls it back.
  bool ok = Exec(db, "BEGIN");
  sqlite3_stmt* insert = nullptr;
  // NULL for rec, an INTEGER PRIMARY KEY, lets SQLite number the rows itself, from 1 in an empty
  // table. The eleven marks follow the column order from name to starter.
  ok = ok && sqlite3_prepare_v2(db, "INSERT INTO players VALUES(NULL,?,?,?,?,?,?,?,?,?,?,?)", -1, &insert, nullptr) == SQLITE_OK;
  const RowMaker rows(records);
  for (int i = 0; ok && i < records; ++i) {
    const Row r = rows.At(i);
    // SQLITE_TRANSIENT makes SQLite copy the text at once; r is gone after this turn of the loop.
    sqlite3_bind_text(insert, 1, r.name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, r.position.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, r.team.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 4, r.jersey.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 5, std::atoi(r.franchise.c_str()));
    sqlite3_bind_text(insert, 6, r.status.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 7, std::atoi(r.week.c_str()));
    sqlite3_bind_int(insert, 8, std::atoi(r.points.c_str()));
    sqlite3_bind_int(insert, 9, std::atoi(r.posNo.c_str()));
    sqlite3_bind_blob(insert, 10, r.suffix.data(), 2, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 11, r.starter.c_str(), -1, SQLITE_TRANSIENT);
    ok = sqlite3_step(insert) == SQLITE_DONE;
    // New values can be bound only after the statement that has run is reset.
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  return ok && Exec(db, "COMMIT");
}

sqlite3* BuildSqlite(const std::string& path, int records) {
  // Every iteration uses the same path, and CREATE TABLE would fail on a file that already holds
  // the table.
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return nullptr;
  // The indexes are made before the rows, so SQLite too has to update all nine at each insert, as
  // BuildOurs does. With synchronous off it does not wait for the data to reach the disk.
  const bool ok = Exec(db, "PRAGMA synchronous=OFF") && CreateSqliteTable(db) && CreateSqliteIndexes(db) &&
                  LoadSqlite(db, records);
  if (!ok) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

void BM_SqliteBuild(benchmark::State& state) {
  const std::string path = Scratch("sqlite_build") + "/players.db";
  double total = 0;
  for (auto _ : state) {
    const auto t = std::chrono::steady_clock::now();
    sqlite3* db = BuildSqlite(path, Records);
    if (!db) state.SkipWithError("build failed");
    sqlite3_close(db);
    total += Seconds(t);
  }
  sqliteBuild = total / double(state.iterations());
}

// The same scans in SQLite on an open connection: rows found.
class SqliteScans {
 public:
  // INDEXED BY makes the prepare fail if the named index cannot serve the query, so ok_ turns
  // false instead of a full table scan being timed. The chain stops at the first failure and
  // leaves the later statements null, which sqlite3_finalize accepts. A negative cache_size counts
  // in KiB, so -16384 is 16 MB.
  explicit SqliteScans(const std::string& path) {
    // The same memory for pages as our record cache may take (16 MB a table).
    ok_ = sqlite3_open(path.c_str(), &db_) == SQLITE_OK && Exec(db_, "PRAGMA cache_size=-16384") &&
          sqlite3_prepare_v2(db_, "SELECT * FROM players INDEXED BY i1 WHERE week=? AND status=? AND franchise=?"
                                  " ORDER BY name, posNo", -1, &byFranchise_, nullptr) == SQLITE_OK &&
          sqlite3_prepare_v2(db_, "SELECT * FROM players INDEXED BY i6 WHERE week=? AND name>=? AND name<?"
                                  " ORDER BY name, posNo", -1, &byName_, nullptr) == SQLITE_OK;
  }
  ~SqliteScans() {
    // The statements go first, because sqlite3_close refuses a connection that still has
    // unfinalized ones.
    sqlite3_finalize(byFranchise_);
    sqlite3_finalize(byName_);
    sqlite3_close(db_);
  }
  bool Ok() const { return ok_; }
  size_t Run() {
    size_t rows = 0;
    for (const Scan& s : Scans()) {
      sqlite3_stmt* q = s.indexNo == 1 ? byFranchise_ : byName_;
      sqlite3_bind_int(q, 1, std::atoi(s.week.c_str()));
      if (s.indexNo == 1) {
        // SQLITE_STATIC means no copy is made; the strings belong to the static list in Scans and
        // outlast the query.
        sqlite3_bind_text(q, 2, s.status.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int(q, 3, std::atoi(s.franchise.c_str()));
      } else {
        sqlite3_bind_text(q, 2, s.nameFrom.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(q, 3, s.nameTo.c_str(), -1, SQLITE_STATIC);
      }
      while (sqlite3_step(q) == SQLITE_ROW) {
        // Column 0 is rec, so 1 is the name. Fetching it makes SQLite read from the row instead of
        // only stepping over it.
        benchmark::DoNotOptimize(sqlite3_column_text(q, 1));
        ++rows;
      }
      sqlite3_reset(q);
    }
    return rows;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* byFranchise_ = nullptr;
  sqlite3_stmt* byName_ = nullptr;
  bool ok_ = false;
};

// --- File Indexing beside CREATE INDEX, each in a process of its own

struct ProbeRun {
  double seconds = -1;  // -1: the run failed
  long peakKb = 0;
};

// rebuild_probe MODE PATH: its one line is the seconds and the peak resident kilobytes.
ProbeRun Probe(const char* mode, const std::string& path) {
  int out[2];
  if (::pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output becomes the write end of the pipe, so what the probe prints
  // arrives in text below.
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string program = ZORVALE_REBUILD_PROBE;
  // posix_spawn takes pointers to non-const characters, so the arguments are copied into strings
  // that can supply them.
  std::string m = mode, p = path;
  char* argv[] = {program.data(), m.data(), p.data(), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  // The parent's own write end has to be closed by now, or read would never see the end of the
  // output. Reading everything before waitpid keeps a child from blocking on a full pipe while the
  // parent waits for it.
  std::string text;
  char buffer[256];
  for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(got));
  ::close(out[0]);
  // Starting at 1 keeps a child that never ran from looking like one that ended well.
  int status = 1;
  if (spawned == 0) ::waitpid(child, &status, 0);
  ProbeRun run;
  // A status of 0 is a normal exit with code 0; a signal or another exit code gives a different
  // value. An empty ProbeRun carries seconds -1, which the caller tests for, even if sscanf had
  // already filled in one number.
  if (spawned != 0 || status != 0 || std::sscanf(text.c_str(), "%lf %ld", &run.seconds, &run.peakKb) != 2) return {};
  return run;
}

void BM_Rebuild(benchmark::State& state) {
  const int records = int(state.range(0));
  const std::string ours = Scratch("rebuild");
  const std::string sqlitePath = Scratch("sqlite_rebuild") + "/players.db";
  {
    const std::string home = std::filesystem::current_path();
    std::filesystem::current_path(ours);
    // Both tables are written without indexes and closed before the first probe, so making the
    // indexes is left to the probes.
    const bool made = WriteOurTable(records);
    std::filesystem::current_path(home);
    sqlite3* db = nullptr;
    const bool loaded = sqlite3_open(sqlitePath.c_str(), &db) == SQLITE_OK && CreateSqliteTable(db) && LoadSqlite(db, records);
    sqlite3_close(db);
    if (!made || !loaded) {
      state.SkipWithError("the tables could not be made");
      return;
    }
  }
  std::vector<double> ratios, oursSeconds, theirSeconds;
  long oursPeak = 0, theirPeak = 0;
  for (auto _ : state) {
    const ProbeRun a = Probe("ours", ours);
    const ProbeRun b = Probe("sqlite", sqlitePath);
    if (a.seconds < 0 || b.seconds < 0) {
      state.SkipWithError("a rebuild failed");
      break;
    }
    // The library's own time column shows only our side; SQLite's time appears in the counters and
    // the printed line.
    state.SetIterationTime(a.seconds);
    ratios.push_back(a.seconds / b.seconds);
    oursSeconds.push_back(a.seconds);
    theirSeconds.push_back(b.seconds);
    oursPeak = std::max(oursPeak, a.peakKb);
    theirPeak = std::max(theirPeak, b.peakKb);
  }
  state.counters["ours_ms"] = Median(oursSeconds) * 1e3;
  state.counters["sqlite_ms"] = Median(theirSeconds) * 1e3;
  state.counters["ratio_min"] = Least(ratios);
  state.counters["ratio_median"] = Median(ratios);
  state.counters["ours_peak_rss_MB"] = double(oursPeak) / 1024;
  state.counters["sqlite_peak_rss_MB"] = double(theirPeak) / 1024;
  std::fprintf(stderr, "rebuild of the nine indexes, %d records: ours %.1f ms (peak RSS %.1f MB), SQLite %.1f ms "
               "(peak RSS %.1f MB), ratio min %.2f median %.2f\n", records, Median(oursSeconds) * 1e3,
               double(oursPeak) / 1024, Median(theirSeconds) * 1e3, double(theirPeak) / 1024, Least(ratios),
               Median(ratios));
  // Frees the disk space before the next size starts instead of at program exit.
  std::filesystem::remove_all(ours);
  std::filesystem::remove_all(std::filesystem::path(sqlitePath).parent_path());
}

// --- Scans

void BM_Scans(benchmark::State& state) {
  const int records = int(state.range(0));
  const std::string home = std::filesystem::current_path();
  const std::string dir = Scratch("scans");
  const std::string sqlitePath = dir + "/players.db";
  std::filesystem::current_path(dir);
  machine::ScriptedMachine m = machine::InstallScriptedPlatform();
  ResetWindows();
  SetColourScheme();
  // The keys are queued before RebuildIndexes runs, so a question it asks finds its answer
  // waiting.
  m.console->Type("Y\r");
  sqlite3* built = BuildSqlite(sqlitePath, records);
  const bool ready = built != nullptr && WriteOurTable(records) && RebuildIndexes(PlayersFile, "PLAYER FILE");
  // sqlite3_close accepts null, so a failed build needs no case of its own. The scans below open
  // their own connections.
  sqlite3_close(built);
  if (!ready) {
    state.SkipWithError("the tables could not be made");
    std::filesystem::current_path(home);
    return;
  }
  std::vector<double> warm, cold, oursWarm, theirWarm, oursCold, theirCold;
  size_t oursRows = 0, theirRows = 0;
  bool same = true;
  // Warm: both held open and scanned once before the turns.
  SqliteScans held(sqlitePath);
  if (!OpenOurs() || !held.Ok()) state.SkipWithError("the tables could not be opened");
  // The results of these two runs are dropped; they only fill the caches, so that the first turn
  // is as warm as the later ones.
  ScanOurs();
  held.Run();
  for (auto _ : state) {
    auto t = std::chrono::steady_clock::now();
    oursRows = ScanOurs();
    const double a = Seconds(t);
    t = std::chrono::steady_clock::now();
    theirRows = held.Run();
    const double b = Seconds(t);
    // Cold: each opened afresh for its scan.
    CloseOurs();
    t = std::chrono::steady_clock::now();
    // OpenOurs stands before same so that it runs even after an earlier mismatch. The tables stay
    // open after this, and the next turn's warm scan uses them.
    same = OpenOurs() && same;
    const size_t coldRows = ScanOurs();
    const double c = Seconds(t);
    t = std::chrono::steady_clock::now();
    size_t theirColdRows = 0;
    {
      // The braces end the connection within the turn, so each cold scan gets a new one with an
      // empty page cache.
      SqliteScans fresh(sqlitePath);
      theirColdRows = fresh.Run();
    }
    const double d = Seconds(t);
    // A ratio means something only if both sides did the same work, so all four row counts must
    // agree in every turn; one mismatch marks the whole run as failed.
    same = same && oursRows == theirRows && coldRows == oursRows && theirColdRows == theirRows;
    state.SetIterationTime(a);
    warm.push_back(a / b);
    cold.push_back(c / d);
    oursWarm.push_back(a);
    theirWarm.push_back(b);
    oursCold.push_back(c);
    theirCold.push_back(d);
  }
  CloseOurs();
  std::filesystem::current_path(home);
  std::filesystem::remove_all(dir);
  if (!same) state.SkipWithError("the scans found different rows");
  state.counters["rows"] = double(oursRows);
  state.counters["warm_ratio_min"] = Least(warm);
  state.counters["warm_ratio_median"] = Median(warm);
  state.counters["cold_ratio_min"] = Least(cold);
  state.counters["cold_ratio_median"] = Median(cold);
  std::fprintf(stderr, "scans, %d records (%zu rows): warm ours %.2f ms SQLite %.2f ms ratio min %.2f median %.2f; "
               "cold ours %.2f ms SQLite %.2f ms ratio min %.2f median %.2f\n", records, oursRows,
               Median(oursWarm) * 1e3, Median(theirWarm) * 1e3, Least(warm), Median(warm), Median(oursCold) * 1e3,
               Median(theirCold) * 1e3, Least(cold), Median(cold));
}

void BM_BuildRatio(benchmark::State& state) {
  // The loop only gives the library something to run; the figures come from the two globals. If
  // SQLite's build has not run, the ratio is given as 0 and no division takes place.
  for (auto _ : state) benchmark::DoNotOptimize(oursBuild);
  state.counters["build_ours_per_sqlite"] = sqliteBuild > 0 ? oursBuild / sqliteBuild : 0;
  std::fprintf(stderr, "build, %d records: ours %.1f ms, SQLite %.1f ms, ratio %.2f\n", Records, oursBuild * 1e3,
               sqliteBuild * 1e3, sqliteBuild > 0 ? oursBuild / sqliteBuild : 0);
}

// What start-up's check of sound player indexes against their table costs (nothing is shown).
void BM_StartUpIndexCheck(benchmark::State& state) {
  const std::string home = std::filesystem::current_path();
  const std::string dir = Scratch("check");
  std::filesystem::current_path(dir);
  machine::ScriptedMachine m = machine::InstallScriptedPlatform();
  ResetWindows();
  SetColourScheme();
  m.console->Type("Y\r");
  // The check needs a table with finished indexes, so both are made before the loop and stay
  // outside the measured time.
  if (!WriteOurTable(int(state.range(0))) || !RebuildIndexes(PlayersFile, "PLAYER FILE"))
    state.SkipWithError("the league could not be made");
  for (auto _ : state) OfferUnfinishedRebuilds();
  // Makes the library report records checked per second, which can be compared between table
  // sizes.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::filesystem::current_path(home);
  std::filesystem::remove_all(dir);
}

// Benchmarks run in the order they are registered, so the two builds must stay ahead of
// BM_BuildRatio.
BENCHMARK(BM_OursBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildRatio)->Iterations(1);
// UseManualTime makes the library take the time from SetIterationTime, leaving out SQLite's turns.
// Seven iterations are seven turns, so the median is a middle value with three on each side.
BENCHMARK(BM_Scans)->Arg(20000)->Arg(100000)->Arg(300000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_Rebuild)->Arg(20000)->Arg(100000)->Arg(300000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Rebuild)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StartUpIndexCheck)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
