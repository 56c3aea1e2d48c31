// A whole index written in one pass from its entries: one sort, then the tree bottom up.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "dbase/errors.h"
#include "dbase/file_io.h"
#include "dbase/index_file.h"
#include "dbase/index_store.h"

namespace dbase {

namespace {
// Bytes an entry held takes while its run is sorted: the key, its record number, the sort's item
// and the order.
size_t HeldBytes(int keyLength) { return size_t(keyLength) + 32; }
}  // namespace

IndexEntries::IndexEntries(int keyLength, size_t budget, std::string runPath)
    : keyLength_(keyLength), runPath_(std::move(runPath)) {
  if (budget > 0 && keyLength > 0) most_ = std::max<size_t>(64, budget / HeldBytes(keyLength));
}

IndexEntries::~IndexEntries() {
  if (runFd_ >= 0) ::close(runFd_);
}

void IndexEntries::Reserve(size_t count) {
  if (most_ > 0) count = std::min(count, most_);
  keys_.reserve(count * size_t(keyLength_));
  records_.reserve(count);
}

int IndexEntries::Add(std::string_view key, uint32_t recordNo) {
  if (key.size() != size_t(keyLength_)) return WrongKeySize;
  if (recordNo == 0) return BadRecordNumber;
  ordered_ = false;
  if (most_ > 0 && records_.size() >= most_)
    if (int e = WriteRun()) return e;
  // Room for a whole run at once: the memory is the host's to give page by page as it is filled,
  // and the keys are never copied as they grow.
  if (most_ > 0 && records_.capacity() == 0) Reserve(most_);
  keys_.append(key);
  records_.push_back(recordNo);
  return Ok;
}

namespace {

// The first sixteen key bytes as two numbers, so most comparisons never leave the sort's own array
// (the keys' leading parts, week and status, are alike in most entries).
struct KeyHead {
  uint64_t high = 0, low = 0;
  bool operator==(const KeyHead&) const = default;
  bool operator<(const KeyHead& o) const { return high != o.high ? high < o.high : low < o.low; }
};
constexpr size_t HeadBytes = 16;

KeyHead HeadOf(const char* key, size_t keyLength) {
  const std::string_view k(key, keyLength);
  return KeyHead{detail::KeyHead(k.substr(0, 8)), keyLength > 8 ? detail::KeyHead(k.substr(8, 8)) : 0};
}

struct SortItem {
  KeyHead head;
  uint32_t at;
  uint32_t recordNo;  // in the padding the head leaves: equal keys are ordered without a look elsewhere
};

// The positions of the entries held in key order, equal keys by record number.
std::vector<uint32_t> SortedOrder(const IndexEntries& entries) {
  const size_t length = size_t(entries.KeyLength());
  std::vector<SortItem> items(entries.Held());
  for (size_t i = 0; i < items.size(); ++i)
    items[i] = SortItem{HeadOf(entries.KeyAt(i), length), uint32_t(i), entries.RecordAt(i)};
  const size_t rest = length > HeadBytes ? length - HeadBytes : 0;
  std::sort(items.begin(), items.end(), [&](const SortItem& a, const SortItem& b) {
    if (!(a.head == b.head)) return a.head < b.head;
    if (rest > 0)
      if (int c = std::memcmp(entries.KeyAt(a.at) + HeadBytes, entries.KeyAt(b.at) + HeadBytes, rest)) return c < 0;
    return a.recordNo < b.recordNo;
  });
  std::vector<uint32_t> order(items.size());
  for (size_t i = 0; i < items.size(); ++i) order[i] = items[i].at;
  return order;
}

}  // namespace

void IndexEntries::SortHeld() {
  if (ordered_) return;
  order_ = SortedOrder(*this);
  ordered_ = true;
}

void SortHeldTogether(const std::vector<IndexEntries*>& all) {
  const size_t workers = std::min<size_t>({all.size(), std::max(1u, std::thread::hardware_concurrency()), 4});
  if (workers <= 1) {
    for (IndexEntries* e : all) e->SortHeld();
    return;
  }
  // Each index is sorted by one worker alone: the workers share nothing but the next number.
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < all.size();) all[i]->SortHeld();
  };
  std::vector<std::thread> threads;
  for (size_t w = 1; w < workers; ++w) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
}

