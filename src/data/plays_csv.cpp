/*
 * Brings a week's plays from a CSV file into the week's update file. ImportPlays checks the week
 * and the target, then PlaysFromText looks at the header and sends the text either to the nflverse
 * reader or to PlaysFromCsv, which checks each row and makes one fixed-width record of it.
 * PlayersNotInLeague afterwards lists plays whose player the league lacks, as a notice and not an
 * error. The update file is written last, once the whole text has been converted.
 */
#include "data/plays_csv.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "data/file_definitions.h"
#include "data/nflverse_plays.h"
#include "data/records.h"
#include "data/table_fields.h"
#include "data/update_file.h"
#include "machine/dos.h"

namespace {

constexpr int MostYards = 999, LeastYards = -99;
// Faults past this number are still counted, so the last line of the message can say how many more
// there are.
constexpr int MostFaultsNamed = 20;

// Into a blank record: the text, cut to the width; the rest stays blank.
void Place(char* record, int offset, int width, std::string_view text) {
  // copy adds no padding and no closing null, so the record must be blank beforehand and reach at
  // least to offset plus width.
  text.copy(record + offset, std::min(text.size(), static_cast<size_t>(width)));
}

// The number must fill the whole text: "12a" and "7.5" are refused, as is an empty field. One too
// large for a long comes back as the type's limit and fails the range test. On false, value is
// left as it was.
bool WholeNumber(const std::string& text, int& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || v < LeastYards || v > MostYards) return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace

// All or nothing: one bad row and no play is handed back. On success there is exactly one record
// per row in the order of the rows, which PlayersNotInLeague relies on to name the line.
bool PlaysFromCsv(const CsvTable& csv, const std::string& name, std::string& updateFile, int& plays,
                  std::string& error) {
  updateFile.clear();
  plays = 0;
  error.clear();
  // The export's field names, and the names the import first had (files users already have).
  struct Column {
    const char* name;
    const char* earlierName;
    int index;
  };
  // The order matters: field(k) and fault(k) below use the position in this list, 0 for the jersey
  // to 5 for the yards.
  Column columns[] = {{"jerseyNumber", "jersey", -1}, {"playerName", "name", -1},    {"positionCode", "position", -1},
                      {"nflTeam", "team", -1},        {"playTypeNo", "play_type", -1}, {"yards", "yards", -1}};
  for (Column& c : columns) {
    c.index = csv.Column(c.name);
    if (c.index < 0) c.index = csv.Column(c.earlierName);
    if (c.index < 0) {
      error = name + ":1: the column '" + c.name + "' is missing";
      return false;
    }
  }
  // The league's position codes and play type names as a row's are compared with them, once.
  std::vector<std::string> codes(size_t(PositionCount) + 1), types(size_t(PlayTypeCount) + 1);
  // Slot 0 stays empty, so that an index is the position or play type number itself and 0 can mean
  // not found.
  for (int p = 1; p <= PositionCount; ++p) codes[size_t(p)] = UpperText(TrimText(TheLeague.PositionCodes[static_cast<size_t>(p)]));
  for (int t = 1; t <= PlayTypeCount; ++t) types[size_t(t)] = UpperText(TrimText(TheLeague.PlayTypeNames[static_cast<size_t>(t)]));
  int faults = 0;
  updateFile.reserve(csv.rows.size() * static_cast<size_t>(UpdateRecordLength));
  for (const CsvRow& row : csv.rows) {
    auto field = [&](int k) {
      const size_t i = static_cast<size_t>(columns[k].index);
      // A row shorter than the header gives an empty field, which the checks below then judge like
      // a blank one.
      return i < row.fields.size() ? TrimmedView(row.fields[i]) : std::string_view();
    };
    // Every fault of the line is named, not only the first.
    bool rowBad = false;
    auto fault = [&](int k, const std::string& what) {
      rowBad = true;
      // With 23 faults, 20 are named and the closing line reports 3 more.
      if (++faults > MostFaultsNamed) return;
      if (!error.empty()) error += '\n';
      // The column is named as the file's own header spells it, which may be the earlier name.
      error += name + ":" + std::to_string(row.line) + ": " + TrimText(csv.header[static_cast<size_t>(columns[k].index)]) + ": " + what;
    };
    const std::string_view fields[6] = {field(0), field(1), field(2), field(3), field(4), field(5)};
    const std::string_view jersey = fields[0], player = fields[1], position = fields[2];
    const std::string team(fields[3]), type(fields[4]), yardsText(fields[5]);
    for (int k = 0; k < 6; ++k)
      if (!ControlFree(fields[k])) fault(k, "holds a control character");
    const auto quoted = [](std::string_view t) { return "'" + std::string(t) + "'"; };
    // Refused here because Place would cut a longer text without a word; the name is tested for
    // the same reason.
    if (jersey.size() > static_cast<size_t>(UpdateJerseyWidth)) fault(0, quoted(jersey) + " is longer than 4 characters");
    // The jersey begins the record: the update would pass the play over as deleted.
    if (!jersey.empty() && jersey[0] == DeletedMarker) fault(0, quoted(jersey) + " begins with '~', the mark of a deleted play");
    if (player.empty()) fault(1, "the player's name is missing");
    if (player.size() > static_cast<size_t>(UpdateNameWidth)) fault(1, quoted(player) + " is longer than 20 characters");

    int positionNo = 0;
    const std::string positionCode = UpperText(std::string(position));
    // A blank position is kept from matching a blank code. The loop runs to the end, so if two
    // positions shared a code, the higher number would win.
    for (int p = 1; p <= PositionCount; ++p)
      if (!position.empty() && codes[size_t(p)] == positionCode) positionNo = p;
    if (positionNo == 0) fault(2, "the position " + quoted(position) + " is not set up");
    // The update file keeps the position number in one digit.
    else if (positionNo > FixedPositionCount)
      fault(2, "the position " + quoted(position) + " is a league's own and cannot be brought in from a file");

    const int teamNo = NflTeamNumber(team);
    if (teamNo == 0) fault(3, "'" + team + "' is not an NFL team");

    int typeNo = 0;
    int asNumber = 0;
    // A number is tried first, then a name in any case. A number outside 1 to PlayTypeCount is
    // still compared with the names, as a type could be named by digits.
    if (WholeNumber(type, asNumber) && asNumber >= 1 && asNumber <= PlayTypeCount) typeNo = asNumber;
    else
      for (int t = 1; t <= PlayTypeCount; ++t)
        if (!type.empty() && types[size_t(t)] == UpperText(type)) typeNo = t;
    // Catches a number within the range whose play type has no name. The test for 0 comes first,
    // so slot 0 is not looked up.
    if (typeNo == 0 || TrimText(TheLeague.PlayTypeNames[static_cast<size_t>(typeNo)]).empty())
      fault(4, "the play type '" + type + "' is not set up");

    int yards = 0;
    // Blank yards are a fault too; a play without yards must say 0.
    if (!WholeNumber(yardsText, yards)) fault(5, "'" + yardsText + "' is not a whole number from -99 to 999");
    // The row gets no record, but the loop goes on so that one run reports the faults of later
    // rows as well.
    if (rowBad) continue;

    updateFile.append(static_cast<size_t>(UpdateRecordLength), ' ');
    // Taken anew after each append, since growing the string may move its text and leave an older
    // pointer behind.
    char* record = updateFile.data() + updateFile.size() - static_cast<size_t>(UpdateRecordLength);
    Place(record, UpdateJerseyOffset, UpdateJerseyWidth, jersey);
    Place(record, UpdateNameOffset, UpdateNameWidth, player);
    Place(record, UpdatePositionNoOffset, UpdatePositionNoWidth, std::to_string(positionNo));
    // Code and team are written as the league spells them, not as the file does, so a code in
    // small letters still gives the league's own form.
    Place(record, UpdatePositionCodeOffset, UpdatePositionCodeWidth, TheLeague.PositionCodes[static_cast<size_t>(positionNo)]);
    Place(record, UpdateTeamOffset, UpdateTeamWidth, TheLeague.NflTeams[static_cast<size_t>(teamNo)]);
    Place(record, UpdatePlayTypeOffset, UpdatePlayTypeWidth, std::to_string(typeNo));
    Place(record, UpdateYardsOffset, UpdateYardsWidth, std::to_string(yards));
    ++plays;
  }
  if (faults > MostFaultsNamed)
    error += "\n" + name + ": and " + std::to_string(faults - MostFaultsNamed) + " more faults";
  // Faults past the twentieth count here as well. The good rows are dropped with the bad, so the
  // user corrects the file and brings it in whole, with no half week in between.
  if (faults > 0) {
    updateFile.clear();
    plays = 0;
    return false;
  }
  if (plays == 0) {
    error = name + ": no plays";
    return false;
  }
  return true;
}

// Works on the finished records, reading them back as plays. When the league's players cannot be
// read, the list is empty and note says why, so an empty list means that all were found only if
// note is empty too.
std::vector<std::string> PlayersNotInLeague(const std::string& updateFile, const std::vector<int>& lines,
                                            const std::string& name, std::string& note) {
  note.clear();
  std::vector<std::string> missing;
  const FileResult opened = FileExists(DataFileName(PlayersFile)) ? OpenTable(PlayersFile, true) : FileDone(PlayersFile, FileAction::Opening);
  // A missing table counts as unread whatever opened says.
  if (!FileExists(DataFileName(PlayersFile)) || !opened) {
    note = "the league's players could not be read (ERROR " + std::to_string(opened.code) + "), so the plays' players were not checked";
    return missing;
  }
  // The posting finds a play's player by name and position, else by jersey number.
  std::set<std::pair<std::string, int>> names;
  std::set<std::string> jerseys;
  int32_t failed = 0;
  const FileResult read = ForEachLiveRecord(PlayersFile,
      [&](int32_t, const std::string& record) {
        if (GetField(record, PlayersFile, PlayerWeekField) != BaseWeek) return;
        names.insert({TrimText(GetField(record, PlayersFile, PlayerNameField)),
                      static_cast<int>(TextValue(GetField(record, PlayersFile, PlayerPositionField)))});
        const std::string jersey = TrimText(GetField(record, PlayersFile, PlayerJerseyField));
        // Blank jerseys stay out of the set, and the test below skips a blank one too, so two
        // missing numbers do not pass for a match.
        if (!jersey.empty()) jerseys.insert(jersey);
      }, &failed);
  (void)CloseTable(PlayersFile);
  if (!read) {
    note = "record " + std::to_string(failed) + " of " + DataFileName(PlayersFile) +
           " could not be read, so the plays' players were not checked";
    return missing;
  }
  const int64_t count = UpdateRecordCount(static_cast<int64_t>(updateFile.size()));
  for (int64_t k = 0; k < count; ++k) {
    UpdatePlay play;
    if (!ParseUpdateRecord(std::string_view(updateFile).substr(static_cast<size_t>(k) * UpdateRecordLength, UpdateRecordLength), play))
      continue;
    const std::string player = TrimText(play.playerName), jersey = TrimText(play.jerseyNumber);
    // Either match is enough: a name spelled differently passes when its jersey number belongs to
    // a base record.
    if (names.count({player, static_cast<int>(TextValue(play.positionNo))}) || (!jersey.empty() && jerseys.count(jersey)))
      continue;
    const size_t i = static_cast<size_t>(k);
    missing.push_back(name + ":" + std::to_string(i < lines.size() ? lines[i] : 0) + ": " + player + " (" +
                      TrimText(play.positionCode) + ", " + TrimText(play.nflTeam) + ")");
  }
  return missing;
}

// Converts without touching the update file on disk. On false, error says why and the result is
// not to be used.
bool PlaysFromText(std::string_view text, const std::string& name, int week, std::string& updateFile, PlaysImport& result,
                   std::string& error) {
  result = PlaysImport{};
  // The header tells an nflverse play-by-play file from a table of plays.
  std::vector<std::string> header;
  std::string ignored;
  // Stopped after the header on purpose: its result says only that.
  (void)ParseCsvRows(
      text, name,
      [&](const std::vector<std::string>& h) {
        header = h;
        return std::vector<bool>{};
      },
      [](CsvRow&, std::string& stop) {
        stop = "the header is read";
        return false;
      },
      ignored, false);
  updateFile.clear();
  // A text whose header could not be read leaves this list empty and goes on to the plain table,
  // where parsing or the column check reports it.
  if (IsNflversePlayByPlay(header)) {
    NflverseWeek read;
    if (!PlaysFromNflverse(text, name, week, read, error)) return false;
    // The reader itself succeeds when nothing fits, so it becomes an error here. The two row
    // counts help to tell why: 0 rows of the week means that week or season did not match.
    if (read.plays == 0) {
      error = name + ": no scoring plays of week " + std::to_string(week) + " in the regular season " + TheLeague.SeasonYear +
              " (" + std::to_string(read.rowsKept) + " rows of the week, " + std::to_string(read.rowsPassedOver) + " passed over)";
      return false;
    }
    updateFile = std::move(read.updateFile);
    result.plays = read.plays;
    result.notFound = std::move(read.notFound);
    result.byType = std::move(read.byType);
    result.rowsPassedOver = read.rowsPassedOver;
  } else {
    CsvTable csv;
    // Stops at the first step that fails, so the rows are not checked when the text could not be
    // parsed.
    if (!ParseCsv(text, name, csv, error) || !PlaysFromCsv(csv, name, updateFile, result.plays, error)) return false;
    std::vector<int> lines;
    // The line is taken from the parsed row, as a quoted field may run over several lines and row
    // numbers would then drift from line numbers.
    for (const CsvRow& row : csv.rows) lines.push_back(row.line);
    // Players not found do not make the import fail; their plays stay in the update file.
    result.notFound = PlayersNotInLeague(updateFile, lines, name, result.note);
  }
  return true;
}

bool ImportPlays(const std::string& csvPath, int week, bool replace, PlaysImport& result, std::string& error) {
  result = PlaysImport{};
  // Tested before the week goes into the file name.
  if (week < 1 || week > 17) {
    error = "the week must be 1 to 17";
    return false;
  }
  const std::string target = UpdateFileName(Week{week});
  // Plays edited in the update file since it came in would be lost without a word.
  if (FileExists(target) && !replace) {
    // The count comes from the file's size, as the records have one fixed length.
    error = target + " is already there (" + std::to_string(UpdateRecordCount(FileSize(target))) +
            " plays); --replace replaces it";
    return false;
  }
  std::string text, updateFile;
  // Reading and converting come before the write, so with replace set a faulty CSV still leaves
  // the existing update file as it was.
  if (!ReadWholeFile(csvPath, text, error) || !PlaysFromText(text, csvPath, week, updateFile, result, error)) return false;
  return WriteFileWhole(HostPath(target), updateFile, error);
}
