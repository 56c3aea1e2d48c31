// A week of 1,000 plays (some of them scoring nothing: yards no rule covers) imported, scored and
// posted into a league of 16 franchises with 17 weeks of weekly records, beside SQLite two ways:
// the posting's writes alone in one transaction (the week's old plays removed, the plays inserted
// into a table with four indexes, the players' week points updated), and the same work as ours
// (the update file imported into a week table with four indexes made afresh, each play read back
// and its points looked up in the rules and written, the posting, one commit where we force).
// Counters: our time over each SQLite side's (the goal is at most 1.0), the index engine's block
// reads per play, and our forcings onto the disk per update.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "data/update_file.h"
#include "data/table_fields.h"
#include "dbase/file_io.h"
#include "dbase/index_file.h"
#include "machine/scripted_console.h"
#include "scoring/play_import.h"
#include "scoring/play_records.h"
#include "scoring/week_posting.h"
#include "scoring/week_scoring.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The league has 16 * 20 = 320 drafted players and 700 free agents, 1,020 in all. Plays are drawn
// evenly from all of them, so about two plays in three belong to a free agent, who has no weekly
// records.
constexpr int FranchiseCount = 16;
constexpr int RosterSize = 20;     // players per franchise
constexpr int FreeAgentCount = 700;
constexpr int PlayCount = 1000;
// The SQL statements further down spell this week as a literal 5. Changing it here means changing
// each of them too, or the SQLite sides would post into another week than ours.
const Week PostedWeek{5};

struct PlayerRow {
  std::string name;
  int position;
  int franchise;  // 0: not drafted
};

struct PlayRow {
  std::string name;
  int position, playType, yards;
};

// Makes the data file, then its indexes, which are numbered from 1 to the indexCount of the file's
// definition. It stops at the first failure, so SetUpFileDefinitions must have run before it.
bool MakeTable(int fileNo) {
  if (!CreateTable(fileNo, true)) return false;
  for (int i = 1; i <= FileDefinitions[size_t(fileNo)].indexCount; ++i)
    if (!CreateIndex(fileNo, i, true)) return false;
  return true;
}

// Writes one record and enters its keys in the table's indexes. The record goes first because the
// keys must point at its number: n goes in as 0, which asks for a new record, and comes back as
// the number AddKeys needs.
void Append(int fileNo, const std::string& record) {
  int32_t n = 0;
  KeyArray keys;
  BuildKeys(fileNo, keys, record);
  // A league that cannot be made shows in the figures as an update of nothing.
  if (WriteRecord(fileNo, n, record)) (void)AddKeys(fileNo, keys, n);
}