int IndexEntries::WriteRun() {
  if (runFd_ < 0) {
    if (int e = CreateHostFile(runPath_, runFd_)) return e;
    ::unlink(runPath_.c_str());
  }
  const std::vector<uint32_t> order = SortedOrder(*this);
  const size_t each = size_t(keyLength_) + 4;
  off_t at = off_t(written_ * each);
  std::string chunk;
  chunk.reserve(size_t(1) << 16);
  for (size_t i = 0; i < order.size(); ++i) {
    chunk.append(KeyAt(order[i]), size_t(keyLength_));
    unsigned char r[4];
    Put32(r, records_[order[i]]);
    chunk.append(reinterpret_cast<const char*>(r), 4);
    if (chunk.size() + each > chunk.capacity() || i + 1 == order.size()) {
      if (int e = WriteAt(runFd_, chunk.data(), chunk.size(), at)) return e;
      at += off_t(chunk.size());
      chunk.clear();
    }
  }
  runs_.push_back(order.size());
  written_ += order.size();
  keys_.clear();
  records_.clear();
  ordered_ = false;
  return Ok;
}

namespace {

// Every entry in key order, equal keys by record number: the runs written out and the entries
// held, merged.
class SortedEntries {
 public:
  explicit SortedEntries(const IndexEntries& entries)
      : entries_(entries),
        length_(size_t(entries.KeyLength())),
        sorted_(entries.HeldOrder() != nullptr ? std::vector<uint32_t>() : SortedOrder(entries)),
        order_(entries.HeldOrder() != nullptr ? *entries.HeldOrder() : sorted_) {
    size_t start = 0;
    for (size_t count : entries.Runs()) {
      Source run;
      run.start = start;
      run.count = count;
      sources_.push_back(std::move(run));
      start += count;
    }
    Source held;
    held.count = order_.size();
    held.held = true;
    sources_.push_back(std::move(held));
    merging_ = sources_.size() > 1;
  }
  // order_ may be this one's own sorted_: never copied or moved.
  SortedEntries(const SortedEntries&) = delete;
  SortedEntries& operator=(const SortedEntries&) = delete;
  // The next entry; its key stays valid until the next call.
  int Next(const char*& key, uint32_t& recordNo) {
    const auto after = [this](size_t a, size_t b) { return After(a, b); };
    if (!started_) {
      started_ = true;
      for (size_t s = 0; s < sources_.size(); ++s) {
        if (int e = Advance(s)) return e;
        if (sources_[s].live) heap_.push_back(s);
      }
      std::make_heap(heap_.begin(), heap_.end(), after);
    } else if (!heap_.empty()) {
      // The source of the entry returned last moves on, and sinks to its place.
      const size_t s = heap_.front();
      if (int e = Advance(s)) return e;
      if (!sources_[s].live) {
        heap_.front() = heap_.back();
        heap_.pop_back();
      }
      SiftDown();
    }
    if (heap_.empty()) return ShortRead;
    const Source& top = sources_[heap_.front()];
    key = top.key;
    recordNo = top.recordNo;
    return Ok;
  }

 private:
  static constexpr size_t ChunkEntries = 2048;
  struct Source {
    size_t start = 0, count = 0;  // a run's first entry in the run file, and its entries
    bool held = false;            // the entries held, in order_
    size_t next = 0;              // entries of the source taken so far
    bool live = false;            // key and recordNo are its current entry
    const char* key = nullptr;
    KeyHead head;
    uint32_t recordNo = 0;
    std::string chunk;            // a run's entries read ahead
    size_t inChunk = 0;
  };
  // The heap keeps the least entry at the front: a sorts after b.
  bool After(size_t a, size_t b) const {
    const Source& x = sources_[a];
    const Source& y = sources_[b];
    if (!(x.head == y.head)) return y.head < x.head;
    if (length_ > HeadBytes)
      if (int c = std::memcmp(x.key + HeadBytes, y.key + HeadBytes, length_ - HeadBytes)) return c > 0;
    return x.recordNo > y.recordNo;
  }
  // The front moved on: it goes down past every child that sorts before it.
  void SiftDown() {
    const size_t n = heap_.size();
    for (size_t at = 0;;) {
      size_t least = at;
      for (size_t child = 2 * at + 1; child <= 2 * at + 2 && child < n; ++child)
        if (After(heap_[least], heap_[child])) least = child;
      if (least == at) return;
      std::swap(heap_[at], heap_[least]);
      at = least;
    }
  }

