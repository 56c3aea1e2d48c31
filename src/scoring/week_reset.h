// Moving the league on to the next week after a posting: the week's line-ups carried forward.
//
// What a crash may cost: the weeks in SYSTEMP.DAT move only after the copy, so a crash during it
// leaves the current week where it was and part of the next week's records; the next re-set from
// that week removes them first.
#pragma once
#include "base/week.h"
#include <string>
#include <string_view>

// True when PLAYERS holds weekly records of the week (line-ups for it exist).
bool LineUpsExist(Week week);

// Replaces the line-ups of the week after `week` with copies of `week`'s weekly records (rosters,
// starters and statuses carried; week points blank), then makes that week the current week and
// raises the latest week to it when below, both written to the system file. A week without
// weekly records replaces nothing. The copy stops at the first record or index entry that cannot
// be written (shown): the weeks then stay, and the next re-set from the week replaces what was
// copied. False when it stopped so.
[[nodiscard]] bool CopyLineUpsForward(Week week);

enum class ResetOutcome {
  SeasonOver,  // week 17: there is no week to move on to
  Declined,    // the user kept the current week
  Done,        // the current week moved on
  Failed,      // the re-set stopped at an error (shown); the current week stays
};
// Tells the user what a re-set of the current week would do (the line-ups of the next week
// that exist would be replaced), asks "Re-Set Current Week", and re-sets on Yes.
ResetOutcome OfferWeekReset(Week week);