// Owns the scratch directory, the league's tables in it and the rows they were made from. The
// SQLite sides are filled from the same rows, so that both engines hold the same players and
// plays.
class League {
 public:
  League() {
    char tmpl[] = "/tmp/zorvale-update-bench-XXXXXX";
    const char* made = mkdtemp(tmpl);
    path_ = made ? made : "/tmp";
    // The old directory is noted before the change, for the destructor to return to. The change
    // has to come before any file is made, since the names used from here on are relative and
    // would otherwise land wherever the benchmark was started.
    previous_ = fs::current_path();
    fs::current_path(path_);
    machine_ = machine::InstallScriptedPlatform();
    // The definitions come before everything that reads them: DefineWeekPlaysFile, MakeTable, and
    // the BlankRecord and PutField calls that lay out the records.
    SetUpFileDefinitions();
    SetUpReferenceTables();
    TheLeague.CurrentWeek = TheLeague.LatestWeek = PostedWeek;
    DefineWeekPlaysFile(PostedWeek);
    (void)CreateSystemFile("SYSTEMP.DAT", std::string(SystemFileLength, ' '));  // as Append says
    // Both seeds are fixed, so each League built gets the same suffixes, players and plays, and
    // the figures of two runs compare like with like.
    SeedRandomSuffix(1992);
    std::mt19937 rng(1992);

    // Franchise 0 stands for the free agents and takes 700 players, the others 20 each. The number
    // in a name is the count of players so far, which makes each name unique, so name and position
    // together find one player.
    for (int f = 0; f <= FranchiseCount; ++f)
      for (int k = 0; k < (f == 0 ? FreeAgentCount : RosterSize); ++k)
        players_.push_back({"PLAYER" + std::to_string(players_.size()) + ", First", int(rng() % 9) + 1, f});
    MakeTable(PlayersFile);
    // A free agent gets his week 0 record only. A drafted player also gets one for each week from
    // 1 to LastSeasonWeek, and the one for PostedWeek is where his total belongs.
    for (const PlayerRow& p : players_) {
      Append(PlayersFile, Player(p, 0));
      if (p.franchise == 0) continue;
      for (int w = 1; w <= LastSeasonWeek; ++w) Append(PlayersFile, Player(p, w));
    }
    MakeTable(PointsFile);
    // Each of the 9 positions and 18 play types gets four bands of yards, 0-24, 25-49, 50-74 and
    // 75-99, which makes 648 rules. The bands neither overlap nor leave a gap below 100, so a play
    // has one rule or, from 100 yards up, none.
    for (int pos = 1; pos <= 9; ++pos)
      for (int type = 1; type <= 18; ++type)
        for (int low = 0; low < 100; low += 25) Append(PointsFile, Rule(pos, type, low, low + 24, (type % 6) + 1));
    MakeTable(PlaysFile);
    CloseEveryTable();

    std::string file;
    for (int n = 0; n < PlayCount; ++n) {
      const PlayerRow& p = players_[rng() % players_.size()];
      // One play in eight gains yards no rule covers: it scores nothing.
      const PlayRow play{p.name, p.position, int(rng() % 18) + 1, int(rng() % 8 == 0 ? 100 + rng() % 50 : rng() % 100)};
      plays_.push_back(play);
      // Records follow one another with no separator. Their fixed length is all that tells a
      // reader where the next one starts.
      file += UpdateRecord(play);
    }
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is whole before the first import opens it.
    std::ofstream(UpdateFileName(PostedWeek), std::ios::binary) << file;
  }
  // The tables and the system file are closed while the process still stands in their directory,
  // then it steps out, and only then is the directory removed. The error_code forms keep a file
  // system error from throwing out of a destructor.
  ~League() {
    CloseEveryTable();
    CloseSystemFile();
    std::error_code ec;
    fs::current_path(previous_, ec);
    fs::remove_all(path_, ec);
  }

  // Import (a fresh week play table), score, post.
  void UpdateWeek() {
    // Takes away the play file the turn before left, so that each turn imports from nothing and
    // costs the same. Where there is no such file, unlink fails and the result is ignored.
    unlink(("PLAY" + PostedWeek.Text() + ".DAT").c_str());
    VerifyPlayFile(UpdateFileName(PostedWeek));
    ScoreWeekPlays(PostedWeek);
    PostWeek(PostedWeek);
  }

  const std::vector<PlayerRow>& players() const { return players_; }
  const std::vector<PlayRow>& plays() const { return plays_; }
  const std::string& path() const { return path_; }

 private:
  // Builds the record of one player for one week. Week 0 leaves franchise and points blank even
  // for a drafted player, while the status still shows "1" for him in every week.
  static std::string Player(const PlayerRow& p, int week) {
    std::string r = BlankRecord(PlayersFile);
    PutField(r, PlayersFile, PlayerNameField, p.name);
    PutField(r, PlayersFile, PlayerCodeField, TheLeague.PositionCodes[size_t(p.position)]);
    // Derives the team from the position, so it needs no further random draw: position 1 gives
    // team 4, position 9 gives 9 * 3 % 28 + 1 = 28.
    PutField(r, PlayersFile, PlayerTeamField, TheLeague.NflTeams[size_t(p.position * 3 % 28 + 1)]);
    PutField(r, PlayersFile, PlayerFranchiseField, p.franchise > 0 && week > 0 ? ZeroPadded(p.franchise, 2) : "");
    PutField(r, PlayersFile, PlayerStatusField, p.franchise > 0 ? "1" : "0");
    PutField(r, PlayersFile, PlayerWeekField, ZeroPadded(week, 2));
    PutField(r, PlayersFile, PlayerPointsField, week > 0 ? "0" : "");
    PutField(r, PlayersFile, PlayerPositionField, ZeroPadded(p.position, 2));
    PutField(r, PlayersFile, PlayerSuffixField, NewRandomSuffix());
    PutField(r, PlayersFile, PlayerStarterField, "0");
    return r;
  }
  // The value comes from the caller as type % 6 + 1, so it runs from 1 to 6: type 5 is worth 6
  // points, type 6 is worth 1. LoadSqliteRules repeats this formula and the bands, and the two
  // must change together.
  static std::string Rule(int pos, int type, int low, int high, int value) {
    std::string r = BlankRecord(PointsFile);
    PutField(r, PointsFile, PointsLowerField, std::to_string(low));
    PutField(r, PointsFile, PointsUpperField, std::to_string(high));
    PutField(r, PointsFile, PointsValueField, std::to_string(value));
    PutField(r, PointsFile, PointsPositionField, ZeroPadded(pos, 2));
    PutField(r, PointsFile, PointsPlayTypeField, ZeroPadded(type, 2));
    PutField(r, PointsFile, PointsSuffixField, NewRandomSuffix());
    return r;
  }
  static std::string UpdateRecord(const PlayRow& p) {
    std::string r(size_t(UpdateRecordLength), ' ');
    // Each value is padded to the full width of its field before it replaces that stretch, so the
    // record keeps its length and the fields after it stay at their offsets.
    auto put = [&](int offset, int width, const std::string& v) { r.replace(size_t(offset), size_t(width), PadRight(v, width)); };
    put(UpdateNameOffset, UpdateNameWidth, p.name);
    put(UpdatePositionNoOffset, UpdatePositionNoWidth, std::to_string(p.position));
    put(UpdatePlayTypeOffset, UpdatePlayTypeWidth, std::to_string(p.playType));
    put(UpdateYardsOffset, UpdateYardsWidth, std::to_string(p.yards));
    return r;
  }

