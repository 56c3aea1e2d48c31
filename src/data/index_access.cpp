// The file access layer for index files: creating, opening and closing indexes, maintaining the
// entries of records, and moving through an index.
#include "dbase/errors.h"
#include "dbase/file_io.h"
#include "dbase/index_file.h"
#include "data/file_access.h"
#include "data/file_steps.h"
#include "data/table_in_use.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>

#include "machine/platform.h"
#include "machine/dos.h"

namespace {

// Sets the error and returns false in one expression, so that a caller can hand both to
// StepResult, which takes the error by reference and reads it after this has run.
bool Fail(int& error, int e) {
  error = e;
  return false;
}

// The common check of both numbers. On null, error says which was wrong; on success error is left
// as it was, so callers that go on to report it set it themselves.
FileDefinition* Definition(int fileNo, int indexNo, int& error) {
  if (!ValidFileNumber(fileNo)) {
    error = dbase::BadFileNumber;
    return nullptr;
  }
  FileDefinition* d = &FileDefinitions[size_t(fileNo)];
  if (indexNo < 1 || indexNo > d->indexCount) {
    error = dbase::BadIndexNumber;
    return nullptr;
  }
  return d;
}

// The key as the index holds it: blanks to the key length, or cut to it. A key of the length
// already (as BuildKeys makes them) is used as it is; another is made in scratch.
std::string_view Fit(const FileDefinition& d, int indexNo, const std::string& key, std::string& scratch) {
  // With a key length of 4, "AB" becomes "AB  " and "ABCDEF" becomes "ABCD". The view returned
  // points into key or into scratch, so both must outlive its use.
  const size_t length = size_t(d.keyLengths[size_t(indexNo)]);
  if (key.size() == length) return key;
  scratch.assign(key, 0, std::min(key.size(), length));
  scratch.resize(length, ' ');
  return scratch;
}

// The same as a string of its own, for a comparison that should not depend on a scratch buffer's
// lifetime.
std::string Fit(const FileDefinition& d, int indexNo, const std::string& key) {
  std::string scratch;
  return std::string(Fit(d, indexNo, key, scratch));
}

// The index one call works on. One the caller holds open is used as it is, with nothing made or
// closed for the call (a pass holds its indexes through thousands of calls); another is opened for
// the call and closed after it.
class CallIndex {
 public:
  // Both results start as done, which is what a caller-held index reports throughout. Test the
  // object before using the handle: when the opening failed, the handle means nothing.
  CallIndex(int fileNo, int indexNo)
      : opened_(FileDone(fileNo, FileAction::Opening)), closed_(FileDone(fileNo, FileAction::Closing)) {
    // IndexIsOpen also checks both numbers, so the array accesses below it stay in range.
    if (IndexIsOpen(fileNo, indexNo)) {
      handle_ = FileDefinitions[size_t(fileNo)].indexHandles[size_t(indexNo)];
      return;
    }
    use_.emplace(fileNo, JustIndexes({indexNo}));
    opened_ = use_->Opened();
    handle_ = use_->IndexHandle(indexNo);
  }
  explicit operator bool() const { return bool(opened_); }
  const FileResult& Opened() const { return opened_; }
  int IndexHandle(int /*indexNo*/) const { return handle_; }
  // An index the caller held before the call stays open: use_ is empty then, and the ready-made
  // result is returned.
  FileResult Close() { return use_ ? use_->Close() : closed_; }

