#include "machine/dos.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "machine/platform.h"

namespace {

std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// The directory of a drive letter; empty when the letter is not a valid drive.
std::string DriveDirectory(char letter) {
  letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (letter == 'C') return ".";
  if (letter < 'A' || letter > 'Z') return "";
  std::string var = "ZORVALE_DRIVE_";
  var += letter;
  const char* dir = std::getenv(var.c_str());
  if (!dir || !*dir) return "";
  struct stat st;
  if (stat(dir, &st) != 0 || !S_ISDIR(st.st_mode)) return "";
  return dir;
}

// Whether an entry's name is the wanted upper-cased one, compared a character at a time: a scan
// of a directory makes no copy of each name.
bool SameUpper(const char* entry, const std::string& want) {
  size_t i = 0;
  for (; entry[i] != '\0'; ++i)
    if (i == want.size() || std::toupper(static_cast<unsigned char>(entry[i])) != static_cast<unsigned char>(want[i]))
      return false;
  return i == want.size();
}

// Finds an entry of a directory whatever its case; the upper-cased name when there is none.
// entry (when given): what the entry is, not followed through a link, and asNamed true, when it
// is there as named.
std::string FindEntry(const std::string& dir, const std::string& name, struct stat* entry = nullptr,
                      bool* asNamed = nullptr) {
  struct stat st;
  std::string exact;
  exact.reserve(dir.size() + 1 + name.size());
  exact.append(dir).append(1, '/').append(name);
  if (asNamed != nullptr) *asNamed = false;
  if (lstat(exact.c_str(), &st) == 0) {
    if (entry != nullptr) *entry = st;
    if (asNamed != nullptr) *asNamed = true;
    return name;
  }
  std::string want = Upper(name);
#ifdef __linux__
  // The entries read in blocks onto the stack: a search for a name that is not there (the pass
  // mark's, at every pass) takes no memory for the directory's stream.
  const int fd = open(dir.c_str(), O_RDONLY | O_NONBLOCK | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return want;
  alignas(struct dirent64) char block[8192];
  std::string found;
  for (;;) {
    const ssize_t n = getdents64(fd, block, sizeof block);
    if (n <= 0) break;
    for (ssize_t at = 0; at < n && found.empty();) {
      const auto* e = reinterpret_cast<const struct dirent64*>(block + at);
      if (SameUpper(e->d_name, want)) found = e->d_name;
      at += e->d_reclen;
    }
    if (!found.empty()) break;
  }
  close(fd);
  return found.empty() ? want : found;
#else
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      if (SameUpper(e->d_name, want)) {
        std::string found = e->d_name;
        closedir(d);
        return found;
      }
    }
    closedir(d);
  }
  return want;
#endif
}

std::string ResolveHostPath(std::string_view dosName, struct stat* last, bool& lastKnown);

// What the name is, through a link: the look-up's own lstat serves when the entry is no link.
bool Stat(std::string_view name, struct stat& st) {
  struct stat last;
  bool known = false;
  const std::string path = ResolveHostPath(name, &last, known);
  if (path.empty()) return false;
  if (known && !S_ISLNK(last.st_mode)) {
    st = last;
    return true;
  }
  return stat(path.c_str(), &st) == 0;
}

// HostPath, with what the last part is (lastKnown) when it was found as named.
std::string ResolveHostPath(std::string_view dosName, struct stat* last, bool& lastKnown) {
  lastKnown = false;
  std::string name(dosName);
  std::string dir = ".";
  if (name.size() >= 2 && name[1] == ':') {
    dir = DriveDirectory(name[0]);
    if (dir.empty()) return "";
    name.erase(0, 2);
  }
  std::replace(name.begin(), name.end(), '\\', '/');
  // Each part of the name is found without regard to case; "\\X" is the drive's own directory.
  std::string path = dir;
  size_t start = 0;
  while (start <= name.size()) {
    size_t slash = name.find('/', start);
    if (slash == std::string::npos) slash = name.size();
    const std::string part = name.substr(start, slash - start);
    lastKnown = false;
    if (!part.empty() && part != ".") {
      path += "/" + FindEntry(path, part, last, last != nullptr ? &lastKnown : nullptr);
    }
    start = slash + 1;
  }
  if (path.rfind("./", 0) == 0) path.erase(0, 2);
  return path;
}

}  // namespace

