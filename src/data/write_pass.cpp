#include "data/write_pass.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>

#include "data/file_access.h"
#include "data/file_definitions.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "dbase/data_file.h"
#include "dbase/errors.h"
#include "dbase/file_io.h"
#include "machine/dos.h"

namespace {

struct HeldHead {
  std::string text;
  bool changed = false;
};

struct Pass {
  int depth = 0;
  bool markAsked = false;
  bool marked = false;
  bool markWasThere = false;  // left by an earlier pass: it stays for the start-up
  std::map<int, HeldHead> heads;
};

Pass& ThePass() {
  static Pass pass;
  return pass;
}

// The mark's one character: '1' while a pass is under way, '0' once it ended. The file stays
// between passes, so that marking is a write in place forced, not a new directory entry made and
// removed at every pick. Any other content (an empty file) is taken as a mark.
constexpr char MarkOn = '1';
constexpr char MarkOff = '0';

// What the mark file says: -1 when there is none, else its first character (0 when empty).
int MarkState(int fd) {
  char c = 0;
  return ::pread(fd, &c, 1, 0) == 1 ? static_cast<unsigned char>(c) : 0;
}

// The mark on the disk before the first thing the pass leaves unwritten; false when it cannot
// be made, and then everything is written at once as outside a pass.
bool MarkPass() {
  Pass& p = ThePass();
  if (p.markAsked) return p.marked;
  p.markAsked = true;
  const std::string path = HostPath(PassMarkName());
  if (path.empty()) return false;
  bool made = false;
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    made = fd >= 0;
  }
  if (fd < 0) return false;
  if (!made && MarkState(fd) != MarkOff) {
    ::close(fd);
    p.markWasThere = p.marked = true;
    return true;
  }
  p.marked = ::pwrite(fd, &MarkOn, 1, 0) == 1 && dbase::SyncHostFile(fd) == dbase::Ok;
  p.marked = ::close(fd) == 0 && p.marked;
  if (p.marked && made) p.marked = dbase::SyncHostDirectoryOf(path) == dbase::Ok;
  if (!p.marked && made) std::remove(path.c_str());
  return p.marked;
}

// The mark taken back; not forced: a mark a power cut leaves only has the start-up look again.
void ClearMark() {
  const int fd = ::open(HostPath(PassMarkName()).c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return;
  (void)!::pwrite(fd, &MarkOff, 1, 0);
  ::close(fd);
}

// Everything held, written; the mark goes when all of it is.
void EndPass() {
  Pass& p = ThePass();
  bool written = dbase::WriteHeldCounts() == dbase::Ok;
  for (const auto& [position, head] : p.heads)
    if (head.changed) written = bool(WriteSystemText(position, head.text)) && written;
  if (written && p.marked && !p.markWasThere) ClearMark();
  p = Pass{};
}

}  // namespace

WritePass::WritePass() {
  if (ThePass().depth++ == 0) dbase::HoldRecordCounts(&MarkPass);
}

WritePass::~WritePass() {
  if (--ThePass().depth == 0) EndPass();
}

bool PassUnderWay() { return ThePass().depth > 0; }

FileResult ReadChainHead(int position, std::string& head) {
  Pass& p = ThePass();
  if (p.depth > 0) {
    if (auto it = p.heads.find(position); it != p.heads.end()) {
      head = it->second.text;
      return FileDone(0, FileAction::Reading);
    }
  }
  const FileResult read = ReadSystemText(position, ChainHeadWidth, head);
  if (read && p.depth > 0) p.heads[position] = HeldHead{head, false};
  return read;
}

FileResult WriteChainHead(int position, std::string_view head) {
  Pass& p = ThePass();
  if (p.depth > 0 && SystemFileOpen() && MarkPass()) {
    p.heads[position] = HeldHead{std::string(head), true};
    return FileDone(0, FileAction::Writing);
  }
  const FileResult written = WriteSystemText(position, head);
  if (written && p.depth > 0) p.heads[position] = HeldHead{std::string(head), false};
  return written;
}

std::string PassMarkName() { return "ZORVALE.PAS"; }

bool PassMarkFound() {
  const int fd = ::open(HostPath(PassMarkName()).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool on = MarkState(fd) != MarkOff;
  ::close(fd);
  return on;
}

void RemovePassMark() { ClearMark(); }

FileResult TakeCutPassRecords(int fileNo, int32_t& taken) {
  taken = 0;
  TableCount count;
  if (const FileResult checked = CheckTableCount(fileNo, count); !checked) return checked;
  // A count above what the file holds is damage, not a cut pass: File Indexing's repair is for it.
  if (count.whole < count.counted || (count.whole == count.counted && !count.torn))
    return FileResult{0, fileNo, 0, FileAction::Writing};
  uint32_t kept = 0;
  const int error = dbase::RepairRecordCount(HostPath(DataFileName(fileNo)), kept);
  if (error != dbase::Ok) return FileResult{error, fileNo, 0, FileAction::Writing};
  taken = int32_t(kept) - count.counted;
  return FileResult{0, fileNo, 0, FileAction::Writing};
}
