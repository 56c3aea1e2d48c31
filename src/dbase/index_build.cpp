// A whole index written in one pass from its entries: one sort, then the tree bottom up.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "dbase/errors.h"
#include "dbase/file_io.h"
#include "dbase/index_file.h"
#include "dbase/index_store.h"

namespace dbase {

void IndexEntries::Reserve(size_t count) {
  keys_.reserve(count * size_t(keyLength_));
  records_.reserve(count);
}

int IndexEntries::Add(std::string_view key, uint32_t recordNo) {
  if (key.size() != size_t(keyLength_)) return WrongKeySize;
  if (recordNo == 0) return BadRecordNumber;
  keys_.append(key);
  records_.push_back(recordNo);
  return Ok;
}

namespace {

// The first eight key bytes as one number, so most comparisons never leave the sort's own array.
struct SortItem {
  uint64_t head;
  uint32_t at;
};

uint64_t KeyHead(const char* key, int keyLength) {
  uint64_t head = 0;
  for (int i = 0; i < 8; ++i) head = head << 8 | (i < keyLength ? uint8_t(key[i]) : 0);
  return head;
}

// The positions of the entries in key order, equal keys by record number.
std::vector<uint32_t> SortedOrder(const IndexEntries& entries) {
  const int length = entries.KeyLength();
  std::vector<SortItem> items(entries.Count());
  for (size_t i = 0; i < items.size(); ++i) items[i] = SortItem{KeyHead(entries.KeyAt(i), length), uint32_t(i)};
  const size_t rest = length > 8 ? size_t(length - 8) : 0;
  std::sort(items.begin(), items.end(), [&](const SortItem& a, const SortItem& b) {
    if (a.head != b.head) return a.head < b.head;
    if (rest > 0)
      if (int c = std::memcmp(entries.KeyAt(a.at) + 8, entries.KeyAt(b.at) + 8, rest)) return c < 0;
    return entries.RecordAt(a.at) < entries.RecordAt(b.at);
  });
  std::vector<uint32_t> order(items.size());
  for (size_t i = 0; i < items.size(); ++i) order[i] = items[i].at;
  return order;
}

// Blocks written one after another from block 0, in large writes.
class BlockWriter {
 public:
  explicit BlockWriter(int fd) : fd_(fd), buffer_(ChunkBlocks * IndexBlockSize) {}
  // The next block, zeroed.
  unsigned char* Next() {
    unsigned char* b = buffer_.data() + used_ * IndexBlockSize;
    std::memset(b, 0, IndexBlockSize);
    ++used_;
    return b;
  }
  // Writes the chunk when it is full; the first error stays.
  int Wrote() { return used_ == ChunkBlocks ? Drain() : error_; }
  int Drain() {
    if (error_ == Ok && used_ > 0) error_ = WriteAt(fd_, buffer_.data(), used_ * IndexBlockSize, at_);
    at_ += off_t(used_ * IndexBlockSize);
    used_ = 0;
    return error_;
  }

 private:
  static constexpr size_t ChunkBlocks = 256;
  int fd_;
  std::vector<unsigned char> buffer_;
  size_t used_ = 0;
  off_t at_ = 0;
  int error_ = Ok;
};

// The file descriptor closed on every path; Close reports what the host says.
class OpenFile {
 public:
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
  int Close() {
    const int f = fd;
    fd = -1;
    return ::close(f) == 0 ? Ok : CloseFailed;
  }
  int fd = -1;
};

size_t Parts(size_t items, size_t perPart) { return (items + perPart - 1) / perPart; }

}  // namespace

int WriteIndex(const std::string& path, const IndexEntries& entries) {
  const int keyLength = entries.KeyLength();
  if (keyLength < 1 || keyLength > MaxKeyLength) return BadKeyLength;
  const size_t entryLength = size_t(detail::EntryLengthFor(keyLength));
  const size_t maxKeys = size_t(detail::MaxKeysFor(int(entryLength)));
  const size_t count = entries.Count();

  // The shape first, so that the header can go first: node counts per level, leaves at the bottom,
  // each node of a level taking an even share of what the level below holds.
  std::vector<size_t> levels{std::max<size_t>(1, Parts(count, maxKeys))};
  while (levels.back() > 1) levels.push_back(Parts(levels.back(), maxKeys + 1));
  uint64_t blockCount = 1;
  for (size_t nodes : levels) blockCount += nodes;
  if (blockCount > detail::MaxBlocks) return IndexFull;

  const std::vector<uint32_t> order = SortedOrder(entries);
  OpenFile file;
  if (int e = CreateHostFile(path, file.fd)) return e;
  BlockWriter out(file.fd);
  detail::FillHeader(out.Next(), keyLength, uint32_t(blockCount - 1), uint32_t(blockCount));
  if (int e = out.Wrote()) return e;

  // For each node of the level just written, the sorted position of its highest key.
  std::vector<uint32_t> highest;
  highest.reserve(levels[0]);
  const size_t leaves = levels[0];
  for (size_t leaf = 0; leaf < leaves; ++leaf) {
    const size_t from = leaf * count / leaves, to = (leaf + 1) * count / leaves;
    unsigned char* b = out.Next();
    Put32(b, uint32_t(to - from));
    for (size_t i = from; i < to; ++i) {
      unsigned char* p = b + 4 + (i - from) * entryLength;
      Put32(p + 4, entries.RecordAt(order[i]));
      std::memcpy(p + 8, entries.KeyAt(order[i]), size_t(keyLength));
    }
    if (to > from) highest.push_back(uint32_t(to - 1));
    if (int e = out.Wrote()) return e;
  }

  uint32_t firstChild = 1;  // the block of the first node of the level below
  for (size_t level = 1; level < levels.size(); ++level) {
    const size_t children = highest.size(), nodes = levels[level];
    std::vector<uint32_t> above;
    above.reserve(nodes);
    for (size_t node = 0; node < nodes; ++node) {
      const size_t from = node * children / nodes, to = (node + 1) * children / nodes;
      unsigned char* b = out.Next();
      Put32(b, uint32_t(to - from - 1));
      for (size_t c = from; c + 1 < to; ++c) {
        unsigned char* p = b + 4 + (c - from) * entryLength;
        Put32(p, firstChild + uint32_t(c));
        std::memcpy(p + 8, entries.KeyAt(order[highest[c]]), size_t(keyLength));
      }
      Put32(b + 4 + (to - from - 1) * entryLength, firstChild + uint32_t(to - 1));
      above.push_back(highest[to - 1]);
      if (int e = out.Wrote()) return e;
    }
    firstChild += uint32_t(children);
    highest = std::move(above);
  }
  if (int e = out.Drain()) return e;
  if (int e = SyncHostFile(file.fd)) return e;
  return file.Close();
}

}  // namespace dbase
