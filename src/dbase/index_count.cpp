// Counting the entries of an index: a walk of the tree through its interior nodes that reads only
// the first bytes of each leaf (its entry count), so counting costs a few bytes a leaf.
#include <vector>

#include "dbase/errors.h"
#include "dbase/file_io.h"
#include "dbase/index_file.h"
#include "dbase/index_store.h"

namespace dbase {

namespace detail {
Index* FindIndex(int handle);
}

namespace {

using detail::Index;
using detail::MaxDepth;
using detail::Node;

// A block still to be counted and how deep in the tree it lies.
struct Pending {
  uint32_t block = 0;
  size_t depth = 0;
};

int Count(Index& ix, uint64_t& count) {
  // A block reached twice means shared or looping pointers, which would count entries twice.
  std::vector<bool> seen(ix.blockCount, false);
  std::vector<Pending> pending{{ix.root, 1}};
  while (!pending.empty()) {
    const Pending p = pending.back();
    pending.pop_back();
    if (p.depth > MaxDepth) return IndexLoop;
    if (p.block < 1 || p.block >= ix.blockCount) return IndexPointerOutOfRange;
    if (seen[p.block]) return IndexLoop;
    seen[p.block] = true;
    Node* node = p.block < ix.cache.size() ? ix.cache[p.block].get() : nullptr;
    if (!node) {
      // A block starts with its entry count; a leaf's first child pointer, after it, is 0.
      unsigned char b[ndx::EntriesAt + ndx::RecordNoAt];
      if (int e = ReadAt(ix.fd, b, sizeof b, off_t(p.block) * IndexBlockSize))
        return e == ShortRead ? IndexPointerOutOfRange : e;
      const uint32_t k = Get32(b + ndx::KeyCountAt);
      if (k > uint32_t(ix.maxKeys)) return DamagedIndexNode;
      if (Get32(ndx::EntryOf(b, 0, ix.entryLength) + ndx::ChildAt) == 0) {
        count += k;
        continue;
      }
      if (int e = ix.Load(p.block, node)) return e;
    }
    if (node->leaf) {
      count += node->Count();
      continue;
    }
    pending.push_back({node->last, p.depth + 1});
    for (const detail::Ref& e : node->refs) pending.push_back({e.child, p.depth + 1});
  }
  return Ok;
}

}  // namespace

int CountEntries(int handle, uint64_t& count) {
  count = 0;
  Index* ix = detail::FindIndex(handle);
  if (!ix) return BadHandle;
  if (int e = ix->Trim()) return e;
  const int e = Count(*ix, count);
  if (e != Ok) count = 0;
  return e;
}

}  // namespace dbase
