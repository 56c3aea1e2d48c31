// Opens and walks damaged data and index files: the engine must refuse them with an error number
// or read them without crashing, without endless walks, and leave refused files as they were.
// A third kind of input is the entries of an index written whole, which must read back exactly.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dbase/data_file.h"
#include "dbase/errors.h"
#include "dbase/index_file.h"

namespace {

// The scratch file, removed at exit (plain buffers: they outlive every exit handler).
char dirName[64];
char fileName[80];

const char* Path() {
  if (!fileName[0]) {
    // In memory where the machine has a memory file system: a disk would be what a run costs.
    std::snprintf(dirName, sizeof dirName, "/dev/shm/dbase_fuzz_%d", int(getpid()));
    if (mkdir(dirName, 0700) != 0) {
      std::snprintf(dirName, sizeof dirName, "/tmp/dbase_fuzz_%d", int(getpid()));
      mkdir(dirName, 0700);
    }
    std::snprintf(fileName, sizeof fileName, "%s/F", dirName);
    std::atexit([] {
      unlink(fileName);
      rmdir(dirName);
    });
  }
  return fileName;
}

void Store(const uint8_t* data, size_t size) {
  std::ofstream out(Path(), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

std::string Load() {
  std::ifstream in(Path(), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Check(bool ok) {
  if (!ok) std::abort();
}

void DataFile(const uint8_t* data, size_t size) {
  int h = 0;
  if (dbase::OpenDataFile(Path(), h) != dbase::Ok) {
    Check(Load() == std::string(reinterpret_cast<const char*>(data), size));
    return;
  }
  dbase::DataFileInfo info;
  Check(dbase::FileInformation(h, info) == dbase::Ok);
  std::string record;
  for (uint32_t n = 1; n <= info.recordCount; ++n) Check(dbase::ReadRecord(h, n, record) == dbase::Ok);
  Check(dbase::ReadRecord(h, info.recordCount + 1, record) == dbase::RecordOutOfRange);
  uint32_t n = 0;
  const int appended = dbase::WriteRecord(h, n, std::string(size_t(info.recordLength), 'x'));
  if (appended == dbase::UncountedRecords) {
    // Records the header does not count: the append is refused and nothing is cut or changed.
    Check(dbase::CloseDataFile(h) == dbase::Ok);
    Check(Load() == std::string(reinterpret_cast<const char*>(data), size));
    return;
  }
  Check(appended == dbase::Ok);
  Check(n == info.recordCount + 1);
  Check(dbase::CloseDataFile(h) == dbase::Ok);
  Check(dbase::OpenDataFile(Path(), h) == dbase::Ok);
  Check(dbase::ReadRecord(h, n, record) == dbase::Ok && record == std::string(size_t(info.recordLength), 'x'));
  Check(dbase::CloseDataFile(h) == dbase::Ok);
}

void IndexFile(const uint8_t* data, size_t size) {
  int h = 0;
  if (dbase::OpenIndex(Path(), h) != dbase::Ok) {
    Check(Load() == std::string(reinterpret_cast<const char*>(data), size));
    return;
  }
  int keyLength = 0;
  (void)dbase::IndexKeyLength(h, keyLength);  // a damaged header leaves the length 0
  std::string key;
  uint32_t rec = 0;
  // Walks end: in a sound tree after the entries, in a damaged one with an error.
  size_t steps = 0;
  int end = dbase::Position(h, dbase::Seek::First, "", key, rec);
  for (; end == dbase::Ok; end = dbase::Position(h, dbase::Seek::Next, "", key, rec)) Check(++steps < 4000000);
  // A count of a tree the walk went through whole is the entries the walk met.
  uint64_t count = 0;
  if (dbase::CountEntries(h, count) == dbase::Ok && end == dbase::EndOfIndex) Check(count == steps);
  steps = 0;
  for (int e = dbase::Position(h, dbase::Seek::Previous, "", key, rec); e == dbase::Ok;
       e = dbase::Position(h, dbase::Seek::Previous, "", key, rec))
    Check(++steps < 4000000);
  const std::string text(reinterpret_cast<const char*>(data) + 24, std::min<size_t>(size - 24, 6));
  // On damaged bytes any of these may fail; what matters is that none crashes or hangs.
  (void)dbase::Position(h, dbase::Seek::Find, text, key, rec);
  (void)dbase::Position(h, dbase::Seek::Next, "", key, rec);
  (void)dbase::Position(h, dbase::Seek::Nearest, text, key, rec);
  (void)dbase::Position(h, dbase::Seek::Previous, "", key, rec);
  // Changes to whatever the file holds (again any may fail on damage).
  for (uint32_t r = 1; r <= 40; ++r) {
    std::string k(size_t(keyLength), char('A' + r % 5));
    if (dbase::AddEntry(h, k, r) != dbase::Ok) break;
  }
  for (uint32_t r = 1; r <= 40; r += 3) (void)dbase::DeleteEntry(h, std::string(size_t(keyLength), char('A' + r % 5)), r);
  (void)dbase::Position(h, dbase::Seek::First, "", key, rec);
  (void)dbase::CloseIndex(h);
}

// An entry of the model: its key's first eight bytes as a number ahead of the key, so that
// sorting thousands of entries compares numbers, not memory, for nearly every pair (keys have one
// length, so the order is the keys' byte order all the same).
struct ModelEntry {
  uint64_t prefix;
  std::string_view key;
  uint32_t recordNo;

  ModelEntry(std::string_view k, uint32_t r) : prefix(0), key(k), recordNo(r) {
    for (size_t i = 0; i < 8; ++i) prefix = prefix << 8 | (i < k.size() ? uint8_t(k[i]) : 0);
  }
  bool operator<(const ModelEntry& o) const {
    if (prefix != o.prefix) return prefix < o.prefix;
    if (key.size() > 8) {
      if (const int c = key.substr(8).compare(o.key.substr(8)); c != 0) return c < 0;
    }
    return recordNo < o.recordNo;
  }
};

// An index written whole from any entries (a key length, then each entry as two bytes of record
// number and the key's bytes) holds exactly them: in key order, equal keys by record number, and
// Find reaches the first of equal keys.
void WrittenIndex(const uint8_t* data, size_t size) {
  if (size < 1) return;
  const int keyLength = 1 + data[0] % dbase::MaxKeyLength;
  dbase::IndexEntries entries(keyLength);
  // The keys stay in the input: the model sorts views of them, not copies.
  std::vector<ModelEntry> model;
  const size_t each = 2 + size_t(keyLength);
  // At most 256 entries: a tree of them has every shape a larger one has (as deep, with long
  // keys), and a run over thousands of short keys was mostly sorting.
  for (size_t at = 1; at + each <= size && model.size() < 256; at += each) {
    const uint32_t recordNo = 1 + (uint32_t(data[at]) | uint32_t(data[at + 1]) << 8);
    const std::string_view key(reinterpret_cast<const char*>(data + at + 2), size_t(keyLength));
    Check(entries.Add(key, recordNo) == dbase::Ok);
    model.emplace_back(key, recordNo);
  }
  std::sort(model.begin(), model.end());
  Check(dbase::WriteIndex(Path(), entries) == dbase::Ok);
  int h = 0;
  Check(dbase::OpenIndex(Path(), h) == dbase::Ok);
  std::string key;
  uint32_t rec = 0;
  size_t i = 0;
  int e = dbase::Position(h, dbase::Seek::First, "", key, rec);
  for (; e == dbase::Ok; e = dbase::Position(h, dbase::Seek::Next, "", key, rec), ++i)
    Check(i < model.size() && model[i].key == key && model[i].recordNo == rec);
  Check(e == dbase::EndOfIndex && i == model.size());
  uint64_t count = 0;
  Check(dbase::CountEntries(h, count) == dbase::Ok && count == model.size());
  if (!model.empty()) {
    const ModelEntry& middle = model[model.size() / 2];
    Check(dbase::Position(h, dbase::Seek::Find, middle.key, key, rec) == dbase::Ok);
    Check(rec == std::lower_bound(model.begin(), model.end(), ModelEntry(middle.key, 0))->recordNo);
  }
  Check(dbase::CloseIndex(h) == dbase::Ok);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  if (data[0] % 4 == 2) {
    WrittenIndex(data + 1, size - 1);
    return 0;
  }
  Store(data + 1, size - 1);
  if (data[0] & 1)
    IndexFile(data + 1, size - 1);
  else
    DataFile(data + 1, size - 1);
  return 0;
}
