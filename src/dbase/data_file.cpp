#include "dbase/data_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstring>
#include <memory>

#include "dbase/dbf_layout.h"
#include "dbase/errors.h"
#include "dbase/file_io.h"
#include "dbase/header_check.h"

namespace dbase {

namespace {

using namespace dbf;

constexpr int MaxFields = 1024;
constexpr size_t MaxOpen = 256;
// Records are read through pages kept in memory. A write goes to the file at once and into the
// pages it touches, so they stay as the file is. When every frame is taken, one page gives way
// (the clock: the first not looked at since the hand last passed), so a scan of a file larger than
// the cache reuses its frames one by one and keeps its memory. A page is found by its number in a
// table of the file's pages (four bytes a page), not by a search.
constexpr off_t PageSize = 4096;
constexpr size_t MaxPages = 4096;  // 16 MB, taken only as a file's reads need them
// Pages read at once when the reads go through the file in order (a pass over every record).
constexpr size_t ReadAheadPages = 8;
// A pass's appends wait in memory up to this much, then go to the file in one write; the disk's
// room for them is taken ahead, from the first amount, twice as much each time, up to the most
// (a memory file system fills what it sets aside).
constexpr size_t MaxWaiting = 256 * 1024;
constexpr size_t FirstRoom = 16 * 1024;
constexpr size_t MostRoom = 1024 * 1024;

class PageCache {
 public:
  // The cached bytes of the page starting at page, or nullptr; valid tells how many there are.
  const char* Find(off_t page, size_t& valid) {
    const int32_t slot = SlotOf(page);
    if (slot < 0) return nullptr;
    Frame& f = frames_[size_t(slot)];
    f.referenced = true;
    valid = f.valid;
    return f.bytes.get();
  }
  bool Holds(off_t page) const { return SlotOf(page) >= 0; }
  // A frame for the page, to be filled by the caller (its old page, if any, given way).
  char* Take(off_t page) {
    size_t slot;
    if (frames_.size() < MaxPages) {
      slot = frames_.size();
      frames_.push_back(Frame{});
      frames_.back().bytes = std::make_unique<char[]>(size_t(PageSize));
    } else {
      while (frames_[hand_].page >= 0 && frames_[hand_].referenced) {
        frames_[hand_].referenced = false;
        hand_ = (hand_ + 1) % frames_.size();
      }
      slot = hand_;
      hand_ = (hand_ + 1) % frames_.size();
      if (frames_[slot].page >= 0) {
        slots_[size_t(frames_[slot].page / PageSize)] = -1;
        --held_;
      }
    }
    Frame& f = frames_[slot];
    f.page = page;
    f.valid = 0;
    f.referenced = true;
    const size_t at = size_t(page / PageSize);
    if (at >= slots_.size()) slots_.resize(std::max(at + 1, slots_.size() * 2), -1);
    slots_[at] = int32_t(slot);
    ++held_;
    return f.bytes.get();
  }
  void SetValid(off_t page, size_t valid) {
    const int32_t slot = SlotOf(page);
    if (slot >= 0) frames_[size_t(slot)].valid = valid;
  }
  // Bytes written at pos: copied into the pages that hold that part of the file. A page that would
  // get a gap before the new bytes is dropped instead.
  void Written(off_t pos, const char* bytes, size_t n) {
    if (held_ == 0) return;
    for (off_t page = pos / PageSize * PageSize; page < pos + off_t(n); page += PageSize) {
      const int32_t slot = SlotOf(page);
      if (slot < 0) continue;
      Frame& f = frames_[size_t(slot)];
      const off_t from = std::max(pos, page);
      const off_t to = std::min(pos + off_t(n), page + PageSize);
      if (from - page > off_t(f.valid)) {
        Forget(page);
        continue;
      }
      std::memcpy(f.bytes.get() + (from - page), bytes + (from - pos), size_t(to - from));
      f.valid = std::max(f.valid, size_t(to - page));
    }
  }
  // The file may differ from the pages from pos on (a failed write, a cut).
  void DropFrom(off_t pos) {
    for (size_t at = size_t(std::max<off_t>(pos, 0) / PageSize); held_ > 0 && at < slots_.size(); ++at)
      if (slots_[at] >= 0) Forget(off_t(at) * PageSize);
  }
  // Frames kept, for the memory a file's cache holds.
  size_t Frames() const { return frames_.size(); }

