// A whole season for N plays a week, ours beside SQLite doing the same work, each in CPU seconds
// of this process (user and system: the forcings onto the disk are in both).
//
// Ours: the season simulator through the program's own procedures. A new league (the delivered
// files copied, the point rules written, File Indexing of PLAYERS and PLAYS), a snake draft of
// 176 picks (each pick a weekly record for weeks 1 to 17 and the base record held, forced onto
// the disk), and for each of the 17 weeks: line-ups (every starter benched, then starters drawn
// up to each position's limit, one record rewrite each), two trades (the player's records of the
// current week to the last), a waiver with a free agent signed in his place (forced, as a pick),
// injured reserve, an update file of N plays written, imported into a new week table with its
// four indexes (each play's points looked up as it goes in), the scoring pass (every play read
// back, one without points looked up again and rewritten), the week posted into the season
// plays with each player's week total (forced), and the re-set (the next week's records replaced
// by copies of this week's); at the end every report to its file and the standings graph to PNG.
// The driver's own reads (the players it draws from) are in ours too.
//
// SQLite (in WAL mode, its quickest safe journal): the same steps on tables with the same
// indexes (PLAYERS' nine, the season plays' two, each week table's four, the rules' one), its
// choices drawn by the same kind of dice from its own tables, the same numbers of picks, changes
// and plays: the base players loaded and indexed, each pick one transaction committed with
// synchronous=FULL, each line-up change, trade, waiver and injured-reserve move its own
// transaction with synchronous=OFF (ours forces none of them), the update file written in the
// update file's layout and read back into a new week table (each play's points looked up in the
// rules as it goes in, as ours does), scoring read back in record order with the plays still
// without points looked up again and rewritten, the posting one transaction committed with
// synchronous=FULL, the re-set one with synchronous=OFF; at the end the report queries, their
// rows written out as text. Ours draws its PNG pages besides.
//
// Counters: CPU seconds of our season, ours over SQLite's (the goal is at most 1.0; the median of
// the seasons' ratios too), our index blocks read and nodes visited, our forcings and their
// seconds, the process's peak resident memory. The season's wall time is the benchmark's time.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "data/file_definitions.h"
#include "data/records.h"
#include "data/table_fields.h"
#include "data/update_file.h"
#include "dbase/file_io.h"
#include "dbase/index_file.h"
#include "players_sqlite.h"
#include "roster/draft_order.h"
#include "season_sim.h"

