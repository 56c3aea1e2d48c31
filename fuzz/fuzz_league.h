// What the fuzz targets that work in a league directory share: the directory, made once, entered
// for each input (the fuzzer's own directory is the working directory again between inputs, as
// its corpus paths may be relative).
#pragma once
#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

#include "machine/platform.h"
#include "machine/scripted_console.h"

namespace fuzzleague {

// In memory where the machine has a memory file system: every input writes files, and a disk
// would make the file system, not the program, what a run costs.
// Removed with what it holds when the fuzzer ends (a plain buffer: it outlives every exit handler),
// or memory file systems fill with the directories of earlier runs.
inline std::string Directory() {
  static char made[64];
  static const std::string dir = [] {
    char shm[] = "/dev/shm/zorvale-fuzz-XXXXXX";
    char name[] = "/tmp/zorvale-fuzz-XXXXXX";
    const char* at = mkdtemp(shm) != nullptr ? shm : mkdtemp(name);
    if (at == nullptr) return std::string();
    std::snprintf(made, sizeof made, "%s", at);
    std::atexit([] {
      if (DIR* d = opendir(made)) {
        while (const dirent* e = readdir(d))
          if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) unlinkat(dirfd(d), e->d_name, 0);
        closedir(d);
      }
      rmdir(made);
    });
    return std::string(made);
  }();
  return dir;
}

class InLeague {
 public:
  InLeague() {
    if (Home() < 0 || Directory().empty() || chdir(Directory().c_str()) != 0) __builtin_trap();
  }
  ~InLeague() {
    if (fchdir(Home()) != 0) __builtin_trap();
  }
  InLeague(const InLeague&) = delete;
  InLeague& operator=(const InLeague&) = delete;

 private:
  // The fuzzer's own directory, held open for the process: it never changes between runs.
  static int Home() {
    static const int home = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return home;
  }
};


// The scripted platform, installed once for every run (installing it is most of a small run's
// cost), with a new script for this run: nothing queued, the spinning and idle counts at zero.
// The machine has ample memory and disk: asking the host (reading /proc/meminfo, statvfs) would
// cost more than the run.
inline machine::ScriptedConsole& NewScript() {
  static machine::ScriptedConsole* const console = [] {
    machine::ScriptedMachine m = machine::InstallScriptedPlatform();
    m.dos->freeMemory = int64_t(1) << 30;
    m.dos->diskFree['C' - 'A'] = int64_t(1) << 30;
    return m.console;
  }();
  console->StartScript();
  return *console;
}

// The bytes written over what the file held, cut to their length: no stream and its buffer, and
// on a memory file system the file's pages are kept, not freed and taken again.
// lengthNow: the file's length before the write when the caller knows it (-1 when not); a file
// already of the bytes' length is not cut.
inline void WriteFile(int fd, std::string_view bytes, off_t lengthNow = -1) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = pwrite(fd, bytes.data() + done, bytes.size() - done, off_t(done));
    if (n <= 0) __builtin_trap();
    done += size_t(n);
  }
  if (lengthNow != off_t(bytes.size()) && ftruncate(fd, off_t(bytes.size())) != 0) __builtin_trap();
}

inline void WriteFile(const std::string& name, std::string_view bytes) {
  const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) __builtin_trap();
  WriteFile(fd, bytes);
  if (close(fd) != 0) __builtin_trap();
}

}  // namespace fuzzleague