 private:
  struct Frame {
    off_t page = -1;
    size_t valid = 0;
    bool referenced = false;
    std::unique_ptr<char[]> bytes;
  };
  int32_t SlotOf(off_t page) const {
    const size_t at = size_t(page / PageSize);
    return at < slots_.size() ? slots_[at] : -1;
  }
  void Forget(off_t page) {
    int32_t& slot = slots_[size_t(page / PageSize)];
    Frame& f = frames_[size_t(slot)];
    f.page = -1;
    f.valid = 0;
    f.referenced = false;
    slot = -1;
    --held_;
  }
  std::vector<Frame> frames_;
  std::vector<int32_t> slots_;  // by page number: the frame holding it, or -1
  size_t held_ = 0;              // pages in frames
  size_t hand_ = 0;
};

struct DataFile {
  int fd = -1;
  bool readOnly = false;
  bool defining = false;
  bool changed = false;
  bool dateWritten = false;
  bool uncounted = false;  // whole records past the counted end: appends and the end mark would overwrite them
  bool countHeld = false;  // appended in a pass: the header counts fewer than recordCount
  dev_t device = 0;        // which file it is, for another handle of the same file
  ino_t inode = 0;
  uint32_t recordCount = 0;
  int headerLength = 0;
  int recordLength = 0;
  unsigned char date[3] = {0, 0, 0};
  std::vector<FieldInfo> fields;
  PageCache pages;
  off_t lastRead = -1;  // the page last read, from the file or the window
  // The window of pages read at once: where it starts (-1: empty) and the bytes it holds.
  std::unique_ptr<char[]> ahead;  // left unfilled until read into: a short file's pass touches only its bytes
  off_t aheadFrom = -1;
  size_t aheadBytes = 0;
  // The records a pass appended and the end mark after them, not in the file yet: its bytes from
  // waitingFrom on (the end of the records it holds). Only appends of a pass wait, so a file with
  // records waiting always has its count held too, and writing the count writes them first.
  std::string waiting;
  off_t waitingFrom = 0;
  off_t roomTo = 0;           // the disk's room is taken up to here
  size_t roomStep = FirstRoom;  // how much the next taking asks for
  bool roomRefused = false;   // the file system takes no room ahead: appends go at once

