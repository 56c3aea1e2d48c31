// The file access layer: every table operation of the program, by file number (1-5) and that
// table's FileDefinition. Each procedure returns a FileResult (file_result.h: the engine's error
// number, the file, the step); what a read yields (a record, a key and its record number, a
// count) comes back in the caller's variables named last, as IndexEntryCount does. A search that
// finds nothing, or a walk past the last key, is a result whose NotFound() is true. The caller
// reports; the layer never shows a message. DOS file names are mapped to host paths here.
// The programs hold tables through TableInUse (table_in_use.h), not through the open and close
// calls here.
//
// Tables and indexes opened by a caller stay open across calls. FindKey, FindNearestKey, AddKey
// and DeleteKey open a closed index themselves and close it again before returning; ReadRecord,
// WriteRecord, DeleteRecord and RecordCount do the same for the data file. FirstKey, NextKey,
// PreviousKey, FindKeyThenPrevious and FindKeyThenNext need the index open.
//
// The deleted-record chains live in the system file (system_file.h): without an open system file,
// deleted records are only marked and new records appended.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/file_definitions.h"
#include "data/file_result.h"

namespace dbase {
class IndexEntries;
}
#include "data/keys.h"
#include "data/records.h"

// Data files. The option arguments are kept for the callers' form; pass true (close option 0).
FileResult CreateTable(int fileNo, bool option);
FileResult OpenTable(int fileNo, bool option);
FileResult CloseTable(int fileNo, int closeOption = 0);
// The live records of the data file at a host path with their numbers, read by the engine alone
// (no file definition needed: for tools and checks); empty when the file cannot be opened.
struct LiveRecord {
  uint32_t recordNo;
  std::string record;
};
std::vector<LiveRecord> LiveRecordsAt(const std::string& hostPath);
// Every live record of the table (deleted ones left out) with its number, in record order and one
// sequential read; a closed table is opened for the walk. Stops at the first record that cannot
// be read: false, with the error number and that record's number in failedRecord.
FileResult ForEachLiveRecord(int fileNo, const std::function<void(int32_t, const std::string&)>& visit, int32_t* failedRecord = nullptr);
// Closes every open index and table of every file definition (the system file stays open), as the
// end of the program and each test's clean-up do.
void CloseEveryTable();

FileResult ReadRecord(int fileNo, int32_t recordNo, std::string& record);
// Record number 0 writes a new record: over the head of the deleted-record chain when there is
// one, else appended. The number written is returned in recordNo.
FileResult WriteRecord(int fileNo, int32_t& recordNo, const std::string& record);
// Marks the record deleted ("~" and the old chain head in its first five bytes) and makes it the
// head of the chain. A record already deleted is left alone.
FileResult DeleteRecord(int fileNo, int32_t recordNo);
// The chain head into recordNo (0 when the table keeps no chain or it is empty), advancing the
// head to the next link. A head that does not lead to a deleted record of the table empties the
// chain.
FileResult TakeFreeRecord(int fileNo, int32_t& recordNo);
// Records in the data file, deleted ones included; 0 when it cannot be read.
FileResult RecordCount(int fileNo, int32_t& count);
// The records the table's indexes must hold an entry each for (RecordIndexed), in one sequential
// read of the data file.
FileResult IndexedRecordCount(int fileNo, int32_t& count);
// Makes what was written to the table safe from a power cut: the changed blocks of its open
// indexes are written, then each of its files written since its last forcing (open or closed), once,
// and the league directory when a file was made in it, are forced onto the disk. Files not
// there, and files the pass left alone, are passed over. For the end of a posting, a
// draft pick, a set-up save: the points where the program tells the user a write is done.
FileResult FlushTable(int fileNo);
// The forcing of a draft pick and a posting: the table's data file (and the directory, when a
// file was made in it) forced onto the disk; its indexes' changed blocks written but left unforced
// until the table's next FlushTable (ForceWrittenFiles, back at the main menu and at the end of a
// run). The records are what must not be lost, and the indexes are made from them: before an
// index is first left so, the mark IndexesBehindMarkName is made and forced, holding the
// machine's start, and after a power cut the start-up rebuilds them (a kill loses nothing
// written). Where the mark cannot be made, this is FlushTable.
FileResult FlushTableRecords(int fileNo);
// FlushTable of each table whose indexes FlushTableRecords left unforced; the first failure.
FileResult ForceIndexesLeftBehind();
// A mark of indexes left behind at start-up: none, one of this start of the machine (a kill: the
// indexes are as written), or of an earlier one (a power cut may have taken writes of them).
enum class IndexesBehindMark { None, SameStart, MachineStartedAgain };
IndexesBehindMark IndexesLeftBehind(int fileNo);
void RemoveIndexesBehindMark(int fileNo);

// The files of the table on disk (its data file, then its indexes) that cannot be written.
std::vector<std::string> ReadOnlyTableFiles(int fileNo);

// Copies the table's data file to the first of TABLE.B01 ... TABLE.B99 not taken (an earlier
// backup is never overwritten), whose name comes back.
FileResult BackUpTable(int fileNo, std::string& backupName);

// What a table's header says of its layout against its own field descriptors and the table's
// definition, checked before any count: a header or record length that lies would have every
// record read from the wrong place. The table must be closed.
struct TableHeader {
  int headerLength = 0, recordLength = 0;  // as the header says
  int fields = 0;                          // descriptors before the terminator
  int describedHeaderLength = 0, describedRecordLength = 0;
  bool lengthsAgree = true;  // both lengths fit the descriptors
  bool fieldsAgree = true;   // the descriptors are the table's fields, width for width
  bool Sound() const { return lengthsAgree && fieldsAgree; }
  // The fields are the table's: the two lengths can be written from its definition.
  bool Repairable() const { return fieldsAgree; }
};
FileResult CheckTableHeader(int fileNo, TableHeader& header);
// Copies the table to a backup beside it (as RepairTableCount), then writes the header and record
// lengths of the table's definition into its header; only for a header whose fields are the
// table's. The table must be closed.
FileResult RepairTableHeader(int fileNo, std::string& backupName);

