/*
 * Writes the built-in team table out as CSV text, and reads a CSV file of teams back into the
 * shared league state, TheLeague. The columns NflTeamsText writes are those LoadNflTeams looks up
 * by name, so the two must change together. The loader checks the rows one by one into local
 * arrays and touches TheLeague only after the last row has passed, so a bad file leaves the league
 * as it was. Both report failure by returning false with a message in error.
 */
#include "data/nfl_teams.h"

#include <array>
#include <set>

#include "base/league_state.h"
#include "base/text.h"
#include "data/csv_file.h"
#include "machine/dos.h"

namespace {

// The names are held to ten characters ("Indianapol"), so that the text made from them passes the
// loader's width check.
struct Team {
  const char* name;
  const char* abbreviation;
  const char* nickname;
};

// Numbers 1-28 as in 1992; the abbreviations those of the nflverse play-by-play files.
constexpr std::array<Team, MostNflTeams> TeamsSince2020 = {{
    {"Atlanta", "ATL", "Falcons"},      {"Buffalo", "BUF", "Bills"},        {"Chicago", "CHI", "Bears"},
    {"Cincinnati", "CIN", "Bengals"},   {"Cleveland", "CLE", "Browns"},     {"Dallas", "DAL", "Cowboys"},
    {"Denver", "DEN", "Broncos"},       {"Detroit", "DET", "Lions"},        {"Green Bay", "GB", "Packers"},
    {"Tennessee", "TEN", "Titans"},     {"Indianapol", "IND", "Colts"},     {"Kansas Cit", "KC", "Chiefs"},
    {"Las Vegas", "LV", "Raiders"},     {"LA Rams", "LA", "Rams"},          {"Miami", "MIA", "Dolphins"},
    {"Minnesota", "MIN", "Vikings"},    {"New Englan", "NE", "Patriots"},   {"New Orlean", "NO", "Saints"},
    {"NY Giants", "NYG", "Giants"},     {"NY Jets", "NYJ", "Jets"},         {"Philadelph", "PHI", "Eagles"},
    {"Arizona", "ARI", "Cardinals"},    {"Pittsburgh", "PIT", "Steelers"},  {"LA Charger", "LAC", "Chargers"},
    {"San Franci", "SF", "49ers"},      {"Seattle", "SEA", "Seahawks"},     {"Tampa Bay", "TB", "Buccaneers"},
    {"Washington", "WAS", "Commanders"}, {"Baltimore", "BAL", "Ravens"},    {"Carolina", "CAR", "Panthers"},
    {"Houston", "HOU", "Texans"},       {"Jacksonvil", "JAX", "Jaguars"},
}};

// Limits the loader enforces; its messages spell out 10, 4 and 20 themselves, so a change here
// needs one there.
constexpr size_t TeamNameWidth = 10, AbbreviationWidth = 4, NicknameWidth = 20;

bool Letters(const std::string& text) {
  for (char c : text)
    if (!(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z')) return false;
  return !text.empty();
}

// Signs, points and blanks fail as well as empty text, so "-1" is no number here.
bool Digits(const std::string& text) { return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos; }

}  // namespace

// The season only picks whether the table applies and fills the first column; the teams are the
// same for each year in range. When the year is refused, text keeps what it held.
bool NflTeamsText(int season, std::string& text, std::string& error) {
  if (season < FirstTableSeason || season > LastTableSeason) {
    error = "the season must be a year from " + std::to_string(FirstTableSeason) + " to " + std::to_string(LastTableSeason) +
            ", not " + std::to_string(season);
    return false;
  }
  text = CsvLine({"season", "number", "name", "abbreviation", "nickname"});
  // A team's number is its place in the table plus one: Atlanta at 0 is written as 1, so
  // reordering the table renumbers teams.
  for (size_t i = 0; i < TeamsSince2020.size(); ++i)
    text += CsvLine({std::to_string(season), std::to_string(i + 1), TeamsSince2020[i].name, TeamsSince2020[i].abbreviation,
                     TeamsSince2020[i].nickname});
  return true;
}

// A file that isn't there counts as success and leaves the league's teams alone.
bool LoadNflTeams(std::string& error) {
  if (!FileExists(NflTeamsFileName)) return true;
  const std::string path = HostPath(NflTeamsFileName);
  CsvTable csv;
  if (!ReadCsvFile(path, csv, error)) return false;
  const int seasonColumn = csv.Column("season"), numberColumn = csv.Column("number"), nameColumn = csv.Column("name"),
            abbreviationColumn = csv.Column("abbreviation"), nicknameColumn = csv.Column("nickname");
  // The nickname column is not in this list because it may be absent.
  for (const auto& [column, label] : {std::pair{seasonColumn, "season"}, std::pair{numberColumn, "number"},
                                      std::pair{nameColumn, "name"}, std::pair{abbreviationColumn, "abbreviation"}})
    if (column < 0) {
      error = NflTeamsFileName + ":1: the column '" + label + "' is missing";
      return false;
    }
  // Indexed by team number, so entry 0 stays empty.
  std::array<std::string, MostNflTeams + 1> names{}, abbreviations{}, nicknames{};
  std::set<std::string> namesSeen, abbreviationsSeen;
  std::string season;
  int count = 0;
  for (const CsvRow& row : csv.rows) {
    // A row shorter than the header gives empty text for the columns it lacks, which the checks
    // below then judge.
    auto field = [&](int column) {
      const size_t i = static_cast<size_t>(column);
      return i < row.fields.size() ? TrimText(row.fields[i]) : std::string();
    };
    auto fail = [&](const std::string& what) {
      error = NflTeamsFileName + ":" + std::to_string(row.line) + ": " + what;
      return false;
    };
    const std::string rowSeason = field(seasonColumn), number = field(numberColumn), name = field(nameColumn),
                      abbreviation = UpperText(field(abbreviationColumn));
    if (rowSeason.size() != 4 || !Digits(rowSeason)) return fail("season: '" + rowSeason + "' is not a year");
    // Empty only before the first row, so that row sets the season for the whole file.
    if (!season.empty() && rowSeason != season) return fail("season: " + rowSeason + " after " + season);
    season = rowSeason;
    // The digit and length tests come first so that std::stoi can't throw. With two teams read,
    // the next row must say 3 ("03" passes too); a gap or repeat fails.
    if (!Digits(number) || number.size() > 2 || std::stoi(number) != count + 1)
      return fail("number: '" + number + "' where team " + std::to_string(count + 1) + " comes");
    // Must come before the stores below, as MostNflTeams is the arrays' last index.
    if (count + 1 > MostNflTeams) return fail("number: more than " + std::to_string(MostNflTeams) + " teams");
    if (name.empty() || name.size() > TeamNameWidth || !ControlFree(name))
      return fail("name: '" + name + "' is not a team name of 1 to 10 characters");
    // Compared in capitals, so "Dallas" and "DALLAS" clash, while the name is stored as typed.
    if (!namesSeen.insert(UpperText(name)).second) return fail("name: '" + name + "' is there twice");
    if (abbreviation.size() > AbbreviationWidth || !Letters(abbreviation))
      return fail("abbreviation: '" + abbreviation + "' is not 1 to 4 letters");
    if (!abbreviationsSeen.insert(abbreviation).second) return fail("abbreviation: '" + abbreviation + "' is there twice");
    const std::string nickname = nicknameColumn < 0 ? "" : field(nicknameColumn);
    if (nickname.size() > NicknameWidth || !ControlFree(nickname))
      return fail("nickname: '" + nickname + "' is not a name of up to 20 characters");
    // Raised before the stores, so the first team lands in entry 1.
    ++count;
    nicknames[static_cast<size_t>(count)] = nickname;
    names[static_cast<size_t>(count)] = name;
    abbreviations[static_cast<size_t>(count)] = abbreviation;
  }
  // Without this a file holding just a header would wipe the league's teams and season.
  if (count == 0) {
    error = NflTeamsFileName + ": no teams";
    return false;
  }
  // Whole arrays are replaced: after a file of 28 teams, the entries above 28 are empty.
  TheLeague.NflTeams = names;
  TheLeague.NflTeamAbbreviations = abbreviations;
  TheLeague.NflTeamNicknames = nicknames;
  TheLeague.NflTeamCount = count;
  TheLeague.SeasonYear = season;
  return true;
}