  ~DataFile() {
    if (fd >= 0) (void)CloseHostFile(fd);
  }
  off_t RecordPos(uint32_t n) const { return off_t(headerLength) + off_t(n - 1) * recordLength; }
  off_t EndPos() const { return off_t(headerLength) + off_t(recordCount) * recordLength; }
};

// Closed slots stay in the list as null pointers, so the other handles keep their meaning.
std::vector<std::unique_ptr<DataFile>>& Files() {
  static std::vector<std::unique_ptr<DataFile>> files;
  return files;
}

DataFile* Find(int handle) {
  auto& files = Files();
  if (handle < 1 || size_t(handle) > files.size()) return nullptr;
  return files[size_t(handle) - 1].get();
}

// Handles are slot numbers plus one, which leaves 0 to mean no file. The first free slot is
// reused; if none is left, the file is destroyed and its descriptor closed.
int Store(std::unique_ptr<DataFile> file, int& handle) {
  auto& files = Files();
  for (size_t i = 0; i < files.size(); ++i) {
    if (!files[i]) {
      files[i] = std::move(file);
      handle = int(i) + 1;
      return Ok;
    }
  }
  if (files.size() >= MaxOpen) return TooManyOpenFiles;
  files.push_back(std::move(file));
  handle = int(files.size());
  return Ok;
}

void Today(unsigned char date[3]) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // Stored as years since 1900, so 2024 is 124; tm_mon counts from 0 and needs the added 1.
  date[0] = static_cast<unsigned char>(tm.tm_year & 0xFF);
  date[1] = static_cast<unsigned char>(tm.tm_mon + 1);
  date[2] = static_cast<unsigned char>(tm.tm_mday);
}

int WriteThrough(DataFile& f, const void* bytes, size_t n, off_t pos);
int WriteWaiting(DataFile& f);

// The pass holding the counts: its mark is asked for once, at the first count left unwritten.
struct Holding {
  bool on = false;
  PassMarkMaker makeMark = nullptr;
  bool markAsked = false;
  bool marked = false;
  bool lost = false;  // a file given up with its count unwritten
};
Holding& Held() {
  static Holding held;
  return held;
}

// Whether an append may leave its count in memory: in a pass whose mark is on the disk.
bool HoldCount() {
  Holding& h = Held();
  if (!h.on) return false;
  if (!h.markAsked) {
    h.markAsked = true;
    h.marked = h.makeMark != nullptr && h.makeMark();
  }
  return h.marked;
}

// The date of last update and the record count, one write, after the records it counts.
int WriteDateAndCount(DataFile& f) {
  if (int e = WriteWaiting(f)) return e;
  if (!f.dateWritten) {
    Today(f.date);
    f.dateWritten = true;
  }
  unsigned char b[DateSize + 4];
  std::memcpy(b, f.date, DateSize);
  Put32(b + (RecordCountAt - DateAt), f.recordCount);
  const int e = WriteThrough(f, b, sizeof b, DateAt);
  if (e == Ok) f.countHeld = false;
  return e;
}

// The records and the count an append left in memory, into the file.
int WriteHeldCount(DataFile& f) {
  return f.countHeld ? WriteDateAndCount(f) : Ok;
}

// Another handle of the same file reads it: the records and counts held for it go there first.
int WriteHeldCountsOf(dev_t device, ino_t inode, bool* grown = nullptr) {
  int first = Ok;
  for (auto& file : Files()) {
    if (!file || file->device != device || file->inode != inode) continue;
    if (grown != nullptr && !file->waiting.empty()) *grown = true;
    if (int e = WriteHeldCount(*file); e != Ok && first == Ok) first = e;
  }
  return first;
}

int WriteHeldCountsOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? WriteHeldCountsOf(st.st_dev, st.st_ino) : Ok;
}

// The bytes of a page not in a frame. Read right after the page before it (a pass through the
// file in order), the page comes with the ones after it in one read, into a window of its own. A
// file the frames can hold whole keeps those pages in frames too; a pass through a larger one takes
// no frames, and leaves the cache (and the memory) as it found them.
int ReadPage(DataFile& f, off_t page, const char*& bytes, size_t& valid) {
  if (f.aheadFrom >= 0 && page >= f.aheadFrom && page < f.aheadFrom + off_t(f.aheadBytes)) {
    bytes = f.ahead.get() + (page - f.aheadFrom);
    valid = std::min(f.aheadBytes - size_t(page - f.aheadFrom), size_t(PageSize));
    f.lastRead = page;
    return Ok;
  }
  const bool inOrder = page == f.lastRead + PageSize;
  f.lastRead = page;
  if (!inOrder) {
    char* frame = f.pages.Take(page);
    if (int e = ReadUpTo(f.fd, frame, size_t(PageSize), page, valid)) return e;
    f.pages.SetValid(page, valid);
    bytes = frame;
    return Ok;
  }
  f.aheadFrom = -1;
  if (!f.ahead) f.ahead.reset(new char[ReadAheadPages * size_t(PageSize)]);
  size_t got = 0;
  if (int e = ReadUpTo(f.fd, f.ahead.get(), ReadAheadPages * size_t(PageSize), page, got)) return e;
  f.aheadFrom = page;
  f.aheadBytes = got;
  bytes = f.ahead.get();
  valid = std::min(got, size_t(PageSize));
  if (f.EndPos() <= off_t(MaxPages) * PageSize)
    for (size_t at = 0; at < got; at += size_t(PageSize)) {
      if (f.pages.Holds(page + off_t(at))) continue;
      const size_t has = std::min(got - at, size_t(PageSize));
      std::memcpy(f.pages.Take(page + off_t(at)), f.ahead.get() + at, has);
      f.pages.SetValid(page + off_t(at), has);
    }
  return Ok;
}

