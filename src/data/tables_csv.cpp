/*
 * Writes a league out as CSV files by two routes. ExportTable walks the live records of a table on
 * disk and turns each into a row, while WriteRows takes rows built in memory from TheLeague; both
 * start the text with the UTF-8 mark, build it whole and hand it to WriteFileWhole. ExportLeague
 * makes the directory, then runs the four fixed tables, the week play tables and the league state
 * in that order. It stops at the first failure, leaving the files already made on the disk and in
 * the written list.
 */
#include "data/tables_csv.h"

#include <filesystem>
#include <system_error>

#include "base/league_state.h"
#include "base/text.h"
#include "data/csv_file.h"
#include "data/divisions.h"
#include "data/file_access.h"
#include "data/file_definitions.h"
#include "data/keys.h"
#include "data/records.h"
#include "data/table_fields.h"
#include "machine/dos.h"

namespace {

// Column names of the tables' fields 2 on (field 1 is the status byte).
const std::vector<std::string> PlayersColumns = {"playerName", "positionCode", "nflTeam", "jerseyNumber",
                                                 "franchiseNo", "rosterStatus", "weekNo", "weekPoints",
                                                 "positionNo", "randomSuffix", "waivedBy", "starterFlag",
                                                 "actionWeek"};
// The order is the mapping: the name at index k heads field k + 2, so a name added, dropped or
// moved here shifts the headings against the data. The week play tables use this list too.
const std::vector<std::string> PlaysColumns = {"jerseyNumber", "playerName", "positionNo", "nflTeam",
                                               "playTypeNo", "yards", "positionCode", "playPoints",
                                               "weekNo", "randomSuffix", "scoredFlag"};
const std::vector<std::string> PointsColumns = {"positionCode", "playTypeName", "lowerRange", "upperRange",
                                                "pointValue", "positionNo", "playTypeNo", "randomSuffix"};
const std::vector<std::string> HelpColumns = {"helpTopic", "helpScreenNo", "helpText"};

// Spreadsheets take a file for UTF-8 by this mark.
const std::string Utf8Mark = "\xEF\xBB\xBF";

// Blanks are trimmed while the text is still in its one-byte code page, then the result is
// converted for the CSV.
std::string Trimmed(const std::string& text) { return Cp437ToUtf8(TrimText(text)); }

// One table's live records, with their record numbers. The random suffix is two bytes of a
// number, not text: it goes out as that number.
bool ExportTable(int fileNo, const std::vector<std::string>& columns, int suffixField, const std::filesystem::path& file,
                 std::string& error) {
  if (const FileResult opened = OpenTable(fileNo, true); !opened) {
    error = "ERROR " + std::to_string(opened.code) + " OPENING " + DataFileName(fileNo);
    return false;
  }
  std::vector<std::string> header{"recordNo"};
  header.insert(header.end(), columns.begin(), columns.end());
  std::string text = Utf8Mark + CsvLine(header);
  int32_t failed = 0;
  const FileResult read = ForEachLiveRecord(fileNo,
      [&](int32_t n, const std::string& record) {
        std::vector<std::string> row{std::to_string(n)};
        for (size_t k = 0; k < columns.size(); ++k) {
          // Index 0 is field 2, since the status byte is left out. In PlayersColumns randomSuffix
          // has index 9, giving field 11, which is PlayerSuffixField.
          const int fieldNo = static_cast<int>(k) + 2;
          const std::string field = GetField(record, fileNo, fieldNo);
          // The suffix must skip Trimmed: either of its bytes may happen to equal a blank or a
          // code page character, and trimming or converting it would change the number.
          row.push_back(fieldNo == suffixField ? std::to_string(RandomSuffixValue(field)) : Trimmed(field));
        }
        text += CsvLine(row);
      }, &failed);
  // ForEachLiveRecord sets the number of the record it failed on, so the message can name it.
  if (!read) error = "ERROR " + std::to_string(read.code) + " READING RECORD " + std::to_string(failed) + " OF " + DataFileName(fileNo);
  (void)CloseTable(fileNo);
  // After a failed read the write is not reached, so a partly read table gives no file and the
  // read error is kept.
  return read && WriteFileWhole(file.string(), text, error);
}

bool WriteRows(const std::filesystem::path& file, const std::vector<std::vector<std::string>>& rows,
               std::string& error) {
  std::string text = Utf8Mark;
  for (const auto& row : rows) {
    std::vector<std::string> out;
    for (const std::string& f : row) out.push_back(Trimmed(f));
    text += CsvLine(out);
  }
  return WriteFileWhole(file.string(), text, error);
}

}  // namespace

