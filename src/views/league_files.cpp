/*
 * Asks the disk which of the league's files refuse writing, and gives the answer as a list, a
 * warning or a single name. The system file is tested here, and counts only when it exists; the
 * names for a table come from ReadOnlyTableFiles. The week play tables share one file number, so
 * the full list defines it anew for each week, and a caller that needs a certain week must define
 * it again afterwards.
 */
#include "views/league_files.h"

#include "data/file_access.h"
#include "data/file_definitions.h"
#include "machine/dos.h"
#include "ui/messages.h"
#include "views/rebuild_indexes.h"

namespace {

constexpr const char* SystemFileName = "SYSTEMP.DAT";
// File names on one line of the warning.
constexpr size_t NamesPerLine = 4;

void AddReadOnly(std::vector<std::string>& names, int fileNo) {
  for (std::string& name : ReadOnlyTableFiles(fileNo)) names.push_back(std::move(name));
}

}  // namespace

std::vector<std::string> ReadOnlyLeagueFiles() {
  std::vector<std::string> names;
  if (FileExists(SystemFileName) && !FileWritable(SystemFileName)) names.emplace_back(SystemFileName);
  for (int fileNo : {PlayersFile, PlaysFile, PointsFile, HelpFile}) AddReadOnly(names, fileNo);
  for (int week = 0; week <= LastWeekPlaysTable; ++week) {
    DefineWeekPlaysFile(Week{week});
    AddReadOnly(names, WeekPlaysFile);
  }
  return names;
}

void ReportReadOnlyFiles() {
  const std::vector<std::string> names = ReadOnlyLeagueFiles();
  if (names.empty()) return;
  std::string text = "THESE LEAGUE FILES CANNOT BE WRITTEN:";
  // Names 0, 4, 8 and so on get the "!" that starts a new message line, the others a blank.
  for (size_t i = 0; i < names.size(); ++i) text += (i % NamesPerLine == 0 ? "!" : " ") + names[i];
  ShowMessage(text + "!NOTHING CAN BE SAVED TO THEM UNTIL THEY CAN", MessageWarning);
}

std::string FirstReadOnlyFile(std::initializer_list<int> fileNos, bool systemFile) {
  for (int fileNo : fileNos) {
    const std::vector<std::string> names = ReadOnlyTableFiles(fileNo);
    if (!names.empty()) return names.front();
  }
  if (systemFile && FileExists(SystemFileName) && !FileWritable(SystemFileName)) return SystemFileName;
  return "";
}
