// The modes of the roster program, each run by RosterTransactions between its start (help context
// "DSTWFM", every PLAYERS index open, franchises set up) and its end step. Each shows its own
// header and returns when the user leaves it.
#pragma once

void DraftNight();
void SelectStartingPlayers();
void MakeTrades();
void Waivers();
void InjuredReserve();