int ReadCached(DataFile& f, char* out, size_t n, off_t pos) {
  while (n > 0) {
    const off_t page = pos / PageSize * PageSize;
    size_t valid = 0;
    const char* bytes = f.pages.Find(page, valid);
    if (bytes == nullptr) {
      if (int e = ReadPage(f, page, bytes, valid)) {
        f.pages.DropFrom(page);
        f.lastRead = -1;
        return e;
      }
    }
    const size_t offset = size_t(pos - page);
    if (offset >= valid) return ShortRead;
    const size_t take = std::min(n, valid - offset);
    std::memcpy(out, bytes + offset, take);
    out += take;
    n -= take;
    pos += off_t(take);
  }
  return Ok;
}

// A write through the cache: on success the pages hold the new bytes; after a failure what the
// file holds there is not known, so those pages go.
int WriteThrough(DataFile& f, const void* bytes, size_t n, off_t pos) {
  f.aheadFrom = -1;
  const int e = WriteAt(f.fd, bytes, n, pos);
  if (e == Ok) {
    f.pages.Written(pos, static_cast<const char*>(bytes), n);
  } else {
    f.pages.DropFrom(pos);
  }
  return e;
}

// After a failed write: the file ends at `at`, the end marker there. Best effort: the failure in
// hand is the one reported.
void EndFileAt(DataFile& f, off_t at) {
  f.pages.DropFrom(at);
  f.aheadFrom = -1;
  const unsigned char marker = EndMarker;
  (void)CutHostFile(f.fd, at);
  (void)WriteAt(f.fd, &marker, 1, at);
}

// The appends waiting in memory, into the file. When that fails they are gone: the count goes
// back to the records the file holds and the file ends after them, and the pass keeps its mark.
int WriteWaiting(DataFile& f) {
  if (f.waiting.empty()) return Ok;
  std::string bytes;
  bytes.swap(f.waiting);
  const int e = WriteThrough(f, bytes.data(), bytes.size(), f.waitingFrom);
  if (e != Ok) {
    f.recordCount = uint32_t((f.waitingFrom - f.headerLength) / f.recordLength);
    Held().lost = true;
    EndFileAt(f, f.waitingFrom);
  }
  bytes.clear();
  f.waiting.swap(bytes);  // its memory kept for the next appends
  return e;
}

// An append of a pass, kept in memory: true when it is (or failed, with e), false when the file
// takes it at once. The disk's room is taken first, so a full disk fails this append as a write
// would, never the write of the waiting records later.
bool AppendWaiting(DataFile& f, std::string_view record, off_t at, int& e) {
  e = Ok;
  if (f.roomRefused) return false;
  const size_t n = record.size() + 1;
  if ((e = HeldWriteFault(at, n)) != Ok) return true;
  if (at + off_t(n) > f.roomTo) {
    size_t room = std::max(n, f.roomStep);
    f.roomStep = std::min(f.roomStep * 2, MostRoom);
    e = ReserveHostSpace(f.fd, at, room);
    // A disk nearly full may still hold this one.
    if (e == DiskFull && room > n) e = ReserveHostSpace(f.fd, at, room = n);
    if (e == NotReserved) {
      f.roomRefused = true;
      e = WriteWaiting(f);
      return e != Ok;
    }
    if (e != Ok) return true;
    f.roomTo = at + off_t(room);
  }
  if (f.waiting.empty()) f.waitingFrom = at;
  // Over the end mark after the last one.
  f.waiting.resize(size_t(at - f.waitingFrom));
  f.waiting.append(record);
  f.waiting.push_back(static_cast<char>(EndMarker));
  if (f.waiting.size() >= MaxWaiting) e = WriteWaiting(f);
  return true;
}

