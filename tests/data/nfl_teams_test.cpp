// The league's own NFL: the team table of today read from the league's small file, the teams of
// 1992 kept where a league has none, and a table that is not sound refused by line.
#include "data/nfl_teams.h"

#include <gtest/gtest.h>

#include "base/league_state.h"
#include "testkit/league_fixture.h"

namespace {

class NflTeamsTest : public testkit::LeagueTest {};

// The generated text goes through the league's own file and back, so writer and reader are checked
// against each other.
TEST_F(NflTeamsTest, TodaysTeamsKeepTheNumbersOf1992AndAreFoundByNameAbbreviationOrTenLetters) {
  std::string text, error;
  ASSERT_TRUE(NflTeamsText(2026, text, error)) << error;
  dir.Write(NflTeamsFileName, text);
  // A newly made League holds the teams of 1992, which gives the names to compare with after the
  // load has changed TheLeague.
  const League before;
  ASSERT_TRUE(LoadNflTeams(error)) << error;
  EXPECT_EQ(TheLeague.NflTeamCount, 32);
  EXPECT_EQ(TheLeague.SeasonYear, "2026");
  // Where a team of 1992 is still in its city it keeps its number and its stored name.
  for (int t = 1; t <= NflTeams1992; ++t)
    if (t != 10 && t != 13 && t != 14 && t != 22 && t != 24) {
      EXPECT_EQ(TheLeague.NflTeams[size_t(t)], before.NflTeams[size_t(t)]) << t;
    }
  struct Case {
    const char* typed;
    int number;
  };
  // Case and surrounding blanks do not matter, and 0 means not found. Phoenix is no longer found
  // because number 22 now answers to Arizona.
  const Case cases[] = {{"Tennessee", 10}, {"lv", 13}, {"LA", 14}, {"Arizona", 22}, {"LAC", 24}, {"Jacksonville", 32},
                        {" jax ", 32},     {"Baltimore", 29}, {"Houston", 31}, {"Phoenix", 0}, {"LA Raiders", 0}, {"", 0}};
  for (const Case& c : cases) EXPECT_EQ(NflTeamNumber(c.typed), c.number) << c.typed;
  // A season for which there is no team table is refused.
  EXPECT_FALSE(NflTeamsText(2019, text, error));
}

// No file is written here, and the load still succeeds: a missing table is not an error.
TEST_F(NflTeamsTest, ALeagueWithoutTheTableIsThe1992League) {
  std::string error;
  ASSERT_TRUE(LoadNflTeams(error)) << error;
  EXPECT_EQ(TheLeague.NflTeamCount, 28);
  EXPECT_EQ(TheLeague.SeasonYear, "1992");
  EXPECT_EQ(NflTeamNumber("Phoenix"), 22);
  EXPECT_EQ(NflTeamNumber("ATL"), 0) << "the teams of 1992 have no abbreviations";
}

TEST_F(NflTeamsTest, ATableThatIsNotSoundIsRefusedByLineAndTheTeamsOf1992Stay) {
  const std::string header = "season,number,name,abbreviation\n";
  struct Case {
    std::string text, error;
  };
  const Case cases[] = {
      {"season,number,name\n2026,1,Atlanta\n", "NFLTEAMS.CSV:1: the column 'abbreviation' is missing"},
      {header, "NFLTEAMS.CSV: no teams"},
      {header + "2026,1,Atlanta,ATL\n2026,3,Chicago,CHI\n", "NFLTEAMS.CSV:3: number: '3' where team 2 comes"},
      {header + "2026,1,Atlanta,ATL\n2027,2,Chicago,CHI\n", "NFLTEAMS.CSV:3: season: 2027 after 2026"},
      {header + "26,1,Atlanta,ATL\n", "NFLTEAMS.CSV:2: season: '26' is not a year"},
      {header + "2026,1,San Francisco,SF\n", "NFLTEAMS.CSV:2: name: 'San Francisco' is not a team name of 1 to 10 characters"},
      {header + "2026,1,Atlanta,ATL\n2026,2,atlanta,ATX\n", "NFLTEAMS.CSV:3: name: 'atlanta' is there twice"},
      {header + "2026,1,Atlanta,AT1\n", "NFLTEAMS.CSV:2: abbreviation: 'AT1' is not 1 to 4 letters"},
  };
  for (const Case& c : cases) {
    dir.Write(NflTeamsFileName, c.text);
    std::string error;
    EXPECT_FALSE(LoadNflTeams(error)) << c.text;
    // Whatever precedes the file name in the message is cut off before comparing.
    EXPECT_EQ(error.substr(error.find("NFLTEAMS.CSV")), c.error);
    // A refused table must leave nothing behind, even where a good row came first, as Atlanta does
    // before the misnumbered Chicago.
    EXPECT_EQ(TheLeague.NflTeamCount, 28);
    EXPECT_EQ(TheLeague.SeasonYear, "1992");
  }
}

}  // namespace
