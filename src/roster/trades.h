// Trades: a player of one franchise's active roster given to another franchise from the current
// week to the latest week. Earlier weeks keep who held him; he arrives on the bench.
#pragma once
#include <cstdint>

// Gives the player of weekly record recordNo to franchise toFranchise: for each week from
// CurrentWeek to LatestWeek his record of that week gets the franchise and the bench, and a week
// without one gets a new active record (no points, new randomSuffix). Opens PLAYERS itself and
// shows "TRADING " + name meanwhile.
// A failure shows its message and takes back what the trade had written: he stays where he was in
// every week.
bool TradePlayer(int32_t recordNo, int toFranchise);

// Help screens of the first and the second franchise's list (topic DSTWFM).
constexpr int FirstTradeHelpNumber = 7;
constexpr int SecondTradeHelpNumber = 8;
