// Scoring the week's plays through the point assignments, and zeroing them for a fresh scoring.
#pragma once
#include "base/week.h"
#include <string_view>

enum class ScoringOutcome {
  AllScored,      // every play scored (points typed in count as scored)
  SomeNotScored,  // at least one play got no points and was flagged "N"
  Stopped,        // the user stopped the pass; plays scored so far keep their points
  NotOpened,      // the week play table could not be opened (the error was shown)
};

// Scores every live play of the week play table whose points are zero: LookUpPoints of its
// position, play type and yards, written back with flag "Y" or "N" and its index entries moved.
// A play with points (typed in by hand) keeps them. Esc asks whether to stop. Afterwards the week
// play table takes the update file's stamp. A record that cannot be read is shown and passed
// over; one that cannot be written back stops the pass (Stopped, one box shown).
ScoringOutcome ScoreWeekPlays(Week week);

// Sets the points of every live play of the week play table to "0" (indexes untouched), so that
// the next scoring pass scores them all again.
void ZeroWeekPoints(Week week);
