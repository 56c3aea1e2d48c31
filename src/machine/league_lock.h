// One copy of the program at a time on a league: an flock on a lock file in the league directory,
// held for the whole run and released by the kernel when the process ends, however it ends, so a
// kill never leaves a league locked. A copy that changes the league holds it alone; commands that
// only read it (the export, the viewer, the graph pages) share it with each other. The lock file
// names its holders (process number and the time it was taken) for the copy that is refused.
#pragma once
#include <string>
#include <vector>

constexpr const char* LeagueLockName = "ZORVALE.LCK";

enum class LeagueUse { Change, Read };

// A holder as the lock file names it.
struct LeagueHolder {
  long pid = 0;
  std::string since;  // "2027-01-02 09:31:02", local time
  bool reading = false;
};

class LeagueLock {
 public:
  LeagueLock() = default;
  LeagueLock(const LeagueLock&) = delete;
  LeagueLock& operator=(const LeagueLock&) = delete;
  ~LeagueLock();
  // Takes the league of the directory without waiting. False when another copy holds it in a way
  // that excludes this use (holders then names the living ones it lists) or the lock file cannot
  // be made (problem says why; holders is empty). A reader in a directory it cannot write goes on
  // without a lock: it changes nothing.
  bool Take(const std::string& directory, LeagueUse use, std::vector<LeagueHolder>& holders, std::string& problem);
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// What the refused copy tells the user, one line: who holds the league and since when.
std::string LeagueInUseText(const std::vector<LeagueHolder>& holders);
