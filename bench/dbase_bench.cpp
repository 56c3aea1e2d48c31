// Builds the nine PLAYERS indexes over 20,000 records and runs prefix scans through the file
// access layer, and does the same with SQLite on the same rows with nine equivalent indexes; then
// File Indexing makes the nine indexes of a table of 20,000, 100,000 and 300,000 records again,
// beside SQLite's CREATE INDEX of the nine on the same rows, with the peak memory of each.
// The last benchmark reports ours / SQLite (below 1: ours is faster).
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

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/file_access.h"
#include "data/table_fields.h"
#include "machine/scripted_console.h"
#include "ui/colours.h"
#include "ui/windows.h"
#include "views/rebuild_indexes.h"

namespace {

// The size of the build and scan benchmarks, and the default for Rows; the rebuild benchmarks pass
// their own. At 18 records a player, 20,000 records make 1,111 full players and two records of one
// more.
constexpr int Records = 20000;

// Each value is kept as text, as PutField takes it. The SQLite side turns franchise, week, points
// and posNo into integers with atoi when it binds them.
struct Row {
  std::string name, position, team, jersey, franchise, status, week, points, posNo, suffix, starter;
};

// The rows of a table of this many records (each size made once).
const std::vector<Row>& Rows(int records = Records) {
  // References handed out earlier stay valid when another size is added, because a std::map does
  // not move its elements.
  static std::map<int, std::vector<Row>> made;
  auto [at, fresh] = made.try_emplace(records);
  if (!fresh) return at->second;
  at->second = [records] {
    std::vector<Row> out;
    // Fixed seeds for the names, the points and the suffixes, so that a size has the same rows
    // from one run to the next.
    std::mt19937 rng(7);
    SeedRandomSuffix(7);
    const char* teams[] = {"Atlanta", "Buffalo", "Chicago", "Dallas", "Denver", "Detroit", "Green Bay", "Miami"};
    const char* codes[] = {"QB", "RB", "WR", "TE", "K ", "ST", "LB", "DB", "DT"};
    std::vector<std::string> names;
    // The extra name covers the last, partly filled player: record 19,999 belongs to player 1,111,
    // so 1,112 names are needed.
    for (int p = 0; p < records / 18 + 1; ++p) {
      std::string n;
      for (int i = 0; i < 8; ++i) n += char('A' + rng() % 26);
      names.push_back(n + ", " + char('A' + rng() % 26));
    }
    for (int i = 0; i < records; ++i) {
      // The record number is split into player and week, so a player's 18 records lie together:
      // record 40 is player 2, week 4, franchise 2. Every 17th player, from player 0 on, has
      // franchise 0 and counts as unowned.
      const int player = i / 18, week = i % 18, franchise = player % 17;
      Row r;
      r.name = names[size_t(player)];
      r.posNo = std::to_string(player % 9 + 1);
      r.position = codes[player % 9];
      r.team = teams[player % 8];
      r.jersey = std::to_string(player % 99);
      // A week 0 record and an unowned player have no franchise and status 0. The scans by
      // franchise ask for status 1 and weeks 1 to 17, so they find neither.
      r.franchise = week && franchise ? std::to_string(franchise) : "";
      r.status = week && franchise ? "1" : "0";
      char w[4];
      std::snprintf(w, sizeof w, "%02d", week);
      r.week = w;
      r.points = std::to_string(rng() % 40);
      r.starter = player % 3 == 0 ? "1" : "0";
      r.suffix = NewRandomSuffix();
      out.push_back(r);
    }
    return out;
  }();
  return at->second;
}

// One query in both forms. The key prefix drives our index, the separate values are bound into the
// SQLite statement, and the two must select the same rows, since BM_Ratio compares the counts.
struct Scan {
  std::string prefix;  // for index 1 or 6
  // Goes to FindKey and NextKey as it is, and also chooses between the two prepared SQLite
  // statements.
  int indexNo;
  // The same rows for SQLite: week, status, franchise (index 1) or week and name range (index 6).
  std::string week, status, franchise, nameFrom, nameTo;
};

// 17 weeks by 16 franchises and 26 initial letters make 298 scans, built once and run in the same
// order by both sides.
const std::vector<Scan>& Scans() {
  static const std::vector<Scan> scans = [] {
    std::vector<Scan> out;
    for (int week = 1; week <= 17; ++week)
      for (int f = 1; f <= 16; ++f) {
        char p[16];
        // The franchise is padded with a blank to two places, as a prefix has to match the key
        // byte by byte: week 3, franchise 5 gives "031 5", the 1 in the middle being the status.
        std::snprintf(p, sizeof p, "%02d1%2d", week, f);
        char w[4];
        std::snprintf(w, sizeof w, "%02d", week);
        out.push_back(Scan{p, 1, w, "1", std::to_string(f), "", ""});
      }
    for (char c = 'A'; c <= 'Z'; ++c)
      out.push_back(Scan{std::string("00") + c, 6, "00", "", "", std::string(1, c), std::string(1, char(c + 1))});
    return out;
  }();
  return scans;
}

// Empties the directory if it is there already, so a second call with the same name destroys what
// the first one's user left. The process id keeps two simultaneous runs of the program apart.
std::string Scratch(const char* what) {
  std::string dir = std::filesystem::temp_directory_path() / ("zorvale_bench_" + std::to_string(getpid()) + what);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Mean seconds per iteration, left here by the four build and scan benchmarks for BM_Ratio. Zero
// means that the benchmark has not run.
double oursBuild = 0, sqliteBuild = 0, oursScan = 0, sqliteScan = 0;
size_t oursRows = 0, sqliteRows = 0;

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// --- ours

std::string PlayerRecord(const Row& r) {
  std::string rec = BlankRecord(PlayersFile);
  PutField(rec, PlayersFile, PlayerNameField, r.name);
  // The two positions cross over here: the letter code in Row::position goes into the code field,
  // and the number in posNo goes into the position field further down.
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

// The indexes are made empty and then grow by one set of keys per record, so this measures
// insertion and not a bulk build. Everything is closed again at the end, and a caller that wants
// to read must open the table and its indexes anew.
bool BuildOurs() {
  int error = 0;
  if (!CreateTable(PlayersFile, true, error)) return false;
  for (int i = 1; i <= 9; ++i)
    if (!CreateIndex(PlayersFile, i, true, error)) return false;
  KeyArray keys;
  for (const Row& r : Rows()) {
    const std::string rec = PlayerRecord(r);
    int32_t n = 0;
    // The write comes before AddKeys because the keys are filed under the record number in n,
    // which starts at 0 for each new record.
    if (!WriteRecord(PlayersFile, n, rec, error)) return false;
    BuildKeys(PlayersFile, keys, rec);
    if (!AddKeys(PlayersFile, keys, n, error)) return false;
  }
  for (int i = 1; i <= 9; ++i) CloseIndex(PlayersFile, i, error);
  return CloseTable(PlayersFile, error);
}

void BM_OursBuild(benchmark::State& state) {
  SetUpFileDefinitions();
  // Makes the rows before the clock starts, so that generating them is not charged to the first
  // build.
  Rows();
  const std::string dir = Scratch("ours");
  const std::string home = std::filesystem::current_path();
  // The table calls take no directory, so the files land in the working directory; the old one is
  // restored at the end.
  std::filesystem::current_path(dir);
  double total = 0;
  for (auto _ : state) {
    const auto t = std::chrono::steady_clock::now();
    if (!BuildOurs()) state.SkipWithError("build failed");
    total += Seconds(t);
  }
  // The library may call this function several times with growing iteration counts. Each call
  // overwrites the figure, so the last one stands.
  oursBuild = total / double(state.iterations());
  std::filesystem::current_path(home);
}

void BM_OursScan(benchmark::State& state) {
  SetUpFileDefinitions();
  const std::string home = std::filesystem::current_path();
  std::filesystem::current_path(Scratch("ours"));
  int error = 0;
  // BuildOurs leaves everything closed, so the table is opened again with just the two indexes
  // that the scans use.
  if (!BuildOurs() || !OpenTable(PlayersFile, true, error) || !OpenIndex(PlayersFile, PlayersByRosterName, true, error) ||
      !OpenIndex(PlayersFile, PlayersByWeekName, true, error))
    state.SkipWithError("set-up failed");
  double total = 0;
  for (auto _ : state) {
    const auto t = std::chrono::steady_clock::now();
    size_t rows = 0;
    std::string key, rec;
    int32_t n = 0;
    for (const Scan& s : Scans()) {
      // The scan starts where FindKey puts it and follows the key order until a key no longer
      // begins with the prefix. That works because keys sharing a prefix are neighbours in the
      // index.
      for (bool ok = FindKey(PlayersFile, s.indexNo, s.prefix, key, n, error);
           ok && key.compare(0, s.prefix.size(), s.prefix) == 0; ok = NextKey(PlayersFile, s.indexNo, key, n, error)) {
        // The whole record is fetched for each key, as the SQLite statements select every column.
        if (!ReadRecord(PlayersFile, n, rec, error)) state.SkipWithError("a record could not be read");
        benchmark::DoNotOptimize(rec.data());
        ++rows;
      }
    }
    // The count of one pass over the scans, not a sum over the iterations, so it can be compared
    // with sqliteRows.
    oursRows = rows;
    total += Seconds(t);
  }
  oursScan = total / double(state.iterations());
  state.counters["rows"] = double(oursRows);
  CloseIndex(PlayersFile, PlayersByRosterName, error);
  CloseIndex(PlayersFile, PlayersByWeekName, error);
  CloseTable(PlayersFile, error);
  std::filesystem::current_path(home);
}

// --- SQLite

const char* IndexColumns[] = {
    "week, status, franchise, name, posNo",
    "week, status, franchise, posNo, substr(name, 1, 10), suffix",
    "week, status, franchise, team, substr(name, 1, 10), suffix",
    "week, franchise, status, starter, name, suffix",
    "week, franchise, status, starter, posNo, substr(name, 1, 2), suffix",
    "week, name, posNo",
    "week, status, name, posNo",
    "jersey, week",
    "week, posNo, name",
};

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The rec column is SQLite's own row number, filled in when NULL is inserted. Franchise, week,
// points and posNo are integers, so the index compares them as numbers and not as text.
bool CreateSqliteTable(sqlite3* db) {
  return Exec(db, "CREATE TABLE players(rec INTEGER PRIMARY KEY, name TEXT, position TEXT, team TEXT, jersey TEXT,"
                  " franchise INTEGER, status TEXT, week INTEGER, points INTEGER, posNo INTEGER, suffix BLOB,"
                  " starter TEXT)");
}

// The names run from i1 to i9, one above the position in IndexColumns. The scan statements name i1
// and i6, and the rebuild drops them by the same pattern.
bool CreateSqliteIndexes(sqlite3* db) {
  bool ok = true;
  for (int i = 0; ok && i < 9; ++i)
    ok = Exec(db, ("CREATE INDEX i" + std::to_string(i + 1) + " ON players(" + IndexColumns[i] + ")").c_str());
  return ok;
}

// The rows inserted in one transaction.
bool LoadSqlite(sqlite3* db, const std::vector<Row>& rows) {
  // One transaction spares a commit per row. After a failure COMMIT is not reached, and closing
  // the connection rolls the rows back.
  bool ok = Exec(db, "BEGIN");
  sqlite3_stmt* insert = nullptr;
  ok = ok && sqlite3_prepare_v2(db, "INSERT INTO players VALUES(NULL,?,?,?,?,?,?,?,?,?,?,?)", -1, &insert, nullptr) == SQLITE_OK;
  for (const Row& r : rows) {
    if (!ok) break;
    // SQLITE_STATIC makes SQLite use the string in place without copying it, so the row must stay
    // unchanged until the step is done.
    sqlite3_bind_text(insert, 1, r.name.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(insert, 2, r.position.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(insert, 3, r.team.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(insert, 4, r.jersey.c_str(), -1, SQLITE_STATIC);
    // An empty franchise becomes 0 here.
    sqlite3_bind_int(insert, 5, std::atoi(r.franchise.c_str()));
    sqlite3_bind_text(insert, 6, r.status.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_int(insert, 7, std::atoi(r.week.c_str()));
    sqlite3_bind_int(insert, 8, std::atoi(r.points.c_str()));
    sqlite3_bind_int(insert, 9, std::atoi(r.posNo.c_str()));
    // Bound with its length and not as a C string, so a zero byte in the suffix would not cut it
    // short.
    sqlite3_bind_blob(insert, 10, r.suffix.data(), 2, SQLITE_STATIC);
    sqlite3_bind_text(insert, 11, r.starter.c_str(), -1, SQLITE_STATIC);
    ok = sqlite3_step(insert) == SQLITE_DONE;
    // A statement that has been stepped must be reset before new values can be bound to it.
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  return ok && Exec(db, "COMMIT");
}

// Starts from no file each time. The caller owns the connection and must close it; null means that
// a step failed.
sqlite3* BuildSqlite(const std::string& path) {
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return nullptr;
  // With synchronous off SQLite does not wait for the disk. The indexes exist before the rows are
  // loaded, so each insert maintains all nine, as in BuildOurs.
  const bool ok = Exec(db, "PRAGMA synchronous=OFF") && CreateSqliteTable(db) && CreateSqliteIndexes(db) &&
                  LoadSqlite(db, Rows());
  if (!ok) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

void BM_SqliteBuild(benchmark::State& state) {
  const std::string path = Scratch("sqlite") + "/players.db";
  double total = 0;
  for (auto _ : state) {
    const auto t = std::chrono::steady_clock::now();
    sqlite3* db = BuildSqlite(path);
    if (!db) state.SkipWithError("build failed");
    // The close is inside the timed part, as BuildOurs closes its files too. SQLite accepts a null
    // connection here and does nothing.
    sqlite3_close(db);
    total += Seconds(t);
  }
  sqliteBuild = total / double(state.iterations());
}

void BM_SqliteScan(benchmark::State& state) {
  sqlite3* db = BuildSqlite(Scratch("sqlite") + "/players.db");
  sqlite3_stmt* byFranchise = nullptr;
  sqlite3_stmt* byName = nullptr;
  // INDEXED BY makes the prepare fail if the named index cannot be used, so a scan cannot quietly
  // turn into a search of the whole table. The ordering follows the index columns after the bound
  // ones, so no sort is needed.
  if (!db ||
      sqlite3_prepare_v2(db, "SELECT * FROM players INDEXED BY i1 WHERE week=? AND status=? AND franchise=?"
                             " ORDER BY name, posNo", -1, &byFranchise, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db, "SELECT * FROM players INDEXED BY i6 WHERE week=? AND name>=? AND name<?"
                             " ORDER BY name, posNo", -1, &byName, nullptr) != SQLITE_OK) {
    state.SkipWithError("set-up failed");
    return;
  }
  double total = 0;
  for (auto _ : state) {
    const auto t = std::chrono::steady_clock::now();
    size_t rows = 0;
    for (const Scan& s : Scans()) {
      sqlite3_stmt* q = s.indexNo == 1 ? byFranchise : byName;
      sqlite3_bind_int(q, 1, std::atoi(s.week.c_str()));
      if (s.indexNo == 1) {
        sqlite3_bind_text(q, 2, s.status.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int(q, 3, std::atoi(s.franchise.c_str()));
      } else {
        sqlite3_bind_text(q, 2, s.nameFrom.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(q, 3, s.nameTo.c_str(), -1, SQLITE_STATIC);
      }
      while (sqlite3_step(q) == SQLITE_ROW) {
        // Column 0 is the row number, so column 1 is the name.
        benchmark::DoNotOptimize(sqlite3_column_text(q, 1));
        ++rows;
      }
      // Ends the finished query so that the next scan can bind its values to the same statement.
      sqlite3_reset(q);
    }
    sqliteRows = rows;
    total += Seconds(t);
  }
  sqliteScan = total / double(state.iterations());
  state.counters["rows"] = double(sqliteRows);
  sqlite3_finalize(byFranchise);
  sqlite3_finalize(byName);
  sqlite3_close(db);
}

// --- File Indexing: every index of a table that holds its records already, made again

// One measured run in a child process, so that its peak memory is its own: the child gives the
// memory its parent left free back to the system, resets the kernel's high-water mark, does the
// work and reports the seconds the timed part took and how far its resident memory rose.
struct Run {
  double seconds = -1;  // -1: the run failed
  long peakKb = 0;
};

// The field is given with its colon, and atol skips the blanks after it and stops at the unit:
// "VmRSS:   5120 kB" gives 5120. A missing field or an unreadable file gives 0.
long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
  return 0;
}

template <class Prepare, class Timed>
Run InChild(Prepare prepare, Timed timed) {
  int link[2];
  if (::pipe(link) != 0) return {};
  // The child starts with a copy of all the parent has prepared. What it changes in memory is lost
  // when it ends, but its changes to files remain for the next run.
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(link[0]);
    Run run;
    if (prepare()) {
      ::malloc_trim(0);
      // The temporary stream is closed at the end of this statement, so the reset has reached the
      // kernel before the resident size is read.
      std::ofstream("/proc/self/clear_refs") << "5";
      const long before = StatusKb("VmRSS:");
      const auto t = std::chrono::steady_clock::now();
      if (timed()) run.seconds = Seconds(t);
      // Only the rise counts: 40,000 kB before and a high-water mark of 52,000 kB give 12,000 kB.
      run.peakKb = StatusKb("VmHWM:") - before;
    }
    // The result crosses as raw bytes, which is enough between two copies of one program. Leaving
    // through _exit keeps the child from running exit handlers and flushing output buffers it
    // inherited from the parent.
    const bool sent = ::write(link[1], &run, sizeof run) == ssize_t(sizeof run);
    ::_exit(sent ? 0 : 1);
  }
  ::close(link[1]);
  Run run;
  // With the parent's own writing end closed, a child that dies early gives end of file here and
  // not an endless wait. The short read then counts as a failed run.
  if (child < 0 || ::read(link[0], &run, sizeof run) != ssize_t(sizeof run)) run = Run{};
  ::close(link[0]);
  if (child > 0) ::waitpid(child, nullptr, 0);
  return run;
}

struct RebuildFigures {
  double ours = 0, sqlite = 0;
  long oursPeakKb = 0, sqlitePeakKb = 0;
};
// Keyed by the number of records; each of the two rebuild benchmarks fills its own half of an
// entry.
std::map<int, RebuildFigures> rebuilds;

// A league directory (the working directory for its life) whose PLAYERS.DAT holds the rows and
// has no indexes yet, with the scripted console answering File Indexing.
class RebuildLeague {
 public:
  explicit RebuildLeague(int records) : home_(std::filesystem::current_path()), dir_(Scratch("rebuild")) {
    std::filesystem::current_path(dir_);
    machine_ = machine::InstallScriptedPlatform();
    ResetWindows();
    SetColourScheme();
    SetUpFileDefinitions();
    int error = 0;
    ready_ = CreateTable(PlayersFile, true, error);
    for (const Row& r : Rows(records)) {
      int32_t n = 0;
      // After the first failure the remaining rows are skipped, and ready_ stays false.
      if (ready_) ready_ = WriteRecord(PlayersFile, n, PlayerRecord(r), error);
    }
    // CloseTable stands first so that it is called even when a write has failed.
    ready_ = CloseTable(PlayersFile, error) && ready_;
  }
  ~RebuildLeague() {
    // Steps out of the directory before deleting it.
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(dir_);
  }
  bool Ready() const { return ready_; }
  // Queues the one confirmation that a rebuild asks for, so it must be called before each
  // RebuildIndexes.
  void Answer() {
    machine_.console->Delay(1);
    machine_.console->Type("Y\r");
  }

 private:
  std::string home_, dir_;
  machine::ScriptedMachine machine_;
  bool ready_ = false;
};

template <class Prepare, class Timed>
void MeasureRebuilds(benchmark::State& state, double& seconds, long& peakKb, Prepare prepare, Timed timed) {
  double total = 0;
  for (auto _ : state) {
    const Run run = InChild(prepare, timed);
    if (run.seconds < 0) {
      state.SkipWithError("the run failed");
      break;
    }
    // The library is given the child's own time, so the fork and the preparation are left out.
    // This needs UseManualTime at the registration.
    state.SetIterationTime(run.seconds);
    total += run.seconds;
    // The largest peak of the runs is kept, while the time is their mean.
    peakKb = std::max(peakKb, run.peakKb);
  }
  seconds = total / double(std::max<int64_t>(1, state.iterations()));
  state.counters["peak_MB"] = double(peakKb) / 1024;
}

void BM_OursRebuild(benchmark::State& state) {
  const int records = int(state.range(0));
  RebuildLeague league(records);
  if (!league.Ready()) state.SkipWithError("the table could not be made");
  RebuildFigures& f = rebuilds[records];
  MeasureRebuilds(
      state, f.ours, f.oursPeakKb,
      [&] {
        // Typed in the child, into its copy of the console, so every run begins with exactly one
        // answer waiting.
        league.Answer();
        return true;
      },
      [] { return RebuildIndexes(PlayersFile, "PLAYER FILE"); });
}

// What start-up's check of sound player indexes against their table costs (nothing is shown).
void BM_StartUpIndexCheck(benchmark::State& state) {
  RebuildLeague league(int(state.range(0)));
  league.Answer();
  // Rebuilt in this process and before the loop, so that each iteration finds complete indexes to
  // check.
  if (!league.Ready() || !RebuildIndexes(PlayersFile, "PLAYER FILE")) state.SkipWithError("the league could not be made");
  for (auto _ : state) OfferUnfinishedRebuilds();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// SQLite with its own defaults (a synchronous commit, as our rebuild forces its files to disk);
// each run opens the database afresh, as a connection must not cross into a child.
void BM_SqliteRebuild(benchmark::State& state) {
  const int records = int(state.range(0));
  const std::string path = Scratch("sqlite_rebuild") + "/players.db";
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK || !CreateSqliteTable(db) || !LoadSqlite(db, Rows(records)))
    state.SkipWithError("the table could not be made");
  // Closed before the first fork; each child then opens its own connection through its copy of db.
  sqlite3_close(db);
  RebuildFigures& f = rebuilds[records];
  MeasureRebuilds(
      state, f.sqlite, f.sqlitePeakKb,
      [&] {
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
        // The file keeps the indexes the previous child made, so they are dropped outside the
        // timed part. The first run has none, hence IF EXISTS.
        for (int i = 1; i <= 9; ++i) Exec(db, ("DROP INDEX IF EXISTS i" + std::to_string(i)).c_str());
        return true;
      },
      [&] {
        // The result is held so that the database is closed even when an index fails. The close
        // belongs to the timed part.
        const bool ok = CreateSqliteIndexes(db);
        return sqlite3_close(db) == SQLITE_OK && ok;
      });
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

// Does no work of its own: it sets the stored figures side by side, so it has to run after the
// benchmarks that fill them. A ratio is reported as 0 where the SQLite figure is missing.
void BM_Ratio(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(oursBuild);
  if (oursRows != sqliteRows) state.SkipWithError("the scans found different rows");
  state.counters["build_ours_per_sqlite"] = sqliteBuild > 0 ? oursBuild / sqliteBuild : 0;
  state.counters["scan_ours_per_sqlite"] = sqliteScan > 0 ? oursScan / sqliteScan : 0;
  std::fprintf(stderr, "build: ours %.1f ms, SQLite %.1f ms, ratio %.2f\n", oursBuild * 1e3, sqliteBuild * 1e3,
               sqliteBuild > 0 ? oursBuild / sqliteBuild : 0);
  std::fprintf(stderr, "scan (%zu rows): ours %.2f ms, SQLite %.2f ms, ratio %.2f\n", oursRows, oursScan * 1e3,
               sqliteScan * 1e3, sqliteScan > 0 ? oursScan / sqliteScan : 0);
  for (const auto& [records, f] : rebuilds) {
    state.counters["rebuild_" + std::to_string(records) + "_ours_per_sqlite"] = f.sqlite > 0 ? f.ours / f.sqlite : 0;
    std::fprintf(stderr, "rebuild of the nine indexes, %d records: ours %.1f ms (peak +%.1f MB), SQLite %.1f ms"
                 " (peak +%.1f MB), ratio %.2f\n", records, f.ours * 1e3, double(f.oursPeakKb) / 1024,
                 f.sqlite * 1e3, double(f.sqlitePeakKb) / 1024, f.sqlite > 0 ? f.ours / f.sqlite : 0);
  }
  // Scratch is called for its path: it makes the directory afresh, and the directory is then
  // removed.
  std::filesystem::remove_all(Scratch("ours"));
  std::filesystem::remove_all(Scratch("sqlite"));
}

// By default benchmarks run in the order they are registered, which is why BM_Ratio comes after
// those it reports on.
BENCHMARK(BM_OursBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OursScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OursRebuild)->Arg(20000)->Arg(100000)->Arg(300000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SqliteRebuild)->Arg(20000)->Arg(100000)->Arg(300000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Ratio)->Iterations(1);
BENCHMARK(BM_StartUpIndexCheck)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
