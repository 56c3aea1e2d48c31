/*
 * Turns CSV rows into fixed-width play records, gathered in one string and written in a single
 * call at the end. ImportPlays checks the week, reads the table, has PlaysFromCsv check and
 * convert each row, and writes only if all of that succeeded. Codes and names are matched against
 * TheLeague, which must be loaded first.
 */
#include "data/plays_csv.h"

#include <cstdlib>

#include "base/league_state.h"
#include "base/text.h"
#include "data/update_file.h"
#include "machine/dos.h"

namespace {

constexpr int MostYards = 999, LeastYards = -99;

// The cut to width makes the replacement as long as the columns it covers, so later fields keep
// their offsets.
void Place(std::string& record, int offset, int width, const std::string& text) {
  record.replace(static_cast<size_t>(offset), static_cast<size_t>(width), PadRight(text, width).substr(0, static_cast<size_t>(width)));
}

// Refuses text with anything after the number ("12a") and leaves value unchanged on failure. A
// number too big for long comes back from strtol as its limit, which the range test refuses.
bool WholeNumber(const std::string& text, int& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || v < LeastYards || v > MostYards) return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace

bool PlaysFromCsv(const CsvTable& csv, const std::string& name, std::string& updateFile, int& plays,
                  std::string& error) {
  // Rows are added as they pass, so after a false return updateFile and plays still hold the rows
  // before the fault; use them only on true.
  updateFile.clear();
  plays = 0;
  struct Column {
    const char* name;
    int index;
  };
  // The order here fixes the numbers passed to field and fail below: 0 is jersey, 5 is yards.
  Column columns[] = {{"jersey", -1}, {"name", -1}, {"position", -1}, {"team", -1}, {"play_type", -1}, {"yards", -1}};
  for (Column& c : columns) {
    c.index = csv.Column(c.name);
    if (c.index < 0) {
      error = name + ":1: the column '" + c.name + "' is missing";
      return false;
    }
  }
  for (const CsvRow& row : csv.rows) {
    auto field = [&](int k) {
      const size_t i = static_cast<size_t>(columns[k].index);
      // A row with too few fields reads as empty text in the missing columns, and the checks below
      // decide whether that is acceptable.
      return i < row.fields.size() ? TrimText(row.fields[i]) : std::string();
    };
    auto fail = [&](int k, const std::string& what) {
      error = name + ":" + std::to_string(row.line) + ": " + columns[k].name + ": " + what;
      return false;
    };
    const std::string jersey = field(0), player = field(1), position = UpperText(field(2)), team = field(3),
                      type = field(4), yardsText = field(5);
    // Only the length is checked, so an empty jersey is accepted and stays blank in the record.
    if (jersey.size() > static_cast<size_t>(UpdateJerseyWidth)) return fail(0, "'" + jersey + "' is longer than 4 characters");
    if (player.empty()) return fail(1, "the player's name is missing");
    if (player.size() > static_cast<size_t>(UpdateNameWidth))
      return fail(1, "'" + player + "' is longer than 20 characters");

    // The loop runs to the end, so if two positions share a code the higher number wins. Empty
    // text is kept from matching a position whose code is blank.
    int positionNo = 0;
    for (int p = 1; p <= PositionCount; ++p)
      if (!position.empty() && UpperText(TrimText(TheLeague.PositionCodes[static_cast<size_t>(p)])) == position) positionNo = p;
    if (positionNo == 0) return fail(2, "the position '" + field(2) + "' is not set up");
    // The update file keeps the position number in one digit.
    if (positionNo > FixedPositionCount)
      return fail(2, "the position '" + field(2) + "' is a league's own and cannot be brought in from a file");

    const int teamNo = NflTeamNumber(team);
    if (teamNo == 0) return fail(3, "'" + team + "' is not an NFL team");

    // A number in range is taken as the type itself. Other text, including a number out of range,
    // is looked up as a name.
    int typeNo = 0;
    int asNumber = 0;
    if (WholeNumber(type, asNumber) && asNumber >= 1 && asNumber <= PlayTypeCount) typeNo = asNumber;
    else
      for (int t = 1; t <= PlayTypeCount; ++t)
        if (!type.empty() && UpperText(TrimText(TheLeague.PlayTypeNames[static_cast<size_t>(t)])) == UpperText(type)) typeNo = t;
    // A number can be in range yet belong to a type with no name, which counts as not set up.
    if (typeNo == 0 || TrimText(TheLeague.PlayTypeNames[static_cast<size_t>(typeNo)]).empty())
      return fail(4, "the play type '" + type + "' is not set up");

    int yards = 0;
    if (!WholeNumber(yardsText, yards))
      return fail(5, "'" + yardsText + "' is not a whole number from -99 to 999");

    // Starting from blanks leaves columns that no field covers blank. Records follow each other
    // with no separator, so each must keep this exact length.
    std::string record(static_cast<size_t>(UpdateRecordLength), ' ');
    Place(record, UpdateJerseyOffset, UpdateJerseyWidth, jersey);
    Place(record, UpdateNameOffset, UpdateNameWidth, player);
    Place(record, UpdatePositionNoOffset, UpdatePositionNoWidth, std::to_string(positionNo));
    // Stores the league's own spelling of the code, not the text typed in the CSV file.
    Place(record, UpdatePositionCodeOffset, UpdatePositionCodeWidth, TheLeague.PositionCodes[static_cast<size_t>(positionNo)]);
    Place(record, UpdateTeamOffset, UpdateTeamWidth, TheLeague.NflTeams[static_cast<size_t>(teamNo)]);
    Place(record, UpdatePlayTypeOffset, UpdatePlayTypeWidth, std::to_string(typeNo));
    Place(record, UpdateYardsOffset, UpdateYardsWidth, std::to_string(yards));
    updateFile += record;
    ++plays;
  }
  return true;
}

bool ImportPlays(const std::string& csvPath, int week, int& plays, std::string& error) {
  plays = 0;
  // Checked before any file is read, since the week becomes the file's extension: week 5 gives
  // PLAY.5.
  if (week < 1 || week > 17) {
    error = "the week must be 1 to 17";
    return false;
  }
  CsvTable csv;
  if (!ReadCsvFile(csvPath, csv, error)) return false;
  std::string updateFile;
  if (!PlaysFromCsv(csv, csvPath, updateFile, plays, error)) return false;
  // A table with headings but no rows also gets here, and is written as an empty file with plays
  // at 0.
  return WriteFileWhole(HostPath("PLAY." + std::to_string(week)), updateFile, error);
}