  int Advance(size_t s) {
    Source& src = sources_[s];
    src.live = src.next < src.count;
    if (!src.live) return Ok;
    if (src.held) {
      const uint32_t at = order_[src.next];
      src.key = entries_.KeyAt(at);
      src.recordNo = entries_.RecordAt(at);
    } else {
      const size_t each = length_ + 4;
      if (src.inChunk * each >= src.chunk.size()) {
        const size_t n = std::min(ChunkEntries, src.count - src.next);
        src.chunk.resize(n * each);
        if (int e = ReadAt(entries_.RunFile(), src.chunk.data(), src.chunk.size(), off_t((src.start + src.next) * each)))
          return e;
        src.inChunk = 0;
      }
      const char* p = src.chunk.data() + src.inChunk * each;
      src.key = p;
      src.recordNo = Get32(reinterpret_cast<const unsigned char*>(p) + length_);
      ++src.inChunk;
    }
    if (merging_) src.head = HeadOf(src.key, length_);
    ++src.next;
    return Ok;
  }

  const IndexEntries& entries_;
  size_t length_;
  std::vector<uint32_t> sorted_;        // the order made here, when the entries held none
  const std::vector<uint32_t>& order_;  // the entries held, in key order
  std::vector<Source> sources_;
  std::vector<size_t> heap_;
  bool started_ = false;
  bool merging_ = false;  // more than one source: the heads are needed to choose between them
};

// Blocks written one after another from block 0, in large writes: chunks of up to 256 blocks,
// none larger than the file (a small index is not given a buffer for a large one).
class BlockWriter {
 public:
  BlockWriter(int fd, uint64_t blocks)
      : fd_(fd), chunk_(size_t(std::min<uint64_t>(blocks, ChunkBlocks))), buffer_(chunk_ * IndexBlockSize) {}
  // The next block, zeroed.
  unsigned char* Next() {
    unsigned char* b = buffer_.data() + used_ * IndexBlockSize;
    std::memset(b, 0, IndexBlockSize);
    ++used_;
    return b;
  }
  // Writes the chunk when it is full; the first error stays.
  int Wrote() { return used_ == chunk_ ? Drain() : error_; }
  int Drain() {
    if (error_ == Ok && used_ > 0) error_ = WriteAt(fd_, buffer_.data(), used_ * IndexBlockSize, at_);
    at_ += off_t(used_ * IndexBlockSize);
    used_ = 0;
    return error_;
  }

