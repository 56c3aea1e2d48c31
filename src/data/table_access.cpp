// The file access layer for data files: creating, opening and closing tables, reading and
// writing records, and the deleted-record chains.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "base/text.h"
#include "dbase/data_file.h"
#include "dbase/errors.h"
#include "dbase/file_io.h"
#include "dbase/header_check.h"
#include "dbase/index_file.h"
#include "data/file_access.h"
#include "data/file_steps.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "data/write_pass.h"
#include "machine/dos.h"

static_assert(dbase::DiskFull == DiskFullErrorNumber, "the messages name the engine's full disk");

namespace {

// Record numbers in a chain are four characters wide.
constexpr int32_t LargestChained = 9999;

FileDefinition* Definition(int fileNo) {
  return ValidFileNumber(fileNo) ? &FileDefinitions[size_t(fileNo)] : nullptr;
}

// Tables whose indexes FlushTableRecords left unforced, with their mark's host path.
std::map<int, std::string>& IndexesBehind() {
  static std::map<int, std::string> tables;
  return tables;
}

// The mark of indexes left behind, on the disk before the first of them is: it holds the
// machine's start, so that the start-up can tell a kill (the indexes as written) from a power cut.
bool MarkIndexesBehind(int fileNo) {
  const std::string path = HostPath(IndexesBehindMarkName(fileNo));
  if (path.empty()) return false;
  const std::string boot = dbase::HostBootIdentity();
  int fd = -1;
  bool made = dbase::CreateHostFile(path, fd) == dbase::Ok;
  made = made && dbase::WriteAt(fd, boot.data(), boot.size(), 0) == dbase::Ok && dbase::SyncHostFile(fd) == dbase::Ok;
  if (fd >= 0) made = dbase::CloseHostFile(fd) == dbase::Ok && made;
  made = made && dbase::SyncHostDirectoryOf(path) == dbase::Ok;
  if (!made) {
    std::remove(path.c_str());
    return false;
  }
  IndexesBehind()[fileNo] = path;
  return true;
}

// Opens a closed table for the length of one call.
class TableUse {
 public:
  TableUse(int fileNo, int& error) : fileNo_(fileNo) {
    FileDefinition* d = Definition(fileNo);
    if (!d) {
      error = dbase::BadFileNumber;
      return;
    }
    if (d->dataOpen) {
      ok_ = true;
      return;
    }
    const FileResult opened = OpenTable(fileNo, true);
    error = opened.code;
    ok_ = opened_ = bool(opened);
  }
  ~TableUse() {
    if (opened_) (void)CloseTable(fileNo_, 0);
  }
  TableUse(const TableUse&) = delete;
  TableUse& operator=(const TableUse&) = delete;
  bool ok() const { return ok_; }
  int handle() const { return FileDefinitions[size_t(fileNo_)].dataHandle; }

