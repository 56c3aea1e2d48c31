#include "views/rebuild_indexes.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "data/file_access.h"
#include "dbase/dbf_layout.h"
#include "dbase/errors.h"
#include "dbase/index_file.h"
#include "data/file_definitions.h"
#include "data/keys.h"
#include "data/records.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "data/table_in_use.h"
#include "data/write_pass.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "machine/dos.h"
#include "machine/platform.h"
#include "ui/menus.h"
#include "ui/messages.h"
#include "ui/progress.h"
#include "base/text.h"
#include "ui/windows.h"
#include "views/file_errors.h"

namespace {

constexpr int CounterWidth = 6;
// Chain links in the data file are six characters; the head in SYSTEMP.DAT and every reader of a
// link take four, so only records up to here can be chained.
constexpr int32_t LargestChained = 9999;

void ShowError(const std::string& text) { ShowMessage(text, MessageErrorWait); }

std::string Digits(int32_t n, int width) {
  std::string t = std::to_string(n);
  return t.size() < size_t(width) ? std::string(size_t(width) - t.size(), '0') + t : t;
}

// The warning before the user leaves a rebuild half done.
bool ConfirmAbort(const std::string& tableName) {
  ShowError("YOU MAY EXIT THIS ROUTINE...!"
            "HOWEVER ALL INDEXES FOR FILE '" + tableName + "' WILL BE INVALID.!"
            "****************************************************!"
            "****  THIS ROUTINE MUST BE COMPLETED IN ORDER   ****!"
            "****   FOR THE PROGRAM TO OPERATE NORMALLY.     ****!"
            "****************************************************");
  const Choice answer = PickMenu("ARE YOU SURE?", "YES!NO", MenuScheme, 2);
  return answer.outcome == Outcome::Chosen && answer.item == 1;
}

// Gathers every live record for the indexes and chains every deleted one. False when the user
// stopped the run or an error did; head holds the chain as built so far.
bool ProcessRecords(int fileNo, int counterWin, int valueCol, GatheredKeys& live, int32_t& head, int32_t& damaged) {
  const FileDefinition& d = FileDefinitions[size_t(fileNo)];
  int32_t count = 0;
  if (const FileResult counted = RecordCount(fileNo, count); !counted) {
    ShowFileResult("ERROR GETTING DATA ", counted);
    return false;
  }
  std::string deleted(size_t(d.recordLength), ' ');
  deleted[0] = DeletedMarker;
  std::string record;
  for (int32_t n = 1; n <= count; ++n) {
    ShowCounter(Digits(count - n + 1, CounterWidth), CounterWidth, valueCol, counterWin);
    if (CheckAbort("ABORT FILE INDEX ROUTINE") && ConfirmAbort(d.name)) return false;
    if (const FileResult read = ReadRecord(fileNo, n, record); !read) {
      ShowFileResult("ERROR GETTING DATA ", read);
      return false;
    }
    if (RecordDeleted(record)) {
      // A deleted record keeps nothing but its link to the next lower deleted record. One past
      // the largest chainable number is only blanked: a cut link would lead elsewhere.
      std::string image = deleted;
      const bool chained = n <= LargestChained;
      if (chained) image.replace(1, CounterWidth, PadRight(std::to_string(head), CounterWidth));
      int32_t at = n;
      if (image != record) {
        if (const FileResult written = WriteRecord(fileNo, at, image); !written) {
          ShowFileResult("ERROR PUTTING DELETED RECORD ", written);
          return false;
        }
      }
      if (chained) head = n;
      continue;
    }
    // A status byte that is neither blank nor a delete mark is damage: the record stays in the
    // file, unindexed, and is counted for the user.
    if (!RecordStatusSound(record)) {
      ++damaged;
      continue;
    }
    if (const FileResult gathered = live.Add(n, record); !gathered) {
      ShowFileResult("ERROR ADDING INDEX", gathered);
      return false;
    }
  }
  // The counter as it ends stays on the screen while the indexes are written.
  machine::RefreshScreen(true);
  return true;
}

// Each index written whole into its work file from the gathered records.
bool WriteIndexes(int fileNo, GatheredKeys& live) {
  for (int i = 1; i <= FileDefinitions[size_t(fileNo)].indexCount; ++i) {
    if (const FileResult written = live.WriteWorkIndex(i); !written) {
      ShowFileError(written, "CREATING INDEX " + IndexFileName(fileNo, i));
      return false;
    }
  }
  return true;
}

// Closes the table and every index; false when any of them failed to close.
bool CloseAll(int fileNo) {
  const std::vector<FileResult> failures = CloseWholeTable(fileNo);
  for (const FileResult& f : failures)
    ShowFileError(f, f.OfIndex() ? "CLOSING INDEX " + IndexFileName(fileNo, f.indexNo) : "CLOSING " + DataFileName(fileNo));
  return failures.empty();
}

// True when no index file name is taken by something that is not a file (a directory), which
// the finished index could not be moved over.
bool IndexNamesFree(int fileNo) {
  for (int i = 1; i <= FileDefinitions[size_t(fileNo)].indexCount; ++i) {
    std::error_code ec;
    const std::string path = HostPath(IndexFileName(fileNo, i));
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
      ShowError(FileErrorText({dbase::CreateFailed, fileNo, i, FileAction::Creating},
                              "CREATING INDEX " + IndexFileName(fileNo, i)) +
                "!THE NAME IS TAKEN BY A DIRECTORY");
      return false;
    }
  }
  return true;
}

