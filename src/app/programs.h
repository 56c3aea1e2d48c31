// The league programs the main menu starts, by menu item. Each closes LoadingWindow first, may
// leave the screen in any state, and returns to the main menu.
#pragma once

// Main-menu items 1..8: A league set-up, B draft night, C starting players, D trades, E waivers,
// F injured reserve, G weekly scoring, H reports and graphs. Any other item does nothing.
void RunLeagueProgram(int item);
