#include "roster_source.h"

#include <cctype>
#include <fstream>
#include <set>
#include <utility>

#include "roster/player_name.h"
#include "base/league_state.h"
#include "base/text.h"

namespace {

constexpr size_t NameWidth = 20;
constexpr int MostPerTeam = 99;

std::string Upper(std::string t) {
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return t;
}

// One CSV line into fields; a field may be quoted, with "" standing for a quote inside it.
bool SplitCsv(const std::string& line, std::vector<std::string>& fields) {
  fields.assign(1, "");
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') fields.back() += '"', ++i;
      else if (c == '"') quoted = false;
      else fields.back() += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return !quoted;
}

}  // namespace

bool ReadRoster(const std::string& path, std::vector<RosterPlayer>& players, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  SetUpReferenceTables();
  players.clear();
  int perTeam[NflTeamCount + 1] = {};
  std::set<std::pair<std::string, int>> seen;
  std::string line;
  std::vector<std::string> fields;
  for (int lineNo = 1; std::getline(in, line); ++lineNo) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto fail = [&](const std::string& what) {
      error = path + ":" + std::to_string(lineNo) + ": " + what;
      return false;
    };
    if (lineNo == 1) {
      if (Upper(TrimText(line)) != "TEAM,POSITION,LAST,FIRST") return fail("the header must be team,position,last,first");
      continue;
    }
    if (TrimText(line).empty()) continue;
    for (unsigned char c : line)
      if (c < 32 || c > 126) return fail("only plain ASCII characters are allowed");
    if (!SplitCsv(line, fields) || fields.size() != 4) return fail("expected four fields: team,position,last,first");

    int team = 0;
    for (int t = 1; t <= NflTeamCount; ++t)
      if (Upper(TrimText(fields[0])) == Upper(TheLeague.NflTeams[t])) team = t;
    if (team == 0) return fail("unknown NFL team '" + TrimText(fields[0]) + "'");

    int position = 0;
    for (int p = 1; p <= FixedPositionCount; ++p)
      if (Upper(TrimText(fields[1])) == TrimText(TheLeague.PositionCodes[p])) position = p;
    if (position == 0) return fail("unknown position '" + TrimText(fields[1]) + "'");

    if (TrimText(fields[2]).empty()) return fail("the last name is missing");
    RosterPlayer player;
    player.name = StoredPlayerName(fields[2], fields[3]);
    if (player.name.size() > NameWidth) return fail("the name '" + player.name + "' is longer than 20 characters");
    if (!seen.insert({player.name, position}).second)
      return fail("'" + player.name + "' is already listed as " + TrimText(TheLeague.PositionCodes[position]));
    if (++perTeam[team] > MostPerTeam) return fail("more than 99 players for " + TheLeague.NflTeams[team]);
    player.positionNo = position;
    player.positionCode = TheLeague.PositionCodes[position];
    player.nflTeam = TheLeague.NflTeams[team];
    player.jerseyNumber = TwoDigits(team) + TwoDigits(perTeam[team]);
    players.push_back(std::move(player));
  }
  if (players.empty()) {
    error = path + ": no players";
    return false;
  }
  return true;
}