// The common gate for record calls: a file still being defined has no header or record length to
// compute positions from.
int Usable(DataFile* f) {
  if (!f) return BadHandle;
  if (f->defining) return DefinitionUnfinished;
  return Ok;
}

}  // namespace

int CreateDataFile(const std::string& path, int& handle) {
  handle = 0;
  auto f = std::make_unique<DataFile>();
  if (int e = CreateHostFile(path, f->fd)) return e;
  struct stat st;
  if (::fstat(f->fd, &st) == 0) {
    f->device = st.st_dev;
    f->inode = st.st_ino;
  }
  f->defining = true;
  f->changed = true;
  return Store(std::move(f), handle);
}

int AddField(int handle, std::string_view name, char type, int width, int decimals) {
  DataFile* f = Find(handle);
  if (!f) return BadHandle;
  if (!f->defining) return DefinitionFinished;
  // A NUL inside the name would end it early when the descriptor is read back.
  if (name.empty() || name.size() > MaxFieldNameLength || name.find('\0') != std::string_view::npos) return BadField;
  if (type != 'C' || decimals != 0 || width < 1 || width > MaxFieldWidth) return BadField;
  if (f->fields.size() >= size_t(MaxFields)) return BadField;
  // Starts at 1 for the status byte. The total must fit the header's 16-bit record length.
  int length = 1;
  for (const FieldInfo& fi : f->fields) length += fi.width;
  if (length + width > 65535) return BadField;
  f->fields.push_back(FieldInfo{std::string(name), type, width, decimals});
  return Ok;
}

int FinishDefinition(int handle) {
  DataFile* f = Find(handle);
  if (!f) return BadHandle;
  if (!f->defining) return DefinitionFinished;
  if (f->fields.empty()) return BadField;
  // Two fields give 32 + 2 * 32 + 1 = 97 bytes, the last being the terminator.
  f->headerLength = FileHeaderSize + DescriptorSize * int(f->fields.size()) + 1;
  f->recordLength = 1;
  for (const FieldInfo& fi : f->fields) f->recordLength += fi.width;
  // One byte beyond the header holds the end marker, so this single write leaves a complete file
  // of no records. The zero fill also pads the field names.
  std::string header(size_t(f->headerLength) + 1, '\0');
  auto* h = reinterpret_cast<unsigned char*>(header.data());
  h[VersionAt] = Version;
  Today(f->date);
  f->dateWritten = true;
  std::memcpy(h + DateAt, f->date, DateSize);
  Put32(h + RecordCountAt, 0);
  Put16(h + HeaderLengthAt, static_cast<uint16_t>(f->headerLength));
  Put16(h + RecordLengthAt, static_cast<uint16_t>(f->recordLength));
  for (size_t i = 0; i < f->fields.size(); ++i) {
    unsigned char* d = h + FileHeaderSize + DescriptorSize * i;
    const FieldInfo& fi = f->fields[i];
    for (size_t c = 0; c < fi.name.size(); ++c) d[c] = static_cast<unsigned char>(fi.name[c]);
    d[FieldTypeAt] = static_cast<unsigned char>(fi.type);
    d[FieldWidthAt] = static_cast<unsigned char>(fi.width);
    d[FieldDecimalsAt] = static_cast<unsigned char>(fi.decimals);
  }
  h[f->headerLength - 1] = HeaderTerminator;
  h[f->headerLength] = EndMarker;
  if (int e = WriteAt(f->fd, h, header.size(), 0)) return e;
  // Cleared only after the header is written; after a failure, record calls remain refused.
  f->defining = false;
  return Ok;
}

