// One File Indexing of the PLAYERS table in a league directory ("ours DIR"), or SQLite's CREATE
// INDEX of the nine equivalent indexes on a database ("sqlite PATH"), in a process of its own, so
// that its peak resident memory is the run's whole: prints the seconds and the peak kilobytes.
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "data/file_access.h"
#include "machine/scripted_console.h"
#include "ui/colours.h"
#include "ui/windows.h"
#include "views/rebuild_indexes.h"
#include "players_sqlite.h"

namespace {

long PeakKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

bool Exec(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string mode = argv[1], path = argv[2];
  bool ok = false;
  double seconds = 0;
  if (mode == "ours") {
    if (chdir(path.c_str()) != 0) return 1;
    machine::ScriptedMachine m = machine::InstallScriptedPlatform();
    ResetWindows();
    SetColourScheme();
    SetUpFileDefinitions();
    m.console->Type("Y\r");
    const auto t = std::chrono::steady_clock::now();
    ok = RebuildIndexes(PlayersFile, "PLAYER FILE");
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
  } else if (mode == "sqlite") {
    // SQLite's defaults: a synchronous commit, as our rebuild forces its files to disk.
    sqlite3* db = nullptr;
    ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK;
    for (int i = 1; ok && i <= 9; ++i) ok = Exec(db, "DROP INDEX IF EXISTS i" + std::to_string(i));
    const auto t = std::chrono::steady_clock::now();
    for (int i = 0; ok && i < 9; ++i)
      ok = Exec(db, "CREATE INDEX i" + std::to_string(i + 1) + " ON players(" + PlayersIndexColumns[i] + ")");
    ok = sqlite3_close(db) == SQLITE_OK && ok;
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
  }
  if (!ok) return 1;
  std::printf("%.6f %ld\n", seconds, PeakKb());
  return 0;
}
