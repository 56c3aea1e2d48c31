// The B-tree of an index: descending, walking, adding and deleting entries, positioning.
#include <algorithm>
#include <cstring>

#include "dbase/errors.h"
#include "dbase/index_file.h"
#include "dbase/index_store.h"

namespace dbase {

using detail::At;
using detail::Cursor;
using detail::Index;
using detail::MaxDepth;
using detail::Level;
using detail::Node;
using detail::Path;

namespace detail {
Index* FindIndex(int handle);
}

namespace {

// Key against a search text, byte by byte; a text that is a beginning of the key sorts before it.
int Compare(std::string_view key, std::string_view text) {
  const size_t n = std::min(key.size(), text.size());
  if (n > 0)
    if (int r = std::memcmp(key.data(), text.data(), n)) return r;
  if (key.size() == text.size()) return 0;
  return key.size() < text.size() ? -1 : 1;
}

uint32_t ChildAt(const Node& n, int slot) {
  return size_t(slot) < n.Count() ? n.refs[size_t(slot)].child : n.last;
}

// Enters a block one level below the end of the path.
int Push(Index& ix, Path& path, uint32_t block, Node*& node, uint64_t* steps) {
  if (path.size() >= MaxDepth) return IndexLoop;
  for (const Level& l : path)
    if (l.block == block) return IndexLoop;
  if (steps && ++*steps > uint64_t(ix.blockCount) + MaxDepth) return IndexLoop;
  if (int e = ix.Load(block, node)) return e;
  path.push_back(Level{block, 0});
  return Ok;
}

// Down from the root; at each interior node the first child whose separator is >= the text
// (upper: > the text), at the leaf the first entry >= (upper: >) the text.
int Descend(Index& ix, std::string_view text, bool upper, Path& path) {
  path.clear();
  // Room for a deep tree at once: a path that grew a level at a time was three allocations a look-up.
  path.reserve(8);
  Node* n = nullptr;
  if (int e = Push(ix, path, ix.root, n, nullptr)) return e;
  const uint64_t head = detail::KeyHead(text);
  while (true) {
    // Keys are in order, so the entries before the slot form a prefix of the node.
    size_t low = 0, high = n->Count();
    while (low < high) {
      const size_t mid = (low + high) / 2;
      const uint64_t at = n->refs[mid].head;
      const int c = at != head ? (at < head ? -1 : 1) : Compare(n->Key(mid), text);
      if (upper ? c <= 0 : c < 0)
        low = mid + 1;
      else
        high = mid;
    }
    const int slot = int(low);
    path.back().slot = slot;
    if (n->leaf) return Ok;
    if (int e = Push(ix, path, ChildAt(*n, slot), n, nullptr)) return e;
  }
}

// From a child slot of the interior node at the end of the path, down to the first (or last)
// entry of that subtree.
int DescendEdge(Index& ix, Path& path, bool first, uint64_t* steps) {
  Node* n = nullptr;
  if (int e = ix.Load(path.back().block, n)) return e;
  while (!n->leaf) {
    if (int e = Push(ix, path, ChildAt(*n, path.back().slot), n, steps)) return e;
    path.back().slot = first ? 0 : int(n->Count());
  }
  if (!first) path.back().slot = int(n->Count()) - 1;
  return Ok;
}

// Makes the leaf slot at the end of the path an entry, moving on to the following leaves while
// it is past the end of its leaf (forward) or before its beginning (backward).
int Settle(Index& ix, Path& path, bool forward, uint64_t* steps) {
  while (true) {
    Node* leaf = nullptr;
    if (int e = ix.Load(path.back().block, leaf)) return e;
    const int slot = path.back().slot;
    if (slot >= 0 && size_t(slot) < leaf->Count()) return Ok;
    path.pop_back();
    while (!path.empty()) {
      Node* p = nullptr;
      if (int e = ix.Load(path.back().block, p)) return e;
      if (forward && size_t(path.back().slot) < p->Count()) {
        ++path.back().slot;
        break;
      }
      if (!forward && path.back().slot > 0) {
        --path.back().slot;
        break;
      }
      path.pop_back();
    }
    if (path.empty()) return EndOfIndex;
    if (int e = DescendEdge(ix, path, forward, steps)) return e;
  }
}

int Step(Index& ix, Path& path, bool forward, uint64_t* steps) {
  path.back().slot += forward ? 1 : -1;
  return Settle(ix, path, forward, steps);
}

// The key and record number of the leaf entry at the end of the path.
struct EntryView {
  std::string_view key;
  uint32_t recordNo;
};
EntryView EntryAt(Index& ix, const Path& path) {
  const Node& n = ix.At(path.back().block);
  const size_t slot = size_t(path.back().slot);
  return EntryView{n.Key(slot), n.refs[slot].recordNo};
}

// The path to the entry of exactly this key and record number.
int FindExact(Index& ix, std::string_view key, uint32_t recordNo, Path& path) {
  if (int e = Descend(ix, key, false, path)) return e;
  uint64_t steps = 0;
  int e = Settle(ix, path, true, &steps);
  while (e == Ok) {
    const EntryView entry = EntryAt(ix, path);
    if (Compare(entry.key, key) != 0) return EntryNotFound;
    if (entry.recordNo == recordNo) return Ok;
    e = Step(ix, path, true, &steps);
  }
  return e == EndOfIndex ? EntryNotFound : e;
}

void Place(Index& ix, Cursor& c, At at, const Path& path) {
  c.at = at;
  c.path = path;
  const EntryView e = EntryAt(ix, path);
  c.key = e.key;
  c.recordNo = e.recordNo;
  c.version = ix.version;
}

// After the tree changed, finds the entry the position refers to again.
int Relocate(Index& ix, Cursor& c) {
  if ((c.at != At::OnEntry && c.at != At::BeforeEntry) || c.version == ix.version) return Ok;
  c.steps = 0;
  Path& path = ix.work;
  int e = FindExact(ix, c.key, c.recordNo, path);
  if (e == Ok) {
    Place(ix, c, c.at, path);
    return Ok;
  }
  if (e != EntryNotFound) return e;
  e = Descend(ix, c.key, true, path);
  if (e == Ok) e = Settle(ix, path, true, nullptr);
  if (e == EndOfIndex) {
    c.at = At::AfterLast;
    return Ok;
  }
  if (e == Ok) Place(ix, c, At::BeforeEntry, path);
  return e;
}

void UpdateMax(Index& ix, const Path& path, size_t level, std::string_view key) {
  while (level-- > 0) {
    Node& p = ix.At(path[level].block);
    if (size_t(path[level].slot) < p.Count()) {
      p.SetKey(size_t(path[level].slot), key);
      p.dirty = true;
      return;
    }
  }
}

// The child at the slot of the interior node at the end of the path has gone.
void RemoveChild(Index& ix, Path& path) {
  while (true) {
    const uint32_t block = path.back().block;
    Node& p = ix.At(block);
    const size_t slot = size_t(path.back().slot);
    p.dirty = true;
    if (p.Count() == 0) {
      if (path.size() == 1) {
        p = Node(ix.keyLength);
        p.dirty = true;
        return;
      }
      ix.Release(block);
      path.pop_back();
      continue;
    }
    if (slot < p.Count()) {
      p.Erase(slot);
    } else {
      const std::string max(p.Key(p.Count() - 1));
      p.last = p.refs.back().child;
      p.Erase(p.Count() - 1);
      UpdateMax(ix, path, path.size() - 1, max);
    }
    if (p.Count() == 0) {
      // One child left: it takes the node's place.
      const uint32_t only = p.last;
      if (path.size() == 1) {
        ix.root = only;
        ix.headerDirty = true;
      } else {
        const Level& up = path[path.size() - 2];
        Node& g = ix.At(up.block);
        if (size_t(up.slot) < g.Count())
          g.refs[size_t(up.slot)].child = only;
        else
          g.last = only;
        g.dirty = true;
      }
      ix.Release(block);
    }
    return;
  }
}

void RemoveAt(Index& ix, Path& path) {
  const uint32_t block = path.back().block;
  Node& leaf = ix.At(block);
  const size_t slot = size_t(path.back().slot);
  const bool wasLast = slot + 1 == leaf.Count();
  leaf.Erase(slot);
  leaf.dirty = true;
  if (leaf.Count() == 0 && path.size() > 1) {
    ix.Release(block);
    path.pop_back();
    RemoveChild(ix, path);
  } else if (wasLast && leaf.Count() > 0) {
    UpdateMax(ix, path, path.size() - 1, leaf.Key(leaf.Count() - 1));
  }
}

// Splits the nodes of the path that hold more entries than a block does, from the leaf up.
int SplitUp(Index& ix, const Path& path, bool appended) {
  for (size_t level = path.size(); level-- > 0;) {
    Node* n = &ix.At(path[level].block);
    const size_t count = n->Count();
    if (count <= size_t(ix.maxKeys)) return Ok;
    uint32_t leftBlock = 0;
    Node* left = nullptr;
    if (int e = ix.Allocate(leftBlock, left)) return e;
    n = &ix.At(path[level].block);
    std::string up;
    left->leaf = n->leaf;
    if (n->leaf) {
      // Keys added in order fill the left node completely.
      const size_t m = appended ? count - 1 : count / 2;
      left->TakeFront(*n, m);
      n->EraseRange(0, m);
      up = left->Key(m - 1);
    } else {
      const size_t m = count / 2;
      left->TakeFront(*n, m);
      left->last = n->refs[m].child;
      up = n->Key(m);
      n->EraseRange(0, m + 1);
    }
    n->dirty = true;
    if (level == 0) {
      uint32_t rootBlock = 0;
      Node* root = nullptr;
      if (int e = ix.Allocate(rootBlock, root)) return e;
      root->leaf = false;
      root->Insert(0, up, leftBlock, 0);
      root->last = path[0].block;
      ix.root = rootBlock;
      ix.headerDirty = true;
      return Ok;
    }
    Node& p = ix.At(path[level - 1].block);
    p.Insert(size_t(path[level - 1].slot), up, leftBlock, 0);
    p.dirty = true;
    appended = false;
  }
  return Ok;
}

int Writable(Index* ix, std::string_view key, uint32_t recordNo) {
  if (!ix) return BadHandle;
  if (ix->readOnly) return ReadOnlyFile;
  if (key.size() != size_t(ix->keyLength)) return WrongKeySize;
  if (recordNo == 0) return BadRecordNumber;
  return ix->Trim();
}

}  // namespace

int AddEntry(int handle, std::string_view key, uint32_t recordNo) {
  Index* ix = detail::FindIndex(handle);
  if (int e = Writable(ix, key, recordNo)) return e;
  // The index's own path, kept from call to call: an entry added or deleted allocates no path.
  Path& path = ix->work;
  if (int e = Descend(*ix, key, true, path)) return e;
  Node& leaf = ix->At(path.back().block);
  const size_t slot = size_t(path.back().slot);
  leaf.Insert(slot, key, 0, recordNo);
  leaf.dirty = true;
  ++ix->version;
  return SplitUp(*ix, path, slot + 1 == leaf.Count());
}

int DeleteEntry(int handle, std::string_view key, uint32_t recordNo) {
  Index* ix = detail::FindIndex(handle);
  if (int e = Writable(ix, key, recordNo)) return e;
  Path& path = ix->work;
  if (int e = FindExact(*ix, key, recordNo, path)) return e;
  Cursor& c = ix->cursor;
  const bool atThis = (c.at == At::OnEntry || c.at == At::BeforeEntry) && c.recordNo == recordNo &&
                      Compare(c.key, key) == 0;
  if (atThis) {
    // The position moves to before the entry that follows the deleted one.
    Path next = path;
    const int e = Step(*ix, next, true, nullptr);
    if (e == Ok) {
      Place(*ix, c, At::BeforeEntry, next);
    } else if (e == EndOfIndex) {
      c.at = At::AfterLast;
    } else {
      return e;
    }
  }
  RemoveAt(*ix, path);
  ++ix->version;
  return Ok;
}

int Position(int handle, Seek operation, std::string_view text, std::string& key, uint32_t& recordNo) {
  key.clear();
  recordNo = 0;
  Index* ix = detail::FindIndex(handle);
  if (!ix) return BadHandle;
  if (int e = ix->Trim()) return e;
  Cursor& c = ix->cursor;
  if (int e = Relocate(*ix, c)) return e;
  const int direction = operation == Seek::Next ? 1 : operation == Seek::Previous ? -1 : 0;
  if (direction == 0 || direction != c.direction) c.steps = 0;
  c.direction = direction;
  Path& path = ix->work;
  int e = Ok;
  At found = At::OnEntry;

  switch (operation) {
    case Seek::Find:
    case Seek::Nearest: {
      const std::string_view t = text.substr(0, size_t(ix->keyLength));
      e = Descend(*ix, t, false, path);
      if (e == Ok) e = Settle(*ix, path, true, &c.steps);
      if (e == EndOfIndex) {
        c.at = At::AfterLast;
        return NoKey;
      }
      if (e == Ok && operation == Seek::Find && EntryAt(*ix, path).key.compare(0, t.size(), t) != 0) {
        Place(*ix, c, At::BeforeEntry, path);
        return NoKey;
      }
      break;
    }
    case Seek::First:
    case Seek::Next:
    case Seek::Previous: {
      const bool forward = operation != Seek::Previous;
      At from = operation == Seek::First ? At::Nowhere : c.at;
      if (from == At::Nowhere) from = forward ? At::BeforeFirst : At::AfterLast;
      if ((forward && from == At::AfterLast) || (!forward && from == At::BeforeFirst)) return EndOfIndex;
      if (from == At::BeforeFirst || from == At::AfterLast) {
        path.clear();
        Node* root = nullptr;
        e = Push(*ix, path, ix->root, root, nullptr);
        if (e == Ok) {
          path.back().slot = forward ? 0 : int(root->Count());
          if (!root->leaf) e = DescendEdge(*ix, path, forward, &c.steps);
          else if (!forward) path.back().slot = int(root->Count()) - 1;
        }
        if (e == Ok) e = Settle(*ix, path, forward, &c.steps);
      } else {
        path = c.path;
        // Before an entry, Next returns that entry itself.
        e = (from == At::BeforeEntry && forward) ? Ok : Step(*ix, path, forward, &c.steps);
      }
      if (e == EndOfIndex) {
        c.at = forward ? At::AfterLast : At::BeforeFirst;
        return EndOfIndex;
      }
      break;
    }
  }
  if (e != Ok) {
    c.at = At::Nowhere;
    return e;
  }
  Place(*ix, c, found, path);
  key = c.key;
  recordNo = c.recordNo;
  return Ok;
}

}  // namespace dbase
