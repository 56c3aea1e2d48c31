/*
 * Wraps host file calls for the engine and remembers which files were written but not yet forced
 * to disk. A flag per open descriptor is set by creating, writing or cutting and cleared by
 * SyncHostFile; CloseHostFile turns a flag still set into an entry by device and inode, which
 * outlives the descriptor. The calls that force only when needed consult this memory and otherwise
 * return Ok. The state is process-wide and has no locking, so callers must not change it from two
 * threads at once.
 */
#include "dbase/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

#include "dbase/errors.h"

namespace dbase {

namespace {

int OpenError(int e) {
  switch (e) {
    case ENOENT:
    case ENOTDIR: return FileNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return AccessDenied;
    case EMFILE:
    case ENFILE: return TooManyOpenFiles;
    default: return OpenFailed;
  }
}

// EBADF is what pwrite reports for a descriptor not open for writing, so a write through
// OpenHostFile's read-only fallback comes back as ReadOnlyFile.
int WriteError(int e) {
  switch (e) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return DiskFull;
    case EBADF:
    case EROFS: return ReadOnlyFile;
    default: return WriteFailed;
  }
}

// Open files written since their last forcing (by descriptor), and closed ones (by device and
// inode).
std::vector<bool>& WrittenFds() {
  static std::vector<bool> fds;
  return fds;
}
std::set<std::pair<dev_t, ino_t>>& UnforcedFiles() {
  static std::set<std::pair<dev_t, ino_t>> files;
  return files;
}

void SetWritten(int fd, bool written) {
  if (fd < 0) return;
  auto& fds = WrittenFds();
  // A descriptor past the end counts as not written, so clearing one needs no growth: with 4 flags
  // held, setting descriptor 7 grows the vector to 8, while clearing it changes nothing.
  if (size_t(fd) >= fds.size()) {
    if (!written) return;
    fds.resize(size_t(fd) + 1, false);
  }
  fds[size_t(fd)] = written;
}

bool Written(int fd) { return fd >= 0 && size_t(fd) < WrittenFds().size() && WrittenFds()[size_t(fd)]; }

// Which file each descriptor the engine opened is, as its opening learnt it (every descriptor of
// the engine is opened here, and each opening says anew); unknown for one made, until asked.
struct OpenedFile {
  bool known = false;
  dev_t device = 0;
  ino_t inode = 0;
};
std::vector<OpenedFile>& OpenedFiles() {
  static std::vector<OpenedFile> files;
  return files;
}

void SetOpened(int fd, const OpenedFile& file) {
  if (fd < 0) return;
  auto& files = OpenedFiles();
  if (size_t(fd) >= files.size()) {
    if (!file.known) return;
    files.resize(size_t(fd) + 1);
  }
  // The host hands out closed descriptor numbers again; an entry left from the earlier file would
  // make CloseHostFile remember the wrong one.
  files[size_t(fd)] = file;
}

// "data.dbf" gives ".", "/data.dbf" gives "/" and "a/data.dbf" gives "a".
std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

void NoteUnforced(const struct stat& st) { UnforcedFiles().insert({st.st_dev, st.st_ino}); }

bool Unforced(const struct stat& st) { return UnforcedFiles().count({st.st_dev, st.st_ino}) > 0; }

}  // namespace

int OpenHostFile(const std::string& path, int& fd, bool& readOnly) {
  HostFileFacts facts;
  return OpenHostFile(path, fd, readOnly, facts);
}

int OpenHostFile(const std::string& path, int& fd, bool& readOnly, HostFileFacts& facts) {
  readOnly = false;
  fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  // Only a refusal of write access earns a second try; a missing file or a full descriptor table
  // is reported from the first.
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    readOnly = fd >= 0;
  }
  if (fd < 0) return OpenError(errno);
  struct stat st;
  // Directories, pipes and devices can open successfully for reading, but the positioned reads and
  // lengths used here need a regular file.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    fd = -1;
    return OpenFailed;
  }
  facts = {st.st_dev, st.st_ino, st.st_size};
  // Clears what an earlier file left under this number. If this same file was closed unforced, its
  // entry by device and inode stays, and HostFileUnforced still finds it.
  SetWritten(fd, false);
  SetOpened(fd, OpenedFile{true, st.st_dev, st.st_ino});
  return Ok;
}

int CreateHostFile(const std::string& path, int& fd) {
  fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int e = OpenError(errno);
    // With O_CREAT, "not found" means the directory is missing rather than the file, so it becomes
    // CreateFailed; refused access and too many open files keep their own numbers.
    return e == FileNotFound || e == OpenFailed ? CreateFailed : e;
  }
  // A new name in the directory, and a file emptied.
  SetWritten(fd, true);
  SetOpened(fd, OpenedFile{});
  struct stat dir;
  // The directory is noted even if the name existed already, since the open does not tell; the
  // price is at most one needless forcing.
  if (::stat(DirectoryOf(path).c_str(), &dir) == 0) NoteUnforced(dir);
  return Ok;
}

