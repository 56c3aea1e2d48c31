#include "roster/roster_csv.h"

#include <utility>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "data/file_definitions.h"
#include "data/keys.h"
#include "data/records.h"
#include "machine/dos.h"
#include "roster/player_name.h"
#include "roster/roster_records.h"

namespace {

constexpr size_t NameWidth = 20;
constexpr size_t JerseyWidth = 4;
constexpr int MostPerTeam = 99;

bool AllDigits(const std::string& text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return !text.empty();
}

int Either(const CsvTable& csv, const char* name, const char* earlierName) {
  const int column = csv.Column(name);
  return column >= 0 ? column : csv.Column(earlierName);
}

std::string Label(const RosterPlayer& p) { return p.name + " (" + TrimText(p.positionCode) + ")"; }

}  // namespace

bool RosterFromCsv(const CsvTable& csv, const std::string& name, std::vector<RosterPlayer>& players,
                   std::string& error) {
  players.clear();
  // The columns as --export names them (players.csv re-imports), or as first named here.
  const int team = Either(csv, "nflTeam", "team"), position = Either(csv, "positionCode", "position"),
            last = csv.Column("last"), first = csv.Column("first"), whole = csv.Column("playerName"),
            jerseyColumn = Either(csv, "jerseyNumber", "jersey"), week = csv.Column("weekNo");
  for (const auto& [column, label] : {std::pair{team, "team"}, std::pair{position, "position"}})
    if (column < 0) {
      error = name + ":1: the column '" + label + "' is missing";
      return false;
    }
  if ((last < 0 || first < 0) && whole < 0) {
    error = name + ":1: the column '" + std::string(last < 0 ? "last" : "first") + "' is missing";
    return false;
  }
  std::set<std::pair<std::string, int>> seen;
  for (const CsvRow& row : csv.rows) {
    auto field = [&](int column) {
      const size_t i = static_cast<size_t>(column);
      return column >= 0 && i < row.fields.size() ? TrimText(row.fields[i]) : std::string();
    };
    auto fail = [&](const std::string& column, const std::string& what) {
      error = name + ":" + std::to_string(row.line) + ": " + column + ": " + what;
      return false;
    };
    // Of an exported table only the base records are players; the others are their weeks.
    if (week >= 0 && !field(week).empty() && field(week) != BaseWeek) continue;
    for (int column : {team, position, last, first, whole, jerseyColumn})
      if (!ControlFree(field(column))) return fail(TrimText(csv.header[static_cast<size_t>(column)]), "holds a control character");
    RosterPlayer player;
    player.line = row.line;
    const std::string teamName = field(team);
    player.teamNo = NflTeamNumber(teamName);
    if (player.teamNo == 0) return fail("team", "'" + teamName + "' is not an NFL team");
    player.nflTeam = TheLeague.NflTeams[static_cast<size_t>(player.teamNo)];

    const std::string code = UpperText(field(position));
    for (int p = 1; p <= PositionCount; ++p)
      if (!code.empty() && UpperText(TrimText(TheLeague.PositionCodes[static_cast<size_t>(p)])) == code) player.positionNo = p;
    if (player.positionNo == 0) return fail("position", "the position '" + field(position) + "' is not set up");
    player.positionCode = TheLeague.PositionCodes[static_cast<size_t>(player.positionNo)];

    std::string lastName = field(last), firstName = field(first);
    if (last < 0 || first < 0) {
      // "LAST, First" as stored; a team's entry has no first name.
      const std::string stored = field(whole);
      const size_t comma = stored.find(',');
      lastName = TrimText(stored.substr(0, comma));
      firstName = comma == std::string::npos ? "" : TrimText(stored.substr(comma + 1));
    }
    if (lastName.empty()) return fail("last", "the last name is missing");
    player.name = StoredPlayerName(lastName, firstName);
    if (player.name.size() > NameWidth) return fail("last", "the name '" + player.name + "' is longer than 20 characters");
    if (!seen.insert({player.name, player.positionNo}).second)
      return fail("last", "'" + Label(player) + "' is listed twice");

    player.jerseyNumber = field(jerseyColumn);
    if (!player.jerseyNumber.empty() && (!AllDigits(player.jerseyNumber) || player.jerseyNumber.size() > JerseyWidth))
      return fail("jersey", "'" + player.jerseyNumber + "' is not a number of one to four digits");
    players.push_back(std::move(player));
  }
  if (players.empty()) {
    error = name + ": no players";
    return false;
  }
  return true;
}