bool ExportLeague(const std::string& dir, std::vector<std::string>& written, std::string& error) {
  written.clear();
  const std::filesystem::path out(dir);
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  // The error code is tested, not the return value, because create_directories also returns false
  // for a directory that is already there.
  if (ec || !std::filesystem::is_directory(out, ec)) {
    error = dir + ": cannot be made a directory";
    return false;
  }
  // Adds the path to the list only on success and passes the outcome through, so each step can be
  // recorded and tested in one expression.
  auto made = [&](const std::string& name, bool ok) {
    if (ok) written.push_back((out / name).string());
    return ok;
  };

  struct Table {
    int fileNo;
    const std::vector<std::string>* columns;
    int suffixField;
    const char* file;
  };
  // The help table has no random suffix; its 0 matches no column, because field numbers start at 2
  // here.
  const Table tables[] = {{PlayersFile, &PlayersColumns, PlayerSuffixField, "players.csv"},
                          {PlaysFile, &PlaysColumns, PlaySuffixField, "plays.csv"},
                          {PointsFile, &PointsColumns, PointsSuffixField, "points.csv"},
                          {HelpFile, &HelpColumns, 0, "helpfile.csv"}};
  for (const Table& t : tables) {
    // An absent table is skipped before opening, so it does not count as a failure.
    if (!FileExists(DataFileName(t.fileNo))) continue;
    if (!made(t.file, ExportTable(t.fileNo, *t.columns, t.suffixField, out / t.file, error))) return false;
  }
  for (int week = 1; week <= LastSeasonWeek; ++week) {
    // All the weeks share the one WeekPlaysFile number, so it must be pointed at the week before
    // the existence test and the export. ExportTable closes the table before the next turn
    // redefines it, and the definition stays on the last week tried.
    DefineWeekPlaysFile(Week{week});
    if (!FileExists(DataFileName(WeekPlaysFile))) continue;
    const std::string name = "play" + Week{week}.Text() + ".csv";
    if (!made(name, ExportTable(WeekPlaysFile, PlaysColumns, PlaySuffixField, out / name, error))) return false;
  }

  // The name that marks a league not yet set up goes out as an empty value, so a reader of the
  // file does not take it for a real name.
  const std::vector<std::vector<std::string>> league = {
      {"setting", "value"},
      {"leagueName", TheLeague.LeagueName == "LEAGUE NOT SET UP" ? "" : TheLeague.LeagueName},
      {"currentWeek", TheLeague.CurrentWeek.Text()},
      {"latestWeek", TheLeague.LatestWeek.Text()},
      {"suppressWarnings", TheLeague.SuppressWarnings},
      {"draftOrder", TheLeague.DraftOrder},
      {"divisionsInUse", TheLeague.DivisionsInUse ? "1" : "0"},
      {"playoffWeeks", std::to_string(TheLeague.PlayoffWeeks)},
  };
  if (!made("league.csv", WriteRows(out / "league.csv", league, error))) return false;

  std::vector<std::vector<std::string>> franchises = {{"franchiseNo", "franchiseName", "divisionNo"}};
  // Franchises are numbered from 1, and so are the slots of the name array. Without divisions the
  // last column is left empty, not dropped, so each row keeps the header's three columns.
  for (int k = 1; k <= TheLeague.FranchiseCount; ++k)
    franchises.push_back({std::to_string(k), TheLeague.FranchiseNames[static_cast<size_t>(k)],
                          TheLeague.DivisionsInUse ? std::to_string(FranchiseDivision(k, TheLeague.FranchiseCount)) : ""});
  if (!made("franchises.csv", WriteRows(out / "franchises.csv", franchises, error))) return false;

  std::vector<std::vector<std::string>> positions = {{"positionNo", "positionCode", "positionName", "draftLimit", "startLimit"}};
  for (int p = 1; p <= PositionCount; ++p) {
    const size_t i = static_cast<size_t>(p);
    // Positions with a blank code are left out but the rest keep their numbers: if only 3 is
    // blank, the rows run 1, 2, 4. Those numbers are what positionNo in the other files refers to,
    // so rows must not be renumbered.
    if (TrimText(TheLeague.PositionCodes[i]).empty()) continue;
    positions.push_back({std::to_string(p), TheLeague.PositionCodes[i], TheLeague.PositionNames[i], std::to_string(TheLeague.DraftLimit[i]),
                         std::to_string(TheLeague.StartLimit[i])});
  }
  if (!made("positions.csv", WriteRows(out / "positions.csv", positions, error))) return false;

  std::vector<std::vector<std::string>> types = {{"playTypeNo", "playTypeName"}};
  // Blank names are skipped and the numbers kept, as for positions, so playTypeNo still matches
  // the play and points files.
  for (int t = 1; t <= PlayTypeCount; ++t)
    if (!TrimText(TheLeague.PlayTypeNames[static_cast<size_t>(t)]).empty())
      types.push_back({std::to_string(t), TheLeague.PlayTypeNames[static_cast<size_t>(t)]});
  if (!made("playtypes.csv", WriteRows(out / "playtypes.csv", types, error))) return false;

  std::vector<std::vector<std::string>> divisions = {{"divisionNo", "divisionName"}};
  for (int d = 1; d <= DivisionCount; ++d)
    if (!TrimText(TheLeague.DivisionNames[static_cast<size_t>(d)]).empty())
      divisions.push_back({std::to_string(d), TheLeague.DivisionNames[static_cast<size_t>(d)]});
  return made("divisions.csv", WriteRows(out / "divisions.csv", divisions, error));
}