int ReadAt(int fd, void* buffer, size_t n, off_t pos) {
  auto* p = static_cast<char*>(buffer);
  // pread may deliver less than asked: if 4096 bytes at 512 yield 1000, the next turn asks for
  // 3096 at 1512. After ShortRead the buffer holds whatever came before the end.
  while (n > 0) {
    const ssize_t got = ::pread(fd, p, n, pos);
    if (got < 0) {
      if (errno == EINTR) continue;
      return ReadFailed;
    }
    if (got == 0) return ShortRead;
    p += got;
    n -= static_cast<size_t>(got);
    pos += got;
  }
  return Ok;
}

int ReadUpTo(int fd, void* buffer, size_t n, off_t pos, size_t& got) {
  got = 0;
  auto* p = static_cast<char*>(buffer);
  while (got < n) {
    const ssize_t r = ::pread(fd, p + got, n - got, pos + off_t(got));
    if (r < 0) {
      if (errno == EINTR) continue;
      return ReadFailed;
    }
    // The end of the file is no error here, unlike in ReadAt: the caller must compare got with n.
    if (r == 0) break;
    got += size_t(r);
  }
  return Ok;
}

namespace {
WriteFault Fault = nullptr;
}  // namespace

void SetWriteFault(WriteFault fault) { Fault = fault; }

int WriteAt(int fd, const void* buffer, size_t n, off_t pos) {
  if (Fault != nullptr)
    if (int e = Fault(pos, n)) return e;
  auto* p = static_cast<const char*>(buffer);
  // Set before the first pwrite, so a write that fails halfway still leaves the file marked for
  // forcing. A write refused by the fault above never gets this far.
  if (n > 0) SetWritten(fd, true);
  while (n > 0) {
    const ssize_t put = ::pwrite(fd, p, n, pos);
    if (put < 0) {
      if (errno == EINTR) continue;
      return WriteError(errno);
    }
    if (put == 0) return DiskFull;
    p += put;
    n -= static_cast<size_t>(put);
    pos += put;
  }
  return Ok;
}

int HostFileLength(int fd, off_t& length) {
  struct stat st;
  if (fstat(fd, &st) != 0) return ReadFailed;
  length = st.st_size;
  return Ok;
}

namespace {
uint64_t Syncs = 0;
double SyncSeconds = 0;
SyncObserver Observer = nullptr;
}  // namespace

void SetSyncObserver(SyncObserver observer) { Observer = observer; }

int SyncHostFile(int fd) {
  // The file's marks go before the forcing and are not put back if it fails, so the caller must
  // act on the error returned: a later "if written" call may find nothing to do.
  SetWritten(fd, false);
  struct stat st;
  const bool known = fstat(fd, &st) == 0;
  if (known) UnforcedFiles().erase({st.st_dev, st.st_ino});
  ++Syncs;
  if (Observer != nullptr) Observer(fd);
  const auto start = std::chrono::steady_clock::now();
  // A file's bytes and its length are what a reader needs after a power cut; its times are not,
  // and fdatasync leaves them to the next journal commit. A directory's entries need fsync.
  const bool plain = known && S_ISREG(st.st_mode);
  int e = Ok;
  while ((plain ? ::fdatasync(fd) : ::fsync(fd)) != 0) {
    if (errno == EINTR) continue;
    // A directory or special file that cannot be forced has nothing of ours to lose.
    if (errno != EINVAL && errno != EROFS) e = WriteError(errno);
    break;
  }
  // Failed forcings are counted and timed as well.
  SyncSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return e;
}