 private:
  int fileNo_;
  bool ok_ = false;
  bool opened_ = false;
};

// A chain link or head: a record number, 0 for blank; -1 when it is not a number.
int32_t ParseLink(std::string_view text) {
  const std::string t = TrimBlanks(text);
  if (t.empty()) return 0;
  int32_t n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::string LinkText(int32_t n) {
  std::string t = std::to_string(n);
  t.resize(4, ' ');
  return t;
}

bool KeepsChain(const FileDefinition& d) { return d.chainPosition > 0 && SystemFileOpen(); }

int32_t TakeFreeRecordOpen(int fileNo, int handle, int& error) {
  error = dbase::Ok;
  const FileDefinition& d = FileDefinitions[size_t(fileNo)];
  if (!KeepsChain(d)) return 0;
  std::string head;
  if (const FileResult read = ReadChainHead(d.chainPosition, head); !read) {
    error = read.code;
    return 0;
  }
  const int32_t n = ParseLink(head);
  if (n == 0) return 0;
  // The head must lead to a deleted record of this table: anything else would overwrite a live
  // record, so the chain is given up instead.
  uint32_t count = 0;
  std::string record;
  bool valid = n > 0 && dbase::RecordCount(handle, count) == dbase::Ok && uint32_t(n) <= count &&
               dbase::ReadRecord(handle, uint32_t(n), record) == dbase::Ok && RecordDeleted(record);
  std::string next = "0   ";
  if (valid) {
    const std::string link = record.substr(1, 4);
    if (ParseLink(link) >= 0) next = link;
  }
  if (const FileResult written = WriteChainHead(d.chainPosition, next); !written) {
    error = written.code;
    return 0;
  }
  return valid ? n : 0;
}

// Every record of an open data file in order, through the engine's pages: one sequential read.
// Stops at the first record that cannot be read and returns its error (and its number in failed).
template <class Visit>
int ForEachRecord(int handle, Visit visit, uint32_t* failed = nullptr) {
  uint32_t count = 0;
  if (int e = dbase::RecordCount(handle, count)) return e;
  std::string r;
  for (uint32_t n = 1; n <= count; ++n) {
    if (int e = dbase::ReadRecord(handle, n, r)) {
      if (failed) *failed = n;
      return e;
    }
    visit(n, r);
  }
  return dbase::Ok;
}

}  // namespace

FileResult CreateTable(int fileNo, bool /*option*/) {
  int error = 0;
  FileDefinition* d = Definition(fileNo);
  if (!d) return FileResult{dbase::BadFileNumber, fileNo, 0, FileAction::Creating};
  if (d->dataOpen)
    if (const FileResult step = CloseTable(fileNo, 0); !step) return AsStep(step, fileNo, FileAction::Creating, 0);
  const std::string path = HostPath(DataFileName(fileNo));
  if (path.empty()) return FileResult{dbase::CreateFailed, fileNo, 0, FileAction::Creating};
  // The new table is made under a name of its own and takes the table's name only with its
  // header whole: a program killed half-way leaves the old table, never a file without a header
  // (which File Indexing cannot open).
  const std::string made = path + ".new";
  int handle = 0;
  error = dbase::CreateDataFile(made, handle);
  if (error != dbase::Ok) return StepResult(false, error, fileNo, FileAction::Creating, 0);
  for (int n = 2; n <= d->fieldCount && error == dbase::Ok; ++n) {
    char name[8];
    std::snprintf(name, sizeof name, "A%03d", (n - 1) % 1000);
    error = dbase::AddField(handle, name, 'C', FieldWidth(fileNo, n), 0);
  }
  if (error == dbase::Ok) error = dbase::FinishDefinition(handle);
  if (error == dbase::Ok) dbase::ForgetHostFile(path);
  if (error == dbase::Ok && std::rename(made.c_str(), path.c_str()) != 0) error = dbase::CreateFailed;
  if (error != dbase::Ok) {
    (void)dbase::CloseDataFile(handle, 0);  // given up: the first error is what is reported
    std::remove(made.c_str());
    return StepResult(false, error, fileNo, FileAction::Creating, 0);
  }
  d->dataHandle = handle;
  d->dataOpen = true;
  return FileResult{0, fileNo, 0, FileAction::Creating};
}

FileResult OpenTable(int fileNo, bool /*option*/) {
  int error = 0;
  FileDefinition* d = Definition(fileNo);
  if (!d) return FileResult{dbase::BadFileNumber, fileNo, 0, FileAction::Opening};
  error = dbase::Ok;
  if (d->dataOpen) return FileResult{0, fileNo, 0, FileAction::Opening};
  const std::string path = HostPath(DataFileName(fileNo));
  if (path.empty()) return FileResult{dbase::FileNotFound, fileNo, 0, FileAction::Opening};
  int handle = 0;
  error = dbase::OpenDataFile(path, handle);
  if (error != dbase::Ok) return StepResult(false, error, fileNo, FileAction::Opening, 0);
  // The file must have the table's layout, field by field.
  dbase::DataFileInfo info;
  bool same = dbase::FileInformation(handle, info) == dbase::Ok && info.recordLength == d->recordLength &&
              int(info.fields.size()) == d->fieldCount - 1;
  for (size_t i = 0; same && i < info.fields.size(); ++i) same = info.fields[i].width == FieldWidth(fileNo, int(i) + 2);
  if (!same) {
    (void)dbase::CloseDataFile(handle, 0);  // given up: the first error is what is reported
    return FileResult{dbase::LayoutDisagrees, fileNo, 0, FileAction::Opening};
  }
  d->dataHandle = handle;
  d->dataOpen = true;
  return FileResult{0, fileNo, 0, FileAction::Opening};
}

FileResult CloseTable(int fileNo, int closeOption) {
  int error = 0;
  FileDefinition* d = Definition(fileNo);
  if (!d) return FileResult{dbase::BadFileNumber, fileNo, 0, FileAction::Closing};
  error = dbase::Ok;
  if (!d->dataOpen) return FileResult{0, fileNo, 0, FileAction::Closing};
  error = dbase::CloseDataFile(d->dataHandle, closeOption);
  if (error != dbase::Ok) return StepResult(false, error, fileNo, FileAction::Closing, 0);
  d->dataOpen = false;
  d->dataHandle = 0;
  return FileResult{0, fileNo, 0, FileAction::Closing};
}

FileResult CheckTableCount(int fileNo, TableCount& count) {
  int error = 0;
  count = TableCount{};
  if (!Definition(fileNo)) return FileResult{dbase::BadFileNumber, fileNo, 0, FileAction::Reading};
  const std::string path = HostPath(DataFileName(fileNo));
  if (path.empty()) return FileResult{dbase::FileNotFound, fileNo, 0, FileAction::Reading};
  dbase::CountCheck check;
  error = dbase::CheckRecordCount(path, check);
  if (error != dbase::Ok) return StepResult(false, error, fileNo, FileAction::Reading, 0);
  count.counted = int32_t(std::min<uint32_t>(check.headerCount, INT32_MAX));
  count.whole = int32_t(std::min<uint32_t>(check.wholeRecords, INT32_MAX));
  count.torn = check.tornRecord;
  return FileResult{0, fileNo, 0, FileAction::Reading};
}

FileResult BackUpTable(int fileNo, std::string& backupName) {
  backupName.clear();
  const std::string name = DataFileName(fileNo);
  const std::string stem = name.substr(0, name.find('.'));
  for (int n = 1; n <= 99 && backupName.empty(); ++n) {
    const std::string candidate = stem + ".B" + TwoDigits(n);
    if (!FileExists(candidate)) backupName = candidate;
  }
  if (backupName.empty()) return FileResult{dbase::CreateFailed, fileNo, 0, FileAction::Writing};
  if (!CopyFile(name, backupName)) {
    backupName.clear();
    return FileResult{dbase::WriteFailed, fileNo, 0, FileAction::Writing};
  }
  return FileResult{0, fileNo, 0, FileAction::Writing};
}

FileResult CheckTableHeader(int fileNo, TableHeader& header) {
  int error = 0;
  header = TableHeader{};
  const FileDefinition* d = Definition(fileNo);
  if (!d) return FileResult{dbase::BadFileNumber, fileNo, 0, FileAction::Reading};
  const std::string path = HostPath(DataFileName(fileNo));
  if (path.empty()) return FileResult{dbase::FileNotFound, fileNo, 0, FileAction::Reading};
  dbase::HeaderLayout layout;
  error = dbase::ReadHeaderLayout(path, layout);
  if (error != dbase::Ok) return StepResult(false, error, fileNo, FileAction::Reading, 0);
  header.headerLength = layout.headerLength;
  header.recordLength = layout.recordLength;
  header.fields = int(layout.widths.size());
  header.describedHeaderLength = layout.DescribedHeaderLength();
  header.describedRecordLength = layout.DescribedRecordLength();
  header.lengthsAgree = layout.Agrees();
  header.fieldsAgree = layout.terminated && header.fields == d->fieldCount - 1;
  for (int i = 0; header.fieldsAgree && i < header.fields; ++i)
    header.fieldsAgree = layout.widths[size_t(i)] == FieldWidth(fileNo, i + 2);
  return FileResult{0, fileNo, 0, FileAction::Reading};
}

FileResult RepairTableHeader(int fileNo, std::string& backupName) {
  int error = 0;
  backupName.clear();
  TableHeader header;
  if (const FileResult step = CheckTableHeader(fileNo, header); !step) return AsStep(step, fileNo, FileAction::Writing, 0);
  if (header.Sound()) return FileResult{0, fileNo, 0, FileAction::Writing};
  if (!header.Repairable()) return FileResult{dbase::LayoutDisagrees, fileNo, 0, FileAction::Writing};
  const FileDefinition& d = FileDefinitions[size_t(fileNo)];
  const std::string name = DataFileName(fileNo);
  // The padded header length only where the file's length says its records start after the pad.
  int headerLength = header.describedHeaderLength;
  const int64_t size = FileSize(name);
  const auto fits = [&](int h) { return size >= h && ((size - h) % d.recordLength == 0 || (size - h) % d.recordLength == 1); };
  if (!fits(headerLength) && fits(headerLength + 1)) ++headerLength;
  if (const FileResult step = BackUpTable(fileNo, backupName); !step) return AsStep(step, fileNo, FileAction::Writing, 0);
  error = dbase::WriteHeaderLengths(HostPath(name), headerLength, d.recordLength);
  return StepResult(error == dbase::Ok, error, fileNo, FileAction::Writing, 0);
}

FileResult RepairTableCount(int fileNo, std::string& backupName, int32_t& kept) {
  int error = 0;
  backupName.clear();
  kept = 0;
  if (!Definition(fileNo)) return FileResult{dbase::BadFileNumber, fileNo, 0, FileAction::Writing};
  if (const FileResult step = BackUpTable(fileNo, backupName); !step) return AsStep(step, fileNo, FileAction::Writing, 0);
  uint32_t whole = 0;
  error = dbase::RepairRecordCount(HostPath(DataFileName(fileNo)), whole);
  kept = int32_t(std::min<uint32_t>(whole, INT32_MAX));
  return StepResult(error == dbase::Ok, error, fileNo, FileAction::Writing, 0);
}

std::vector<std::string> ReadOnlyTableFiles(int fileNo) {
  std::vector<std::string> names;
  const FileDefinition* d = Definition(fileNo);
  if (!d) return names;
  std::vector<std::string> all{DataFileName(fileNo)};
  for (int i = 1; i <= d->indexCount; ++i) all.push_back(IndexFileName(fileNo, i));
  for (const std::string& name : all)
    if (FileExists(name) && !FileWritable(name)) names.push_back(name);
  return names;
}

void ForgetTable(int fileNo) {
  FileDefinition* d = Definition(fileNo);
  if (!d || !d->dataOpen) return;
  dbase::AbandonDataFile(d->dataHandle);
  d->dataOpen = false;
  d->dataHandle = 0;
}

namespace {

// A closed file or the directory is looked for only when something is remembered unforced.
bool AnyClosedUnforced() { return dbase::UnforcedHostFiles() > 0; }

// The table's data file, open or closed, forced when it was written since its last forcing.
int ForceDataFile(const FileDefinition& d, int fileNo) {
  return d.dataOpen             ? dbase::SyncDataFile(d.dataHandle)
         : AnyClosedUnforced() ? dbase::SyncHostPathIfWritten(HostPath(DataFileName(fileNo)))
                               : dbase::Ok;
}

// The directory of the table's files, when a file was made in it since the last forcing.
int ForceTableFolder(int fileNo) {
  return AnyClosedUnforced() ? dbase::SyncHostDirectoryIfChanged(HostPath(DataFileName(fileNo))) : dbase::Ok;
}

}  // namespace

FileResult FlushTable(int fileNo) {
  FileDefinition* d = Definition(fileNo);
  if (!d) return FileResult{dbase::BadFileNumber, fileNo, 0, FileAction::Flushing};
  // Each file written since its last forcing, once; the others (an index whose keys the pass did
  // not change) are passed over.
  int error = ForceDataFile(*d, fileNo);
  for (int i = 1; i <= d->indexCount && error == dbase::Ok; ++i)
    error = d->indexOpen[size_t(i)] ? dbase::SyncIndex(d->indexHandles[size_t(i)])
            : AnyClosedUnforced()   ? dbase::SyncHostPathIfWritten(HostPath(IndexFileName(fileNo, i)))
                                    : dbase::Ok;
  if (error == dbase::Ok) error = ForceTableFolder(fileNo);
  // Every index is on the disk now: a mark of indexes left behind has nothing left to say.
  if (error == dbase::Ok)
    if (auto it = IndexesBehind().find(fileNo); it != IndexesBehind().end()) {
      std::remove(it->second.c_str());
      IndexesBehind().erase(it);
    }
  return StepResult(error == dbase::Ok, error, fileNo, FileAction::Flushing, 0);
}

FileResult FlushTableRecords(int fileNo) {
  FileDefinition* d = Definition(fileNo);
  if (!d) return FileResult{dbase::BadFileNumber, fileNo, 0, FileAction::Flushing};
  int error = dbase::Ok;
  bool behind = false;
  for (int i = 1; i <= d->indexCount && error == dbase::Ok; ++i) {
    bool unforced = false;
    if (d->indexOpen[size_t(i)]) error = dbase::FlushIndex(d->indexHandles[size_t(i)], unforced);
    else unforced = dbase::HostPathUnforced(HostPath(IndexFileName(fileNo, i)));
    behind = behind || unforced;
  }
  if (error != dbase::Ok) return StepResult(false, error, fileNo, FileAction::Flushing, 0);
  // The mark is made once; it stays until every index of the table is forced.
  if (behind && !IndexesBehind().count(fileNo) && !MarkIndexesBehind(fileNo)) return FlushTable(fileNo);
  error = ForceDataFile(*d, fileNo);
  if (error == dbase::Ok) error = ForceTableFolder(fileNo);
  return StepResult(error == dbase::Ok, error, fileNo, FileAction::Flushing, 0);
}

FileResult ForceIndexesLeftBehind() {
  FileResult first;
  while (!IndexesBehind().empty()) {
    const int fileNo = IndexesBehind().begin()->first;
    const FileResult forced = FlushTable(fileNo);
    if (!forced) {
      // Left with its mark: the start-up after a power cut rebuilds what may be missing.
      IndexesBehind().erase(fileNo);
      if (first) first = forced;
    }
  }
  return first;
}

IndexesBehindMark IndexesLeftBehind(int fileNo) {
  std::string text;
  if (!LoadFile(IndexesBehindMarkName(fileNo), text)) return IndexesBehindMark::None;
  const std::string boot = dbase::HostBootIdentity();
  // A mark that says nothing of the machine's start is taken as from another one.
  return !boot.empty() && text == boot ? IndexesBehindMark::SameStart : IndexesBehindMark::MachineStartedAgain;
}

void RemoveIndexesBehindMark(int fileNo) {
  const std::string path = HostPath(IndexesBehindMarkName(fileNo));
  if (!path.empty()) std::remove(path.c_str());
  IndexesBehind().erase(fileNo);
}

FileResult ReadRecord(int fileNo, int32_t recordNo, std::string& record) {
  record.clear();
  int error = 0;
  TableUse use(fileNo, error);
  if (!use.ok()) return StepResult(false, error, fileNo, FileAction::Reading, 0);
  if (recordNo < 1) return FileResult{dbase::RecordOutOfRange, fileNo, 0, FileAction::Reading};
  error = dbase::ReadRecord(use.handle(), uint32_t(recordNo), record);
  if (error != dbase::Ok) record.clear();
  return FileResult{error, fileNo, 0, FileAction::Reading};
}

FileResult WriteRecord(int fileNo, int32_t& recordNo, const std::string& record) {
  int error = 0;
  TableUse use(fileNo, error);
  if (!use.ok()) return StepResult(false, error, fileNo, FileAction::Writing, 0);
  if (recordNo < 0) return FileResult{dbase::RecordOutOfRange, fileNo, 0, FileAction::Writing};
  uint32_t n = uint32_t(recordNo);
  if (n == 0) {
    int chainError = 0;
    n = uint32_t(TakeFreeRecordOpen(fileNo, use.handle(), chainError));
  }
  error = dbase::WriteRecord(use.handle(), n, record);
  if (error == dbase::Ok) recordNo = int32_t(n);
  return FileResult{error, fileNo, 0, FileAction::Writing};
}

FileResult DeleteRecord(int fileNo, int32_t recordNo) {
  int error = 0;
  TableUse use(fileNo, error);
  if (!use.ok()) return StepResult(false, error, fileNo, FileAction::Writing, 0);
  if (recordNo < 1) return FileResult{dbase::RecordOutOfRange, fileNo, 0, FileAction::Writing};
  std::string record;
  error = dbase::ReadRecord(use.handle(), uint32_t(recordNo), record);
  if (error != dbase::Ok) return StepResult(false, error, fileNo, FileAction::Writing, 0);
  // Pushing a deleted record again would make the chain hand it out twice.
  if (RecordDeleted(record)) return FileResult{0, fileNo, 0, FileAction::Writing};
  const FileDefinition& d = FileDefinitions[size_t(fileNo)];
  std::string head;
  const bool chained = KeepsChain(d) && recordNo <= LargestChained &&
                       ReadChainHead(d.chainPosition, head) && ParseLink(head) >= 0;
  record[0] = DeletedMarker;
  if (chained) record.replace(1, 4, head);
  uint32_t n = uint32_t(recordNo);
  error = dbase::WriteRecord(use.handle(), n, record);
  if (error != dbase::Ok) return StepResult(false, error, fileNo, FileAction::Writing, 0);
  if (chained)
    if (const FileResult linked = WriteChainHead(d.chainPosition, LinkText(recordNo)); !linked)
      return FileResult{linked.code, fileNo, 0, FileAction::Writing};
  error = dbase::Ok;
  return FileResult{0, fileNo, 0, FileAction::Writing};
}

FileResult TakeFreeRecord(int fileNo, int32_t& recordNo) {
  recordNo = 0;
  int error = 0;
  TableUse use(fileNo, error);
  if (use.ok()) recordNo = TakeFreeRecordOpen(fileNo, use.handle(), error);
  return StepResult(error == dbase::Ok, error, fileNo, FileAction::Writing, 0);
}

FileResult RebuildDeletedChain(int fileNo) {
  int error = 0;
  const FileDefinition* d = Definition(fileNo);
  if (!d) return FileResult{dbase::BadFileNumber, fileNo, 0, FileAction::Writing};
  if (!KeepsChain(*d)) return FileResult{0, fileNo, 0, FileAction::Writing};
  TableUse use(fileNo, error);
  if (!use.ok()) return StepResult(false, error, fileNo, FileAction::Writing, 0);
  uint32_t count = 0;
  error = dbase::RecordCount(use.handle(), count);
  std::string record;
  int32_t head = 0;
  for (uint32_t n = 1; n <= count && n <= uint32_t(LargestChained) && error == dbase::Ok; ++n) {
    error = dbase::ReadRecord(use.handle(), n, record);
    if (error != dbase::Ok || !RecordDeleted(record)) continue;
    // Each deleted record leads to the one below it; only a link that differs is written.
    if (ParseLink(record.substr(1, 4)) != head) {
      record.replace(1, 4, LinkText(head));
      uint32_t at = n;
      error = dbase::WriteRecord(use.handle(), at, record);
    }
    head = int32_t(n);
  }
  if (error != dbase::Ok) return StepResult(false, error, fileNo, FileAction::Writing, 0);
  if (const FileResult stored = WriteChainHead(d->chainPosition, LinkText(head)); !stored)
    return FileResult{stored.code, fileNo, 0, FileAction::Writing};
  return FileResult{0, fileNo, 0, FileAction::Writing};
}

FileResult RecordCount(int fileNo, int32_t& count) {
  count = 0;
  int error = 0;
  TableUse use(fileNo, error);
  if (!use.ok()) return StepResult(false, error, fileNo, FileAction::Reading, 0);
  uint32_t n = 0;
  error = dbase::RecordCount(use.handle(), n);
  if (error == dbase::Ok) count = int32_t(n);
  return FileResult{error, fileNo, 0, FileAction::Reading};
}

FileResult IndexedRecordCount(int fileNo, int32_t& count) {
  int error = 0;
  count = 0;
  TableUse use(fileNo, error);
  if (!use.ok()) return StepResult(false, error, fileNo, FileAction::Reading, 0);
  int32_t indexed = 0;
  error = ForEachRecord(use.handle(), [&](uint32_t, const std::string& r) { indexed += RecordIndexed(r) ? 1 : 0; });
  if (error != dbase::Ok) return StepResult(false, error, fileNo, FileAction::Reading, 0);
  count = indexed;
  return FileResult{0, fileNo, 0, FileAction::Reading};
}

FileResult ForEachLiveRecord(int fileNo, const std::function<void(int32_t, const std::string&)>& visit,
                       int32_t* failedRecord) {
  int error = 0;
  TableUse use(fileNo, error);
  if (!use.ok()) return StepResult(false, error, fileNo, FileAction::Reading, 0);
  uint32_t failed = 0;
  error = ForEachRecord(
      use.handle(),
      [&](uint32_t n, const std::string& r) {
        if (!RecordDeleted(r)) visit(int32_t(n), r);
      },
      &failed);
  if (failedRecord) *failedRecord = int32_t(failed);
  return StepResult(error == dbase::Ok, error, fileNo, FileAction::Reading, 0);
}

void CloseEveryTable() {
  for (int f = 1; f <= FileDefinitionCount; ++f) {
    if (!ValidFileNumber(f)) continue;
    const FileDefinition& d = FileDefinitions[size_t(f)];
    for (int i = 1; i <= d.indexCount; ++i)
      if (d.indexOpen[size_t(i)]) (void)CloseIndex(f, i);
    if (d.dataOpen) (void)CloseTable(f);
  }
}

std::vector<LiveRecord> LiveRecordsAt(const std::string& hostPath) {
  std::vector<LiveRecord> out;
  int handle = 0;
  if (dbase::OpenDataFile(hostPath, handle) != dbase::Ok) return out;
  // What could be read before a failure is what there is to check.
  (void)ForEachRecord(handle, [&](uint32_t n, const std::string& r) {
    if (!RecordDeleted(r)) out.push_back({n, r});
  });
  (void)dbase::CloseDataFile(handle);  // opened for reading only
  return out;
}