void DropWorkIndexes(int fileNo) {
  for (int i = 1; i <= FileDefinitions[size_t(fileNo)].indexCount; ++i) DeleteFile(WorkIndexFileName(fileNo, i));
}

// Moves every finished index over the old one; false (after the error box) when one could not be.
// The new names reach the disk with the directory, forced once after the last of them.
bool InstallIndexes(int fileNo) {
  const int count = FileDefinitions[size_t(fileNo)].indexCount;
  for (int i = 1; i <= count; ++i) {
    if (const FileResult moved = InstallWorkIndex(fileNo, i); !moved) {
      ShowFileError(moved, "CREATING INDEX " + IndexFileName(fileNo, i));
      (void)ForceTableDirectory(fileNo);  // the ones moved so far; the failure in hand is told
      return false;
    }
  }
  if (const FileResult forced = count > 0 ? ForceTableDirectory(fileNo) : FileResult{}; !forced) {
    ShowFileError(forced, "CREATING INDEX " + IndexFileName(fileNo, count));
    return false;
  }
  return true;
}

bool StoreChainHead(int fileNo, int32_t head) {
  const int position = FileDefinitions[size_t(fileNo)].chainPosition;
  if (position == 0 || !SystemFileOpen()) return true;
  const FileResult written = WriteChainHead(position, PadRight(std::to_string(head), ChainHeadWidth));
  if (written) return true;
  ShowFileError(written, "WRITING SYSTEMP.DAT");
  return false;
}

}  // namespace

