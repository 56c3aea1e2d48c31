// Inside the index engine: an open index with its block cache and current position. Only the
// engine's own files include this.
#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dbase/index_file.h"

// The byte layout of an index file: 512-byte blocks, block 0 the header, the others nodes.
namespace dbase::ndx {

// The header block.
constexpr int RootAt = 0;          // 32 bits: the root node's block
constexpr int BlockCountAt = 4;    // 32 bits: blocks in the file, the header too
constexpr int KeyLengthAt = 12;    // 16 bits
constexpr int MaxKeysAt = 14;      // 16 bits: keys a node may hold
constexpr int KeyTypeAt = 16;      // 16 bits: 0 for character keys, the only kind written or read
constexpr int EntryLengthAt = 18;  // 16 bits
constexpr uint16_t CharacterKeys = 0;
// Root and block count: what changes as the tree grows.
constexpr int HeaderCountsSize = 8;

// A node block: the key count, then the entries, then (interior nodes) one more child pointer.
constexpr int KeyCountAt = 0;  // 32 bits
constexpr int EntriesAt = 4;
// Within an entry: the child block (0 in a leaf), the record number (0 in an interior node), the key.
constexpr int ChildAt = 0;
constexpr int RecordNoAt = 4;
constexpr int KeyAt = 8;
// A node's bytes besides its entries: the key count and the last child pointer.
constexpr int NodeOverhead = EntriesAt + 4;
static_assert(KeyCountAt + 4 == EntriesAt && RecordNoAt + 4 == KeyAt);

// Entry i (0-based) of a node block; i == the key count gives the last child pointer.
inline unsigned char* EntryOf(unsigned char* block, size_t i, int entryLength) {
  return block + EntriesAt + i * size_t(entryLength);
}
inline const unsigned char* EntryOf(const unsigned char* block, size_t i, int entryLength) {
  return block + EntriesAt + i * size_t(entryLength);
}

}  // namespace dbase::ndx

namespace dbase::detail {

// Deeper than any real tree: a longer path means the pointers loop.
constexpr size_t MaxDepth = 32;
constexpr uint32_t MaxBlocks = 1u << 22;  // 2 GB of blocks

inline int EntryLengthFor(int keyLength) { return (keyLength + ndx::KeyAt + 3) / 4 * 4; }
inline int MaxKeysFor(int entryLength) { return (IndexBlockSize - ndx::NodeOverhead) / entryLength; }
// The header block of an index: root and block count, key length and what follows from it.
void FillHeader(unsigned char* block, int keyLength, uint32_t root, uint32_t blockCount);

// A key's first eight bytes as one number, zeros past its end: keys whose heads differ sort as
// their heads do, so most comparisons of a search end without reaching the key's own memory.
inline uint64_t KeyHead(std::string_view key) {
  uint64_t head = 0;
  if (key.size() >= 8) {
    // Read as a big-endian number, so that it orders as the bytes do.
    std::memcpy(&head, key.data(), 8);
    if constexpr (std::endian::native == std::endian::little) head = __builtin_bswap64(head);
    return head;
  }
  for (size_t i = 0; i < 8; ++i) head = head << 8 | (i < key.size() ? uint8_t(key[i]) : 0);
  return head;
}

// An entry's child block (interior node) or record number (leaf), and its key's head.
struct Ref {
  uint32_t child = 0;
  uint32_t recordNo = 0;
  uint64_t head = 0;
};

// A leaf holds entries with record numbers; an interior node holds k separators (the highest key
// of each child's subtree) and k + 1 children, the last one in `last`. The keys, all of the
// index's length, lie one after another in one buffer: a node is two allocations, not one a key.
struct Node {
  explicit Node(int keyLength) : length(size_t(keyLength)) {}
  bool leaf = true;
  uint32_t last = 0;
  bool dirty = false;
  size_t length;
  std::vector<Ref> refs;
  std::string keys;

  size_t Count() const { return refs.size(); }
  std::string_view Key(size_t i) const { return std::string_view(keys.data() + i * length, length); }
  void SetKey(size_t i, std::string_view key) {
    keys.replace(i * length, length, key);
    refs[i].head = KeyHead(key);
  }
  void Insert(size_t i, std::string_view key, uint32_t child, uint32_t recordNo) {
    keys.insert(i * length, key);
    refs.insert(refs.begin() + long(i), Ref{child, recordNo, KeyHead(key)});
  }
  void Erase(size_t i) { EraseRange(i, i + 1); }
  void EraseRange(size_t from, size_t to) {
    keys.erase(from * length, (to - from) * length);
    refs.erase(refs.begin() + long(from), refs.begin() + long(to));
  }
  // The first n entries of another node, as this node's entries.
  void TakeFront(const Node& from, size_t n) {
    keys.assign(from.keys, 0, n * length);
    refs.assign(from.refs.begin(), from.refs.begin() + long(n));
  }
};

// One step of a path from the root: the block and the child slot (interior) or entry (leaf).
struct Level {
  uint32_t block = 0;
  int slot = 0;
};
using Path = std::vector<Level>;

enum class At { Nowhere, OnEntry, BeforeEntry, BeforeFirst, AfterLast };

struct Cursor {
  At at = At::Nowhere;
  Path path;
  // The entry the position refers to, for finding it again after the tree changed.
  std::string key;
  uint32_t recordNo = 0;
  uint64_t version = 0;
  // Nodes entered since the walk began or turned: more than the file has blocks means the
  // pointers are shared or loop.
  uint64_t steps = 0;
  int direction = 0;
};

struct Index {
  int fd = -1;
  bool readOnly = false;
  int keyLength = 0;
  int entryLength = 0;
  int maxKeys = 0;
  uint32_t root = 1;
  uint32_t blockCount = 2;
  bool headerDirty = false;
  // Nodes in memory by block number (empty where not read); cached counts them.
  std::vector<std::unique_ptr<Node>> cache;
  size_t cached = 0;
  size_t trimHand = 0;  // where the last trim stopped
  std::vector<uint32_t> freeBlocks;
  // Blocks read at once when the loads go through the file in order (a walk over the leaves of an
  // index written whole lies in block order): the first and how many; emptied by every write.
  std::unique_ptr<unsigned char[]> ahead;
  uint32_t aheadFirst = 0, aheadCount = 0;
  uint32_t lastRead = 0;
  Cursor cursor;
  // The path of the operation in hand, its memory kept from call to call.
  Path work;
  // Raised by every change of the tree.
  uint64_t version = 1;

  ~Index();
  // A node known to be in memory (on the path of the operation in hand).
  Node& At(uint32_t block) { return *cache[block]; }
  // The node of a block, from the cache or the file (checked before it is used).
  int Load(uint32_t block, Node*& node);
  // The bytes of a block not in the cache: from the blocks read ahead, or the file.
  int ReadBlock(uint32_t block, unsigned char* b);
  // A new empty node, already marked changed.
  int Allocate(uint32_t& block, Node*& node);
  void Release(uint32_t block);
  Node* Keep(uint32_t block, Node&& node);
  int Flush();
  // The node's block added to the end of a run of blocks to write.
  void PutNode(std::vector<unsigned char>& run, Node& n, std::vector<Node*>& runNodes) const;
  // Lets a quarter of the cache go when it has grown large (only between operations).
  int Trim();
};

}  // namespace dbase::detail