 private:
  FileResult opened_;
  FileResult closed_;
  int handle_ = 0;
  std::optional<TableInUse> use_;
};

// Closes the index a call opened, so that its error is the call's: false, with the error number,
// when that fails; error is left alone otherwise.
bool Finish(CallIndex& use, int& error) {
  // A failed close replaces an earlier error of the step, because changed blocks may be written
  // only at the close and the call must not then report done.
  const FileResult closed = use.Close();
  if (!closed) error = closed.code;
  return bool(closed);
}

// Turns the engine's answer into the layer's form: on any failure, the normal end of a walk
// included, the key is empty and the record number 0, whatever the engine left in them.
bool Moved(int e, uint32_t n, int32_t& recordNo, int& error, std::string& key) {
  error = e;
  recordNo = e == dbase::Ok ? int32_t(n) : 0;
  if (e != dbase::Ok) key.clear();
  return e == dbase::Ok;
}

// A positioning step on an index that must be open already.
bool Step(int fileNo, int indexNo, dbase::Seek seek, std::string_view text, std::string& key, int32_t& recordNo,
          int& error) {
  // The key is emptied before the search, so text must not be a view of the same string.
  key.clear();
  recordNo = 0;
  FileDefinition* d = Definition(fileNo, indexNo, error);
  if (!d) return false;
  // The index is not opened here: Next and Previous start from the position the open handle keeps,
  // and an index opened just for this call would have none.
  if (!d->indexOpen[size_t(indexNo)]) return Fail(error, dbase::IndexNotOpen);
  uint32_t n = 0;
  const int e = dbase::Position(d->indexHandles[size_t(indexNo)], seek, text, key, n);
  return Moved(e, n, recordNo, error, key);
}

// A league starts without these tables: set-up makes the first point rule, the first posting
// the first season play.
bool StartsWithoutTable(int fileNo) { return fileNo == PointsFile || fileNo == PlaysFile; }

// The missing index of a table without records, made empty and left open, as File Indexing would
// make it, and with it the table's other missing indexes (closed); a missing table a league starts
// without is made empty first. False, with nothing made, for a table that holds records (only
// File Indexing can index them) or cannot be read.
bool MakeMissingIndex(int fileNo, int indexNo) {
  // OpenIndex calls this when the file of indexNo is not there. The data file comes first, since
  // the count of its records decides whether empty indexes would be true ones.
  const FileDefinition& d = FileDefinitions[size_t(fileNo)];
  if (!FileExists(DataFileName(fileNo))) {
    if (!StartsWithoutTable(fileNo) || !CreateTable(fileNo, true)) return false;
    // CreateTable leaves the table open; it is closed again so that opening an index does not
    // leave the data file open as a side effect.
    if (!CloseTable(fileNo)) return false;
  }
  int32_t records = 0;
  // A count that failed must stop this as a count above 0 does: an empty index made over records
  // would hide them from every search through it.
  if (!IndexedRecordCount(fileNo, records) || records != 0) return false;
  for (int i = 1; i <= d.indexCount; ++i) {
    // Other indexes that are open or on disk are passed over, so that their entries are kept. The
    // index asked for is never passed over.
    if (i != indexNo && (d.indexOpen[size_t(i)] || FileExists(IndexFileName(fileNo, i)))) continue;
    if (!CreateIndex(fileNo, i, true)) return false;
    // CreateIndex leaves each index open; only the one asked for stays so.
    if (i != indexNo && !CloseIndex(fileNo, i)) return false;
  }
  return d.indexOpen[size_t(indexNo)];
}

}  // namespace

FileResult CreateIndex(int fileNo, int indexNo, bool /*option*/) {
  int error = 0;
  FileDefinition* d = Definition(fileNo, indexNo, error);
  if (!d) return StepResult(false, error, fileNo, FileAction::Creating, indexNo);
  // An open index is closed first, or its handle would be lost when the slot takes the new one.
  if (d->indexOpen[size_t(indexNo)])
    if (const FileResult step = CloseIndex(fileNo, indexNo); !step) return AsStep(step, fileNo, FileAction::Creating, indexNo);
  const std::string path = HostPath(IndexFileName(fileNo, indexNo));
  if (path.empty()) return FileResult{dbase::CreateFailed, fileNo, indexNo, FileAction::Creating};
  int handle = 0;
  // The key length is fixed in the file here, and OpenIndex later compares it with the
  // definition's.
  error = dbase::CreateIndex(path, d->keyLengths[size_t(indexNo)], handle);
  if (error != dbase::Ok) return StepResult(false, error, fileNo, FileAction::Creating, indexNo);
  d->indexHandles[size_t(indexNo)] = handle;
  d->indexOpen[size_t(indexNo)] = true;
  return FileResult{0, fileNo, indexNo, FileAction::Creating};
}