std::string BaseRecord(const RosterPlayer& p) {
  std::string record = BlankRecord(PlayersFile);
  PutField(record, PlayersFile, PlayerNameField, p.name);
  PutField(record, PlayersFile, PlayerCodeField, p.positionCode);
  PutField(record, PlayersFile, PlayerTeamField, p.nflTeam);
  PutField(record, PlayersFile, PlayerJerseyField, p.jerseyNumber);
  PutField(record, PlayersFile, PlayerStatusField, std::string(1, AvailableStatus));
  PutField(record, PlayersFile, PlayerWeekField, BaseWeek);
  PutField(record, PlayersFile, PlayerPositionField, TwoDigits(p.positionNo));
  PutField(record, PlayersFile, PlayerSuffixField, NewRandomSuffix());
  PutField(record, PlayersFile, PlayerStarterField, "0");
  return record;
}

bool AssignJerseys(std::vector<RosterPlayer>& players, std::set<std::string>& taken, std::string& error) {
  int next[MostNflTeams + 1];
  for (int& n : next) n = 1;
  for (RosterPlayer& p : players) {
    if (!p.jerseyNumber.empty()) continue;
    int& place = next[p.teamNo];
    while (place <= MostPerTeam && taken.count(TwoDigits(p.teamNo) + TwoDigits(place))) ++place;
    if (place > MostPerTeam) {
      error = "line " + std::to_string(p.line) + ": " + TrimText(p.nflTeam) + " has no jersey number left for " + Label(p);
      return false;
    }
    p.jerseyNumber = TwoDigits(p.teamNo) + TwoDigits(place++);
    taken.insert(p.jerseyNumber);
  }
  return true;
}

bool ImportRoster(const std::string& csvPath, RosterImport& result, std::string& error) {
  result = RosterImport{};
  CsvTable csv;
  std::vector<RosterPlayer> players;
  if (!ReadCsvFile(csvPath, csv, error) || !RosterFromCsv(csv, csvPath, players, error)) return false;

  // What the league has: base records by name and position, and every jersey number in use.
  int e = 0;
  if (!OpenTable(PlayersFile, true, e)) {
    error = "ERROR " + std::to_string(e) + " OPENING " + DataFileName(PlayersFile);
    return false;
  }
  std::set<std::pair<std::string, int>> present;
  std::set<std::string> taken;
  // A record that cannot be read could be a player the file would then hold twice: nothing is added.
  int32_t failed = 0;
  const bool read = ForEachLiveRecord(
      PlayersFile,
      [&](int32_t, const std::string& record) {
        const std::string jersey = TrimText(GetField(record, PlayersFile, PlayerJerseyField));
        if (!jersey.empty()) taken.insert(jersey);
        if (GetField(record, PlayersFile, PlayerWeekField) == BaseWeek)
          present.insert({TrimText(GetField(record, PlayersFile, PlayerNameField)),
                          static_cast<int>(TextValue(GetField(record, PlayersFile, PlayerPositionField)))});
      },
      e, &failed);
  if (!read) {
    error = "ERROR " + std::to_string(e) + " READING RECORD " + std::to_string(failed) + " OF " + DataFileName(PlayersFile);
    CloseTable(PlayersFile, e);
    return false;
  }

  std::vector<RosterPlayer> adding;
  for (RosterPlayer& p : players) {
    if (present.count({p.name, p.positionNo})) {
      result.skipped.push_back(Label(p));
      continue;
    }
    if (!p.jerseyNumber.empty() && !taken.insert(p.jerseyNumber).second) {
      error = csvPath + ":" + std::to_string(p.line) + ": jersey: another player already has the number " + p.jerseyNumber;
      CloseTable(PlayersFile, e);
      return false;
    }
    adding.push_back(std::move(p));
  }
  if (!AssignJerseys(adding, taken, error)) {
    error = csvPath + ": " + error;
    CloseTable(PlayersFile, e);
    return false;
  }

  // Without indexes (a league never started) the records alone are written: the first start
  // builds the indexes.
  const bool indexed = FileExists(IndexFileName(PlayersFile, 1));
  bool ok = true;
  for (const RosterPlayer& p : adding) {
    const std::string record = BaseRecord(p);
    int32_t recordNo = 0;
    bool keysFailed = false;
    const bool written = indexed ? AddPlayerRecord(record, recordNo, keysFailed, e) : WriteRecord(PlayersFile, recordNo, record, e);
    if (!written) {
      error = "ERROR " + std::to_string(e) + (keysFailed ? " ADDING INDEX FOR " : " WRITING ") + p.name + "; " +
              std::to_string(result.added) + " players were added before it";
      ok = false;
      break;
    }
    ++result.added;
  }
  if (!CloseTable(PlayersFile, e) && ok) {
    error = "ERROR " + std::to_string(e) + " CLOSING " + DataFileName(PlayersFile);
    ok = false;
  }
  return ok;
}
