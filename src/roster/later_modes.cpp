// The roster modes still to be written: each shows its header and returns.
#include "roster/roster_modes.h"

#include "ui/screen.h"

void SelectStartingPlayers() { ShowHeader("SELECT STARTING PLAYERS"); }
void MakeTrades() { ShowHeader("TRADE PLAYERS"); }
void Waivers() { ShowHeader("WAIVERS"); }
void InjuredReserve() { ShowHeader("INJURED RESERVE"); }