namespace {
// What the gathered keys of a rebuild may hold in memory, all indexes together.
constexpr size_t GatheredKeysBudget = size_t(12) << 20;
}  // namespace

// A file number without a definition leaves entries_ empty, and WriteWorkIndex then refuses.
// Otherwise the budget is shared equally: with the 9 PLAYERS indexes each may hold 12,582,912 / 9
// = 1,398,101 bytes. Checking index 1 also makes sure that the count divided by is not 0.
GatheredKeys::GatheredKeys(int fileNo) : fileNo_(fileNo) {
  int error = 0;
  const FileDefinition* d = Definition(fileNo, 1, error);
  if (!d) return;
  entries_.resize(size_t(d->indexCount) + 1);
  for (int i = 1; i <= d->indexCount; ++i)
    entries_[size_t(i)] = std::make_unique<dbase::IndexEntries>(
        d->keyLengths[size_t(i)], GatheredKeysBudget / size_t(d->indexCount), HostPath(WorkIndexFileName(fileNo, i)) + "R");
}

GatheredKeys::~GatheredKeys() = default;

// Makes no RecordIndexed test itself, so the caller decides which records are passed. After a
// failure part way, the earlier indexes hold an entry for the record and the later ones do not, so
// the gathered keys must not be written.
FileResult GatheredKeys::Add(int32_t recordNo, std::string_view record) {
  if (recordNo < 1) return {dbase::BadRecordNumber, fileNo_, 0, FileAction::Reading};
  for (size_t i = 1; i < entries_.size(); ++i) {
    BuildKeyInto(fileNo_, int(i), record, key_);
    if (int e = entries_[i]->Add(key_, uint32_t(recordNo))) return {e, fileNo_, int(i), FileAction::Writing};
  }
  return FileDone(fileNo_, FileAction::Writing);
}

FileResult GatheredKeys::WriteWorkIndex(int indexNo) {
  int error = 0;
  if (!Definition(fileNo_, indexNo, error)) return {error, fileNo_, indexNo, FileAction::Writing};
  // entries_ was sized by the constructor, so an index number valid in the definition now may
  // still lie outside it.
  if (size_t(indexNo) >= entries_.size()) return {dbase::BadHandle, fileNo_, indexNo, FileAction::Writing};
  const std::string path = HostPath(WorkIndexFileName(fileNo_, indexNo));
  if (path.empty()) return {dbase::CreateFailed, fileNo_, indexNo, FileAction::Writing};
  // Done once, at the first index written, for all indexes together. sorted_ is never set back, so
  // every Add must come before the first WriteWorkIndex.
  if (!sorted_) {
    std::vector<dbase::IndexEntries*> all;
    // Entry 0 is null, as index numbers start at 1.
    for (const auto& e : entries_)
      if (e) all.push_back(e.get());
    dbase::SortHeldTogether(all);
    sorted_ = true;
  }
  return {dbase::WriteIndexUnforced(path, *entries_[size_t(indexNo)]), fileNo_, indexNo, FileAction::Writing};
}

// Call it after WriteWorkIndex and with the index closed, for the open flag is not looked at here.
// A failure before the rename leaves the old index file in place.
FileResult InstallWorkIndex(int fileNo, int indexNo) {
  int error = 0;
  if (!Definition(fileNo, indexNo, error)) return StepResult(false, error, fileNo, FileAction::Writing, indexNo);
  const std::string from = HostPath(WorkIndexFileName(fileNo, indexNo));
  const std::string to = HostPath(IndexFileName(fileNo, indexNo));
  if (from.empty() || to.empty()) return FileResult{dbase::CreateFailed, fileNo, indexNo, FileAction::Writing};
  // Forced here, after the last of the table's work files was written, so that the forcings of
  // one rebuild find each other's write-back done.
  if (int e = dbase::SyncHostPath(from)) return FileResult{e, fileNo, indexNo, FileAction::Writing};
  dbase::ForgetHostFile(to);
  if (std::rename(from.c_str(), to.c_str()) != 0) return FileResult{dbase::CreateFailed, fileNo, indexNo, FileAction::Writing};
  error = dbase::Ok;
  return FileResult{0, fileNo, indexNo, FileAction::Writing};
}

