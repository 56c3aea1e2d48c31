// The nflverse roster file into a league of today: the season's active players at the league's
// positions with their ids, each team's defence and special teams, names upper-cased in the PC
// character set, and what cannot be taken listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "data/nfl_teams.h"
#include "data/nflverse.h"
#include "data/table_fields.h"
#include "roster/roster_csv.h"
#include "testkit/league_fixture.h"

namespace {

// An absolute path from the source directory set at build time, so the file is found whatever
// directory the test runs in.
const std::string Fixture = std::string(ZORVALE_SOURCE_DIR) + "/tests/fixtures/nflverse/roster_2026.csv";

class NflverseRosterTest : public testkit::LeagueTest {
 protected:
  // The teams file has to be written before LoadNflTeams reads it. Without this step the league
  // keeps the teams of 1992 and the import refuses the file.
  void MakeLeagueOf2026() {
    std::string text, error;
    ASSERT_TRUE(NflTeamsText(2026, text, error)) << error;
    dir.Write(NflTeamsFileName, text);
    ASSERT_TRUE(LoadNflTeams(error)) << error;
    ASSERT_TRUE(testkit::CreateTableWithIndexes(PlayersFile));
    testkit::StopLeagueData();
  }
  // name|code|team of every base record.
  static std::vector<std::string> BaseRecords() {
    // The week is not checked, so a weekly record written by mistake would show in the expected
    // count. EXPECT is used because ASSERT needs a function that returns void.
    std::vector<std::string> out;
    EXPECT_TRUE(OpenTable(PlayersFile, true));
    EXPECT_TRUE(ForEachLiveRecord(
        PlayersFile,
        [&](int32_t, const std::string& r) {
          out.push_back(TrimText(GetField(r, PlayersFile, PlayerNameField)) + "|" + TrimText(GetField(r, PlayersFile, PlayerCodeField)) +
                        "|" + TrimText(GetField(r, PlayersFile, PlayerTeamField)));
        }));
    (void)CloseTable(PlayersFile);
    return out;
  }
};

TEST_F(NflverseRosterTest, TheSeasonsActivePlayersAndEachTeamsEntriesComeIn) {
  MakeLeagueOf2026();
  RosterImport result;
  std::string error;
  ASSERT_TRUE(ImportRoster(Fixture, result, error)) << error;
  // The 15 are eleven players and four team entries, a DT and an ST for each of the two teams. The
  // ids read back below number 11 because team entries have none.
  EXPECT_EQ(result.added, 15);
  EXPECT_EQ(result.passedOver, 5) << "practice squad, reserve, a linebacker, a punter, last season";
  EXPECT_EQ(result.left, (std::vector<std::string>{Fixture + ":14: first_name: '\xC5\x81ukasz' cannot be written in the PC character set"}));

  const std::vector<std::string> records = BaseRecords();
  // Team names are cut to the field's ten characters, hence "Kansas Cit". Only the last name is
  // upper-cased: \x9A is the capital U with umlaut and \x81 the small one.
  for (const char* expected : {"MARLOW, Pat|QB|Kansas Cit", "BLOCKER, Hugo|RB|Kansas Cit", "M\x9ALLER, J\x81rgen|WR|Kansas Cit",
                               "BOOTH, Harris|K|Kansas Cit", "MURROW, Kyle|QB|Arizona", "CHIEFS|DT|Kansas Cit",
                               "CHIEFS|ST|Kansas Cit", "CARDINALS|DT|Arizona", "CARDINALS|ST|Arizona"})
    EXPECT_NE(std::find(records.begin(), records.end(), expected), records.end()) << expected;
  EXPECT_EQ(records.size(), 15u);

  std::map<std::string, NflversePlayer> ids;
  ASSERT_TRUE(ReadNflverseIds(ids, error)) << error;
  EXPECT_EQ(ids.size(), 11u);
  EXPECT_EQ(ids["00-0091005"].name, "M\x9ALLER, J\x81rgen");
  EXPECT_EQ(ids["00-0091001"].positionCode, "QB");

  // A second run adds nobody and keeps the ids.
  ASSERT_TRUE(ImportRoster(Fixture, result, error)) << error;
  // The same result object is passed again, so a count of 0 also shows that an import starts its
  // figures afresh.
  EXPECT_EQ(result.added, 0);
  EXPECT_EQ(result.skipped.size(), 15u);
  ASSERT_TRUE(ReadNflverseIds(ids, error)) << error;
  EXPECT_EQ(ids.size(), 11u);
}

TEST_F(NflverseRosterTest, ALeagueOf1992IsToldToMakeALeagueOfToday) {
  ASSERT_TRUE(testkit::CreateTableWithIndexes(PlayersFile));
  testkit::StopLeagueData();
  RosterImport result;
  std::string error;
  // No teams file was written here, so the import stops with a message naming the options that
  // make a present-day league, and adds no record.
  EXPECT_FALSE(ImportRoster(Fixture, result, error));
  EXPECT_NE(error.find("--init DIR --nfl YEAR"), std::string::npos) << error;
  EXPECT_TRUE(BaseRecords().empty());
}

TEST(NflverseNames, LettersOutsideAsciiAreUpperCasedInThePcCharacterSet) {
  struct Case {
    std::string utf8;
    bool upper, ok;
    std::string pc;
  };
  // Some literals are split because a hex escape takes in every hex digit that follows:
  // "\xA9clair" would swallow the c. The a with acute fails only through upper-casing, and a tab
  // is refused like a letter outside the set.
  const Case cases[] = {
      {"M\xC3\xBCller", true, true, "M\x9ALLER"},   {"\xC3\xA9" "clair", true, true, "\x90" "CLAIR"},
      {"Pe\xC3\xB1" "a", true, true, "PE\xA5" "A"}, {"M\xC3\xBCller", false, true, "M\x81ller"},
      {"\xC3\xA1vila", true, false, ""},  // the capital A with acute is not in the set
      {"\xC5\x81" "ukasz", false, false, ""},       {"Ta\tb", false, false, ""},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(NameInPcText(c.utf8, c.upper, out), c.ok) << c.utf8;
    // The output is compared only on success; what a refused name leaves in it is not laid down
    // here.
    if (c.ok) {
      EXPECT_EQ(out, c.pc) << c.utf8;
    }
  }
}

}  // namespace