void StartHostWriteBack(int fd) {
#ifdef __linux__
  (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
  (void)fd;
#endif
}

// Forcing works through a read-only descriptor and covers the file's data whoever wrote it.
// Another descriptor still open on the file keeps its own written flag, though.
int SyncHostPath(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? Ok : OpenError(errno);
  const int e = SyncHostFile(fd);
  ::close(fd);
  return e;
}

int SyncHostDirectoryOf(const std::string& path) { return SyncHostPath(DirectoryOf(path)); }

int CloseHostFile(int fd) {
  if (fd < 0) return Ok;
  if (Written(fd)) {
    // The table can be shorter than the descriptor, because SetOpened does not grow it for a file
    // CreateHostFile made; such a file is identified by fstat below.
    const OpenedFile file = size_t(fd) < OpenedFiles().size() ? OpenedFiles()[size_t(fd)] : OpenedFile{};
    struct stat st;
    if (file.known)
      UnforcedFiles().insert({file.device, file.inode});
    else if (fstat(fd, &st) == 0)
      NoteUnforced(st);
    SetWritten(fd, false);
  }
  SetOpened(fd, OpenedFile{});
  return ::close(fd) == 0 ? Ok : CloseFailed;
}

// With nothing remembered unforced, no file needs a look at which one it is.
int SyncHostFileIfWritten(int fd) { return HostFileUnforced(fd) ? SyncHostFile(fd) : Ok; }

int SyncHostPathIfWritten(const std::string& path) { return HostPathUnforced(path) ? SyncHostPath(path) : Ok; }

// Directories are noted only by CreateHostFile. A rename leaves no note, so after one
// SyncHostDirectoryOf is the call that forces.
int SyncHostDirectoryIfChanged(const std::string& path) { return SyncHostPathIfWritten(DirectoryOf(path)); }

// Call this before the replacement, while the path still leads to the old file; afterwards it
// would drop what is remembered of the new one.
void ForgetHostFile(const std::string& path) {
  if (UnforcedFiles().empty()) return;
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) UnforcedFiles().erase({st.st_dev, st.st_ino});
}

void ForgetHostFile(dev_t device, ino_t inode) { UnforcedFiles().erase({device, inode}); }

size_t UnforcedHostFiles() { return UnforcedFiles().size(); }

bool AnythingUnforced() {
  if (!UnforcedFiles().empty()) return true;
  for (bool written : WrittenFds())
    if (written) return true;
  return false;
}

bool HostFileUnforced(int fd) {
  // The flag answers without a system call. The set is still needed for a file written, closed and
  // opened again, whose new descriptor starts unflagged.
  if (Written(fd)) return true;
  if (UnforcedFiles().empty()) return false;
  struct stat st;
  return fstat(fd, &st) == 0 && Unforced(st);
}

bool HostPathUnforced(const std::string& path) {
  if (UnforcedFiles().empty()) return false;
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && Unforced(st);
}

int SyncEverythingWrittenBeside(const std::string& path) {
  const std::string directory = DirectoryOf(path);
  int first = Ok;
  // Keeps the first error but lets the remaining files be forced.
  const auto note = [&first](int e) {
    if (e != Ok && first == Ok) first = e;
  };
  // Open files are forced wherever they lie, not just in this directory.
  for (size_t fd = 0; fd < WrittenFds().size(); ++fd)
    if (WrittenFds()[fd]) note(SyncHostFile(int(fd)));
  if (UnforcedFiles().empty()) return first;
  // Files go before the directory: a name must not reach the disk before what it names.
  if (DIR* d = ::opendir(directory.c_str())) {
    while (const dirent* e = ::readdir(d))
      if (e->d_name[0] != '.') note(SyncHostPathIfWritten(directory + "/" + e->d_name));
    ::closedir(d);
  }
  note(SyncHostPathIfWritten(directory));
  return first;
}

std::string HostBootIdentity() {
  std::string id;
  if (std::FILE* f = std::fopen("/proc/sys/kernel/random/boot_id", "re")) {
    char line[64] = {};
    if (std::fgets(line, sizeof line, f) != nullptr) id = line;
    std::fclose(f);
  }
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
  return id;
}

uint64_t HostSyncs() { return Syncs; }
double HostSyncSeconds() { return SyncSeconds; }

int CutHostFile(int fd, off_t length) {
  // A changed length needs forcing as much as changed bytes do.
  SetWritten(fd, true);
  while (::ftruncate(fd, length) != 0) {
    if (errno == EINTR) continue;
    return WriteError(errno);
  }
  return Ok;
}

int HeldWriteFault(off_t pos, size_t n) { return Fault != nullptr ? Fault(pos, n) : Ok; }

int ReserveHostSpace(int fd, off_t pos, size_t n) {
  while (::fallocate(fd, FALLOC_FL_KEEP_SIZE, pos, off_t(n)) != 0) {
    if (errno == EINTR) continue;
    if (errno == ENOSPC || errno == EDQUOT || errno == EFBIG) return DiskFull;
    // Not an engine error number: the caller can still write, but without the promise of room.
    return NotReserved;
  }
  return Ok;
}

uint32_t Get32(const unsigned char* p) {
  // Each byte is widened before its shift, since a top byte of 0x80 or more would overflow a
  // signed int. Bytes 10 27 00 00 (hex) give 10000 on a host of any byte order.
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
void Put32(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
  p[2] = static_cast<unsigned char>(v >> 16);
  p[3] = static_cast<unsigned char>(v >> 24);
}
void Put16(unsigned char* p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}

}  // namespace dbase
