// Re-creating the index files of a table from its data file, rebuilding its deleted-record chain
// in the same pass. The repair after an interrupted update, and the way the player indexes are
// made the first time.
#pragma once
#include "base/week.h"
#include <string>
#include <string_view>

// Rebuilds every index of the table (file number 1-5; title names it to the user, as "PLAYER
// FILE"), after asking "Ready To Re-Index" + title. A missing data file is created empty; one
// whose header count disagrees with its length is repaired first (RepairTableCount). Deleted
// records are blanked and chained again in ascending order, the highest first; the new chain head
// goes to SYSTEMP.DAT. Errors are shown in the error box. True only when every record was done;
// false when the user declined or aborted or an error stopped the run (the indexes are then
// incomplete, as the abort warning says). Leaves the table and its indexes closed.
//
// What a run cut short costs: nothing of the indexes. Each is written whole from its sorted keys
// into a work file, and the work files are moved over the old indexes only when every one is
// complete; a kill, a full disk, an error or an abort leaves the indexes that were there, and the
// mark (RebuildMarkName) that OfferUnfinishedRebuilds finds.
bool RebuildIndexes(int fileNo, std::string_view title);

// At start-up, before anything else looks at the tables: when a pass was cut short (its mark,
// write_pass.h), the records it wrote past each header's count are taken into the count and every
// chain is made again from the deleted records, then the mark goes. What the user is to be told
// comes back ("" when nothing: no mark, or a pass that left nothing uncounted).
std::string TakeCutPass();
// At start-up: each league table whose header count disagrees with its length is named in a
// warning (File Indexing repairs it, keeping a copy of the original).
void ReportDamagedTables();
// At start-up: for each table (points, players, plays, help) whose last rebuild did not finish,
// or (else) one of whose indexes holds a number of entries other than the table's indexed
// records, or (the point table) a key other than its record gives, says so and offers the rebuild;
// then each week play table on disk as OfferTableRepair does (it is left defined as file 5).
void OfferUnfinishedRebuilds();
// Week play tables PLAY00 ... PLAY17 may be on disk.
constexpr int LastWeekPlaysTable = 17;
// The title a week play table has in the messages ("WEEK 3 PLAY FILE").
std::string WeekPlaysTitle(Week week);
// Everything start-up checks of one table, for a table opened later (the week play table when
// the update opens it): a header or count that disagrees, a rebuild left unfinished, indexes that
// disagree with the table; said, and the rebuild (which repairs it) offered. True when the table
// is missing or sound, or the rebuild mended it.
bool OfferTableRepair(int fileNo, std::string_view title);
// How the table's indexes disagree with it, for a message: the first index file that is missing
// (while others are there), a link to another file, empty or cut short; whose header, key length
// or tree is damaged; whose entries are not one for each indexed record; or whose first entry is
// not its record's key for this index (a sibling index copied over it). Empty when they agree,
// when the table or every index is missing, and when the table cannot be read (what uses it then
// says so).
std::string IndexDisagreement(int fileNo);
