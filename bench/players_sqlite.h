// The SQLite side of the engine benchmarks: the columns of the players table's nine indexes, in
// the order and with the parts of the nine PLAYERS keys, so that both sides index the same.
#pragma once

inline constexpr const char* PlayersIndexColumns[] = {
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
