// A pass: the writes the program tells the user of as one piece of work (a week's import, its
// scoring or its posting, the re-set, File Indexing; not a draft pick, forced whole at its end). While one is under way the
// engine keeps each data file's header count in memory (data_file.h), and the heads of the
// deleted-record chains in SYSTEMP.DAT are kept here: each is written once, when the pass ends.
// Before the first of them is left unwritten, the pass mark (PassMarkName) is made beside the
// league files and forced; it goes once everything held is written and forced (renamed to
// ZORVALE.PAX, which the next pass renames back): a pass that leaves its files unforced leaves it
// until ForceWrittenFiles, and the passes in between find it made. A start-up that finds it knows
// a pass was cut short: the records past a header's count are that pass's and are taken into the
// count, and the chains are made again from the deleted records (TakeCutPassRecords,
// RebuildDeletedChain), since a head left behind may lead to a record the pass handed out.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/file_result.h"

// Passes nest: an inner one joins the pass in hand, and the outermost ends it.
class WritePass {
 public:
  WritePass();
  ~WritePass();
  WritePass(const WritePass&) = delete;
  WritePass& operator=(const WritePass&) = delete;
};
bool PassUnderWay();

// The head of a deleted-record chain (its four characters) at its position in SYSTEMP.DAT, read
// and written through the pass's memory while one is under way.
// As the system file's own reads and writes, the result names no table (fileNo 0).
FileResult ReadChainHead(int position, std::string& head);
FileResult WriteChainHead(int position, std::string_view head);

// "ZORVALE.PAS", in the league directory.
std::string PassMarkName();
bool PassMarkFound();
// After a cut pass: the whole records past the table's header count are counted, a torn one after
// them cut off (the table closed, its header sound). taken: the records the count took in.
FileResult TakeCutPassRecords(int fileNo, int32_t& taken);
// The table's chain made again from its deleted records, lowest last (as File Indexing makes it),
// and its head stored. Nothing for a table that keeps no chain or without the system file.
FileResult RebuildDeletedChain(int fileNo);
// The mark goes once what the cut pass left is taken.
void RemovePassMark();
// Back at the main menu, at the end of the program's run, or of a command's: everything written
// and not forced yet onto the disk (indexes a pick left behind first, then each file, then the
// directory). Then the mark an unforced pass left goes: an import or a scoring does not force its
// files, so its mark stays until they are, and a power cut before then has the start-up look
// again. The first error (fileNo 0 when not a table's).
FileResult ForceWrittenFiles();
