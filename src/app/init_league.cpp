/*
 * Makes a new league directory by copying the delivered files that lie in a share directory near
 * the program. InitLeagueCommand finds those files, has InitLeague do the copying, and prints the
 * command that comes next. InitLeague makes its checks before it creates anything, and removes the
 * files it copied if a later step fails. With a season year it also writes a teams file and
 * empties the copied player table, keeping that table's fields.
 */
#include "app/init_league.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/text.h"
#include "data/csv_file.h"
#include "data/nfl_teams.h"
#include "dbase/data_file.h"

namespace fs = std::filesystem;

namespace {

// The running program's own file; argv[0] when the system does not tell.
std::string ProgramPath(const char* argv0) {
  // The link in /proc names the running file even when the program was found through PATH. A null
  // argv0 gives an empty path, which FindDeliveredFiles answers with an empty result.
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.empty()) return self.string();
  return argv0 ? argv0 : "";
}

// One file copied through a stream, so the copy gets the league directory's usual permissions
// whatever the installed file's are.
bool CopyFile(const fs::path& from, const fs::path& to, std::string& message) {
  std::ifstream in(from, std::ios::binary);
  if (!in) {
    message = "cannot read " + from.string();
    return false;
  }
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  if (!out) {
    message = "cannot create " + to.string();
    return false;
  }
  out << in.rdbuf();
  // Pushes the buffered bytes out before the state is tested, so that a write failing only at this
  // point is still reported.
  out.flush();
  if (!out || in.bad()) {
    message = "cannot write " + to.string() + " (disk full?)";
    return false;
  }
  return true;
}

// The list must already be in upper case, as UpperFileNames returns it; only the name is converted
// here.
bool ContainsName(const std::vector<std::string>& upperNames, const std::string& name) {
  return std::find(upperNames.begin(), upperNames.end(), UpperText(name)) != upperNames.end();
}

std::vector<std::string> UpperFileNames(const std::string& dir, std::error_code& ec) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir, ec)) names.push_back(UpperText(entry.path().filename().string()));
  return names;
}

// The table emptied: the same fields, no records.
bool EmptyTable(const fs::path& path, std::string& message) {
  // The field list has to be read into info before CreateDataFile starts the table anew under the
  // same path. Each later step runs only while e is 0, so the first error is the one reported. The
  // new handle is closed even when adding a field failed, and the result of closing counts only if
  // nothing failed before it.
  int handle = 0;
  dbase::DataFileInfo info;
  int e = dbase::OpenDataFile(path.string(), handle);
  if (e == 0) {
    e = dbase::FileInformation(handle, info);
    dbase::AbandonDataFile(handle);
  }
  if (e == 0) e = dbase::CreateDataFile(path.string(), handle);
  if (e == 0) {
    for (const dbase::FieldInfo& f : info.fields)
      if (e == 0) e = dbase::AddField(handle, f.name, f.type, f.width, f.decimals);
    if (e == 0) e = dbase::FinishDefinition(handle);
    const int closed = dbase::CloseDataFile(handle);
    if (e == 0) e = closed;
  }
  if (e != 0) message = "cannot empty " + path.string() + " (ERROR " + std::to_string(e) + ")";
  return e == 0;
}

}  // namespace

// One of the three names is enough, in any case. A directory that cannot be opened gives an empty
// list and so counts as holding no league.
bool HoldsLeague(const std::string& dir) {
  std::error_code ec;
  const std::vector<std::string> present = UpperFileNames(dir, ec);
  for (const char* name : {"SYSTEMP.DAT", "PLAYERS.DAT", "HELPFILE.DAT"})
    if (ContainsName(present, name)) return true;
  return false;
}

std::string ProgramCommandName(const char* argv0) {
  const std::string self = ProgramPath(argv0);
  std::error_code ec;
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  size_t start = 0;
  // The bound lets the piece after the last colon be handled as well: "/a:/b" is read from 0 and
  // from 3, and the next start, 6, is past the length of 5. Empty pieces are skipped.
  while (start <= dirs.size()) {
    size_t colon = dirs.find(':', start);
    if (colon == std::string::npos) colon = dirs.size();
    const std::string dir = dirs.substr(start, colon - start);
    if (!dir.empty()) {
      const fs::path candidate = fs::path(dir) / "zorvale";
      // The first zorvale on the path is what typing the name runs.
      if (fs::exists(candidate, ec)) return fs::equivalent(candidate, self, ec) ? "zorvale" : self;
    }
    start = colon + 1;
  }
  return self.empty() ? "zorvale" : self;
}