 private:
  static constexpr size_t ChunkBlocks = 256;
  int fd_;
  size_t chunk_;
  std::vector<unsigned char> buffer_;
  size_t used_ = 0;
  off_t at_ = 0;
  int error_ = Ok;
};

// The file descriptor closed on every path; Close reports what the host says.
class OpenFile {
 public:
  ~OpenFile() {
    if (fd >= 0) (void)CloseHostFile(fd);
  }
  int Close() {
    const int f = fd;
    fd = -1;
    return CloseHostFile(f);
  }
  int fd = -1;
};

size_t Parts(size_t items, size_t perPart) { return (items + perPart - 1) / perPart; }

// The tree's shape, worked out before any block is written (so that the header can go first):
// node counts per level, leaves at the bottom, each node of a level taking an even share of what
// the level below holds; the header block and every node.
struct TreeShape {
  std::vector<size_t> levels;
  uint64_t blockCount = 0;
};

int ShapeOf(const IndexEntries& entries, TreeShape& shape) {
  const int keyLength = entries.KeyLength();
  if (keyLength < 1 || keyLength > MaxKeyLength) return BadKeyLength;
  const size_t maxKeys = size_t(detail::MaxKeysFor(detail::EntryLengthFor(keyLength)));
  std::vector<size_t>& levels = shape.levels;
  levels.assign(1, std::max<size_t>(1, Parts(entries.Count(), maxKeys)));
  while (levels.back() > 1) levels.push_back(Parts(levels.back(), maxKeys + 1));
  shape.blockCount = 1;
  for (size_t nodes : levels) shape.blockCount += nodes;
  return shape.blockCount > detail::MaxBlocks ? IndexFull : Ok;
}

// The whole tree of the entries, of that shape, written into the open file from block 0.
int WriteIndexBlocks(int fd, const IndexEntries& entries, const TreeShape& shape) {
  const int keyLength = entries.KeyLength();
  const size_t entryLength = size_t(detail::EntryLengthFor(keyLength));
  const size_t count = entries.Count();
  const std::vector<size_t>& levels = shape.levels;
  const uint64_t blockCount = shape.blockCount;

  SortedEntries sorted(entries);
  BlockWriter out(fd, blockCount);
  detail::FillHeader(out.Next(), keyLength, uint32_t(blockCount - 1), uint32_t(blockCount));
  if (int e = out.Wrote()) return e;

  // For each node of the level just written, its highest key.
  const size_t length = size_t(keyLength);
  std::string highest;
  highest.reserve(levels[0] * length);
  const size_t leaves = levels[0];
  for (size_t leaf = 0; leaf < leaves; ++leaf) {
    const size_t from = leaf * count / leaves, to = (leaf + 1) * count / leaves;
    unsigned char* b = out.Next();
    Put32(b + ndx::KeyCountAt, uint32_t(to - from));
    for (size_t i = from; i < to; ++i) {
      const char* key = nullptr;
      uint32_t recordNo = 0;
      if (int e = sorted.Next(key, recordNo)) return e;
      unsigned char* p = ndx::EntryOf(b, i - from, entryLength);
      Put32(p + ndx::RecordNoAt, recordNo);
      std::memcpy(p + ndx::KeyAt, key, length);
    }
    if (to > from)
      highest.append(reinterpret_cast<const char*>(ndx::EntryOf(b, to - from - 1, entryLength) + ndx::KeyAt), length);
    if (int e = out.Wrote()) return e;
  }

  uint32_t firstChild = 1;  // the block of the first node of the level below
  for (size_t level = 1; level < levels.size(); ++level) {
    const size_t children = highest.size() / length, nodes = levels[level];
    std::string above;
    above.reserve(nodes * length);
    for (size_t node = 0; node < nodes; ++node) {
      const size_t from = node * children / nodes, to = (node + 1) * children / nodes;
      unsigned char* b = out.Next();
      Put32(b + ndx::KeyCountAt, uint32_t(to - from - 1));
      for (size_t c = from; c + 1 < to; ++c) {
        unsigned char* p = ndx::EntryOf(b, c - from, entryLength);
        Put32(p + ndx::ChildAt, firstChild + uint32_t(c));
        std::memcpy(p + ndx::KeyAt, highest.data() + c * length, length);
      }
      Put32(ndx::EntryOf(b, to - from - 1, entryLength) + ndx::ChildAt, firstChild + uint32_t(to - 1));
      above.append(highest, (to - 1) * length, length);
      if (int e = out.Wrote()) return e;
    }
    firstChild += uint32_t(children);
    highest = std::move(above);
  }
  return out.Drain();
}

int WriteIndexFile(const std::string& path, const IndexEntries& entries, bool force) {
  TreeShape shape;
  if (int e = ShapeOf(entries, shape)) return e;
  OpenFile file;
  if (int e = CreateHostFile(path, file.fd)) return e;
  if (int e = WriteIndexBlocks(file.fd, entries, shape)) return e;
  if (force) {
    if (int e = SyncHostFile(file.fd)) return e;
  } else {
    StartHostWriteBack(file.fd);
  }
  return file.Close();
}

}  // namespace

int WriteIndex(const std::string& path, const IndexEntries& entries) { return WriteIndexFile(path, entries, true); }

int WriteIndexUnforced(const std::string& path, const IndexEntries& entries) {
  return WriteIndexFile(path, entries, false);
}

int WriteIndexOver(int fd, const IndexEntries& entries, off_t lengthNow) {
  TreeShape shape;
  if (int e = ShapeOf(entries, shape)) return e;
  if (int e = WriteIndexBlocks(fd, entries, shape)) return e;
  const off_t length = off_t(shape.blockCount * uint64_t(IndexBlockSize));
  return length == lengthNow ? Ok : CutHostFile(fd, length);
}

}  // namespace dbase
