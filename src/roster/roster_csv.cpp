/*
 * Turns a CSV file into players and adds those the league lacks to PLAYERS as base records.
 * ImportRoster runs the whole path: the header chooses RosterFromNflverse or RosterFromCsv, the
 * live records give the names and jersey numbers in use, AssignJerseys numbers the players without
 * one, and BaseRecord builds what is written. Both readers fill the same list of RosterPlayer, but
 * RosterFromCsv stops at the first bad row, while RosterFromNflverse lists it and goes on. Rows,
 * names and numbers are settled before the first write, because players already written are not
 * taken back when a later one fails.
 */
#include "roster/roster_csv.h"

#include <algorithm>
#include <map>
#include <utility>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "data/table_in_use.h"
#include "data/file_definitions.h"
#include "data/keys.h"
#include "data/nflverse.h"
#include "data/records.h"
#include "machine/dos.h"
#include "roster/player_name.h"
#include "roster/roster_records.h"

namespace {

constexpr size_t NameWidth = 20;
constexpr size_t JerseyWidth = 4;
// A place in the team is written with two digits, so 99 is the last one that fits.
constexpr int MostPerTeam = 99;

// Empty text is not a number here, so a caller that allows a blank field has to test for it first.
bool AllDigits(const std::string& text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return !text.empty();
}

// The current column name wins when a file has both; the result is negative when it has neither.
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
  // Name and position together identify a player: the same name may appear at two positions, but
  // not twice at one.
  std::set<std::pair<std::string, int>> seen;
  for (const CsvRow& row : csv.rows) {
    // A column the file lacks (negative) and a row too short to reach the column both read as
    // empty, so the checks below need no test of their own for either.
    auto field = [&](int column) {
      const size_t i = static_cast<size_t>(column);
      return column >= 0 && i < row.fields.size() ? TrimText(row.fields[i]) : std::string();
    };
    // Always returns false, so that a check can set the message and leave the function in one
    // statement.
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

    const std::string code = field(position);
    // An empty field is kept from matching, since a position slot with a blank code would
    // otherwise be taken for it. Number 0 is left to mean that no code matched.
    for (int p = 1; p <= PositionCount; ++p)
      if (!code.empty() && SameTextIgnoringCase(TrimmedView(TheLeague.PositionCodes[static_cast<size_t>(p)]), code)) player.positionNo = p;
    if (player.positionNo == 0) return fail("position", "the position '" + field(position) + "' is not set up");
    player.positionCode = TheLeague.PositionCodes[static_cast<size_t>(player.positionNo)];

    std::string lastName = field(last), firstName = field(first);
    if (last < 0 || first < 0) {
      // "LAST, First" as stored; a team's entry has no first name.
      const std::string stored = field(whole);
      // "SMITH, John" has its comma at 5, which gives "SMITH" and "John". Without a comma substr
      // takes the whole text as the last name.
      const size_t comma = stored.find(',');
      lastName = TrimText(stored.substr(0, comma));
      firstName = comma == std::string::npos ? "" : TrimText(stored.substr(comma + 1));
    }
    if (lastName.empty()) return fail("last", "the last name is missing");
    player.name = StoredPlayerName(lastName, firstName);
    // The length is measured on the joined name, so the comma and the blank after it count towards
    // the 20. A longer name is refused here, not cut.
    if (player.name.size() > NameWidth) return fail("last", "the name '" + player.name + "' is longer than 20 characters");
    if (!seen.insert({player.name, player.positionNo}).second)
      return fail("last", "'" + Label(player) + "' is listed twice");

    // A blank number is accepted and filled in later by AssignJerseys. Whether a number is already
    // in use is not checked here but in ImportRoster, which knows the league's numbers.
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
  // Stored with two digits, 3 as "03"; ImportRoster turns the field back into a number before it
  // compares positions.
  PutField(record, PlayersFile, PlayerPositionField, TwoDigits(p.positionNo));
  PutField(record, PlayersFile, PlayerSuffixField, NewRandomSuffix());
  PutField(record, PlayersFile, PlayerStarterField, "0");
  return record;
}

// Every teamNo must lie within 0 to MostNflTeams, as it indexes next. The set must already hold
// all numbers given in the file as well as the league's. On false the players before the failing
// one keep their new numbers, so the caller has to drop the list.
bool AssignJerseys(std::vector<RosterPlayer>& players, std::set<std::string>& taken, std::string& error) {
  int next[MostNflTeams + 1];
  for (int& n : next) n = 1;
  for (RosterPlayer& p : players) {
    if (!p.jerseyNumber.empty()) continue;
    // A reference, so the team's search goes on where it last stopped. With "0701" and "0702"
    // taken, the first player of team 7 gets "0703" and the next one starts looking at 4.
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
  std::string text;
  // The first parse leaves the text unconverted, because an nflverse roster is read as UTF-8 and
  // only the header tells which kind it is. Any other file is parsed again below with the default
  // conversion.
  if (!ReadWholeFile(csvPath, text, error) || !ParseCsv(text, csvPath, csv, error, false)) return false;
  if (IsNflverseRoster(csv)) {
    if (!RosterFromNflverse(csv, csvPath, players, result, error)) return false;
  } else if (!ParseCsv(text, csvPath, csv, error) || !RosterFromCsv(csv, csvPath, players, error)) {
    return false;
  }

  // What the league has: base records by name and position, and every jersey number in use.
  TableInUse table(PlayersFile, DataFile());
  if (!table) {
    error = "ERROR " + std::to_string(table.Opened().code) + " OPENING " + DataFileName(PlayersFile);
    return false;
  }
  std::map<std::pair<std::string, int>, std::string> present;  // to the jersey number
  std::set<std::string> taken;
  // A record that cannot be read could be a player the file would then hold twice: nothing is added.
  int32_t failed = 0;
  const FileResult read = ForEachLiveRecord(
      PlayersFile,
      [&](int32_t, const std::string& record) {
        // Numbers are collected from the records of every week, but only base records count as
        // players the league has.
        const std::string jersey = TrimText(GetField(record, PlayersFile, PlayerJerseyField));
        if (!jersey.empty()) taken.insert(jersey);
        if (GetField(record, PlayersFile, PlayerWeekField) == BaseWeek)
          present[{TrimText(GetField(record, PlayersFile, PlayerNameField)),
                   static_cast<int>(TextValue(GetField(record, PlayersFile, PlayerPositionField)))}] = jersey;
      },
      &failed);
  if (!read) {
    error = "ERROR " + std::to_string(read.code) + " READING RECORD " + std::to_string(failed) + " OF " + DataFileName(PlayersFile);
    return false;
  }

  // The nflverse ids of the players, beside the league's players, for matching plays by id.
  std::map<std::string, NflversePlayer> ids;
  // Asked before the loop below, which moves players out of the list. The stored ids are also read
  // before any record is written, so a failure there leaves PLAYERS unchanged.
  const bool keepIds = std::any_of(players.begin(), players.end(), [](const RosterPlayer& p) { return !p.gsisId.empty(); });
  if (keepIds && !ReadNflverseIds(ids, error)) {
    return false;
  }
  std::vector<RosterPlayer> adding;
  for (RosterPlayer& p : players) {
    if (const auto there = present.find({p.name, p.positionNo}); there != present.end()) {
      result.skipped.push_back(Label(p));
      // A player the league already has still gets his id recorded, with the jersey number from
      // his league record and not the one in the file.
      if (!p.gsisId.empty()) ids[p.gsisId] = {there->second, p.name, TrimText(p.positionCode)};
      continue;
    }
    // The insert checks the number against the league and against earlier rows at once. Since this
    // loop finishes before AssignJerseys runs, a number given in a late row is never handed to an
    // earlier player without one.
    if (!p.jerseyNumber.empty() && !taken.insert(p.jerseyNumber).second) {
      error = csvPath + ":" + std::to_string(p.line) + ": jersey: another player already has the number " + p.jerseyNumber;
      return false;
    }
    adding.push_back(std::move(p));
  }
  if (!AssignJerseys(adding, taken, error)) {
    error = csvPath + ": " + error;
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
    const FileResult written = indexed ? AddPlayerRecord(record, recordNo, keysFailed) : WriteRecord(PlayersFile, recordNo, record);
    if (!written) {
      error = "ERROR " + std::to_string(written.code) + (keysFailed ? " ADDING INDEX FOR " : " WRITING ") + p.name + "; " +
              std::to_string(result.added) + " players were added before it";
      ok = false;
      break;
    }
    ++result.added;
    if (!p.gsisId.empty()) ids[p.gsisId] = {p.jerseyNumber, p.name, TrimText(p.positionCode)};
  }
  // The table is closed even after a failed write, but a close error does not replace the message
  // of that write.
  if (const FileResult closed = table.Close(); !closed && ok) {
    error = "ERROR " + std::to_string(closed.code) + " CLOSING " + DataFileName(PlayersFile);
    ok = false;
  }
  // The players written stay even when their ids cannot be: plays then find them by name.
  if (keepIds && !WriteNflverseIds(ids, error)) {
    result.notes.push_back(error + "; the plays' players will be found by name and team only");
    error.clear();
  }
  return ok;
}

// The remaining columns are not tested here: a file with these three but no season is still
// treated as an nflverse roster, and RosterFromNflverse then names the missing column.
bool IsNflverseRoster(const CsvTable& csv) {
  return csv.Column("gsis_id") >= 0 && csv.Column("last_name") >= 0 && csv.Column("status") >= 0;
}

bool RosterFromNflverse(const CsvTable& csv, const std::string& name, std::vector<RosterPlayer>& players,
                        RosterImport& result, std::string& error) {
  players.clear();
  if (TheLeague.NflTeamCount == NflTeams1992 && TheLeague.NflTeamAbbreviations[1].empty()) {
    error = name + ": an nflverse roster is for a league of today's NFL; make one with --init DIR --nfl YEAR";
    return false;
  }
  const char* needed[] = {"season", "team", "position", "status", "first_name", "last_name", "gsis_id"};
  int columns[7];
  for (int k = 0; k < 7; ++k) {
    columns[k] = csv.Column(needed[k]);
    if (columns[k] < 0) {
      error = name + ":1: the column '" + needed[k] + "' is missing";
      return false;
    }
  }
  // These number the entries of needed and columns, so all three must keep the same order: Status
  // is 3, and columns[Status] is where "status" was found.
  enum { Season, Team, Position, Status, First, Last, Id };
  std::set<std::pair<std::string, int>> seen;
  std::vector<bool> teamSeen(static_cast<size_t>(MostNflTeams) + 1, false);
  // Searches the fixed positions only, unlike RosterFromCsv, which goes through all of them; 0
  // means not found.
  auto positionNumber = [](const std::string& code) {
    for (int p = 1; p <= FixedPositionCount; ++p)
      if (TrimText(TheLeague.PositionCodes[static_cast<size_t>(p)]) == code) return p;
    return 0;
  };
  for (const CsvRow& row : csv.rows) {
    // Views, not copies: most rows are passed over after a look at three fields.
    auto field = [&](int k) {
      // All seven columns are known to exist by now, so only a short row has to read as empty.
      const size_t i = static_cast<size_t>(columns[k]);
      return i < row.fields.size() ? TrimmedView(row.fields[i]) : std::string_view();
    };
    auto leave = [&](int k, const std::string& what) {
      result.left.push_back(name + ":" + std::to_string(row.line) + ": " + needed[k] + ": " + what);
    };
    // The season's active players of the positions the league uses; a fullback counts as a running back.
    std::string position = UpperText(field(Position));
    if (position == "FB") position = "RB";
    if (field(Season) != TheLeague.SeasonYear || field(Status) != "ACT" ||
        (position != "QB" && position != "RB" && position != "WR" && position != "TE" && position != "K")) {
      // Such rows are only counted; those dropped further down are listed with their reason.
      ++result.passedOver;
      continue;
    }
    RosterPlayer player;
    player.line = row.line;
    player.teamNo = NflverseTeamNumber(field(Team));
    if (player.teamNo == 0) {
      leave(Team, "'" + std::string(field(Team)) + "' is not a team of the league");
      continue;
    }
    player.nflTeam = TheLeague.NflTeams[static_cast<size_t>(player.teamNo)];
    player.positionNo = positionNumber(position);
    player.positionCode = TheLeague.PositionCodes[static_cast<size_t>(player.positionNo)];
    std::string last, first;
    if (NoValue(field(Last)) || !NameInPcText(field(Last), true, last)) {
      leave(Last, "'" + std::string(field(Last)) + "' cannot be written in the PC character set");
      continue;
    }
    // A missing first name is accepted and leaves first empty, whereas a missing last name drops
    // the row.
    if (!NoValue(field(First)) && !NameInPcText(field(First), false, first)) {
      leave(First, "'" + std::string(field(First)) + "' cannot be written in the PC character set");
      continue;
    }
    // Cut to fit instead of refused, and cut before the duplicate check: "FEATHERSTONEHAUGH,
    // Christopher" becomes "FEATHERSTONEHAUGH, C", and a Charles of that last name at the same
    // position is then listed as a duplicate.
    player.name = StoredPlayerName(last, first).substr(0, NameWidth);
    if (!seen.insert({player.name, player.positionNo}).second) {
      leave(Last, "'" + Cp437ToUtf8(Label(player)) + "' is listed twice");
      continue;
    }
    player.gsisId = NoValue(field(Id)) ? std::string() : std::string(field(Id));
    // Marked only once a row is accepted, so a team whose rows were all dropped gets no DT or ST
    // entry.
    teamSeen[static_cast<size_t>(player.teamNo)] = true;
    players.push_back(std::move(player));
  }
  // Each team's defence and special teams, as the delivered roster has them: the team's name
  // without a first name.
  for (int t = 1; t <= TheLeague.NflTeamCount; ++t) {
    if (!teamSeen[static_cast<size_t>(t)]) continue;
    const std::string& nickname = TheLeague.NflTeamNicknames[static_cast<size_t>(t)];
    // Added after all players, so AssignJerseys reaches them last: a new team with 20 players
    // numbered 01 to 20 gets 21 for DT and 22 for ST.
    for (const char* code : {"DT", "ST"}) {
      RosterPlayer entry;
      entry.teamNo = t;
      entry.nflTeam = TheLeague.NflTeams[static_cast<size_t>(t)];
      entry.positionNo = positionNumber(code);
      entry.positionCode = TheLeague.PositionCodes[static_cast<size_t>(entry.positionNo)];
      entry.name = StoredPlayerName(nickname.empty() ? TrimText(entry.nflTeam) : nickname, "").substr(0, NameWidth);
      players.push_back(std::move(entry));
    }
  }
  // Team entries exist only for teams with an accepted player, so an empty list means that no row
  // was taken.
  if (players.empty()) {
    error = name + ": no active players of the " + TheLeague.SeasonYear + " season at QB, RB, FB, WR, TE or K";
    return false;
  }
  return true;
}