const std::vector<std::string>& DeliveredLeagueFiles() {
  // InitLeague compares these names exactly, case included, and refuses a source directory that
  // lacks one of them.
  static const std::vector<std::string> files = {"SYSTEMP.DAT",  "PLAYERS.DAT", "HELPFILE.DAT", "HELPFILE.I01",
                                                 "ZORHerc.PCX", "ZORCGA.PCX",  "ZOREGA.PCX",
                                                 "Helv8.GFN",   "Helv12.GFN",  "HERSHEY.TXT"};
  return files;
}

std::string FindDeliveredFiles(const std::string& programPath) {
  if (programPath.empty()) return "";
  std::error_code ec;
  // For /usr/local/bin/zorvale this tries /usr/local/share/zorvale first, then
  // /usr/local/bin/share/zorvale. The presence of SYSTEMP.DAT decides.
  const fs::path bin = fs::absolute(fs::path(programPath), ec).parent_path();
  for (const fs::path& candidate : {bin / ".." / "share" / "zorvale", bin / "share" / "zorvale"})
    if (fs::is_regular_file(candidate / "SYSTEMP.DAT", ec)) return fs::weakly_canonical(candidate, ec).string();
  return "";
}

bool InitLeague(const std::string& dir, const std::string& from, std::string& message, int season) {
  std::error_code ec;
  std::string teams;
  // The teams text is made first, so a season that cannot be served fails before any directory or
  // file exists.
  if (season != 0 && !NflTeamsText(season, teams, message)) return false;
  std::vector<fs::path> sources;
  // Every regular file found here is copied, not just the required ones; subdirectories are passed
  // over.
  for (const auto& entry : fs::directory_iterator(from, ec))
    if (entry.is_regular_file()) sources.push_back(entry.path());
  if (ec) {
    message = "cannot read the delivered files in " + from + ": " + ec.message();
    return false;
  }
  for (const std::string& needed : DeliveredLeagueFiles())
    if (std::none_of(sources.begin(), sources.end(), [&](const fs::path& p) { return p.filename() == needed; })) {
      message = "the delivered files in " + from + " lack " + needed;
      return false;
    }
  // Directory order is unspecified; sorting fixes the order of copying and which file a conflict
  // message names.
  std::sort(sources.begin(), sources.end());

  // DOS names know no case: a league's "systemp.dat" is its SYSTEMP.DAT.
  if (fs::exists(dir, ec)) {
    if (!fs::is_directory(dir, ec)) {
      message = dir + " is not a directory";
      return false;
    }
    const std::vector<std::string> present = UpperFileNames(dir, ec);
    // An existing directory is accepted as long as none of its names matches a file to be copied,
    // so the copies below replace nothing.
    for (const fs::path& s : sources)
      if (ContainsName(present, s.filename().string())) {
        message = dir + " already holds a league (" + s.filename().string() + "); nothing was changed";
        return false;
      }
  } else if (!fs::create_directories(dir, ec) || ec) {
    message = "cannot create " + dir + ": " + ec.message();
    return false;
  }

  std::vector<fs::path> copied;
  for (const fs::path& s : sources) {
    const fs::path target = fs::path(dir) / s.filename();
    // Noted before the copy starts, so that a half-written file is removed along with the complete
    // ones. The directory itself stays.
    copied.push_back(target);
    if (!CopyFile(s, target, message)) {
      for (const fs::path& c : copied) fs::remove(c, ec);
      return false;
    }
  }
  if (season != 0) {
    const fs::path teamsFile = fs::path(dir) / NflTeamsFileName;
    copied.push_back(teamsFile);
    // The table is emptied only once the teams file is written, and it must already have been
    // copied, since EmptyTable takes the fields from it.
    if (!WriteFileWhole(teamsFile.string(), teams, message) || !EmptyTable(fs::path(dir) / "PLAYERS.DAT", message)) {
      for (const fs::path& c : copied) fs::remove(c, ec);
      return false;
    }
  }
  return true;
}

int InitLeagueCommand(const std::string& dir, const char* argv0, int season) {
  const std::string from = FindDeliveredFiles(ProgramPath(argv0));
  if (from.empty()) {
    std::fprintf(stderr, "zorvale: the delivered league files were not found (share/zorvale beside the program)\n");
    return 1;
  }
  std::string message;
  if (!InitLeague(dir, from, message, season)) {
    std::fprintf(stderr, "zorvale: %s\n", message.c_str());
    return 1;
  }
  if (season != 0)
    std::printf("New league of the %d NFL in %s, without players: bring them in with\n"
                "  cd %s && %s --import-roster roster_%d.csv\n",
                season, dir.c_str(), dir.c_str(), ProgramCommandName(argv0).c_str(), season);
  else
    std::printf("New league in %s; start it with: cd %s && %s\n", dir.c_str(), dir.c_str(),
                ProgramCommandName(argv0).c_str());
  return 0;
}