int OpenDataFile(const std::string& path, int& handle) {
  handle = 0;
  auto f = std::make_unique<DataFile>();
  HostFileFacts facts;
  if (int e = OpenHostFile(path, f->fd, f->readOnly, facts)) return e;
  f->device = facts.device;
  f->inode = facts.inode;
  bool grown = false;
  if (int e = WriteHeldCountsOf(facts.device, facts.inode, &grown)) return e;
  off_t size = facts.length;
  // Records of a pass waiting in memory went in just now; otherwise only headers were written.
  if (grown)
    if (int e = HostFileLength(f->fd, size)) return e;
  unsigned char h[FileHeaderSize];
  if (size < FileHeaderSize + DescriptorSize + 1) return NotDataFile;
  if (int e = ReadAt(f->fd, h, sizeof h, 0)) return e;
  if ((h[VersionAt] & VersionBits) != Version) return NotDataFile;
  std::memcpy(f->date, h + DateAt, DateSize);
  f->recordCount = Get32(h + RecordCountAt);
  f->headerLength = Get16(h + HeaderLengthAt);
  f->recordLength = Get16(h + RecordLengthAt);
  if (f->headerLength < FileHeaderSize + DescriptorSize + 1 || f->headerLength > size) return BadHeaderLength;
  std::string descriptors(size_t(f->headerLength - FileHeaderSize), '\0');
  if (int e = ReadAt(f->fd, descriptors.data(), descriptors.size(), FileHeaderSize)) return e;
  const auto* d = reinterpret_cast<const unsigned char*>(descriptors.data());
  // Descriptors run until the terminator, which must fall inside the header.
  f->fields.reserve(descriptors.size() / DescriptorSize);
  size_t at = 0;
  int length = 1;
  while (true) {
    if (at >= descriptors.size()) return BadHeaderLength;
    if (d[at] == HeaderTerminator) break;
    if (at + DescriptorSize >= descriptors.size()) return BadHeaderLength;
    const unsigned char* p = d + at;
    FieldInfo fi;
    size_t n = 0;
    while (n < size_t(FieldNameSize) && p[n] != 0) ++n;
    if (n == 0 || n > size_t(MaxFieldNameLength)) return BadFieldDescriptor;
    fi.name.assign(reinterpret_cast<const char*>(p), n);
    fi.type = static_cast<char>(p[FieldTypeAt]);
    fi.width = p[FieldWidthAt];
    fi.decimals = p[FieldDecimalsAt];
    if (fi.width == 0) return BadFieldDescriptor;
    length += fi.width;
    f->fields.push_back(fi);
    at += DescriptorSize;
  }
  if (f->fields.empty()) return BadFieldDescriptor;
  if (!HeaderLengthFits(f->headerLength, f->fields.size())) return BadHeaderLength;
  if (length != f->recordLength) return RecordLengthDisagrees;
  if (f->EndPos() > size) return RecordCountPastEnd;
  // Two or more whole records past the counted end (a header count that is too low) start where
  // the end mark should be. One is an append a kill cut short before its count: it was never
  // reported written, and the next append takes its place. Bytes after an end mark in its place
  // are junk, cut at the next close.
  if (size - f->EndPos() >= 2 * off_t(f->recordLength)) {
    unsigned char first = EndMarker;
    if (int e = ReadAt(f->fd, &first, 1, f->EndPos())) return e;
    f->uncounted = first != EndMarker;
  }
  return Store(std::move(f), handle);
}

int CloseDataFile(int handle, int /*option*/) {
  DataFile* f = Find(handle);
  if (!f) return BadHandle;
  if (int e = WriteHeldCount(*f)) return e;
  if (f->changed && !f->readOnly && !f->defining && !f->uncounted) {
    const unsigned char marker = EndMarker;
    if (int e = WriteThrough(*f, &marker, 1, f->EndPos())) return e;
    f->pages.DropFrom(f->EndPos() + 1);
    if (int e = CutHostFile(f->fd, f->EndPos() + 1)) return e;
  }
  const int fd = f->fd;
  f->fd = -1;
  Files()[size_t(handle) - 1].reset();
  return CloseHostFile(fd);
}