std::string HostPath(std::string_view dosName) {
  bool known = false;
  return ResolveHostPath(dosName, nullptr, known);
}

int CurrentDrive() { return 'C'; }

int64_t DiskFree(std::string_view drive) {
  if (drive.empty()) return 0;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0])));
  const std::string dir = DriveDirectory(letter);
  if (dir.empty()) return 0;
  if (machine::PlatformInstalled()) {
    const int64_t set = machine::CurrentPlatform().dos.diskFree[letter - 'A'];
    if (set >= 0) return set;
  }
  struct statvfs vfs;
  if (statvfs(dir.c_str(), &vfs) != 0) return 0;
  return static_cast<int64_t>(vfs.f_bavail) * static_cast<int64_t>(vfs.f_frsize);
}

bool FileExists(std::string_view name) {
  struct stat st;
  return Stat(name, st);
}

bool FileWritable(std::string_view name) {
  const std::string path = HostPath(name);
  return !path.empty() && access(path.c_str(), W_OK) == 0;
}

bool FileIsLink(std::string_view name) {
  const std::string path = HostPath(name);
  struct stat st;
  return !path.empty() && lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

int64_t FileSize(std::string_view name) {
  struct stat st;
  if (!Stat(name, st) || !S_ISREG(st.st_mode)) return -1;
  return st.st_size;
}

bool LoadFile(std::string_view name, std::string& buffer) {
  buffer.clear();
  const std::string path = HostPath(name);
  if (path.empty()) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  char chunk[32768];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) buffer.append(chunk, static_cast<size_t>(in.gcount()));
  return !in.bad();
}

int DosVersion() {
  return machine::PlatformInstalled() ? machine::CurrentPlatform().dos.dosVersion : 622;
}

bool GetFileTime(std::string_view name, std::time_t& when) {
  struct stat st;
  if (!Stat(name, st)) return false;
  when = st.st_mtime;
  return true;
}

bool FileTimeWholeSecond(std::string_view name) {
  struct stat st;
  return Stat(name, st) && st.st_mtim.tv_nsec == 0;
}

