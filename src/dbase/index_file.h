// dBASE III index files: B-trees of (key, record number) entries in 512-byte blocks. Keys are
// character keys compared byte by byte; equal keys are kept in the order they were added. The
// program builds every key itself, so the key expression stored in the header is empty.
//
// Each open index has one current position. Adding or deleting entries keeps it: a position on an
// entry stays there; when that very entry is deleted, the position stands before the entry that
// followed it (Next returns that one, Previous the one before it).
//
// What a crash may cost: changed blocks stay in memory while the index is open and are written by
// FlushIndex, FlushAllIndexes (called before the program waits for a key) and CloseIndex.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dbase {

constexpr int IndexBlockSize = 512;
constexpr int MaxKeyLength = 100;

enum class Seek {
  First,    // the first entry
  Previous, // the entry before the current position
  Find,     // the first entry whose key begins with the text
  Next,     // the entry after the current position
  Nearest,  // the first entry whose key is >= the text
};

// Creates (or empties) an index for keys of keyLength (1-100) characters; the index is open.
[[nodiscard]] int CreateIndex(const std::string& path, int keyLength, int& handle);
// Opens an existing index, checking its header and root block; a damaged index is refused.
[[nodiscard]] int OpenIndex(const std::string& path, int& handle);
// Writes the changed blocks and closes.
[[nodiscard]] int CloseIndex(int handle);
// Closes the index without writing the blocks changed since the last flush (an index being thrown
// away after a failure); the handle is free afterwards, whatever happens.
void AbandonIndex(int handle);
[[nodiscard]] int IndexKeyLength(int handle, int& keyLength);

// Adds an entry after all entries of an equal key. The key must be exactly the key length and the
// record number at least 1.
[[nodiscard]] int AddEntry(int handle, std::string_view key, uint32_t recordNo);
// Removes the entry of exactly this key and record number (EntryNotFound when there is none).
[[nodiscard]] int DeleteEntry(int handle, std::string_view key, uint32_t recordNo);

// Moves the current position and returns the entry reached. Errors: NoKey (122) when no entry
// qualifies for Find or Nearest, EndOfIndex (123) when moving past either end (and First on an
// empty index). After a failed Find or Nearest the position stands before the first entry greater
// than the text, so Previous returns the entry before it (the last one past the end). A text
// longer than the key length is compared for the key length only. Key "" and record 0 on failure.
[[nodiscard]] int Position(int handle, Seek operation, std::string_view text, std::string& key, uint32_t& recordNo);

// The number of entries in the index, by a walk of the tree that reads only each leaf's count
// (a changed node in memory counts as it is there). Does not move the position. A damaged tree
// gives its error (IndexLoop, IndexPointerOutOfRange, DamagedIndexNode) and count 0.
[[nodiscard]] int CountEntries(int handle, uint64_t& count);

// The entries of a whole index gathered for WriteIndex, in any order. With a memory budget (bytes),
// the entries held reach it, they are sorted and written out as one run into a work file made
// beside runPath (and unlinked at once, so that a kill leaves nothing behind); WriteIndex merges
// the runs with what is held. So a rebuild takes the same memory at any table size.
class IndexEntries {
 public:
  explicit IndexEntries(int keyLength, size_t budget = 0, std::string runPath = {});
  ~IndexEntries();
  IndexEntries(const IndexEntries&) = delete;
  IndexEntries& operator=(const IndexEntries&) = delete;
  int KeyLength() const { return keyLength_; }
  // Every entry added, held or written out.
  size_t Count() const { return written_ + records_.size(); }
  void Reserve(size_t count);
  // The key must be exactly the key length and the record number at least 1 (as for AddEntry);
  // a run that cannot be written out gives its error.
  [[nodiscard]] int Add(std::string_view key, uint32_t recordNo);
  // The entries held in memory (those not written out in a run).
  size_t Held() const { return records_.size(); }
  const char* KeyAt(size_t i) const { return keys_.data() + i * size_t(keyLength_); }
  uint32_t RecordAt(size_t i) const { return records_[i]; }
  // The runs written out: each its entry count; the entries lie one after another in RunFile().
  const std::vector<size_t>& Runs() const { return runs_; }
  int RunFile() const { return runFd_; }
  // The entries held, put in key order ahead of WriteIndex (which otherwise sorts them itself);
  // kept until an entry is added.
  void SortHeld();
  const std::vector<uint32_t>* HeldOrder() const { return ordered_ ? &order_ : nullptr; }

 private:
  int WriteRun();
  std::vector<uint32_t> order_;
  bool ordered_ = false;
  int keyLength_;
  size_t most_ = 0;  // entries held before a run is written; 0: no limit
  std::string runPath_;
  int runFd_ = -1;
  std::vector<size_t> runs_;
  size_t written_ = 0;
  std::string keys_;
  std::vector<uint32_t> records_;
};

// SortHeld for each, several at once on threads of their own (up to the host's processors, at
// most four): the indexes of one table are sorted side by side before they are written in turn.
void SortHeldTogether(const std::vector<IndexEntries*>& all);

// Writes a complete index of the entries at path, replacing what was there: the entries sorted by
// key (equal keys by record number, the order in which a rebuild adds them; runs written out are
// merged with the entries held, a chunk of each at a time), the leaves filled
// from the left and each level above built from the one below, in one run of sequential writes;
// then the file is forced onto the disk. The index is not left open. What a failure leaves at
// path is no index to rely on: callers write into a work file and rename it.
[[nodiscard]] int WriteIndex(const std::string& path, const IndexEntries& entries);
// WriteIndex without the forcing: the file's write-back is begun and the caller forces it (by
// path) before relying on it, so that the indexes of one rebuild reach the disk together.
[[nodiscard]] int WriteIndexUnforced(const std::string& path, const IndexEntries& entries);

// WriteIndex over a file the caller holds open, from its start, the file then cut after the last
// block; neither forced nor closed. For a caller that writes one file again and again (a test's
// league put back at every run): the file stays the same file, its pages kept. lengthNow: the
// file's length before the write when the caller knows it (-1 when not); a file already of the
// index's length is not cut.
[[nodiscard]] int WriteIndexOver(int fd, const IndexEntries& entries, off_t lengthNow = -1);

// Writes the changed blocks of one index / of every open index; the first error is returned.
[[nodiscard]] int FlushIndex(int handle);
[[nodiscard]] int FlushAllIndexes();
// FlushIndex, then the index file forced onto the disk (see SyncHostFile) when it was written
// since its last forcing.
[[nodiscard]] int SyncIndex(int handle);
// FlushIndex, saying whether the index file holds writes not forced yet.
[[nodiscard]] int FlushIndex(int handle, bool& unforced);
void CloseAllIndexes();

// Index blocks read from disk since the program started (header and node blocks; blocks found in
// memory are not counted).
uint64_t IndexBlockReads();
// Index nodes looked at since the program started, from the cache or the file: what a walk through
// an index costs whatever the cache happens to hold.
uint64_t IndexNodeVisits();

}  // namespace dbase