namespace {
// The header fields the count check needs.
int ReadCountHeader(int fd, off_t& size, uint32_t& count, int& headerLength, int& recordLength) {
  if (int e = HostFileLength(fd, size)) return e;
  unsigned char h[FileHeaderSize];
  if (size < FileHeaderSize + DescriptorSize + 1) return NotDataFile;
  if (int e = ReadAt(fd, h, sizeof h, 0)) return e;
  if ((h[VersionAt] & VersionBits) != Version) return NotDataFile;
  count = Get32(h + RecordCountAt);
  headerLength = Get16(h + HeaderLengthAt);
  recordLength = Get16(h + RecordLengthAt);
  if (headerLength < FileHeaderSize + DescriptorSize + 1 || headerLength > size || recordLength < 1)
    return BadHeaderLength;
  return Ok;
}

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) (void)CloseHostFile(fd);
  }
};
}  // namespace

int CheckRecordCount(const std::string& path, CountCheck& check) {
  check = CountCheck{};
  // A header that lies about where the records are cannot be counted against the length.
  if (int e = CheckHeaderLayout(path)) return e;
  if (int e = WriteHeldCountsOf(path)) return e;
  Fd f;
  bool readOnly = false;
  if (int e = OpenHostFile(path, f.fd, readOnly)) return e;
  off_t size = 0;
  int headerLength = 0, recordLength = 0;
  if (int e = ReadCountHeader(f.fd, size, check.headerCount, headerLength, recordLength)) return e;
  const off_t body = size - headerLength;
  check.wholeRecords = uint32_t(std::min<off_t>(body / recordLength, UINT32_MAX));
  const off_t rest = body - off_t(check.wholeRecords) * recordLength;
  // What follows the whole records is the end mark alone, or the start of a record cut short.
  if (rest > 1) {
    check.tornRecord = true;
  } else if (rest == 1) {
    unsigned char last = 0;
    if (int e = ReadAt(f.fd, &last, 1, size - 1)) return e;
    check.tornRecord = last != EndMarker;
  }
  return Ok;
}

int RepairRecordCount(const std::string& path, uint32_t& kept) {
  kept = 0;
  CountCheck check;
  if (int e = CheckRecordCount(path, check)) return e;
  Fd f;
  bool readOnly = false;
  if (int e = OpenHostFile(path, f.fd, readOnly)) return e;
  if (readOnly) return ReadOnlyFile;
  off_t size = 0;
  uint32_t count = 0;
  int headerLength = 0, recordLength = 0;
  if (int e = ReadCountHeader(f.fd, size, count, headerLength, recordLength)) return e;
  unsigned char b[4];
  Put32(b, check.wholeRecords);
  if (int e = WriteAt(f.fd, b, sizeof b, RecordCountAt)) return e;
  const off_t end = off_t(headerLength) + off_t(check.wholeRecords) * recordLength;
  const unsigned char marker = EndMarker;
  if (int e = WriteAt(f.fd, &marker, 1, end)) return e;
  if (int e = CutHostFile(f.fd, end + 1)) return e;
  kept = check.wholeRecords;
  return Ok;
}

void AbandonDataFile(int handle) {
  DataFile* f = Find(handle);
  if (!f) return;
  if (f->countHeld) Held().lost = true;
  Files()[size_t(handle) - 1].reset();  // its destructor closes the descriptor
}

int ReadRecord(int handle, uint32_t recordNo, std::string& record) {
  DataFile* f = Find(handle);
  if (int e = Usable(f)) return e;
  if (recordNo < 1 || recordNo > f->recordCount) return RecordOutOfRange;
  const off_t pos = f->RecordPos(recordNo);
  if (!f->waiting.empty() && pos >= f->waitingFrom) {
    record.assign(f->waiting, size_t(pos - f->waitingFrom), size_t(f->recordLength));
    return Ok;
  }
  record.assign(size_t(f->recordLength), ' ');
  return ReadCached(*f, record.data(), record.size(), pos);
}

