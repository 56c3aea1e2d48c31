/*
 * Fills the fixed reference tables of a league and finds an NFL team's number in them. One filler
 * serves both the League constructor and SetUpReferenceTables, so a fresh League and a reset
 * TheLeague agree. The lookup reads TheLeague as it stands at the call, so its answers change when
 * the team table does.
 */
#include "base/league_state.h"

#include "base/text.h"

namespace {

// The source lists start at 0 and the league tables at 1, hence the i + 1 below. Each table is
// cleared before it is filled, so entries past the fixed ones, such as position 10 or team 29, do
// not outlive a reset.
void FillReferenceTables(League& league) {
  static const char* const codes[] = {"QB", "RB", "WR", "TE", "K ", "ST", "LB", "DB", "DT"};
  static const char* const names[] = {"Quarterback", "Running Back", "Wide Receiver",
                                      "Tight End", "Kicker", "Special Team",
                                      "Linebacker", "Defensive Back", "Defensive Team"};
  static const char* const titles[] = {"Quarterbacks   ", "Running Backs  ", "Wide Receivers ",
                                       "Tight Ends     ", "Kickers        ", "Special Teams  ",
                                       "Linebackers    ", "Defensive Backs", "Defensive Teams"};
  static const char* const teams[] = {
      "Atlanta",    "Buffalo",    "Chicago",    "Cincinnati", "Cleveland",  "Dallas",
      "Denver",     "Detroit",    "Green Bay",  "Houston",    "Indianapol", "Kansas Cit",
      "LA Raiders", "LA Rams",    "Miami",      "Minnesota",  "New Englan", "New Orlean",
      "NY Giants",  "NY Jets",    "Philadelph", "Phoenix",    "Pittsburgh", "San Diego",
      "San Franci", "Seattle",    "Tampa Bay",  "Washington"};
  static const char* const plays[] = {
      "Run/TD",          "Pass/TD",          "Reception/TD",    "Point After TD",
      "Field Goal",      "Kick Return/TD",   "Interception/TD", "Fumble Return/TD",
      "Blocked Kick/TD", "Safety",           "Fake FG/TD",      "Defensive Team/TD",
      "Rushing Yards",   "Passing Yards",    "Receiving Yards", "Interceptions",
      "Quarterback Sacks", "Fumbles"};
  league.PositionCodes.fill("");
  league.PositionNames.fill("");
  league.PositionTitles.fill("");
  league.PositionTitles[0] = std::string(15, ' ');
  for (int i = 0; i < FixedPositionCount; ++i) {
    league.PositionCodes[i + 1] = codes[i];
    league.PositionNames[i + 1] = names[i];
    league.PositionTitles[i + 1] = titles[i];
  }
  league.NflTeamCount = NflTeams1992;
  league.NflTeams.fill("");
  league.NflTeamAbbreviations.fill("");
  league.NflTeamNicknames.fill("");
  for (int i = 0; i < NflTeams1992; ++i) league.NflTeams[i + 1] = teams[i];
  league.SeasonYear = "1992";
  league.PlayTypeNames.fill("");
  for (int i = 0; i < 18; ++i) league.PlayTypeNames[i + 1] = plays[i];
  league.FranchiseNames.fill("");
  league.FranchiseNames[0] = std::string(20, ' ');
}

}  // namespace

League::League() { FillReferenceTables(*this); }

League TheLeague;

void SetUpReferenceTables() { FillReferenceTables(TheLeague); }

int NflTeamNumber(std::string_view name) {
  // Without copies: every play of an import is looked up.
  const std::string_view wanted = TrimmedView(name);
  // The 1992 teams have empty abbreviations, so a blank name would otherwise match the first of
  // them in the second loop and come back as team 1.
  if (wanted.empty()) return 0;
  for (int t = 1; t <= TheLeague.NflTeamCount; ++t) {
    const std::string_view team = TrimmedView(TheLeague.NflTeams[static_cast<size_t>(t)]);
    // A longer name is cut only against a ten-character entry, the length at which the table's own
    // names are cut: "San Francisco" becomes "San Franci", team 25, while "Dallas Cowboys" does
    // not match "Dallas".
    if (!team.empty() && (SameTextIgnoringCase(wanted, team) ||
                          (wanted.size() > team.size() && team.size() == 10 && SameTextIgnoringCase(wanted.substr(0, 10), team))))
      return t;
  }
  // Abbreviations wait until no name has matched, so a name wins over another team's equal
  // abbreviation.
  for (int t = 1; t <= TheLeague.NflTeamCount; ++t)
    if (SameTextIgnoringCase(wanted, TrimmedView(TheLeague.NflTeamAbbreviations[static_cast<size_t>(t)]))) return t;
  return 0;
}