namespace {

// The name the messages give a table ("PLAYERS" for PLAYERS.DAT).
std::string TableName(int fileNo) { return FileDefinitions[size_t(fileNo)].name; }

// How the table's header disagrees with its own field descriptors or with the table, for the
// message; empty when it agrees (or there is no header to check, which opening it then reports).
std::string HeaderDamage(int fileNo, TableHeader& header) {
  if (!FileExists(DataFileName(fileNo)) || !CheckTableHeader(fileNo, header) || header.Sound()) return "";
  const std::string damaged = DataFileName(fileNo) + " IS DAMAGED: ";
  if (!header.fieldsAgree)
    return damaged + "ITS FIELDS ARE NOT!THOSE OF THE " + TableName(fileNo) + " TABLE";
  if (header.headerLength != header.describedHeaderLength && header.headerLength != header.describedHeaderLength + 1)
    return damaged + "ITS HEADER LENGTH " + std::to_string(header.headerLength) + "!DOES NOT FIT ITS " +
           std::to_string(header.fields) + " FIELDS (" + std::to_string(header.describedHeaderLength) + ")";
  return damaged + "ITS RECORD LENGTH " + std::to_string(header.recordLength) + "!DOES NOT FIT ITS FIELDS (" +
         std::to_string(header.describedRecordLength) + ")";
}

// A header that lies is put right from the table's definition before anything else is done, a
// copy as it was beside it; one whose fields are not the table's is left alone. False when the
// table cannot be used.
bool RepairHeader(int fileNo) {
  TableHeader header;
  const std::string damage = HeaderDamage(fileNo, header);
  if (damage.empty()) return true;
  if (!header.Repairable()) {
    ShowError(damage + "!IT WAS LEFT AS IT IS: RESTORE IT FROM A BACKUP");
    return false;
  }
  std::string backup;
  if (const FileResult repaired = RepairTableHeader(fileNo, backup); !repaired) {
    ShowError(damage + "!" + FileErrorText(repaired, "REPAIRING " + DataFileName(fileNo)) +
              (backup.empty() ? "" : "!THE ORIGINAL IS IN " + backup));
    return false;
  }
  ShowMessage(damage + "!REPAIRED FROM THE " + TableName(fileNo) + " TABLE'S FIELDS!THE ORIGINAL IS KEPT IN " + backup,
              MessageWarning);
  return true;
}

// A file too short for a header cannot hold a record.
constexpr int64_t ShortestTable = dbase::dbf::FileHeaderSize + dbase::dbf::DescriptorSize + 1;

// What the user is told of a table made anew: every one that was there (empty, or cut short in
// its header), and the delivered player and help tables when missing. A missing season play or
// point table is the league's first use: those tables are made by File Indexing.
std::string MadeAnewText(int fileNo, int64_t size, const std::string& backup) {
  const std::string made = "!IT IS MADE NEW, WITHOUT RECORDS";
  const std::string name = DataFileName(fileNo);
  if (size < 0) return fileNo == PlayersFile || fileNo == HelpFile ? name + " WAS NOT THERE" + made : "";
  if (size == 0) return name + " WAS EMPTY" + made;
  return name + " HELD NO WHOLE HEADER (" + std::to_string(size) + " BYTES)" + made + "!THE ORIGINAL IS KEPT IN " +
         backup;
}

// How the table's header and length disagree, for the error box; empty when they agree (or the
// file cannot be checked, which opening it then reports).
std::string CountDamage(int fileNo) {
  TableCount count;
  if (!FileExists(DataFileName(fileNo)) || !CheckTableCount(fileNo, count) || count.Agrees()) return "";
  std::string text = DataFileName(fileNo) + " IS DAMAGED: ITS HEADER COUNTS " + std::to_string(count.counted) +
                     " RECORDS!THE FILE HOLDS " + std::to_string(count.whole) + " WHOLE RECORDS";
  if (count.torn) text += " AND PART OF ANOTHER";
  return text;
}

// A table whose header disagrees with its length is repaired before it is indexed: a copy as it
// was goes beside it, then the header counts the whole records. False when it could not be.
bool RepairCount(int fileNo) {
  const std::string damage = CountDamage(fileNo);
  if (damage.empty()) return true;
  std::string backup;
  int32_t kept = 0;
  if (const FileResult repaired = RepairTableCount(fileNo, backup, kept); !repaired) {
    ShowError(damage + "!" + FileErrorText(repaired, "REPAIRING " + DataFileName(fileNo)) +
              (backup.empty() ? "" : "!THE ORIGINAL IS IN " + backup));
    return false;
  }
  ShowMessage(damage + "!THE ORIGINAL IS KEPT IN " + backup + "!" + std::to_string(kept) + " RECORDS WERE KEPT",
              MessageWarning);
  return true;
}

}  // namespace

namespace {

// What is wrong with an index file as a file, before it is opened: missing while its siblings are
// there, a link to another file, empty or shorter than a header and its first block. Empty when
// nothing is.
std::string IndexFileDamage(int fileNo, int indexNo) {
  const std::string name = IndexFileName(fileNo, indexNo);
  if (!FileExists(name)) return name + " IS MISSING";
  if (FileIsLink(name)) return name + " IS A LINK TO ANOTHER FILE";
  const int64_t size = FileSize(name);
  if (size == 0) return name + " IS EMPTY";
  if (size < 2 * dbase::IndexBlockSize) return name + " IS CUT SHORT (" + std::to_string(size) + " BYTES)";
  return "";
}

// The errors that say an index is damaged (its header, its tree, or keys not of this index),
// not merely that it could not be read now.
bool DamagedIndexError(int error) {
  switch (error) {
    case dbase::DamagedIndexHeader:
    case dbase::BadKeyLength:
    case dbase::UnsupportedKeyType:
    case dbase::IndexPointerOutOfRange:
    case dbase::IndexLoop:
    case dbase::DamagedIndexNode:
    case dbase::KeyLengthDisagrees: return true;
    default: return false;
  }
}

// The first entry of the index must be the key of its record for this index: a sibling index of
// the same key length copied over it holds as many entries, but the keys of another.
std::string FirstEntryDamage(int fileNo, int indexNo) {
  const TableInUse use(fileNo, JustIndexes({indexNo}));
  if (!use) return "";
  std::string key, record;
  int32_t recordNo = 0;
  if (!FirstKey(fileNo, indexNo, key, recordNo)) return "";
  const std::string name = IndexFileName(fileNo, indexNo);
  if (!ReadRecord(fileNo, recordNo, record))
    return name + " LEADS TO RECORD " + std::to_string(recordNo) + "!WHICH THE FILE DOES NOT HOLD";
  if (BuildKey(fileNo, indexNo, record) != key)
    return name + " HOLDS KEYS THAT ARE NOT!THOSE OF ITS RECORDS";
  return "";
}

}  // namespace

