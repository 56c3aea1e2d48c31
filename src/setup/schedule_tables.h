// The season schedule tables delivered in SYSTEMP.DAT: which franchise meets which in each week,
// for every even franchise count, with and without divisions, and where each table sits in the
// file. The program itself only reads the tables; the league-file builder makes them here.
// Where each table sits in the file: ScheduleTablePosition of data/system_layout.h.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "data/system_layout.h"
#include "base/league_state.h"
#include "data/divisions.h"

constexpr int ScheduleWeeks = LastSeasonWeek;  // weeks a table schedules

// One week's games: pairs (listed first, listed second) of franchise numbers 1..n.
using WeekGames = std::vector<std::pair<int, int>>;

// The games of weeks 1..17 for n franchises. Empty when no table exists for that count.
// Without divisions every franchise meets every other as evenly as 17 weeks allow, and every
// run of consecutive weeks from week 1 is itself as even as it can be. With divisions the
// franchises of a division meet more often than franchises of different divisions.
// A pair's meetings are spread out: n - 1 weeks apart without divisions, at least five with them.
std::vector<WeekGames> MakeSeasonSchedule(int n, bool divisions);

// A week as a table line: the pairs as two-digit numbers, 2n digits in all.
std::string WeekLine(const WeekGames& games);
// The stored form of a table: weeks 1..17, then week 1 again as the spare 18th line
// (ScheduleLines in all), each line with CR LF. Empty when no table exists for that count.
std::string ScheduleTableText(int n, bool divisions);
