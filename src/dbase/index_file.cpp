// Index files on disk: the header, reading and writing node blocks, the block cache, handles.
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "dbase/errors.h"
#include "dbase/file_io.h"
#include "dbase/index_file.h"
#include "dbase/index_store.h"

namespace dbase {

using detail::EntryLengthFor;
using detail::Index;
using detail::MaxBlocks;
using detail::Node;

namespace {

// Caps the handle table, not the number of opens: a slot emptied by a close is taken again before
// the table grows.
constexpr size_t MaxOpen = 256;
constexpr size_t CacheLimit = 16384;  // blocks (8 MB) an index may keep in memory
constexpr uint32_t ReadAheadBlocks = 16;  // blocks read at once by a walk in block order

// Load adds one for each node block it gets from ReadBlock, even out of the read-ahead buffer, so
// this counts blocks and not read calls.
uint64_t blockReads = 0;
uint64_t nodeVisits = 0;

// The position in the vector plus 1 is the handle, so closing empties a slot and never erases it;
// erasing would renumber the handles behind it.
std::vector<std::unique_ptr<Index>>& Indexes() {
  static std::vector<std::unique_ptr<Index>> indexes;
  return indexes;
}

// Takes ownership: on failure the index is destroyed here and its destructor closes the file. The
// lowest empty slot wins, so with slots 0 and 2 in use the new handle is 2, and a closed handle
// may later name another index.
int Store(std::unique_ptr<Index> index, int& handle) {
  auto& all = Indexes();
  for (size_t i = 0; i < all.size(); ++i) {
    if (!all[i]) {
      all[i] = std::move(index);
      handle = int(i) + 1;
      return Ok;
    }
  }
  if (all.size() >= MaxOpen) return TooManyOpenFiles;
  all.push_back(std::move(index));
  handle = int(all.size());
  return Ok;
}

}  // namespace

namespace detail {

Index* FindIndex(int handle) {
  auto& all = Indexes();
  if (handle < 1 || size_t(handle) > all.size()) return nullptr;
  return all[size_t(handle) - 1].get();
}

// The zero fill comes first, so that bytes no field below covers are 0 on disk.
void FillHeader(unsigned char* block, int keyLength, uint32_t root, uint32_t blockCount) {
  std::fill(block, block + IndexBlockSize, 0);
  const int entryLength = EntryLengthFor(keyLength);
  Put32(block + ndx::RootAt, root);
  Put32(block + ndx::BlockCountAt, blockCount);
  Put16(block + ndx::KeyLengthAt, uint16_t(keyLength));
  Put16(block + ndx::MaxKeysAt, uint16_t(MaxKeysFor(entryLength)));
  Put16(block + ndx::KeyTypeAt, ndx::CharacterKeys);
  Put16(block + ndx::EntryLengthAt, uint16_t(entryLength));
}

// CloseIndex and AbandonIndex set fd to -1 before destroying the index, so this closes only what
// they did not, such as the file of a failed create or open.
Index::~Index() {
  if (fd >= 0) (void)CloseHostFile(fd);
}

// Finds a node in the cache, or reads, checks and caches it. The pointer belongs to the cache and
// lasts until the block is released, replaced by Keep or dropped by Trim.
int Index::Load(uint32_t block, Node*& node) {
  node = nullptr;
  if (block < 1 || block >= blockCount) return IndexPointerOutOfRange;
  ++nodeVisits;
  if (block < cache.size() && cache[block]) {
    node = cache[block].get();
    return Ok;
  }
  unsigned char b[IndexBlockSize];
  // The number passed the range check, so a short read means it points at a block the file does
  // not hold.
  if (int e = ReadBlock(block, b)) return e == ShortRead ? IndexPointerOutOfRange : e;
  ++blockReads;
  const uint32_t k = Get32(b + ndx::KeyCountAt);
  // Checked before anything is sized by k or read at an entry k leads to.
  if (k > uint32_t(maxKeys)) return DamagedIndexNode;
  Node n(keyLength);
  // Leaves have child 0 in their entries, so the first child tells the kind of node. This works
  // for an empty node too, its first child field being there even when k is 0.
  const uint32_t first = Get32(ndx::EntryOf(b, 0, entryLength) + ndx::ChildAt);
  n.leaf = first == 0;
  n.refs.resize(k);
  n.keys.resize(size_t(k) * size_t(keyLength));
  for (uint32_t i = 0; i < k; ++i) {
    const unsigned char* p = ndx::EntryOf(b, i, entryLength);
    detail::Ref& e = n.refs[i];
    e.child = Get32(p + ndx::ChildAt);
    e.recordNo = Get32(p + ndx::RecordNoAt);
    const std::string_view key(reinterpret_cast<const char*>(p + ndx::KeyAt), size_t(keyLength));
    std::copy(key.begin(), key.end(), n.keys.begin() + long(i) * keyLength);
    e.head = detail::KeyHead(key);
    // Leaf entries must all have child 0. An interior child must be a real block other than the
    // node itself; longer loops are not noticed here.
    if (n.leaf ? e.child != 0 : (e.child >= blockCount || e.child == block || e.child == 0))
      return n.leaf ? DamagedIndexNode : IndexPointerOutOfRange;
  }
  if (!n.leaf) {
    // An interior node of k keys has k + 1 children; the last one sits in the child field of the
    // entry place after the last key.
    n.last = Get32(ndx::EntryOf(b, k, entryLength) + ndx::ChildAt);
    if (n.last == 0 || n.last >= blockCount || n.last == block) return IndexPointerOutOfRange;
  }
  node = Keep(block, std::move(n));
  return Ok;
}

int Index::ReadBlock(uint32_t block, unsigned char* b) {
  // Unsigned arithmetic makes one test do for both ends: a block below aheadFirst wraps to a huge
  // number and fails. An aheadCount of 0 matches nothing.
  if (block - aheadFirst < aheadCount) {
    std::copy_n(ahead.get() + size_t(block - aheadFirst) * IndexBlockSize, IndexBlockSize, b);
    lastRead = block;
    return Ok;
  }
  // Only a block right after the previous one starts a read-ahead, so jumps down the tree cost one
  // block each. With lastRead 4, blockCount 12 and block 5 wanted, the count is min(16, 7) and
  // blocks 5 to 11 come in together.
  const bool inOrder = block == lastRead + 1;
  lastRead = block;
  if (!inOrder || block + 1 >= blockCount) return ReadAt(fd, b, IndexBlockSize, off_t(block) * IndexBlockSize);
  const uint32_t count = std::min<uint32_t>(ReadAheadBlocks, blockCount - block);
  if (!ahead) ahead.reset(new unsigned char[size_t(ReadAheadBlocks) * IndexBlockSize]);
  aheadCount = 0;  // the buffer is about to change: a failed read leaves nothing in it
  size_t got = 0;
  if (int e = ReadUpTo(fd, ahead.get(), size_t(count) * IndexBlockSize, off_t(block) * IndexBlockSize, got)) return e;
  if (got < IndexBlockSize) return ShortRead;
  aheadFirst = block;
  // Only whole blocks count; a part block at the end of the file is dropped by the division.
  aheadCount = uint32_t(got / IndexBlockSize);
  std::copy_n(ahead.get(), IndexBlockSize, b);
  return Ok;
}

// Growing the cache moves the owning pointers, not the nodes, so Node pointers held by callers
// survive it. Only an earlier node of the same block is destroyed.
Node* Index::Keep(uint32_t block, Node&& node) {
  if (block >= cache.size()) cache.resize(std::max<size_t>(block + 1, cache.size() * 2));
  if (!cache[block]) ++cached;
  cache[block] = std::make_unique<Node>(std::move(node));
  return cache[block].get();
}

// Reuses a released block before growing the file's block count. The new node is marked dirty at
// once, so the next Flush writes it over whatever the block held.
int Index::Allocate(uint32_t& block, Node*& node) {
  if (!freeBlocks.empty()) {
    block = freeBlocks.back();
    freeBlocks.pop_back();
  } else {
    if (blockCount >= MaxBlocks) return IndexFull;
    block = blockCount++;
    headerDirty = true;
  }
  Node n(keyLength);
  n.dirty = true;
  node = Keep(block, std::move(n));
  return Ok;
}

// Drops the node unwritten, changes included. A block must be released only once, or Allocate
// would hand it out for two nodes.
void Index::Release(uint32_t block) {
  if (block < cache.size() && cache[block]) {
    cache[block].reset();
    --cached;
  }
  freeBlocks.push_back(block);
}

// The node's block at the end of the run.
void Index::PutNode(std::vector<unsigned char>& run, Node& n, std::vector<Node*>& runNodes) const {
  run.resize(run.size() + IndexBlockSize, 0);
  // Taken after the resize, which may have moved the buffer.
  unsigned char* b = run.data() + run.size() - IndexBlockSize;
  Put32(b + ndx::KeyCountAt, uint32_t(n.Count()));
  for (size_t i = 0; i < n.Count(); ++i) {
    unsigned char* p = ndx::EntryOf(b, i, entryLength);
    const detail::Ref& e = n.refs[i];
    // The 0 written for a leaf's child is what Load later recognises a leaf by.
    Put32(p + ndx::ChildAt, n.leaf ? 0 : e.child);
    Put32(p + ndx::RecordNoAt, n.leaf ? e.recordNo : 0);
    const std::string_view key = n.Key(i);
    std::copy(key.begin(), key.end(), p + ndx::KeyAt);
  }
  if (!n.leaf) Put32(ndx::EntryOf(b, n.Count(), entryLength) + ndx::ChildAt, n.last);
  runNodes.push_back(&n);
}

int Index::Flush() {
  if (readOnly) return Ok;
  // Dirty nodes in neighbouring blocks go to the file in one write: a pass that made or grew an
  // index leaves long runs of them.
  constexpr size_t RunBlocks = 64;
  // Kept from one flush to the next: a flush comes at every close.
  static std::vector<unsigned char> run;
  static std::vector<Node*> runNodes;
  run.clear();
  runNodes.clear();
  uint32_t runStart = 0;
  // The dirty marks go only after the write succeeds, so after an error the nodes are written
  // again by the next flush.
  auto writeRun = [&]() -> int {
    if (runNodes.empty()) return Ok;
    if (int e = WriteAt(fd, run.data(), run.size(), off_t(runStart) * IndexBlockSize)) return e;
    for (Node* n : runNodes) n->dirty = false;
    run.clear();
    runNodes.clear();
    return Ok;
  };
  // A few clean blocks between two dirty ones go in the run too, as they are in the file: one
  // write instead of two, where keys added all over an index leave dirty blocks close together.
  constexpr uint32_t MostBridged = 7;
  // With 10 and 14 dirty and 11 to 13 cached, the gap is 3 and one write covers all five blocks. A
  // gap block not in memory ends the run, since bridging it would need a read.
  const auto bridgeable = [&](uint32_t from, uint32_t to) {
    if (to - from > MostBridged || runNodes.size() + (to - from) >= RunBlocks) return false;
    for (uint32_t b = from; b < to; ++b)
      if (!cache[b]) return false;
    return true;
  };
  // Blocks read ahead may be the ones written now.
  if (headerDirty) aheadCount = 0;
  for (uint32_t block = 0; block < cache.size(); ++block) {
    if (!cache[block] || !cache[block]->dirty) continue;
    // The read-ahead buffer would otherwise serve the old bytes of this block once Trim has
    // dropped its node.
    aheadCount = 0;
    if (!runNodes.empty()) {
      const uint32_t next = runStart + uint32_t(runNodes.size());
      if (block != next && bridgeable(next, block))
        for (uint32_t b = next; b < block; ++b) PutNode(run, *cache[b], runNodes);
      else if (block != next || runNodes.size() == RunBlocks)
        if (int e = writeRun()) return e;
    }
    if (runNodes.empty()) runStart = block;
    PutNode(run, *cache[block], runNodes);
  }
  if (int e = writeRun()) return e;

  // The header follows the nodes, so a failed node write leaves the old root and block count in
  // the file. Only these two fields are rewritten.
  if (headerDirty) {
    // Blocks allocated and freed again may never have been written: the file still covers them.
    off_t length = 0;
    if (int e = HostFileLength(fd, length)) return e;
    if (length < off_t(blockCount) * IndexBlockSize)
      if (int e = CutHostFile(fd, off_t(blockCount) * IndexBlockSize)) return e;
    unsigned char h[ndx::HeaderCountsSize];
    Put32(h + ndx::RootAt, root);
    Put32(h + ndx::BlockCountAt, blockCount);
    if (int e = WriteAt(fd, h, sizeof h, 0)) return e;
    headerDirty = false;
  }
  return Ok;
}

// Destroys nodes, so no Node pointer may be held across a call; CountEntries calls it before its
// walk. The flush comes first because a dropped node must already be in the file.
int Index::Trim() {
  if (cached <= CacheLimit) return Ok;
  if (int e = Flush()) return e;
  // A quarter of the nodes give way, going on from where the last trim stopped; the rest stay, so
  // a walk longer than the cache reads again only what it pushed out.
  const size_t keep = CacheLimit / 4 * 3;
  // With 16385 nodes cached, 4097 go and 12288 stay. The root is passed over, and seen ends the
  // loop after one round.
  for (size_t seen = 0; cached > keep && seen < cache.size(); ++seen) {
    trimHand = (trimHand + 1) % cache.size();
    if (cache[trimHand] && trimHand != root) {
      cache[trimHand].reset();
      --cached;
    }
  }
  return Ok;
}

}  // namespace detail

int CreateIndex(const std::string& path, int keyLength, int& handle) {
  handle = 0;
  if (keyLength < 1 || keyLength > MaxKeyLength) return BadKeyLength;
  auto ix = std::make_unique<Index>();
  if (int e = CreateHostFile(path, ix->fd)) return e;
  ix->keyLength = keyLength;
  ix->entryLength = EntryLengthFor(keyLength);
  ix->maxKeys = detail::MaxKeysFor(ix->entryLength);
  // Block 1 stays all zeros, which Load reads as an empty leaf: no entries and first child 0. It
  // is the root the header names.
  unsigned char b[2 * IndexBlockSize] = {};
  detail::FillHeader(b, keyLength, 1, 2);
  if (int e = WriteAt(ix->fd, b, sizeof b, 0)) return e;
  ix->Keep(1, Node(keyLength));
  return Store(std::move(ix), handle);
}

int OpenIndex(const std::string& path, int& handle) {
  handle = 0;
  auto ix = std::make_unique<Index>();
  HostFileFacts facts;
  if (int e = OpenHostFile(path, ix->fd, ix->readOnly, facts)) return e;
  const off_t size = facts.length;
  if (size < 2 * IndexBlockSize) return DamagedIndexHeader;
  unsigned char h[IndexBlockSize];
  if (int e = ReadAt(ix->fd, h, sizeof h, 0)) return e;
  ++blockReads;
  ix->root = Get32(h + ndx::RootAt);
  ix->blockCount = Get32(h + ndx::BlockCountAt);
  ix->keyLength = Get16(h + ndx::KeyLengthAt);
  ix->maxKeys = Get16(h + ndx::MaxKeysAt);
  ix->entryLength = Get16(h + ndx::EntryLengthAt);
  if (ix->keyLength < 1 || ix->keyLength > MaxKeyLength) return BadKeyLength;
  if (Get16(h + ndx::KeyTypeAt) != ndx::CharacterKeys) return UnsupportedKeyType;
  if (ix->entryLength != EntryLengthFor(ix->keyLength)) return DamagedIndexHeader;
  if (ix->maxKeys < 2 || ix->maxKeys > detail::MaxKeysFor(ix->entryLength)) return DamagedIndexHeader;
  // The file may be longer than its block count says, but not shorter.
  if (ix->blockCount < 2 || ix->blockCount > MaxBlocks || off_t(ix->blockCount) * IndexBlockSize > size)
    return DamagedIndexHeader;
  if (ix->root < 1 || ix->root >= ix->blockCount) return IndexPointerOutOfRange;
  Node* root = nullptr;
  // Load relies on the block count and the key, entry and node sizes, so it comes after their
  // checks.
  if (int e = ix->Load(ix->root, root)) return e;
  return Store(std::move(ix), handle);
}

int CloseIndex(int handle) {
  Index* ix = detail::FindIndex(handle);
  if (!ix) return BadHandle;
  // When the flush fails the index stays open with its changes, and the caller may try again or
  // call AbandonIndex.
  if (int e = ix->Flush()) return e;
  const int fd = ix->fd;
  // Taken from the index so that the destructor does not close it a second time and the result of
  // the close can be returned.
  ix->fd = -1;
  Indexes()[size_t(handle) - 1].reset();
  return CloseHostFile(fd);
}

void AbandonIndex(int handle) {
  Index* ix = detail::FindIndex(handle);
  if (!ix) return;
  const int fd = ix->fd;
  ix->fd = -1;
  Indexes()[size_t(handle) - 1].reset();
  if (fd >= 0) (void)CloseHostFile(fd);
}

int IndexKeyLength(int handle, int& keyLength) {
  keyLength = 0;
  Index* ix = detail::FindIndex(handle);
  if (!ix) return BadHandle;
  keyLength = ix->keyLength;
  return Ok;
}

int FlushIndex(int handle) {
  Index* ix = detail::FindIndex(handle);
  if (!ix) return BadHandle;
  return ix->Flush();
}

int FlushIndex(int handle, bool& unforced) {
  unforced = false;
  Index* ix = detail::FindIndex(handle);
  if (!ix) return BadHandle;
  if (int e = ix->Flush()) return e;
  // Asked after the flush, so that the writes just made are counted.
  unforced = !ix->readOnly && HostFileUnforced(ix->fd);
  return Ok;
}

int SyncIndex(int handle) {
  Index* ix = detail::FindIndex(handle);
  if (!ix) return BadHandle;
  if (int e = ix->Flush()) return e;
  return ix->readOnly ? Ok : SyncHostFileIfWritten(ix->fd);
}

// An error does not stop the loop: the other indexes are still flushed, and the first error is
// reported.
int FlushAllIndexes() {
  int first = Ok;
  for (auto& ix : Indexes())
    if (ix)
      if (int e = ix->Flush(); e && !first) first = e;
  return first;
}

void CloseAllIndexes() {
  auto& all = Indexes();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i]) (void)CloseIndex(int(i) + 1);  // at the end: nothing is left to tell
}

uint64_t IndexBlockReads() { return blockReads; }
uint64_t IndexNodeVisits() { return nodeVisits; }

}  // namespace dbase
