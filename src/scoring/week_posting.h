// Posting a scored week: the week's plays into the season play table PLAYS, and every player's
// week total into his weekly record in PLAYERS.
//
// What a failure may cost: the posting is no transaction. A play is in PLAYS only with its index
// entries, and a week total is a rewrite in place, so a posting stopped part way (a full disk, an
// error) is finished by posting the week again: the re-run removes what the first one copied and
// gives the result of one posting.
#pragma once
#include "base/week.h"
#include <string_view>

// First removes every play of the week from PLAYS, so that posting a week again leaves one copy
// of its plays. Then walks the week play table in name order: each play is copied into PLAYS with
// the week set, and each run of plays with the same player name and position gives its total to
// the weekly record of the week found by name and position of the run's last play (or, failing
// that, by his jersey number); runs that lead to one weekly record are added up. Players without
// plays are not touched.
// False when the posting had to end early: PLAYS could not be opened, or an index entry of PLAYS
// could not be removed ("ERROR DELETING INDEX FOR FILE "), or a play or a week total could not be
// written (the posting stops there, one box shown); the update program then ends.
bool PostWeek(Week week);