FileResult ForceTableDirectory(int fileNo) {
  int error = 0;
  if (!ValidFileNumber(fileNo)) return FileResult{dbase::BadFileNumber, fileNo, 0, FileAction::Flushing};
  const std::string path = HostPath(DataFileName(fileNo));
  if (path.empty()) return FileResult{dbase::FileNotFound, fileNo, 0, FileAction::Flushing};
  error = dbase::SyncHostDirectoryOf(path);
  return StepResult(error == dbase::Ok, error, fileNo, FileAction::Flushing, 0);
}

// Unlike CloseIndex this cannot fail and always frees the slot, so it serves after an error. Wrong
// numbers and closed indexes are passed over silently.
void ForgetIndex(int fileNo, int indexNo) {
  int error = 0;
  FileDefinition* d = Definition(fileNo, indexNo, error);
  if (!d || !d->indexOpen[size_t(indexNo)]) return;
  dbase::AbandonIndex(d->indexHandles[size_t(indexNo)]);
  d->indexOpen[size_t(indexNo)] = false;
  d->indexHandles[size_t(indexNo)] = 0;
}

FileResult OpenIndex(int fileNo, int indexNo, bool /*option*/) {
  int error = 0;
  FileDefinition* d = Definition(fileNo, indexNo, error);
  if (!d) return StepResult(false, error, fileNo, FileAction::Opening, indexNo);
  error = dbase::Ok;
  // Opening is not counted: a second OpenIndex succeeds and keeps the handle, but a single
  // CloseIndex closes the index for all its users.
  if (d->indexOpen[size_t(indexNo)]) return FileResult{0, fileNo, indexNo, FileAction::Opening};
  const std::string path = HostPath(IndexFileName(fileNo, indexNo));
  if (path.empty()) return FileResult{dbase::FileNotFound, fileNo, indexNo, FileAction::Opening};
  int handle = 0;
  error = dbase::OpenIndex(path, handle);
  // Only a missing file leads here; another error, such as a damaged file, is reported as it is.
  // When nothing could be made, error still holds FileNotFound. CreateIndex has already filled the
  // slot when this succeeds.
  if (error == dbase::FileNotFound && MakeMissingIndex(fileNo, indexNo)) {
    error = dbase::Ok;
    return FileResult{0, fileNo, indexNo, FileAction::Opening};
  }
  if (error != dbase::Ok) return StepResult(false, error, fileNo, FileAction::Opening, indexNo);
  int keyLength = 0;
  // Keys are fitted to the definition's length, so a file with another length would be searched
  // and changed with keys that do not match it. For the first PLAYS index anything but 26 is
  // refused.
  if (dbase::IndexKeyLength(handle, keyLength) != dbase::Ok || keyLength != d->keyLengths[size_t(indexNo)]) {
    (void)dbase::CloseIndex(handle);  // refused unchanged: the refusal is what is reported
    return FileResult{dbase::KeyLengthDisagrees, fileNo, indexNo, FileAction::Opening};
  }
  d->indexHandles[size_t(indexNo)] = handle;
  d->indexOpen[size_t(indexNo)] = true;
  return FileResult{0, fileNo, indexNo, FileAction::Opening};
}

