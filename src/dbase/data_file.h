// dBASE III data files: a header, one descriptor per field, fixed-length records numbered from 1,
// and the 0x1A end marker. Every call returns an error number (0 = success).
//
// What a crash may cost: outside a pass a record is in the file when WriteRecord returns, and an
// append raises the header's record count before returning. While a pass holds the counts
// (HoldRecordCounts) an append leaves the count in memory, and the header gets it once: when the
// file is forced (SyncDataFile) or closed, or when the pass ends (WriteHeldCounts). The pass's
// appends wait in memory too and go to the file in runs (before any count that takes them in, and
// before another handle or a count check reads the file); the disk's room for them is taken at the
// append, so a full disk fails that append, not a later write. Before the first count a pass
// leaves unwritten, the pass's mark is made and forced beside the league files; it is removed only
// once every count is in its header.
//
// The rule at start-up: whole records past a header's count are
// - with the pass mark there, records of a pass cut short that reached the file: the count is
//   raised to take them (a torn last record is cut off). Appends still waiting are gone with the
//   process; the pass is not over, so nothing has told the user they are done.
//   Rolling the pass back instead would lose records WriteRecord reported. The passes redo from
//   the start what they find of themselves (a week's plays are removed before they are posted
//   again, a week's line-ups before they are copied, a pick's weekly records are found and
//   rewritten), so a re-run of the cut pass gives what an uninterrupted one gives;
// - without it, damage as before (CheckRecordCount, RepairRecordCount, a copy kept), but for one
//   record, an append cut short before its count, which the next append takes the place of.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dbase {

struct FieldInfo {
  std::string name;
  char type = 'C';
  int width = 0;
  int decimals = 0;
};

struct DataFileInfo {
  uint32_t recordCount = 0;
  int recordLength = 0;
  int headerLength = 0;
  // Date of last update as stored: years since 1900, month, day.
  int year = 0, month = 0, day = 0;
  std::vector<FieldInfo> fields;
};

// Creates (or empties) a data file and returns its handle, ready for AddField and then
// FinishDefinition; nothing else is allowed before the definition is finished.
[[nodiscard]] int CreateDataFile(const std::string& path, int& handle);
// Field names are 1-10 characters; only type 'C' with 0 decimals and widths 1-254.
[[nodiscard]] int AddField(int handle, std::string_view name, char type, int width, int decimals);
// Writes the header and the field descriptors of an empty file.
[[nodiscard]] int FinishDefinition(int handle);

// Opens an existing file, checking its header against its size: a damaged file is refused and
// left as it was.
[[nodiscard]] int OpenDataFile(const std::string& path, int& handle);
// Closes the file; when it was changed, the end marker is written after the last record and the
// file is cut there. option is kept for the kit's calling form (0 = normal close).
[[nodiscard]] int CloseDataFile(int handle, int option = 0);
// What a data file's header counts against what its length holds. wholeRecords: the records
// that are complete in the file (a torn last record and the end mark are not counted).
struct CountCheck {
  uint32_t headerCount = 0;
  uint32_t wholeRecords = 0;
  bool tornRecord = false;  // bytes of an incomplete record after the whole ones
};
// Reads only the header and the length (a single record past the count, whole or in part, is an
// append cut short before its count: callers may take it as agreeing); Ok with the figures, or the error that makes the file
// no data file at all (NotDataFile, BadHeaderLength).
[[nodiscard]] int CheckRecordCount(const std::string& path, CountCheck& check);
// Makes the header count the whole records and ends the file after them with the end mark (a
// torn last record is cut off). The caller keeps a copy of the original first.
[[nodiscard]] int RepairRecordCount(const std::string& path, uint32_t& kept);

// Closes the file without writing anything more (after a failure); the handle is free afterwards.
void AbandonDataFile(int handle);

// Reads record n (1 to the record count), status byte first.
[[nodiscard]] int ReadRecord(int handle, uint32_t recordNo, std::string& record);
// Writes record n over an existing one; n = 0 appends and returns the new number in n. The
// bytes must be exactly the record length.
[[nodiscard]] int WriteRecord(int handle, uint32_t& recordNo, std::string_view record);
[[nodiscard]] int RecordCount(int handle, uint32_t& count);
// Forces the records written so far onto the disk (see SyncHostFile); nothing when nothing was
// written since the last forcing.
[[nodiscard]] int SyncDataFile(int handle);
[[nodiscard]] int FileInformation(int handle, DataFileInfo& info);

// The counts held through a pass. beforeFirstHeld makes and forces the pass's mark; it is asked
// before the first append that would leave a count unwritten, and when it fails (false) appends
// write their count as outside a pass.
using PassMarkMaker = bool (*)();
void HoldRecordCounts(PassMarkMaker beforeFirstHeld);
// Writes every held count into its header and ends the holding. Ok when every count a pass left
// unwritten is in its header (then the mark may go); else the first error, and a file given up
// with its count unwritten (AbandonDataFile) is WriteFailed.
[[nodiscard]] int WriteHeldCounts();
bool RecordCountsHeld();

// Closes every open data file (end of the program).
void CloseAllDataFiles();

}  // namespace dbase
