// A week brought in from a full-size nflverse play-by-play file: about 50,000 rows of 370
// columns (a season, generated here with the columns the import reads among filler columns),
// read, parsed and turned into the week's update file for a league of today with 32 teams.
// The goal: under 1 s for the whole import of a week.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "base/league_state.h"
#include "base/text.h"
#include "data/csv_file.h"
#include "data/file_access.h"
#include "data/nfl_teams.h"
#include "data/nflverse_plays.h"
#include "data/plays_csv.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "data/table_fields.h"
#include "machine/scripted_console.h"

namespace {

namespace fs = std::filesystem;

// Generates a season's play-by-play file and a matching player table once, then times the import
// of one week from that file. SeasonFile builds the text row by row, and the League constructor
// writes it to a scratch folder, next to a PLAYERS table with the same teams and players.
// TheBenchLeague makes that league on first use and shares it between runs, so only ImportPlays
// falls inside the measured loop. The player slots 0 to 11 tie the two halves together: the plays
// name players by team and slot, and the table has to hold the same ones.
constexpr int RowCount = 50000, ColumnCount = 370, WeekCount = 18, PlayersPerTeam = 12;
const char* const TeamAbbreviations[] = {"ATL", "BUF", "CHI", "CIN", "CLE", "DAL", "DEN", "DET", "GB",  "TEN", "IND",
                                      "KC",  "LV",  "LA",  "MIA", "MIN", "NE",  "NO",  "NYG", "NYJ", "PHI", "ARI",
                                      "PIT", "LAC", "SF",  "SEA", "TB",  "WAS", "BAL", "CAR", "HOU", "JAX"};
// These names form the start of the header, and a value's place in this list is also its column in
// every row, so header and rows cannot drift apart.
const char* const ReadColumns[] = {"season", "week", "season_type", "game_id", "posteam", "defteam", "play_type",
                             "yards_gained", "rush_touchdown", "pass_touchdown", "return_touchdown", "td_team",
                             "td_player_name", "td_player_id", "passer_player_id", "passer_player_name",
                             "receiver_player_id", "receiver_player_name", "rusher_player_id", "rusher_player_name",
                             "kicker_player_id", "kicker_player_name", "field_goal_result", "kick_distance",
                             "extra_point_result", "two_point_conv_result", "safety", "interception", "sack",
                             "fumble_lost", "fumbled_1_player_id", "fumbled_1_player_name", "fumbled_1_team",
                             "fumble_recovery_1_team", "passing_yards", "receiving_yards", "rushing_yards",
                             "return_yards", "complete_pass", "punt_blocked", "play_deleted", "desc"};

// Team 1, slot 0 gives "A.Player100", while the table has "PLAYER100, Ax": the same initial and
// last name in another form. A change here needs the same change in League.
std::string PlayerName(int team, int k) { return std::string(1, char('A' + k)) + ".Player" + std::to_string(team * 100 + k); }
// Adding 10000 keeps the number at five digits for all teams and slots, from 10000 to 13111, so
// every id has the same length.
std::string PlayerId(int team, int k) { return "00-00" + std::to_string(10000 + team * 100 + k); }

// The season's file: every row a play of a game of its week, one in eight a touchdown.
std::string SeasonFile() {
  std::vector<std::string> header(ReadColumns, ReadColumns + std::size(ReadColumns));
  for (int c = int(header.size()); c < ColumnCount; ++c) header.push_back("filler_" + std::to_string(c));
  std::string text = CsvLine(header);
  // The fixed seed gives the same plays on every run, so timings can be compared.
  std::mt19937 random(7);
  for (int r = 0; r < RowCount; ++r) {
    // Spreads the rows evenly over weeks 1 to 18: rows 0 to 2777 are week 1, since 2777 * 18 /
    // 50000 is 0, and row 2778 starts week 2. The product stays below 900,000, well within an int.
    const int week = 1 + r * WeekCount / RowCount;
    // Each game gets a run of 170 rows, and after 16 games the count starts again. Week 1 has 2778
    // rows, so its last 58 go to game 0 once more.
    const int game = (r / 170) % 16;
    // Neighbouring numbers, so a team never meets itself, and the 16 games of a week use each of
    // the 32 teams once. In week 1, game 0 is BUF against CHI, and game 15 is JAX against ATL,
    // where 32 wraps to 0.
    const int home = (game * 2 + week) % 32, away = (game * 2 + 1 + week) % 32;
    const bool homeBall = random() % 2 == 0;
    const int off = homeBall ? home : away, def = homeBall ? away : home;
    // Of the eight values, 0 to 3 are passes, 4 to 6 runs and 7 a field goal try.
    const int kind = int(random() % 8);
    // From -3 to 26, so losses occur too; the field goal distances made from it run from 17 to 46.
    const int yards = int(random() % 30) - 3;
    // Slots within a team; the positions array in League gives each slot its position, so the two
    // have to be changed together.
    const int qb = 0, receiver = 1 + int(random() % 6), rusher = 7 + int(random() % 3), kicker = 10;
    // Columns that no call below fills, such as the fumble players, keep this text.
    std::vector<std::string> row(size_t(ColumnCount), "NA");
    // Finds the column by name. A name missing from ReadColumns changes nothing and gives no
    // error, so a new column must be added to that list first.
    auto set = [&](const char* name, std::string value) {
      for (size_t c = 0; c < std::size(ReadColumns); ++c)
        if (std::string(ReadColumns[c]) == name) row[c] = std::move(value);
    };
    set("season", "2026");
    set("week", std::to_string(week));
    set("season_type", week <= 17 ? "REG" : "POST");
    set("game_id", "2026" + std::to_string(100000 + week * 100 + game));
    set("posteam", TeamAbbreviations[off]);
    set("defteam", TeamAbbreviations[def]);
    set("yards_gained", std::to_string(yards));
    set("desc", "\"(12:34) a play of " + std::string(TeamAbbreviations[off]) + ", " + std::to_string(yards) + " yards\"");
    for (const char* flag : {"rush_touchdown", "pass_touchdown", "return_touchdown", "safety", "interception", "sack",
                             "fumble_lost", "complete_pass", "punt_blocked", "play_deleted"})
      set(flag, "0");
    // For a field goal this decides between made and missed; for the other plays, whether it is a
    // touchdown.
    const bool score = random() % 8 == 0;
    if (kind < 4) {
      set("play_type", "pass");
      set("passer_player_id", PlayerId(off, qb));
      set("passer_player_name", PlayerName(off, qb));
      set("receiver_player_id", PlayerId(off, receiver));
      set("receiver_player_name", PlayerName(off, receiver));
      set("complete_pass", "1");
      set("passing_yards", std::to_string(yards));
      set("receiving_yards", std::to_string(yards));
      if (score) {
        set("pass_touchdown", "1");
        set("td_team", TeamAbbreviations[off]);
        set("td_player_id", PlayerId(off, receiver));
        set("td_player_name", PlayerName(off, receiver));
      }
    } else if (kind < 7) {
      set("play_type", "run");
      set("rusher_player_id", PlayerId(off, rusher));
      set("rusher_player_name", PlayerName(off, rusher));
      set("rushing_yards", std::to_string(yards));
      if (score) {
        set("rush_touchdown", "1");
        set("td_team", TeamAbbreviations[off]);
        set("td_player_id", PlayerId(off, rusher));
        set("td_player_name", PlayerName(off, rusher));
      }
    } else {
      set("play_type", "field_goal");
      set("kicker_player_id", PlayerId(off, kicker));
      set("kicker_player_name", PlayerName(off, kicker));
      set("field_goal_result", score ? "made" : "missed");
      set("kick_distance", std::to_string(20 + yards));
    }
    // The filler columns hold varied numbers instead of NA, so the reader has real text to get
    // through in all 370 columns.
    for (size_t c = std::size(ReadColumns); c < size_t(ColumnCount); ++c) row[c] = std::to_string(random() % 1000) + ".5";
    text += CsvLine(row);
  }
  return text;
}

struct League {
  fs::path dir, file;
  League() {
    machine::InstallScriptedPlatform();
    char name[] = "/tmp/zorvale-nflverse-bench-XXXXXX";
    dir = mkdtemp(name);
    fs::current_path(dir);
    SetUpFileDefinitions();
    SetUpReferenceTables();
    std::string text, message;
    if (!CreateSystemFile("SYSTEMP.DAT", std::string(SystemFileLength, ' ')) || !NflTeamsText(2026, text, message))
      std::abort();
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // LoadNflTeams is called.
    std::ofstream(NflTeamsFileName, std::ios::binary) << text;
    if (!LoadNflTeams(message) || !CreateTable(PlayersFile, true)) std::abort();
    // Each team's players as the nflverse roster import makes them (names as "LAST, First").
    const int positions[PlayersPerTeam] = {1, 3, 3, 3, 4, 4, 3, 2, 2, 2, 5, 9};
    for (int t = 0; t < 32; ++t)
      for (int k = 0; k < PlayersPerTeam; ++k) {
        std::string r = BlankRecord(PlayersFile);
        PutField(r, PlayersFile, PlayerNameField, "PLAYER" + std::to_string(t * 100 + k) + ", " + std::string(1, char('A' + k)) + "x");
        PutField(r, PlayersFile, PlayerCodeField, TheLeague.PositionCodes[size_t(positions[k])]);
        // TeamAbbreviations counts from 0 and NflTeams from 1, hence t + 1; both must list the
        // teams in the same order for the plays to fit the players.
        PutField(r, PlayersFile, PlayerTeamField, TheLeague.NflTeams[size_t(t + 1)]);
        PutField(r, PlayersFile, PlayerJerseyField, TwoDigits(t + 1) + TwoDigits(k + 1));
        PutField(r, PlayersFile, PlayerWeekField, "00");
        PutField(r, PlayersFile, PlayerPositionField, TwoDigits(positions[k]));
        int32_t n = 0;
        if (!WriteRecord(PlayersFile, n, r)) std::abort();
      }
    // The import then starts with no table open from the setup.
    CloseEveryTable();
    file = dir / "play_by_play_2026.csv";
    std::ofstream(file, std::ios::binary) << SeasonFile();
  }
  ~League() {
    std::error_code ec;
    // The folder is left before it is removed, so the process does not stay in a deleted
    // directory.
    fs::current_path("/", ec);
    fs::remove_all(dir, ec);
  }
};

League& TheBenchLeague() {
  static League league;
  return league;
}

// The whole command's work: the file read and checked, week 1's update file written.
void BM_ImportWeekFromSeasonFile(benchmark::State& state) {
  // The first call builds the league and writes the whole season file, so it has to come before
  // the loop, where it is not timed.
  League& league = TheBenchLeague();
  int plays = 0;
  for (auto _ : state) {
    PlaysImport result;
    std::string error;
    if (!ImportPlays(league.file.string(), 1, true, result, error)) state.SkipWithError(error.c_str());
    plays = result.plays;
  }
  state.counters["plays"] = plays;
  state.counters["file_MB"] = double(fs::file_size(league.file)) / (1 << 20);
}
BENCHMARK(BM_ImportWeekFromSeasonFile)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