FileResult CloseIndex(int fileNo, int indexNo) {
  int error = 0;
  FileDefinition* d = Definition(fileNo, indexNo, error);
  if (!d) return StepResult(false, error, fileNo, FileAction::Closing, indexNo);
  error = dbase::Ok;
  // Closing a closed index counts as done, so clean-up code need not ask first.
  if (!d->indexOpen[size_t(indexNo)]) return FileResult{0, fileNo, indexNo, FileAction::Closing};
  error = dbase::CloseIndex(d->indexHandles[size_t(indexNo)]);
  // A failed close leaves the slot open with its handle, so that the close can be tried again or
  // ForgetIndex used.
  if (error != dbase::Ok) return StepResult(false, error, fileNo, FileAction::Closing, indexNo);
  d->indexOpen[size_t(indexNo)] = false;
  d->indexHandles[size_t(indexNo)] = 0;
  return FileResult{0, fileNo, indexNo, FileAction::Closing};
}

FileResult IndexEntryCount(int fileNo, int indexNo, int32_t& count) {
  int error = 0;
  count = 0;
  CallIndex use(fileNo, indexNo);
  if (!use) return StepResult(Fail(error, use.Opened().code), error, fileNo, FileAction::Reading, indexNo);
  uint64_t entries = 0;
  error = dbase::CountEntries(use.IndexHandle(indexNo), entries);
  // The engine counts in 64 bits; a larger count is held at INT32_MAX instead of wrapping to a
  // negative one.
  if (error == dbase::Ok) count = int32_t(std::min<uint64_t>(entries, INT32_MAX));
  return StepResult(Finish(use, error) && error == dbase::Ok, error, fileNo, FileAction::Reading, indexNo);
}

// Builds the expected key of each indexed record, then walks the index and strikes out each match.
// The map holds the keys of the whole table at once. agree is meaningful only when the result is
// done.
FileResult IndexKeysAgree(int fileNo, int indexNo, bool& agree) {
  int error = 0;
  agree = false;
  FileDefinition* d = Definition(fileNo, indexNo, error);
  if (!d) return StepResult(false, error, fileNo, FileAction::Reading, indexNo);
  std::map<int32_t, std::string> keys;
  const FileResult read = ForEachLiveRecord(fileNo, [&](int32_t n, const std::string& r) {
    if (RecordIndexed(r)) keys[n] = BuildKey(fileNo, indexNo, r);
  });
  if (!read) return AsStep(read, fileNo, FileAction::Reading, indexNo);
  // FirstKey and NextKey need the index open, so this holds it open through the whole walk.
  CallIndex use(fileNo, indexNo);
  if (!use) return StepResult(Fail(error, use.Opened().code), error, fileNo, FileAction::Reading, indexNo);
  bool same = true;
  std::string key;
  int32_t recordNo = 0;
  FileResult found = FirstKey(fileNo, indexNo, key, recordNo);
  while (found && same) {
    const auto k = keys.find(recordNo);
    same = k != keys.end() && k->second == Fit(*d, indexNo, key);
    if (!same) break;
    // Striking out the record makes a second entry for it fail the look-up, so duplicates are
    // found as well as wrong keys.
    keys.erase(k);
    found = NextKey(fileNo, indexNo, key, recordNo);
  }
  // The walk ends at the end of the index, or at the first entry that differs.
  const bool walked = found || found.NotFound();
  // Kept apart because Finish may put the close's error into error.
  const int walkError = found.code;
  if (!Finish(use, error)) return StepResult(false, error, fileNo, FileAction::Reading, indexNo);
  if (!walked) {
    error = walkError;
    return StepResult(false, error, fileNo, FileAction::Reading, indexNo);
  }
  error = dbase::Ok;
  // What is left in the map are records without an entry: with records 1, 2 and 3 but entries for
  // 1 and 3 alone, record 2 remains and the answer is false.
  agree = same && keys.empty();
  return FileResult{0, fileNo, indexNo, FileAction::Reading};
}

