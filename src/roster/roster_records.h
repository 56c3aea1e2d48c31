// The roster programs' record work on PLAYERS: the keys that find one player's record of a week,
// and writing, adding and removing a record together with its index entries.
// The record procedures return a FileResult with the engine's error number; none shows a message (the calling screen reports, with its own wording). ClosePlayersTable reports its own.
//
// Durability: each call writes one record and its index entries; a crash between the two costs
// index entries only, which File Indexing rebuilds.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"  // TwoDigits
#include "base/week.h"
#include "data/table_fields.h"
#include "data/table_in_use.h"

// The week the roster programs work on: CurrentWeek (the league loads a week below 1 as week 1,
// so that weekly records stay apart from the base records of week 00).
Week RosterWeek();
// The last week that holds weekly records: LatestWeek, but not before RosterWeek().
Week LastRosterWeek();

// The index 6 key of a player's record of a week: week, name left-justified in 20, position
// number right-justified in 2.
std::string PlayerWeekKey(std::string_view week, std::string_view name, std::string_view positionNo);
// Reads the player's record of the week (index 6). dbase::NoKey when there is none.
FileResult FindPlayerRecord(std::string_view week, std::string_view name, std::string_view positionNo,
                            std::string& record, int32_t& recordNo);

// The record numbers of every record of the player and week (index 6; the waiver week may hold
// several), in index order. False with the engine's error when the index cannot be read.
FileResult PlayerRecordNumbers(std::string_view week, std::string_view name, std::string_view positionNo,
                               std::vector<int32_t>& recordNos);

// Writes the changed record over record recordNo (whose stored form is oldRecord) and moves the
// index entries whose keys changed. When the entries cannot be moved the old record is written
// back, so that the record and its entries still agree.
FileResult RewritePlayerRecord(int32_t recordNo, const std::string& oldRecord, const std::string& newRecord);
// Writes a new record and adds its index entries; the record number goes to recordNo. When the
// entries cannot all be added, those added are taken out again and the record deleted. keysFailed
// tells which step failed.
FileResult AddPlayerRecord(const std::string& record, int32_t& recordNo, bool& keysFailed);
// Takes out the record's index entries, then deletes the record. When an entry cannot be taken
// out the record is kept (with the entries already taken out added back).
FileResult RemovePlayerRecord(int32_t recordNo, const std::string& record);

// The records one roster action (a pick, a trade) has written, so that when a later write of the
// action fails all of them can be taken back and the rosters are as they were before it.
struct WriteLog {
  struct Entry {
    int32_t recordNo;
    std::string before;  // "" for a record the action added
    std::string after;
  };
  std::vector<Entry> entries;

  void Rewritten(int32_t recordNo, const std::string& before, const std::string& after) {
    entries.push_back({recordNo, before, after});
  }
  void Added(int32_t recordNo, const std::string& record) { entries.push_back({recordNo, "", record}); }
  // Takes back every entry, the last first; failures here are not reported (File Indexing
  // repairs what they leave).
  void Undo();
};

// Closes what the holder opened of PLAYERS, saying "UNABLE TO CLOSE FILE PLAYERS.DAT ERROR n"
// when that fails.
bool ClosePlayersTable(TableInUse& players);

// PLAYERS as a roster mode holds it for its whole run: every index, then the data file, so that
// no pick or change opens and closes a file of its own. The data file is held only when it
// opens; otherwise each change opens it itself and says what failed. What was open before stays
// open afterwards.
class RosterFilesOpen {
 public:
  RosterFilesOpen();
  // How the indexes opened (the first that failed).
  const FileResult& IndexesOpened() const { return indexes_.Opened(); }
  // Closes the data file (a failure shown, as ClosePlayersTable does), then the indexes; the
  // indexes' result.
  FileResult Close();

 private:
  TableInUse indexes_;
  std::optional<TableInUse> data_;
};