std::string IndexDisagreement(int fileNo) {
  const FileDefinition& d = FileDefinitions[size_t(fileNo)];
  if (!FileExists(DataFileName(fileNo))) return "";
  // None there is a table not indexed yet (the roster before the first start), which is made.
  bool any = false;
  for (int i = 1; i <= d.indexCount; ++i) any = any || FileExists(IndexFileName(fileNo, i)) || FileIsLink(IndexFileName(fileNo, i));
  if (!any) return "";
  for (int i = 1; i <= d.indexCount; ++i) {
    const std::string damage = IndexFileDamage(fileNo, i);
    if (!damage.empty()) return damage;
  }
  int32_t records = 0;
  if (!IndexedRecordCount(fileNo, records)) return "";
  for (int i = 1; i <= d.indexCount; ++i) {
    int32_t entries = 0;
    if (const FileResult counted = IndexEntryCount(fileNo, i, entries); !counted) {
      // Opened, but its header or tree is damaged: only a rebuild mends that.
      if (DamagedIndexError(counted.code)) return FileErrorText(counted, "READING " + IndexFileName(fileNo, i));
      return "";
    }
    if (entries != records)
      return IndexFileName(fileNo, i) + " HOLDS " + std::to_string(entries) + " ENTRIES FOR " +
             std::to_string(records) + " RECORDS";
    // The point table's keys are looked at whole below.
    const std::string keys = fileNo == PointsFile ? "" : FirstEntryDamage(fileNo, i);
    if (!keys.empty()) return keys;
  }
  // The point table is small, and the key of its yardage ranges changed form (numeric order, below
  // zero first): an index built with the earlier keys is found entry by entry. Indexes of rules
  // entered in set-up, three digits from zero up, have the same keys in both forms.
  if (fileNo != PointsFile) return "";
  for (int i = 1; i <= d.indexCount; ++i) {
    bool agree = true;
    if (IndexKeysAgree(fileNo, i, agree) && !agree) return IndexFileName(fileNo, i) + " WAS BUILT WITH OTHER KEYS";
  }
  return "";
}

std::string WeekPlaysTitle(Week week) {
  return "WEEK " + week.Bare() + " PLAY FILE";
}

namespace {

// A rebuild left unfinished, or indexes that disagree with the table: said, and the rebuild
// offered. True when there was nothing to say or the rebuild mended it.
bool OfferRebuildOfIndexes(int fileNo, const std::string& title) {
  // Picks leave their keys unforced: after a kill they are as written (checked below), after a
  // power cut they are made again from the records, which each pick forced.
  switch (IndexesLeftBehind(fileNo)) {
    case IndexesBehindMark::None: break;
    case IndexesBehindMark::SameStart: RemoveIndexesBehindMark(fileNo); break;
    case IndexesBehindMark::MachineStartedAgain:
      ShowMessage("THE MACHINE STOPPED BEFORE ALL INDEXES WERE ON THE DISK!THE INDEXES OF THE " + title +
                      " MAY NOT MATCH THE FILE",
                  MessageWarning);
      return RebuildIndexes(fileNo, title);
  }
  if (FileExists(RebuildMarkName(fileNo))) {
    ShowMessage("THE LAST RE-INDEXING OF THE " + title + " DID NOT FINISH!ITS INDEXES MAY NOT MATCH THE FILE",
                MessageWarning);
    return RebuildIndexes(fileNo, title);
  }
  // A kill between writing a record and its keys leaves an index an entry short (or over).
  const std::string disagreement = IndexDisagreement(fileNo);
  if (disagreement.empty()) return true;
  ShowMessage("THE INDEXES OF THE " + title + " DO NOT MATCH THE FILE!" + disagreement, MessageWarning);
  return RebuildIndexes(fileNo, title);
}

}  // namespace