int WriteRecord(int handle, uint32_t& recordNo, std::string_view record) {
  DataFile* f = Find(handle);
  if (int e = Usable(f)) return e;
  if (f->readOnly) return ReadOnlyFile;
  if (record.size() != size_t(f->recordLength)) return WrongRecordSize;
  f->changed = true;
  if (recordNo != 0) {
    if (recordNo > f->recordCount) return RecordOutOfRange;
    const off_t pos = f->RecordPos(recordNo);
    if (!f->waiting.empty() && pos >= f->waitingFrom) {
      f->waiting.replace(size_t(pos - f->waitingFrom), record.size(), record);
      return Ok;
    }
    if (int e = WriteThrough(*f, record.data(), record.size(), pos)) return e;
    return f->dateWritten ? Ok : WriteDateAndCount(*f);
  }
  if (f->recordCount == UINT32_MAX) return TooManyRecords;
  // Records the header does not count are kept: an append over them would lose one and the end
  // mark after it would cut the rest off.
  if (f->uncounted) return UncountedRecords;
  // The record and the end marker go in one write; the count follows, so a record the header
  // counts is always whole.
  const off_t at = f->EndPos();
  int e = Ok;
  if (HoldCount() && AppendWaiting(*f, record, at, e)) {
    if (e != Ok) return e;
    ++f->recordCount;
    f->countHeld = true;
    recordNo = f->recordCount;
    return Ok;
  }
  std::string bytes(record);
  bytes.push_back(static_cast<char>(EndMarker));
  e = WriteThrough(*f, bytes.data(), bytes.size(), at);
  if (e == Ok) {
    ++f->recordCount;
    if (HoldCount()) {
      f->countHeld = true;
    } else {
      e = WriteDateAndCount(*f);
      if (e != Ok) --f->recordCount;
    }
  }
  if (e != Ok) {
    // Leave the file as it was: its records, then the end marker.
    EndFileAt(*f, at);
    return e;
  }
  recordNo = f->recordCount;
  return Ok;
}

int SyncDataFile(int handle) {
  DataFile* f = Find(handle);
  if (!f) return BadHandle;
  if (f->readOnly) return Ok;
  // What is forced is counted.
  if (int e = WriteHeldCount(*f)) return e;
  return SyncHostFileIfWritten(f->fd);
}

int RecordCount(int handle, uint32_t& count) {
  count = 0;
  DataFile* f = Find(handle);
  if (int e = Usable(f)) return e;
  count = f->recordCount;
  return Ok;
}

// Also answers during a definition, with the fields added so far and both lengths still 0.
int FileInformation(int handle, DataFileInfo& info) {
  info = DataFileInfo{};
  DataFile* f = Find(handle);
  if (!f) return BadHandle;
  info.recordCount = f->recordCount;
  info.recordLength = f->recordLength;
  info.headerLength = f->headerLength;
  info.year = f->date[0];
  info.month = f->date[1];
  info.day = f->date[2];
  info.fields = f->fields;
  return Ok;
}

void HoldRecordCounts(PassMarkMaker beforeFirstHeld) {
  Held() = Holding{};
  Held().on = true;
  Held().makeMark = beforeFirstHeld;
}

int WriteHeldCounts() {
  int first = Ok;
  for (auto& file : Files())
    if (file)
      if (int e = WriteHeldCount(*file); e != Ok && first == Ok) first = e;
  if (first == Ok && Held().lost) first = WriteFailed;
  Held() = Holding{};
  return first;
}

bool RecordCountsHeld() { return Held().on; }

void CloseAllDataFiles() {
  auto& files = Files();
  // Closing empties a slot without shortening the list, so the loop's indexes stay valid.
  for (size_t i = 0; i < files.size(); ++i)
    if (files[i]) (void)CloseDataFile(int(i) + 1, 0);  // at the end: nothing is left to tell
}

}  // namespace dbase