FileResult AddKey(int fileNo, int indexNo, const std::string& key, int32_t recordNo) {
  int error = 0;
  CallIndex use(fileNo, indexNo);
  if (!use) return StepResult(Fail(error, use.Opened().code), error, fileNo, FileAction::Writing, indexNo);
  if (recordNo < 1) return FileResult{dbase::BadRecordNumber, fileNo, indexNo, FileAction::Writing};
  const FileDefinition& d = FileDefinitions[size_t(fileNo)];
  std::string scratch;
  // The error is kept, not returned at once, so that Finish still closes an index opened for this
  // call.
  error = dbase::AddEntry(use.IndexHandle(indexNo), Fit(d, indexNo, key, scratch), uint32_t(recordNo));
  return StepResult(Finish(use, error) && error == dbase::Ok, error, fileNo, FileAction::Writing, indexNo);
}

FileResult DeleteKey(int fileNo, int indexNo, const std::string& key, int32_t recordNo) {
  int error = 0;
  CallIndex use(fileNo, indexNo);
  if (!use) return StepResult(Fail(error, use.Opened().code), error, fileNo, FileAction::Writing, indexNo);
  if (recordNo < 1) return FileResult{dbase::BadRecordNumber, fileNo, indexNo, FileAction::Writing};
  const FileDefinition& d = FileDefinitions[size_t(fileNo)];
  std::string scratch;
  // Takes both key and record number, since several records can share a key and only this record's
  // entry is to go.
  error = dbase::DeleteEntry(use.IndexHandle(indexNo), Fit(d, indexNo, key, scratch), uint32_t(recordNo));
  return StepResult(Finish(use, error) && error == dbase::Ok, error, fileNo, FileAction::Writing, indexNo);
}

// Stops at the first failure and takes nothing back: if index 3 fails, indexes 1 and 2 keep their
// new entries. The result names index 0, so the error number alone tells what went wrong.
FileResult AddKeys(int fileNo, const KeyArray& keys, int32_t recordNo) {
  if (!ValidFileNumber(fileNo)) return FileResult{dbase::BadFileNumber, fileNo, 0, FileAction::Writing};
  for (int i = 1; i <= FileDefinitions[size_t(fileNo)].indexCount; ++i)
    if (const FileResult step = AddKey(fileNo, i, keys[size_t(i)], recordNo); !step) return AsStep(step, fileNo, FileAction::Writing, 0);
  return FileResult{0, fileNo, 0, FileAction::Writing};
}

FileResult DeleteKeys(int fileNo, const KeyArray& keys, int32_t recordNo) {
  if (!ValidFileNumber(fileNo)) return FileResult{dbase::BadFileNumber, fileNo, 0, FileAction::Writing};
  for (int i = 1; i <= FileDefinitions[size_t(fileNo)].indexCount; ++i)
    if (const FileResult step = DeleteKey(fileNo, i, keys[size_t(i)], recordNo); !step) return AsStep(step, fileNo, FileAction::Writing, 0);
  return FileResult{0, fileNo, 0, FileAction::Writing};
}

FileResult ChangeKeys(int fileNo, const KeyArray& oldKeys, const KeyArray& newKeys, int32_t recordNo) {
  if (!ValidFileNumber(fileNo)) return FileResult{dbase::BadFileNumber, fileNo, 0, FileAction::Writing};
  for (int i = 1; i <= FileDefinitions[size_t(fileNo)].indexCount; ++i) {
    // Untouched keys cost nothing: moving a player to another franchise changes PLAYERS indexes 1
    // to 5 and passes over 6 to 9, whose keys do not hold the franchise.
    if (oldKeys[size_t(i)] == newKeys[size_t(i)]) continue;
    if (const FileResult step = DeleteKey(fileNo, i, oldKeys[size_t(i)], recordNo); !step) return AsStep(step, fileNo, FileAction::Writing, 0);
    if (const FileResult step = AddKey(fileNo, i, newKeys[size_t(i)], recordNo); !step) return AsStep(step, fileNo, FileAction::Writing, 0);
  }
  return FileResult{0, fileNo, 0, FileAction::Writing};
}