namespace {

namespace fs = std::filesystem;

constexpr int Franchises = 16;
// Draft and start limits of the simulated league: quarterbacks, running backs, wide receivers,
// tight ends, kickers, defensive teams.
constexpr std::array<std::pair<int, int>, 10> Limits = {
    {{0, 0}, {2, 1}, {3, 2}, {3, 2}, {1, 1}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {1, 1}}};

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

struct BasePlayer {
  std::string name, code, team, jersey;
  int position;
};

// The league's players as delivered: the base records of the finished season's PLAYERS.
std::vector<BasePlayer> BasePlayers(const std::string& dir) {
  std::vector<BasePlayer> out;
  SetUpFileDefinitions();
  for (LiveRecord& r : LiveRecordsAt(dir + "/" + DataFileName(PlayersFile))) {
    auto get = [&](int field) { return TrimText(GetField(r.record, PlayersFile, field)); };
    if (get(PlayerWeekField) != BaseWeek) continue;
    out.push_back({get(PlayerNameField), get(PlayerCodeField), get(PlayerTeamField), get(PlayerJerseyField),
                   int(TextValue(get(PlayerPositionField)))});
  }
  return out;
}

// One prepared statement, bound and run as often as wanted.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { ok_ = sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) == SQLITE_OK; }
  ~Statement() { sqlite3_finalize(s_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement& Text(int i, const std::string& v) {
    sqlite3_bind_text(s_, i, v.c_str(), int(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Int(int i, int64_t v) {
    sqlite3_bind_int64(s_, i, v);
    return *this;
  }
  // Runs to its end, each row to `row`.
  bool Run(const std::function<void(sqlite3_stmt*)>& row = nullptr) {
    int rc = SQLITE_ROW;
    while (ok_ && (rc = sqlite3_step(s_)) == SQLITE_ROW)
      if (row) row(s_);
    ok_ = ok_ && rc == SQLITE_DONE;
    sqlite3_reset(s_);
    return ok_;
  }
  bool ok() const { return ok_; }

 private:
  sqlite3_stmt* s_ = nullptr;
  bool ok_ = false;
};

std::string Column(sqlite3_stmt* s, int i) {
  const unsigned char* t = sqlite3_column_text(s, i);
  return t ? reinterpret_cast<const char*>(t) : "";
}

// A current-week row as the driver sees it.
struct Row {
  int64_t rowid;
  int franchise, position;
  char status;
  bool starter;
};

class SqliteSeason {
 public:
  SqliteSeason(sqlite3* db, const std::string& dir, uint32_t seed, int playsPerWeek)
      : db_(db), dir_(dir), dice_(seed), plays_(playsPerWeek) {}

  bool Run(const std::vector<BasePlayer>& base) {
    ok_ = true;
    SetUp(base);
    Draft();
    for (int w = 1; ok_ && w <= LastSeasonWeek; ++w) {
      LineUps(w);
      Moves(w);
      WriteUpdateFile(w);
      Import(w);
      Score(w);
      Post(w);
      if (w < LastSeasonWeek) Reset(w);
    }
    Reports();
    return ok_;
  }

 private:
  void Exec(const std::string& sql) { ok_ = ok_ && sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
  // A transaction begun; forced ones are committed with synchronous=FULL, the others with OFF.
  void Begin(bool forced) {
    if (forced != synchronous_) Exec(forced ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF");
    synchronous_ = forced;
    Exec("BEGIN");
  }
  void Commit() { Exec("COMMIT"); }
  void Check(bool ran) { ok_ = ok_ && ran; }
  int Below(int n) { return n <= 1 ? 0 : int(dice_() % uint32_t(n)); }

  void SetUp(const std::vector<BasePlayer>& base) {
    Begin(false);
    Exec("INSERT INTO league VALUES(1)");
    {
      Statement add(db_, "INSERT INTO players VALUES(?,?,?,?,?,0,'0',0,'0',0,?,0,0)");
      for (const BasePlayer& p : base)
        Check(add.Text(1, p.name).Int(2, p.position).Text(3, p.code).Text(4, p.team).Text(5, p.jersey).Int(6, ++suffix_).Run());
      Statement rule(db_, "INSERT INTO rules VALUES(?,?,?,?,?,?)");
      const int bands[][4] = {{1, 0, 999, 6},    {2, 0, 999, 4},    {3, 0, 999, 6},  {4, 0, 999, 1},
                              {5, 0, 39, 3},     {5, 40, 999, 5},   {6, 0, 999, 6},  {7, 0, 999, 6},
                              {8, 0, 999, 6},    {10, 0, 999, 2},   {13, 50, 99, 2}, {13, 100, 999, 4},
                              {14, 150, 299, 2}, {14, 300, 999, 4}, {15, 50, 99, 2}, {15, 100, 999, 4}};
      for (int position : {1, 2, 3, 4, 5, 9})
        for (const auto& b : bands) Check(rule.Int(1, position).Int(2, b[0]).Int(3, b[1]).Int(4, b[2]).Int(5, b[3]).Int(6, ++suffix_).Run());
    }
    Commit();
    // File Indexing of PLAYERS and PLAYS: the indexes built, forced.
    Begin(true);
    int k = 0;
    for (const char* columns : PlayersIndexColumns) Exec("CREATE INDEX players_" + std::to_string(++k) + " ON players(" + columns + ")");
    Exec("CREATE INDEX plays_week ON plays(week, name, posNo, suffix)");
    Exec("CREATE INDEX plays_name ON plays(name, posNo, suffix)");
    Commit();
  }

  // The rows of a week (in record order, as the driver reads ours).
  std::vector<Row> WeekRows(int week) {
    std::vector<Row> rows;
    Check(weekRows_.Int(1, week).Run([&](sqlite3_stmt* s) {
      rows.push_back({sqlite3_column_int64(s, 0), sqlite3_column_int(s, 1), sqlite3_column_int(s, 2), Column(s, 3)[0],
                      Column(s, 4) == "1"});
    }));
    return rows;
  }
  static std::vector<Row> Filter(const std::vector<Row>& rows, int franchise, char status) {
    std::vector<Row> out;
    for (const Row& r : rows)
      if (r.franchise == franchise && r.status == status) out.push_back(r);
    return out;
  }

  // Players held per franchise and position, as the draft board counts them.
  void CountRosters(int week) {
    for (auto& f : counts_) f.fill(0);
    Check(countRosters_.Int(1, week).Run([&](sqlite3_stmt* s) {
      const int f = sqlite3_column_int(s, 0), p = sqlite3_column_int(s, 1);
      if (f >= 1 && f <= Franchises && p >= 1 && p <= 9) counts_[size_t(f)][size_t(p)] = sqlite3_column_int(s, 2);
    }));
  }

  // An available player of a position the franchise still drafts, from every base row; 0 for none.
  int64_t Available(int franchise) {
    std::vector<int64_t> choices;
    Check(available_.Run([&](sqlite3_stmt* s) {
      const int p = sqlite3_column_int(s, 1);
      if (p >= 1 && p <= 9 && counts_[size_t(franchise)][size_t(p)] < Limits[size_t(p)].first)
        choices.push_back(sqlite3_column_int64(s, 0));
    }));
    return choices.empty() ? 0 : choices[size_t(Below(int(choices.size())))];
  }

  struct PlayerRow {
    std::string name, code, team, jersey;
    int position = 0;
  };
  PlayerRow ReadPlayer(int64_t rowid) {
    PlayerRow p;
    Check(readPlayer_.Int(1, rowid).Run([&](sqlite3_stmt* s) {
      p.name = Column(s, 0), p.position = sqlite3_column_int(s, 1), p.code = Column(s, 2), p.team = Column(s, 3),
      p.jersey = Column(s, 4);
    }));
    return p;
  }

  // The player's weekly rows from the week to the last, the franchise's: taken over where there,
  // added where not.
  void GiveWeeklyRows(const PlayerRow& p, int franchise, int fromWeek) {
    for (int w = fromWeek; w <= LastSeasonWeek; ++w) {
      int64_t found = 0;
      Check(findWeekly_.Int(1, w).Text(2, p.name).Int(3, p.position).Run([&](sqlite3_stmt* s) { found = sqlite3_column_int64(s, 0); }));
      if (found != 0)
        Check(takeOver_.Int(1, franchise).Int(2, found).Run());
      else
        Check(addWeekly_.Text(1, p.name).Int(2, p.position).Text(3, p.code).Text(4, p.team).Text(5, p.jersey).Int(6, franchise).Int(7, w).Int(8, ++suffix_).Run());
    }
  }

  // A pick (or a signing): the weekly rows from the week to the last, the base row held, his
  // waiver rows deleted, forced.
  void Pick(int franchise, int64_t baseRow, int fromWeek) {
    const PlayerRow p = ReadPlayer(baseRow);
    Begin(true);
    GiveWeeklyRows(p, franchise, fromWeek);
    Check(hold_.Int(1, baseRow).Run());
    Check(dropWaivers_.Text(1, p.name).Int(2, p.position).Run());
    Commit();
    if (p.position >= 1 && p.position <= 9) ++counts_[size_t(franchise)][size_t(p.position)];
  }

  void Draft() {
    CountRosters(1);
    int rounds = 0;
    for (const auto& l : Limits) rounds += l.first;
    DraftTurn turn;
    for (int n = 0; ok_ && n < rounds * Franchises; ++n) {
      const int64_t pick = Available(turn.pick);
      Check(pick != 0);
      if (pick != 0) Pick(turn.pick, pick, 1);
      NextPick(turn, Franchises, true);
    }
  }

  // One row's change in a transaction of its own, not forced.
  void Change(Statement& s) {
    Begin(false);
    Check(s.Run());
    Commit();
  }

  void LineUps(int week) {
    const std::vector<Row> rows = WeekRows(week);
    for (int f = 1; ok_ && f <= Franchises; ++f) {
      const std::vector<Row> active = Filter(rows, f, ActiveStatus);
      Check(countStarters_.Int(1, week).Int(2, f).Run());
      for (const Row& r : active)
        if (r.starter) Change(starter_.Text(1, "0").Int(2, r.rowid));
      for (int p = 1; p <= 9; ++p) {
        std::vector<Row> candidates;
        for (const Row& r : active)
          if (r.position == p) candidates.push_back(r);
        for (int k = 0; k < Limits[size_t(p)].second && !candidates.empty(); ++k) {
          const size_t i = size_t(Below(int(candidates.size())));
          Change(starter_.Text(1, "1").Int(2, candidates[i].rowid));
          candidates.erase(candidates.begin() + long(i));
        }
      }
    }
  }

  void Trade(int64_t rowid, int to, int week) {
    const PlayerRow p = ReadPlayer(rowid);
    Begin(false);
    GiveWeeklyRows(p, to, week);
    Commit();
  }

  void Moves(int week) {
    for (int t = 0; t < 2; ++t) {
      const int from = 1 + Below(Franchises);
      const int to = 1 + (from + Below(Franchises - 1)) % Franchises;
      const std::vector<Row> active = Filter(WeekRows(week), from, ActiveStatus);
      if (!active.empty()) Trade(active[size_t(Below(int(active.size())))].rowid, to, week);
    }
    const int f = 1 + Below(Franchises);
    const std::vector<Row> active = Filter(WeekRows(week), f, ActiveStatus);
    if (!active.empty()) {
      const int64_t waived = active[size_t(Below(int(active.size())))].rowid;
      Begin(false);
      Check(release_.Int(1, waived).Run());
      Check(waive_.Int(1, f).Int(2, week).Int(3, waived).Run());
      Commit();
      CountRosters(week);
      const int64_t pick = Available(f);
      if (pick != 0) Pick(f, pick, week);
    }
    const int g = 1 + Below(Franchises);
    const std::vector<Row> all = WeekRows(week);
    if (week % 2 == 1) {
      const std::vector<Row> fit = Filter(all, g, ActiveStatus);
      if (!fit.empty()) Change(injure_.Int(1, week).Int(2, fit[size_t(Below(int(fit.size())))].rowid));
    } else {
      std::vector<Row> hurt;
      for (int k = 1; k <= Franchises; ++k) {
        const std::vector<Row> h = Filter(all, k, InjuredStatus);
        hurt.insert(hurt.end(), h.begin(), h.end());
      }
      if (!hurt.empty()) Change(activate_.Int(1, hurt[size_t(Below(int(hurt.size())))].rowid));
    }
  }

  std::string UpdatePath(int week) const { return dir_ + "/" + UpdateFileName(Week{week}); }

  // The week's plays in the update file's layout, of rostered and free players.
  void WriteUpdateFile(int week) {
    struct Who {
      std::string name, code, team, jersey;
      int position;
    };
    std::vector<Who> rostered, base;
    auto into = [](std::vector<Who>& v) {
      return [&v](sqlite3_stmt* s) { v.push_back({Column(s, 0), Column(s, 2), Column(s, 3), Column(s, 4), sqlite3_column_int(s, 1)}); };
    };
    Check(weekPlayers_.Int(1, week).Run(into(rostered)));
    Check(weekPlayers_.Int(1, 0).Run(into(base)));
    const int types[] = {1, 2, 3, 4, 5, 5, 6, 10, 13, 13, 14, 15, 15};
    std::string bytes;
    for (int k = 0; k < plays_ && !base.empty(); ++k) {
      const std::vector<Who>& from = (Below(4) != 0 && !rostered.empty()) ? rostered : base;
      const Who& p = from[size_t(Below(int(from.size())))];
      const int type = types[Below(int(std::size(types)))];
      const int yards = type >= 13 ? 10 + Below(190) : 1 + Below(60);
      std::string r(size_t(UpdateRecordLength), ' ');
      auto put = [&](int offset, int width, const std::string& v) { r.replace(size_t(offset), size_t(width), PadRight(v, width)); };
      put(UpdateJerseyOffset, UpdateJerseyWidth, p.jersey);
      put(UpdateNameOffset, UpdateNameWidth, p.name);
      put(UpdatePositionNoOffset, UpdatePositionNoWidth, std::to_string(p.position % 10));
      put(UpdatePositionCodeOffset, UpdatePositionCodeWidth, p.code);
      put(UpdateTeamOffset, UpdateTeamWidth, p.team);
      put(UpdatePlayTypeOffset, UpdatePlayTypeWidth, std::to_string(type));
      put(UpdateYardsOffset, UpdateYardsWidth, std::to_string(yards));
      bytes += r;
    }
    std::ofstream(UpdatePath(week), std::ios::binary) << bytes;
  }

  std::string WeekTable(int week) const { return "week_plays_" + TwoDigits(week); }

  // The update file read into a new week table with its four indexes.
  void Import(int week) {
    std::ifstream in(UpdatePath(week), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string t = WeekTable(week);
    Begin(false);
    Exec("CREATE TABLE " + t + "(jersey TEXT, name TEXT, posNo INT, code TEXT, team TEXT, type INT, yards INT, points INT,"
         " scored TEXT, suffix INT)");
    Exec("CREATE INDEX " + t + "_name ON " + t + "(name, posNo, suffix)");
    Exec("CREATE INDEX " + t + "_team ON " + t + "(team, substr(name, 1, 10), suffix)");
    Exec("CREATE INDEX " + t + "_position ON " + t + "(posNo, substr(name, 1, 10), suffix)");
    Exec("CREATE INDEX " + t + "_scored ON " + t + "(scored, substr(name, 1, 10), suffix)");
    {
      Statement add(db_, ("INSERT INTO " + t + " VALUES(?,?,?,?,?,?,?,?,?,?)").c_str());
      Check(add.ok());
      auto field = [&](size_t at, int offset, int width) { return TrimText(bytes.substr(at + size_t(offset), size_t(width))); };
      for (size_t at = 0; ok_ && at + size_t(UpdateRecordLength) <= bytes.size(); at += size_t(UpdateRecordLength)) {
        const int position = std::atoi(field(at, UpdatePositionNoOffset, UpdatePositionNoWidth).c_str());
        const int type = std::atoi(field(at, UpdatePlayTypeOffset, UpdatePlayTypeWidth).c_str());
        const int yards = std::atoi(field(at, UpdateYardsOffset, UpdateYardsWidth).c_str());
        const int points = Points(position, type, yards);
        Check(add.Text(1, field(at, UpdateJerseyOffset, UpdateJerseyWidth))
                  .Text(2, field(at, UpdateNameOffset, UpdateNameWidth))
                  .Int(3, position)
                  .Text(4, field(at, UpdatePositionCodeOffset, UpdatePositionCodeWidth))
                  .Text(5, field(at, UpdateTeamOffset, UpdateTeamWidth))
                  .Int(6, type)
                  .Int(7, yards)
                  .Int(8, points)
                  .Text(9, points != 0 ? "Y" : "N")
                  .Int(10, ++suffix_)
                  .Run());
      }
    }
    Commit();
  }

  // A play's points by the rules, 0 when none covers it.
  int Points(int position, int type, int yards) {
    int value = 0;
    Check(rule_.Int(1, position).Int(2, type).Int(3, yards).Int(4, yards).Run([&](sqlite3_stmt* r) { value = sqlite3_column_int(r, 0); }));
    return value;
  }

  // Each play read back in record order; one without points is looked up in the rules again and
  // rewritten.
  void Score(int week) {
    const std::string t = WeekTable(week);
    Statement read(db_, ("SELECT rowid, posNo, type, yards, points FROM " + t + " ORDER BY rowid").c_str());
    Statement write(db_, ("UPDATE " + t + " SET points = ?, scored = ? WHERE rowid = ?").c_str());
    std::vector<std::pair<int64_t, int>> points;
    Begin(false);
    Check(read.Run([&](sqlite3_stmt* s) {
      if (sqlite3_column_int(s, 4) == 0)
        points.emplace_back(sqlite3_column_int64(s, 0), Points(sqlite3_column_int(s, 1), sqlite3_column_int(s, 2), sqlite3_column_int(s, 3)));
    }));
    for (const auto& [rowid, value] : points) Check(write.Int(1, value).Text(2, value != 0 ? "Y" : "N").Int(3, rowid).Run());
    Commit();
  }

  // The week's old season plays out, its plays in by name, each player's week total, forced.
  void Post(int week) {
    const std::string t = WeekTable(week);
    Begin(true);
    Exec("DELETE FROM plays WHERE week = " + std::to_string(week));
    Exec("INSERT INTO plays SELECT jersey, name, posNo, code, team, type, yards, points, scored, suffix, " +
         std::to_string(week) + " FROM " + t + " ORDER BY name, posNo, suffix");
    Statement totals(db_, ("SELECT name, posNo, SUM(points) FROM " + t + " GROUP BY name, posNo").c_str());
    Check(totals.Run([&](sqlite3_stmt* s) {
      Check(postTotal_.Int(1, sqlite3_column_int(s, 2)).Int(2, week).Text(3, Column(s, 0)).Int(4, sqlite3_column_int(s, 1)).Run());
    }));
    Commit();
  }

  // The next week's rows replaced by copies of this week's, the current week moved on.
  void Reset(int week) {
    Begin(false);
    Exec("DELETE FROM players WHERE week = " + std::to_string(week + 1));
    Exec("INSERT INTO players SELECT name, posNo, code, team, jersey, franchise, status, week + 1, starter, 0, suffix,"
         " waivedBy, actionWeek FROM players WHERE week = " + std::to_string(week) + " ORDER BY name, posNo");
    Exec("UPDATE league SET currentWeek = " + std::to_string(week + 1));
    Commit();
  }

  // The reports' reads: standings by franchise and week, the points leaders, every week's plays
  // by player, the rosters, the free agents and the waivers, each row written out.
  void Reports() {
    const char* reports[] = {
        "SELECT franchise, week, SUM(points) FROM players WHERE week BETWEEN 1 AND 17 AND starter = '1' GROUP BY franchise, week",
        "SELECT name, posNo, SUM(points) AS p FROM players WHERE week BETWEEN 1 AND 17 GROUP BY name, posNo ORDER BY p DESC",
        "SELECT week, name, posNo, type, yards, points FROM plays ORDER BY week, name, posNo",
        "SELECT franchise, posNo, name, team FROM players WHERE week = 17 ORDER BY franchise, posNo, name",
        "SELECT name, posNo, team FROM players WHERE week = 0 AND status = '0' ORDER BY posNo, name",
        "SELECT name, posNo, waivedBy, actionWeek FROM players WHERE week = 99 ORDER BY name",
    };
    std::string text;
    for (const char* sql : reports) {
      Statement query(db_, sql);
      Check(query.Run([&](sqlite3_stmt* s) {
        for (int c = 0; c < sqlite3_column_count(s); ++c) text += PadRight(Column(s, c), 20);
        text += "\n";
      }));
    }
    std::ofstream(dir_ + "/reports.txt", std::ios::binary) << text;
  }

  sqlite3* db_;
  std::string dir_;
  std::mt19937 dice_;
  int plays_;
  bool ok_ = true;
  bool synchronous_ = true;  // SQLite's default, FULL
  int suffix_ = 0;
  std::array<std::array<int, 10>, Franchises + 1> counts_{};
  Statement weekRows_{db_, "SELECT rowid, franchise, posNo, status, starter FROM players WHERE week = ? ORDER BY rowid"};
  Statement weekPlayers_{db_, "SELECT name, posNo, code, team, jersey FROM players WHERE week = ? ORDER BY rowid"};
  Statement countRosters_{db_, "SELECT franchise, posNo, COUNT(*) FROM players WHERE week = ? AND status IN ('1', '3')"
                               " GROUP BY franchise, posNo"};
  Statement countStarters_{db_, "SELECT posNo, COUNT(*) FROM players WHERE week = ? AND franchise = ? AND status = '1'"
                                " AND starter = '1' GROUP BY posNo"};
  Statement available_{db_, "SELECT rowid, posNo FROM players WHERE week = 0 AND status = '0' ORDER BY rowid"};
  Statement readPlayer_{db_, "SELECT name, posNo, code, team, jersey FROM players WHERE rowid = ?"};
  Statement findWeekly_{db_, "SELECT rowid FROM players WHERE week = ? AND name = ? AND posNo = ?"};
  Statement takeOver_{db_, "UPDATE players SET franchise = ?, status = '1', starter = '0' WHERE rowid = ?"};
  Statement addWeekly_{db_, "INSERT INTO players VALUES(?,?,?,?,?,?,'1',?,'0',0,?,0,0)"};
  Statement hold_{db_, "UPDATE players SET status = '1' WHERE rowid = ?"};
  Statement dropWaivers_{db_, "DELETE FROM players WHERE week = 99 AND name = ? AND posNo = ?"};
  Statement starter_{db_, "UPDATE players SET starter = ? WHERE rowid = ?"};
  Statement release_{db_, "UPDATE players SET status = '0' WHERE week = 0 AND (name, posNo) ="
                          " (SELECT name, posNo FROM players WHERE rowid = ?1)"};
  Statement waive_{db_, "UPDATE players SET week = 99, status = '2', franchise = 0, starter = '0', waivedBy = ?,"
                        " actionWeek = ? WHERE rowid = ?"};
  Statement injure_{db_, "UPDATE players SET status = '3', starter = '0', actionWeek = ? WHERE rowid = ?"};
  Statement activate_{db_, "UPDATE players SET status = '1' WHERE rowid = ?"};
  Statement rule_{db_, "SELECT value FROM rules WHERE position = ? AND type = ? AND low <= ? AND high >= ?"
                       " ORDER BY low DESC LIMIT 1"};
  Statement postTotal_{db_, "UPDATE players SET points = ? WHERE week = ? AND name = ? AND posNo = ?"};
};

// The tables made, then the season: the statements are prepared once the tables are there.
bool SqliteSeasonOf(const std::string& dir, const std::vector<BasePlayer>& base, uint32_t seed, int playsPerWeek) {
  fs::create_directories(dir);
  sqlite3* db = nullptr;
  bool ok = sqlite3_open((dir + "/season.sqlite").c_str(), &db) == SQLITE_OK &&
            sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_exec(db,
                         "CREATE TABLE players(name TEXT, posNo INT, code TEXT, team TEXT, jersey TEXT, franchise INT,"
                         " status TEXT, week INT, starter TEXT, points INT, suffix INT, waivedBy INT, actionWeek INT);"
                         "CREATE TABLE plays(jersey TEXT, name TEXT, posNo INT, code TEXT, team TEXT, type INT, yards INT,"
                         " points INT, scored TEXT, suffix INT, week INT);"
                         "CREATE TABLE rules(position INT, type INT, low INT, high INT, value INT, suffix INT);"
                         "CREATE INDEX rules_key ON rules(position, type, low, suffix);"
                         "CREATE TABLE league(currentWeek INT);",
                         nullptr, nullptr, nullptr) == SQLITE_OK;
  if (ok) {
    SqliteSeason season(db, dir, seed, playsPerWeek);
    ok = season.Run(base);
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
  std::vector<double> ratios;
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

    const std::vector<BasePlayer> base = BasePlayers(o.dir);
    const double t2 = CpuSeconds();
    const bool sqliteDone = SqliteSeasonOf(o.dir + "/sqlite", base, o.seed, o.playsPerWeek);
    const double t3 = CpuSeconds();
    theirs += t3 - t2;
    if (!sqliteDone) {
      state.SkipWithError("the SQLite season failed");
      break;
    }
    ratios.push_back((t1 - t0) / (t3 - t2));
    std::error_code ec;
    fs::remove_all(o.dir, ec);
  }
  std::error_code ec;
  fs::remove_all(root, ec);
  const double n = double(std::max(runs, 1));
  std::sort(ratios.begin(), ratios.end());
  const double median = ratios.empty() ? 0 : ratios[(ratios.size() - 1) / 2];
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["our_cpu_s"] = ours / n;
  state.counters["sqlite_cpu_s"] = theirs / n;
  state.counters["our_user_s"] = user / n;
  state.counters["our_system_s"] = system / n;
  state.counters["ours_over_sqlite"] = theirs > 0 ? ours / theirs : 0;
  state.counters["ratio_median"] = median;
  state.counters["index_block_reads"] = double(reads) / n;
  state.counters["index_node_visits"] = double(visits) / n;
  state.counters["fsyncs"] = double(syncs) / n;
  state.counters["fsync_ms"] = syncSeconds / n * 1000;
  state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024;  // the process so far
  std::fprintf(stderr, "season of %d plays a week: ours %.3f s CPU, SQLite equal work %.3f s CPU (ratio %.2f, median of "
               "seasons %.2f), our forcings %.0f\n", int(state.range(0)), ours / n, theirs / n,
               theirs > 0 ? ours / theirs : 0, median, double(syncs) / n);
}
BENCHMARK(BM_SeasonBesideSqlite)->Arg(300)->Arg(3000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
