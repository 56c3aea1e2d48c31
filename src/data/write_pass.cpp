#include "data/write_pass.h"

#include <fcntl.h>
#include <unistd.h>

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
  // The mark's host path and its waiting file's, found once when the mark is made.
  std::string markPath, idlePath;
  std::map<int, HeldHead> heads;
};

Pass& ThePass() {
  static Pass pass;
  return pass;
}

// The mark an unforced pass (the import, the scoring) left on the disk: what it wrote may not be
// there after a power cut until it is forced, so the mark stays until then (ForceWrittenFiles),
// and the passes in between find it made.
struct LeftMark {
  bool on = false;
  std::string markPath, idlePath;
};

LeftMark& TheLeftMark() {
  static LeftMark left;
  return left;
}

// The mark's file between passes, renamed to the mark and back: a pass then makes no new file in
// the directory (and the file system no new inode) at every pick.
std::string IdleMarkPath() { return HostPath("ZORVALE.PAX"); }

// The mark on the disk before the first thing the pass leaves unwritten; false when it cannot
// be made, and then everything is written at once as outside a pass.
bool MarkPass() {
  Pass& p = ThePass();
  if (p.markAsked) return p.marked;
  p.markAsked = true;
  if (const LeftMark& left = TheLeftMark(); left.on) {
    p.markPath = left.markPath;
    p.idlePath = left.idlePath;
    return p.marked = true;
  }
  p.markPath = HostPath(PassMarkName());
  p.idlePath = IdleMarkPath();
  const std::string& path = p.markPath;
  if (path.empty()) return false;
  if (::access(path.c_str(), F_OK) == 0) {
    p.markWasThere = p.marked = true;
    return true;
  }
  if (::rename(p.idlePath.c_str(), path.c_str()) != 0) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 || ::close(fd) != 0) return false;
  }
  // An empty file: its name in the directory is what says the pass is under way.
  p.marked = dbase::SyncHostDirectoryOf(path) == dbase::Ok;
  if (!p.marked) std::remove(path.c_str());
  return p.marked;
}

// The mark taken back, not forced: a mark a power cut leaves only has the start-up look again.
void ClearMark(const std::string& markPath, const std::string& idlePath) {
  if (::rename(markPath.c_str(), idlePath.c_str()) != 0) std::remove(markPath.c_str());
}

// Everything held, written; the mark goes when all of it is.
void EndPass() {
  Pass& p = ThePass();
  bool written = dbase::WriteHeldCounts() == dbase::Ok;
  for (const auto& [position, head] : p.heads)
    if (head.changed) written = bool(WriteSystemText(position, head.text)) && written;
  if (written && p.marked && !p.markWasThere) {
    LeftMark& left = TheLeftMark();
    if (dbase::AnythingUnforced()) {
      left = LeftMark{true, p.markPath, p.idlePath};
    } else {
      ClearMark(p.markPath, p.idlePath);
      left = LeftMark{};
    }
  }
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

bool PassMarkFound() { return FileExists(PassMarkName()); }

void RemovePassMark() {
  ClearMark(HostPath(PassMarkName()), IdleMarkPath());
  TheLeftMark() = LeftMark{};
}

FileResult ForceWrittenFiles() {
  FileResult forced = ForceIndexesLeftBehind();
  if (const int e = FlushAllIndexes(); e != dbase::Ok && forced) forced = FileResult{e, 0, 0, FileAction::Flushing};
  // The league's folder: the one the pass mark is made in.
  if (const int e = dbase::SyncEverythingWrittenBeside(HostPath(PassMarkName())); e != dbase::Ok && forced)
    forced = FileResult{e, 0, 0, FileAction::Flushing};
  LeftMark& left = TheLeftMark();
  if (left.on && !PassUnderWay()) {
    if (!dbase::AnythingUnforced()) ClearMark(left.markPath, left.idlePath);
    // A mark still there is the start-up's to take.
    left = LeftMark{};
  }
  return forced;
}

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