  std::string path_;
  fs::path previous_;
  machine::ScriptedMachine machine_;
  std::vector<PlayerRow> players_;
  // Kept beside the update file so that PostSqlite can insert the plays straight from memory, with
  // no reading or parsing in its time.
  std::vector<PlayRow> plays_;
};

// The text may hold several statements. SQLite runs them in order and stops at the first that
// fails, so false can mean that the earlier ones took effect.
bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The same league in SQLite: players with their weekly rows, plays with four indexes.
sqlite3* BuildSqlite(const std::string& path, const League& league) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return nullptr;
  // The closing BEGIN puts all the inserts below into one transaction. Without it each row would
  // be a commit of its own and the setup would be very slow.
  bool ok = Exec(db,
                 "CREATE TABLE players(name TEXT, position INT, franchise INT, week INT, points INT);"
                 "CREATE INDEX players_week_name ON players(week, name, position);"
                 "CREATE TABLE plays(jersey TEXT, name TEXT, position INT, team TEXT, type INT, yards INT,"
                 " code TEXT, points INT, week INT, suffix INT, scored TEXT);"
                 "CREATE INDEX plays_week ON plays(week, name, position, suffix);"
                 "CREATE INDEX plays_name ON plays(name, position, suffix);"
                 "CREATE INDEX plays_team ON plays(team, name, suffix);"
                 "CREATE INDEX plays_scored ON plays(scored, name, suffix);"
                 "BEGIN;");
  sqlite3_stmt* insert = nullptr;
  ok = ok && sqlite3_prepare_v2(db, "INSERT INTO players VALUES(?,?,?,?,0)", -1, &insert, nullptr) == SQLITE_OK;
  for (const PlayerRow& p : league.players()) {
    // Mirrors the records League wrote: week 0 for everyone, the season's weeks for drafted
    // players only. An error ends the inner loop, and ok then keeps the later players from
    // starting.
    for (int w = 0; ok && w <= (p.franchise > 0 ? LastSeasonWeek : 0); ++w) {
      sqlite3_bind_text(insert, 1, p.name.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_int(insert, 2, p.position);
      sqlite3_bind_int(insert, 3, p.franchise);
      sqlite3_bind_int(insert, 4, w);
      ok = sqlite3_step(insert) == SQLITE_DONE;
      // A statement must be reset before it can be bound and stepped again.
      sqlite3_reset(insert);
    }
  }
  sqlite3_finalize(insert);
  ok = ok && Exec(db, "COMMIT;");
  if (!ok) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

// The rules as the points table holds them.
bool LoadSqliteRules(sqlite3* db) {
  bool ok = Exec(db, "CREATE TABLE rules(position INT, type INT, low INT, high INT, value INT);"
                     "CREATE INDEX rules_key ON rules(position, type, low);"
                     "BEGIN;");
  for (int pos = 1; ok && pos <= 9; ++pos)
    for (int type = 1; ok && type <= 18; ++type)
      for (int low = 0; ok && low < 100; low += 25)
        ok = Exec(db, ("INSERT INTO rules VALUES(" + std::to_string(pos) + "," + std::to_string(type) + "," +
                       std::to_string(low) + "," + std::to_string(low + 24) + "," + std::to_string(type % 6 + 1) + ")")
                          .c_str());
  // The commit is run first and whatever ok says, so a failed insert does not leave the
  // transaction open. The result still reports the failure.
  return Exec(db, "COMMIT;") && ok;
}

// Ours step for step: the update file read and imported into a week table with four indexes made
// afresh, each play read back in record order and scored from the rules (a play no rule covers
// keeps 0), the week's old season plays removed, the week's plays posted in name order and each
// player's week total written; one commit, at the end, where our posting forces its files.
bool UpdateSqliteEqualWork(sqlite3* db, const std::string& updateFile) {
  std::ifstream in(updateFile, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Creating the table and its indexes is part of the timed work and of the single transaction.
  // The statements below can be prepared only after this, since SQLite looks up the tables when it
  // compiles them.
  bool ok = Exec(db, "BEGIN;") && Exec(db, "DROP TABLE IF EXISTS week_plays;") &&
            Exec(db, "CREATE TABLE week_plays(name TEXT, position INT, type INT, yards INT, points INT, suffix INT);"
                     "CREATE INDEX week_name ON week_plays(name, position, suffix);"
                     "CREATE INDEX week_type ON week_plays(type, name, suffix);"
                     "CREATE INDEX week_position ON week_plays(position, name, suffix);"
                     "CREATE INDEX week_points ON week_plays(points, name, suffix);");
  sqlite3_stmt* insert = nullptr;
  sqlite3_stmt* read = nullptr;
  sqlite3_stmt* rule = nullptr;
  sqlite3_stmt* score = nullptr;
  sqlite3_stmt* update = nullptr;
  ok = ok && sqlite3_prepare_v2(db, "INSERT INTO week_plays VALUES(?,?,?,?,0,?)", -1, &insert, nullptr) == SQLITE_OK;
  ok = ok && sqlite3_prepare_v2(db, "SELECT rowid, position, type, yards FROM week_plays ORDER BY rowid", -1, &read,
                                nullptr) == SQLITE_OK;
  // For 60 yards, low <= 60 leaves the bands starting at 0, 25 and 50, and high >= 60 leaves only
  // 50-74. For 120 yards no row is left, and the caller takes that as 0 points.
  ok = ok && sqlite3_prepare_v2(db, "SELECT value FROM rules WHERE position = ? AND type = ? AND low <= ? AND high >= ?"
                                " ORDER BY low DESC LIMIT 1", -1, &rule, nullptr) == SQLITE_OK;
  ok = ok && sqlite3_prepare_v2(db, "UPDATE week_plays SET points = ? WHERE rowid = ?", -1, &score, nullptr) == SQLITE_OK;
  ok = ok && sqlite3_prepare_v2(db, "UPDATE players SET points = ? WHERE week = 5 AND name = ? AND position = ?", -1,
                                &update, nullptr) == SQLITE_OK;
  int suffix = 0;
  // Steps by whole records. A shorter remainder at the end of the file fails the condition and is
  // not read.
  for (size_t at = 0; ok && at + size_t(UpdateRecordLength) <= bytes.size(); at += size_t(UpdateRecordLength)) {
    const std::string r = bytes.substr(at, size_t(UpdateRecordLength));
    // The padding has to go: the players table holds bare names, and a padded one would match no
    // row when the totals are written.
    const std::string name = TrimText(r.substr(size_t(UpdateNameOffset), size_t(UpdateNameWidth)));
    sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 2, std::atoi(r.substr(size_t(UpdatePositionNoOffset), size_t(UpdatePositionNoWidth)).c_str()));
    sqlite3_bind_int(insert, 3, std::atoi(r.substr(size_t(UpdatePlayTypeOffset), size_t(UpdatePlayTypeWidth)).c_str()));
    sqlite3_bind_int(insert, 4, std::atoi(r.substr(size_t(UpdateYardsOffset), size_t(UpdateYardsWidth)).c_str()));
    // Counts up from 1, so that two plays of the same player still have different keys and a fixed
    // order in the indexes.
    sqlite3_bind_int(insert, 5, ++suffix);
    ok = sqlite3_step(insert) == SQLITE_DONE;
    sqlite3_reset(insert);
  }
  // Points are gathered here and written after the scan is over, so that the table is not changed
  // while read is still stepping through it.
  std::vector<std::pair<sqlite3_int64, int>> points;
  while (ok && sqlite3_step(read) == SQLITE_ROW) {
    const int yards = sqlite3_column_int(read, 3);
    sqlite3_bind_int(rule, 1, sqlite3_column_int(read, 1));
    sqlite3_bind_int(rule, 2, sqlite3_column_int(read, 2));
    sqlite3_bind_int(rule, 3, yards);
    sqlite3_bind_int(rule, 4, yards);
    const int value = sqlite3_step(rule) == SQLITE_ROW ? sqlite3_column_int(rule, 0) : 0;
    sqlite3_reset(rule);
    // A play worth 0 needs no write, because the insert already set its points to 0.
    if (value != 0) points.emplace_back(sqlite3_column_int64(read, 0), value);
  }
  sqlite3_reset(read);
  for (const auto& [rowid, value] : points) {
    if (!ok) break;
    sqlite3_bind_int(score, 1, value);
    sqlite3_bind_int64(score, 2, rowid);
    ok = sqlite3_step(score) == SQLITE_DONE;
    sqlite3_reset(score);
  }
  // Removes what the turn before posted. Otherwise plays would grow by 1,000 rows a turn and later
  // turns would cost more.
  ok = ok && Exec(db, "DELETE FROM plays WHERE week = 5;") &&
       Exec(db, "INSERT INTO plays SELECT '', name, position, '', type, yards, '', points, 5, suffix, 'Y'"
                " FROM week_plays ORDER BY name, position, suffix;");
  sqlite3_stmt* totals = nullptr;
  ok = ok && sqlite3_prepare_v2(db, "SELECT name, position, SUM(points) FROM week_plays GROUP BY name, position", -1,
                                &totals, nullptr) == SQLITE_OK;
  // The updates can run while totals is still being stepped, since it reads week_plays and they
  // write players. For a free agent the update finds no row for the week, which SQLite still
  // reports as done.
  while (ok && sqlite3_step(totals) == SQLITE_ROW) {
    sqlite3_bind_int(update, 1, sqlite3_column_int(totals, 2));
    // The text belongs to totals and lasts only until its next step, so SQLite is told to take a
    // copy.
    sqlite3_bind_text(update, 2, reinterpret_cast<const char*>(sqlite3_column_text(totals, 0)), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(update, 3, sqlite3_column_int(totals, 1));
    ok = sqlite3_step(update) == SQLITE_DONE;
    sqlite3_reset(update);
  }
  // Finalizing a null statement does nothing, so this also serves when an earlier failure left
  // some of them unprepared.
  for (sqlite3_stmt* q : {insert, read, rule, score, update, totals}) sqlite3_finalize(q);
  return Exec(db, "COMMIT;") && ok;
}

// The week's writes in SQLite: old plays out, the plays in, each player's total posted.
bool PostSqlite(sqlite3* db, const League& league) {
  bool ok = Exec(db, "BEGIN;") && Exec(db, "DELETE FROM plays WHERE week = 5;");
  sqlite3_stmt* insert = nullptr;
  sqlite3_stmt* update = nullptr;
  ok = ok && sqlite3_prepare_v2(db, "INSERT INTO plays VALUES('',?,?,'',?,?,'',?,5,?,'Y')", -1, &insert, nullptr) == SQLITE_OK;
  ok = ok && sqlite3_prepare_v2(db, "UPDATE players SET points = ? WHERE week = 5 AND name = ? AND position = ?", -1,
                                &update, nullptr) == SQLITE_OK;
  // Sums the plays by name and position, so a player with several plays gets one update with his
  // total, not one for each play.
  std::map<std::pair<std::string, int>, int> totals;
  int suffix = 0;
  for (const PlayRow& p : league.plays()) {
    if (!ok) break;
    const int points = p.playType % 6 + 1;
    sqlite3_bind_text(insert, 1, p.name.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_int(insert, 2, p.position);
    sqlite3_bind_int(insert, 3, p.playType);
    sqlite3_bind_int(insert, 4, p.yards);
    sqlite3_bind_int(insert, 5, points);
    sqlite3_bind_int(insert, 6, ++suffix);
    ok = sqlite3_step(insert) == SQLITE_DONE;
    sqlite3_reset(insert);
    totals[{p.name, p.position}] += points;
  }
  for (const auto& [player, total] : totals) {
    if (!ok) break;
    sqlite3_bind_int(update, 1, total);
    sqlite3_bind_text(update, 2, player.first.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_int(update, 3, player.second);
    ok = sqlite3_step(update) == SQLITE_DONE;
    sqlite3_reset(update);
  }
  sqlite3_finalize(insert);
  sqlite3_finalize(update);
  return Exec(db, "COMMIT;") && ok;
}

// The library may call this more than once while it settles the number of iterations. Each call
// builds its own league and databases and prints its own line.
void BM_PostWeekBesideSqlite(benchmark::State& state) {
  League league;
  sqlite3* db = BuildSqlite(league.path() + "/bench.sqlite", league);
  if (db == nullptr) {
    state.SkipWithError("SQLite could not be set up");
    return;
  }
  // The second side needs a database of its own: both sides delete and insert the week's rows in
  // plays, and in a shared file each would be clearing away the other's.
  sqlite3* equal = BuildSqlite(league.path() + "/equal.sqlite", league);
  if (equal == nullptr || !LoadSqliteRules(equal)) {
    state.SkipWithError("SQLite could not be set up");
    sqlite3_close(db);
    return;
  }
  double ours = 0, theirs = 0, equalWork = 0;
  uint64_t reads = 0, syncs = 0;
  std::vector<double> ratios;
  for (auto _ : state) {
    // Both counters run on from the setup and from earlier turns, so only the difference across
    // UpdateWeek is added up.
    const uint64_t before = dbase::IndexBlockReads(), syncsBefore = dbase::HostSyncs();
    const auto t0 = Clock::now();
    league.UpdateWeek();
    const auto t1 = Clock::now();
    reads += dbase::IndexBlockReads() - before;
    syncs += dbase::HostSyncs() - syncsBefore;
    if (!PostSqlite(db, league)) state.SkipWithError("the SQLite writes failed");
    const auto t2 = Clock::now();
    if (!UpdateSqliteEqualWork(equal, league.path() + "/" + UpdateFileName(PostedWeek))) state.SkipWithError("the SQLite update failed");
    const auto t3 = Clock::now();
    const double o = std::chrono::duration<double>(t1 - t0).count();
    const double e = std::chrono::duration<double>(t3 - t2).count();
    ours += o;
    theirs += std::chrono::duration<double>(t2 - t1).count();
    equalWork += e;
    // The ratio is also kept turn by turn, so that one slow turn, which can pull the ratio of the
    // sums, hardly moves the median.
    ratios.push_back(o / e);
    // Only our own time is reported as the iteration's time. The SQLite work runs in the same loop
    // but shows up in the counters alone.
    state.SetIterationTime(o);
  }
  sqlite3_close(db);
  sqlite3_close(equal);
  std::sort(ratios.begin(), ratios.end());
  // Takes the lower middle for an even count: of four ratios the one at index 1, of five the one
  // at index 2.
  const double median = ratios.empty() ? 0 : ratios[(ratios.size() - 1) / 2];
  // At least 1, so that the divisions below hold when no iteration ran.
  const double n = double(std::max<int64_t>(state.iterations(), 1));
  state.counters["ours_over_sqlite"] = theirs > 0 ? ours / theirs : 0;
  state.counters["ours_over_equal_work_sqlite"] = equalWork > 0 ? ours / equalWork : 0;
  state.counters["equal_work_ratio_median"] = median;
  state.counters["fsyncs_per_update"] = double(syncs) / n;
  // Goes to stderr, which keeps it out of a report the library writes to stdout. The times are
  // sums in seconds, made into milliseconds per turn by / n * 1e3.
  std::fprintf(stderr, "weekly update of %d plays: ours %.1f ms, SQLite posting only %.1f ms (ratio %.2f), SQLite equal "
               "work %.1f ms (ratio %.2f, median of turns %.2f), our forcings %.1f\n", PlayCount, ours / n * 1e3,
               theirs / n * 1e3, theirs > 0 ? ours / theirs : 0, equalWork / n * 1e3,
               equalWork > 0 ? ours / equalWork : 0, median, double(syncs) / n);
  state.counters["block_reads_per_play"] =
      benchmark::Counter(double(reads) / double(PlayCount) / double(std::max<int64_t>(state.iterations(), 1)));
  state.SetItemsProcessed(state.iterations() * PlayCount);
}
// UseManualTime is what makes the library use the time given to SetIterationTime. Without it the
// SQLite work would count as ours.
BENCHMARK(BM_PostWeekBesideSqlite)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