bool SetFileTime(std::string_view name, std::time_t when) {
  const std::string path = HostPath(name);
  if (path.empty()) return false;
  struct timespec times[2];
  times[0].tv_sec = times[1].tv_sec = when;
  times[0].tv_nsec = times[1].tv_nsec = 0;
  return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

bool DeleteFile(std::string_view name) {
  const std::string path = HostPath(name);
  return !path.empty() && unlink(path.c_str()) == 0;
}

bool CopyFile(std::string_view from, std::string_view to) {
  const std::string src = HostPath(from);
  const std::string dst = HostPath(to);
  if (src.empty() || dst.empty()) return false;
  const int in = open(src.c_str(), O_RDONLY);
  if (in < 0) return false;
  const int out = open(dst.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0) {
    close(in);
    return false;
  }
  bool ok = true;
  char block[4096];
  for (;;) {
    const ssize_t n = read(in, block, sizeof block);
    if (n < 0) { ok = false; break; }
    if (n == 0) break;
    ssize_t done = 0;
    while (done < n) {
      const ssize_t w = write(out, block + done, static_cast<size_t>(n - done));
      if (w <= 0) { ok = false; break; }
      done += w;
    }
    if (!ok) break;
  }
  close(in);
  if (close(out) != 0) ok = false;
  if (!ok) unlink(dst.c_str());
  return ok;
}

int64_t FreeMemory() {
  if (machine::PlatformInstalled() && machine::CurrentPlatform().dos.freeMemory >= 0)
    return machine::CurrentPlatform().dos.freeMemory;
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  int64_t kb = 0;
  std::string unit;
  while (meminfo >> key >> kb >> unit) {
    if (key == "MemAvailable:") return kb * 1024;
  }
  const long pages = sysconf(_SC_AVPHYS_PAGES);
  const long size = sysconf(_SC_PAGESIZE);
  return pages > 0 && size > 0 ? static_cast<int64_t>(pages) * size : 0;
}

namespace {

HostSyncObserver SyncObserver = nullptr;

// fsync, told to the observer first; errno's number, 0 when forced.
int Force(int fd) {
  if (SyncObserver != nullptr) SyncObserver(fd);
  while (fsync(fd) != 0)
    if (errno != EINTR) return errno;
  return 0;
}

// The directory holding a path forced, for a name made or moved there.
int ForceDirectoryOf(const std::string& hostPath) {
  const size_t slash = hostPath.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : hostPath.substr(0, slash);
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int e = Force(fd);
  // A directory that cannot be forced (some file systems) has nothing of ours to lose.
  if (e == EINVAL || e == EROFS) e = 0;
  close(fd);
  return e;
}

}  // namespace

void SetHostSyncObserver(HostSyncObserver observer) { SyncObserver = observer; }

HostResult WriteHostFileWhole(const std::string& hostPath, std::string_view bytes) {
  const size_t slash = hostPath.rfind('/');
  std::string temp = (slash == std::string::npos ? std::string() : hostPath.substr(0, slash + 1)) + ".zorvale-XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return {errno};
  size_t done = 0;
  int errorNumber = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      errorNumber = n < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (errorNumber == 0) errorNumber = Force(fd);
  if (close(fd) != 0 && errorNumber == 0) errorNumber = errno;
  if (errorNumber == 0 && fchmodat(AT_FDCWD, temp.c_str(), 0644, 0) != 0) errorNumber = errno;
  if (errorNumber == 0 && std::rename(temp.c_str(), hostPath.c_str()) != 0) errorNumber = errno;
  if (errorNumber != 0) {
    unlink(temp.c_str());
    return {errorNumber};
  }
  // The file is in place; a failure to force its name is still a failure to report.
  return {ForceDirectoryOf(hostPath)};
}

namespace {

// The open descriptor of a regular file, or -1 with the reason. O_NONBLOCK keeps a pipe from
// holding the open until a writer comes.
int OpenRegular(const std::string& hostPath, struct stat& st, std::string& why) {
  const int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    why = errno == ENOENT ? "does not exist" : std::string("cannot be read (") + std::strerror(errno) + ")";
    return -1;
  }
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = S_ISDIR(st.st_mode)                           ? "is a directory, not a file"
          : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "is a device, not a file"
          : S_ISFIFO(st.st_mode)                       ? "is a pipe, not a file"
                                                       : "is not a regular file";
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

bool RegularFileReadable(const std::string& hostPath, std::string& why) {
  struct stat st {};
  const int fd = OpenRegular(hostPath, st, why);
  if (fd < 0) return false;
  close(fd);
  return true;
}

bool ReadRegularFile(const std::string& hostPath, int64_t limit, std::string& bytes, std::string& why) {
  bytes.clear();
  struct stat st {};
  const int fd = OpenRegular(hostPath, st, why);
  if (fd < 0) return false;
  auto tooLarge = [&] {
    why = "is larger than " + std::to_string(limit / (1024 * 1024)) + " MB";
    close(fd);
    bytes.clear();
    return false;
  };
  if (st.st_size > limit) return tooLarge();
  bytes.reserve(static_cast<size_t>(st.st_size));
  char block[65536];
  for (;;) {
    const ssize_t n = read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::string("cannot be read (") + std::strerror(errno) + ")";
      close(fd);
      bytes.clear();
      return false;
    }
    if (n == 0) break;
    // A file that grows while it is read is held to the same limit.
    if (static_cast<int64_t>(bytes.size()) + n > limit) return tooLarge();
    bytes.append(block, static_cast<size_t>(n));
  }
  close(fd);
  return true;
}
