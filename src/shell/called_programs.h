// The league programs the main menu starts. Each closes LoadingWindow first, may leave the screen
// in any state, and returns to the main menu.
#pragma once

void LeagueSetUp();
// Mode 1 draft night, 2 starting players, 3 trades, 4 waivers, 5 injured reserve.
void RosterTransactions(int mode);
void UpdateWeeklyScoring();
void ReportsAndGraphs();