// When the index was closed, the position is lost with the close at the end. To walk on with
// NextKey or PreviousKey, the caller must hold the index open.
FileResult FindKey(int fileNo, int indexNo, std::string_view text, std::string& key, int32_t& recordNo) {
  key.clear();
  recordNo = 0;
  CallIndex use(fileNo, indexNo);
  if (!use) return use.Opened();
  uint32_t n = 0;
  int error = 0;
  const int e = dbase::Position(use.IndexHandle(indexNo), dbase::Seek::Find, text, key, n);
  const bool found = Moved(e, n, recordNo, error, key);
  return StepResult(Finish(use, error) && found, error, fileNo, FileAction::Reading, indexNo);
}

FileResult FindNearestKey(int fileNo, int indexNo, std::string_view text, std::string& key, int32_t& recordNo) {
  key.clear();
  recordNo = 0;
  CallIndex use(fileNo, indexNo);
  if (!use) return use.Opened();
  // The first key >= the text is the first one beginning with it when there is such a key.
  uint32_t n = 0;
  int error = 0;
  int e = dbase::Position(use.IndexHandle(indexNo), dbase::Seek::Nearest, text, key, n);
  // Past the last key, one step back gives the last entry: with keys A, C and F, "D" finds F
  // directly and "Z" reaches F this way. In an empty index this step fails too, and the result is
  // not found.
  if (e == dbase::NoKey || e == dbase::EndOfIndex) e = dbase::Position(use.IndexHandle(indexNo), dbase::Seek::Previous, "", key, n);
  const bool found = Moved(e, n, recordNo, error, key);
  return StepResult(Finish(use, error) && found, error, fileNo, FileAction::Reading, indexNo);
}

FileResult FindKeyThenPrevious(int fileNo, int indexNo, std::string_view text, std::string& key, int32_t& recordNo) {
  int error = 0;
  // The step back is taken only when the find succeeded, and starts from the entry it found. If
  // that is the first entry, the call fails with an empty key and record number 0.
  return StepResult(Step(fileNo, indexNo, dbase::Seek::Find, text, key, recordNo, error) &&
         Step(fileNo, indexNo, dbase::Seek::Previous, "", key, recordNo, error), error, fileNo, FileAction::Reading, indexNo);
}

FileResult FindKeyThenNext(int fileNo, int indexNo, std::string_view text, std::string& key, int32_t& recordNo) {
  int error = 0;
  return StepResult(Step(fileNo, indexNo, dbase::Seek::Find, text, key, recordNo, error) &&
         Step(fileNo, indexNo, dbase::Seek::Next, "", key, recordNo, error), error, fileNo, FileAction::Reading, indexNo);
}

FileResult FirstKey(int fileNo, int indexNo, std::string& key, int32_t& recordNo) {
  int error = 0;
  return StepResult(Step(fileNo, indexNo, dbase::Seek::First, "", key, recordNo, error), error, fileNo, FileAction::Reading, indexNo);
}

FileResult NextKey(int fileNo, int indexNo, std::string& key, int32_t& recordNo) {
  int error = 0;
  return StepResult(Step(fileNo, indexNo, dbase::Seek::Next, "", key, recordNo, error), error, fileNo, FileAction::Reading, indexNo);
}

FileResult PreviousKey(int fileNo, int indexNo, std::string& key, int32_t& recordNo) {
  int error = 0;
  return StepResult(Step(fileNo, indexNo, dbase::Seek::Previous, "", key, recordNo, error), error, fileNo, FileAction::Reading, indexNo);
}

int FlushAllIndexes() { return dbase::FlushAllIndexes(); }

void FlushIndexesBeforeWaits() {
  // Without the flag each call would add another hook, and every wait would flush the indexes once
  // for each.
  static bool installed = false;
  if (installed) return;
  installed = true;
  // A block that could not be written stays changed in memory and is tried again at the next
  // flush or close, which report it.
  machine::AddBeforeWaitHook([] { (void)FlushAllIndexes(); });
}