bool OfferTableRepair(int fileNo, std::string_view title) {
  if (!FileExists(DataFileName(fileNo))) return true;
  TableHeader header;
  std::string damage = HeaderDamage(fileNo, header);
  if (!damage.empty() && !header.Repairable()) {
    ShowMessage(damage + "!RESTORE IT FROM A BACKUP", MessageWarning);
    return false;
  }
  if (damage.empty()) damage = CountDamage(fileNo);
  if (!damage.empty()) {
    ShowMessage(damage + "!RE-INDEXING REPAIRS IT", MessageWarning);
    return RebuildIndexes(fileNo, title);
  }
  return OfferRebuildOfIndexes(fileNo, std::string(title));
}

void ReportDamagedTables() {
  for (int fileNo : {PointsFile, PlayersFile, PlaysFile, HelpFile}) {
    TableHeader header;
    std::string damage = HeaderDamage(fileNo, header);
    if (!damage.empty()) {
      ShowMessage(damage + (header.Repairable() ? "!FILE INDEXING REPAIRS IT" : "!RESTORE IT FROM A BACKUP"),
                  MessageWarning);
      continue;
    }
    damage = CountDamage(fileNo);
    if (!damage.empty()) ShowMessage(damage + "!FILE INDEXING REPAIRS IT", MessageWarning);
    const int64_t size = FileSize(DataFileName(fileNo));
    if (size >= 0 && size < ShortestTable)
      ShowMessage(DataFileName(fileNo) + " IS DAMAGED: IT HOLDS NO WHOLE HEADER (" + std::to_string(size) +
                      " BYTES)!FILE INDEXING MAKES IT NEW, WITHOUT RECORDS",
                  MessageWarning);
  }
}

std::string TakeCutPass() {
  if (!PassMarkFound()) return "";
  std::string kept, failed;
  const auto take = [&](int fileNo) {
    if (!FileExists(DataFileName(fileNo))) return;
    // A header that lies is damage, said and repaired by File Indexing.
    TableHeader header;
    if (!HeaderDamage(fileNo, header).empty()) return;
    int32_t taken = 0;
    FileResult done = TakeCutPassRecords(fileNo, taken);
    if (done) done = RebuildDeletedChain(fileNo);
    if (done) done = FlushTable(fileNo);
    if (!done) failed += "!" + FileErrorText(done, "REPAIRING " + DataFileName(fileNo));
    if (taken > 0) kept += "!" + std::to_string(taken) + " NEW RECORDS OF " + DataFileName(fileNo) + " ARE KEPT";
  };
  for (int fileNo : {PointsFile, PlayersFile, PlaysFile, HelpFile}) take(fileNo);
  for (int week = 0; week <= LastWeekPlaysTable; ++week) {
    DefineWeekPlaysFile(Week{week});
    take(WeekPlaysFile);
  }
  if (SystemFileOpen())
    if (const FileResult flushed = FlushSystemFile(); !flushed) failed += "!" + FileErrorText(flushed, "WRITING SYSTEMP.DAT");
  // Left when something could not be taken: the next start tries again.
  if (failed.empty()) RemovePassMark();
  if (kept.empty() && failed.empty()) return "";
  return "THE LAST UPDATE OF THE LEAGUE FILES DID NOT FINISH" + kept + failed +
         "!DO AGAIN WHAT WAS UNDER WAY WHEN IT STOPPED";
}

void OfferUnfinishedRebuilds() {
  struct Table {
    int fileNo;
    const char* title;
  };
  for (const Table& t : {Table{PointsFile, "POINT FILE"}, Table{PlayersFile, "PLAYER FILE"}, Table{PlaysFile, "PLAY FILE"},
                         Table{HelpFile, "HELP FILE"}})
    OfferRebuildOfIndexes(t.fileNo, t.title);
  // The week play tables on disk, each in the week table's slot in turn.
  for (int week = 0; week <= LastWeekPlaysTable; ++week) {
    DefineWeekPlaysFile(Week{week});
    OfferTableRepair(WeekPlaysFile, WeekPlaysTitle(Week{week}));
  }
}

