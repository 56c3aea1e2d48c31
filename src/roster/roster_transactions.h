// The roster program: one program with five modes over the shared two-list roster screen.
//   1 draft night, 2 starting players, 3 trades, 4 waivers, 5 injured reserve.
#pragma once

constexpr int DraftNightMode = 1;
constexpr int StartingPlayersMode = 2;
constexpr int TradesMode = 3;
constexpr int WaiversMode = 4;
constexpr int InjuredReserveMode = 5;

// Closes LoadingWindow, opens every PLAYERS index and its data file, runs the mode until the user
// leaves it, closes them again with the mode's notice, and returns to the main menu. Every change
// is written to PLAYERS as it is made. A mode out of 1-5 only closes LoadingWindow.
void RosterTransactions(int mode);