// What a table's header counts against the whole records its length holds (a torn last record
// and the end mark aside). The table must be closed.
struct TableCount {
  int32_t counted = 0;
  int32_t whole = 0;
  bool torn = false;
  // One whole record past the count is an append cut short before its count was written (never
  // reported written; the next append takes its place), and so is part of one.
  bool Agrees() const { return whole == counted || (whole == counted + 1 && !torn); }
};
FileResult CheckTableCount(int fileNo, TableCount& count);
// Copies the table to a backup beside it (PLAYERS.B01, or the first of .B02 ... .B99 not taken:
// an earlier backup is never overwritten), then makes the header count the whole records. The
// backup's name and the records kept come back. The table must be closed.
FileResult RepairTableCount(int fileNo, std::string& backupName, int32_t& kept);

// Index files.
FileResult CreateIndex(int fileNo, int indexNo, bool option);
// The entries of every index of a table, gathered in one read of it for a rebuild: each record's
// keys as it comes. The memory they take is bounded whatever the table's size: past it, each
// index's entries go out in sorted runs (to unnamed work files), merged when the index is written.
class GatheredKeys {
 public:
  explicit GatheredKeys(int fileNo);
  ~GatheredKeys();
  GatheredKeys(const GatheredKeys&) = delete;
  GatheredKeys& operator=(const GatheredKeys&) = delete;
  FileResult Add(int32_t recordNo, std::string_view record);
  // The whole index, an entry for every gathered record, written into its work file
  // (WorkIndexFileName) in key order, its write-back to the disk begun. The index file itself is
  // left as it is until InstallWorkIndex forces the finished work file and moves it over the index
  // in one step, so that a run cut short leaves the old index or the new one, never a part.
  FileResult WriteWorkIndex(int indexNo);

 private:
  int fileNo_;
  std::vector<std::unique_ptr<dbase::IndexEntries>> entries_;
  std::string key_;  // the key in hand, its memory kept from record to record
  bool sorted_ = false;  // every index's held entries sorted, side by side, before the first is written
};
// The work file is forced onto the disk, then becomes the index file (an atomic rename). The new name reaches the disk with
// the directory: ForceTableDirectory once after the last of a table's indexes.
FileResult InstallWorkIndex(int fileNo, int indexNo);
// The directory holding the table's files forced onto the disk.
FileResult ForceTableDirectory(int fileNo);
// A missing index file of a table without records is made, empty, and opened (the table's other
// missing indexes are made with it); so is the table itself when it is one a league starts
// without (POINTS, PLAYS) and its data file is missing. A missing index of a table with records
// stays an error (FileNotFound): File Indexing makes it.
FileResult OpenIndex(int fileNo, int indexNo, bool option);
FileResult CloseIndex(int fileNo, int indexNo);
// The entries one index holds, reading only the count of each leaf; a closed index is opened for
// the call. A damaged tree gives its error.
FileResult IndexEntryCount(int fileNo, int indexNo, int32_t& count);
// Whether every entry of the index holds the key its record gives today, one entry for each
// indexed record: an index built with keys of another form (an earlier key builder), or with
// entries of the wrong records, does not. Reads every record and entry: for small tables.
FileResult IndexKeysAgree(int fileNo, int indexNo, bool& agree);
// After a failure: the table or index is closed without writing anything more, and its slot is
// free whatever happens (a close that failed leaves it open).
void ForgetTable(int fileNo);
void ForgetIndex(int fileNo, int indexNo);

FileResult AddKey(int fileNo, int indexNo, const std::string& key, int32_t recordNo);
// AddKey / DeleteKey for indexes 1 to the index count in order, stopping at the first failure.
FileResult AddKeys(int fileNo, const KeyArray& keys, int32_t recordNo);
FileResult DeleteKey(int fileNo, int indexNo, const std::string& key, int32_t recordNo);
FileResult DeleteKeys(int fileNo, const KeyArray& keys, int32_t recordNo);
// For every index whose old and new key differ: DeleteKey of the old entry, AddKey of the new.
FileResult ChangeKeys(int fileNo, const KeyArray& oldKeys, const KeyArray& newKeys, int32_t recordNo);

// Positioning: key "" and record number 0 on failure.
// The first entry whose key begins with the text.
FileResult FindKey(int fileNo, int indexNo, std::string_view text, std::string& key, int32_t& recordNo);
// As FindKey; else the first entry whose key is >= the text; past the last key, the last entry.
FileResult FindNearestKey(int fileNo, int indexNo, std::string_view text, std::string& key, int32_t& recordNo);
FileResult FindKeyThenPrevious(int fileNo, int indexNo, std::string_view text, std::string& key, int32_t& recordNo);
FileResult FindKeyThenNext(int fileNo, int indexNo, std::string_view text, std::string& key, int32_t& recordNo);
FileResult FirstKey(int fileNo, int indexNo, std::string& key, int32_t& recordNo);
FileResult NextKey(int fileNo, int indexNo, std::string& key, int32_t& recordNo);
FileResult PreviousKey(int fileNo, int indexNo, std::string& key, int32_t& recordNo);

// Writes the changed blocks of every open index; called before the program waits for a key.
// Returns the first error number (0 when all were written).
[[nodiscard]] int FlushAllIndexes();
// Makes the machine write the index blocks every time before the program waits for input, so
// that a crash costs at most the index entries of the operation in hand. Once is enough.
void FlushIndexesBeforeWaits();