bool RebuildIndexes(int fileNo, std::string_view title) {
  const Choice ready = PickMenu("Ready To Re-Index " + std::string(title), "Yes!No", MenuScheme, 2);
  if (ready.outcome != Outcome::Chosen || ready.item != 1) return false;
  const std::string fileName = DataFileName(fileNo);
  // A file too short for a header (its creation was cut short) cannot hold a record: it is made
  // again, as a missing one is, and said, a copy of what was there kept.
  const int64_t size = FileExists(fileName) ? std::max<int64_t>(FileSize(fileName), 0) : -1;
  // Held until CloseAll, which closes every part whoever opened it.
  std::optional<TableInUse> table;
  if (size < ShortestTable) {
    std::string backup;
    if (const FileResult copied = size > 0 ? BackUpTable(fileNo, backup) : FileResult{}; !copied) {
      ShowFileError(copied, "CREATING A COPY OF " + fileName);
      return false;
    }
    if (const FileResult made = CreateTable(fileNo, true); !made) {
      ShowFileError(made, "CREATING " + fileName);
      return false;
    }
    const std::string said = MadeAnewText(fileNo, size, backup);
    if (!said.empty()) ShowMessage(said, MessageWarning);
  } else if (!RepairHeader(fileNo) || !RepairCount(fileNo)) {
    return false;
  } else if (table.emplace(fileNo, DataFile()); !*table) {
    ShowFileError(table->Opened(), "OPENING " + fileName);
    return false;
  }

  // The records are read once; then each index is written whole, from one sort of its keys, into a
  // work file, and the work files are moved into place only when all are complete: a run
  // cut short (a kill, a full disk, an abort) leaves the indexes that were there. The mark says
  // that a run was under way until it ends well; start-up offers the rebuild while it is there.
  const std::string mark = RebuildMarkName(fileNo);
  bool done = IndexNamesFree(fileNo);
  if (done && !FileExists(mark)) {
    const std::string path = HostPath(mark);
    std::FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "wb");
    done = f != nullptr && std::fclose(f) == 0;
    if (!done) ShowFileError({dbase::CreateFailed, fileNo, 0, FileAction::Creating}, "CREATING " + mark);
  }
  if (!done) {
    // No record was looked at, so the chain as it stands is left alone.
    if (!CloseAll(fileNo)) {
      ForgetTable(fileNo);
      for (int i = 1; i <= FileDefinitions[size_t(fileNo)].indexCount; ++i) ForgetIndex(fileNo, i);
    }
    DropWorkIndexes(fileNo);
    return false;
  }

  int valueCol = 0;
  const int counterWin = OpenCounter("RE-INDEXING " + std::string(title), "AT RECORD", CounterWidth, PromptScheme,
                                     true, valueCol);
  int32_t head = 0;
  int32_t damaged = 0;
  {
    // File Indexing rewrites records in place and appends none, so its pass holds no count; the
    // chain head is stored after it, at once, as the run's last word.
    const WritePass pass;
    GatheredKeys live(fileNo);
    done = ProcessRecords(fileNo, counterWin, valueCol, live, head, damaged) && WriteIndexes(fileNo, live);
    done = CloseAll(fileNo) && done;
  }
  if (!done) {
    // What a failed close left open is let go without writing: the work files go anyway.
    ForgetTable(fileNo);
    for (int i = 1; i <= FileDefinitions[size_t(fileNo)].indexCount; ++i) ForgetIndex(fileNo, i);
  }
  done = done && InstallIndexes(fileNo);
  done = StoreChainHead(fileNo, head) && done;
  CloseWindow(counterWin);
  DropWorkIndexes(fileNo);
  if (done) {
    DeleteFile(mark);
    // The new indexes were forced before they were moved in.
    RemoveIndexesBehindMark(fileNo);
  }
  if (done && damaged > 0)
    ShowMessage("RECORDS OF " + fileName + " WITH A DAMAGED STATUS BYTE: " + std::to_string(damaged) +
                    "!KEPT IN THE FILE, NOT INDEXED",
                MessageWarning);
  return done;
}
