#include "machine/league_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr const char* Changing = "changing";
constexpr const char* Reading = "reading";
constexpr size_t LargestLockFile = 64 * 1024;

bool Living(long pid) { return pid > 0 && pid != long(getpid()) && (kill(pid_t(pid), 0) == 0 || errno == EPERM); }

std::string Now() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  return text;
}

// The living holders the lock file names; lines of holders gone are left out.
std::vector<LeagueHolder> ReadHolders(int fd) {
  std::string bytes(LargestLockFile, '\0');
  const ssize_t got = pread(fd, bytes.data(), bytes.size(), 0);
  bytes.resize(got > 0 ? size_t(got) : 0);
  std::vector<LeagueHolder> holders;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    const std::string line = bytes.substr(start, end - start);
    start = end + 1;
    long pid = 0;
    char day[16] = {}, time[16] = {}, use[16] = {};
    if (std::sscanf(line.c_str(), "%ld %15s %15s %15s", &pid, day, time, use) != 4 || !Living(pid)) continue;
    holders.push_back({pid, std::string(day) + " " + time, std::strcmp(use, Reading) == 0});
  }
  return holders;
}

}  // namespace

bool LeagueLock::Take(const std::string& directory, LeagueUse use, std::vector<LeagueHolder>& holders,
                      std::string& problem) {
  holders.clear();
  problem.clear();
  const std::string path = (directory.empty() ? std::string(".") : directory) + "/" + LeagueLockName;
  int fd = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  bool writable = fd >= 0;
  // A lock file the user may not write still locks; a directory that takes no new file locks
  // nothing, which only a reader may go on without.
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (use == LeagueUse::Read) return true;
    problem = "cannot make the lock file " + std::string(LeagueLockName) + ": " + std::strerror(errno);
    return false;
  }
  int taken = 0;
  while ((taken = flock(fd, (use == LeagueUse::Change ? LOCK_EX : LOCK_SH) | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (taken != 0) {
    const int why = errno;
    if (why == EWOULDBLOCK) holders = ReadHolders(fd);
    else problem = "cannot lock " + std::string(LeagueLockName) + ": " + std::strerror(why);
    close(fd);
    return false;
  }
  fd_ = fd;
  if (writable) {
    // The one changing copy starts the list afresh; readers add themselves to it.
    if (use == LeagueUse::Change && ftruncate(fd, 0) != 0) return true;
    const std::string line =
        std::to_string(long(getpid())) + " " + Now() + " " + (use == LeagueUse::Change ? Changing : Reading) + "\n";
    // Only a note for a refused copy: the lock holds without it.
    if (write(fd, line.data(), line.size()) < 0) return true;
  }
  return true;
}

LeagueLock::~LeagueLock() {
  if (fd_ >= 0) close(fd_);
}

std::string LeagueInUseText(const std::vector<LeagueHolder>& holders) {
  std::string text = "the league in this directory is in use by another copy of zorvale";
  for (size_t i = 0; i < holders.size(); ++i) {
    text += i == 0 ? " (" : "; ";
    text += "process " + std::to_string(holders[i].pid) + (holders[i].reading ? " reading it" : "") + ", since " +
            holders[i].since;
  }
  if (!holders.empty()) text += ")";
  return text;
}
