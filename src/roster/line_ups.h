// Starting line-ups: a franchise's active players of the current week moved between the bench
// and the starting team. Only the starterFlag of the current week's records changes; the weekly
// update carries the line-up into the next week.
#pragma once
#include <cstdint>

#include "data/file_definitions.h"
#include "data/table_fields.h"
#include "data/table_in_use.h"
#include "roster/position_counts.h"

// The player table and the two line-up indexes (the only keys a start or a bench changes) held
// open while line-ups are set, instead of each start and bench opening and closing all three;
// what was open before stays open afterwards.
class LineUpFilesOpen {
 private:
  TableInUse table_{PlayersFile, DataAnd({PlayersByLineUp, PlayersByLineUpPosition})};
};

// Starts the benched player of current-week record recordNo for franchise f. One start more than
// the position's limit is warned about (unless warnings are suppressed) and still made.
// count(p, f) follows each start and bench that was written.
// REQUIRES: CountStarters(counts, f) since the franchise was chosen.
bool StartPlayer(FranchiseCounts& counts, int32_t recordNo, int f);
// Benches the starter of record recordNo, making room for the next start of his position.
bool BenchPlayer(FranchiseCounts& counts, int32_t recordNo, int f);

// Help screens of the benched and the starting list (topic DSTWFM).
constexpr int BenchedHelpNumber = 5;
constexpr int StartingHelpNumber = 6;
