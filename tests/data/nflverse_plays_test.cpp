// A week of the nflverse play-by-play file into the update file: each kind of score as the
// league's play type for the right player or team entry, the game totals per player, and the rows
// that must be passed over (no-plays, the postseason, another week) left out.
#include "data/nflverse_plays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <unistd.h>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "machine/dos.h"
#include "data/nfl_teams.h"
#include "data/nflverse.h"
#include "data/plays_csv.h"
#include "data/update_file.h"
#include "testkit/league_fixture.h"

namespace {

const std::string Fixture = std::string(ZORVALE_SOURCE_DIR) + "/tests/fixtures/nflverse/play_by_play_2026.csv";

class NflversePlaysTest : public testkit::LeagueTest {
 protected:
  // The league of 2026 with the players of the fixture's two teams, as the roster import makes
  // them, and their ids (all but T.Kent's: he is found by initial, name and team).
  void SetUp() override {
    LeagueTest::SetUp();
    std::string text, error;
    ASSERT_TRUE(NflTeamsText(2026, text, error)) << error;
    dir.Write(NflTeamsFileName, text);
    ASSERT_TRUE(LoadNflTeams(error)) << error;
    ASSERT_TRUE(testkit::CreateTableWithIndexes(PlayersFile));
    struct P {
      const char* name;
      int position;
      const char* team;
      const char* jersey;
      const char* id;
    };
    const P players[] = {
        {"MARLOW, Pat", 1, "Kansas Cit", "1201", "00-0091001"},   {"PACER, Isaac", 2, "Kansas Cit", "1202", "00-0091003"},
        {"M\x9ALLER, J\x81rgen", 3, "Kansas Cit", "1203", "00-0091005"}, {"KENT, Travis", 4, "Kansas Cit", "1204", ""},
        {"BOOTH, Harris", 5, "Kansas Cit", "1205", "00-0091007"}, {"CHIEFS", 9, "Kansas Cit", "1206", ""},
        {"CHIEFS", 6, "Kansas Cit", "1207", ""},                  {"MURROW, Kyle", 1, "Arizona", "2201", "00-0091010"},
        {"CONNORS, James", 2, "Arizona", "2202", "00-0091011"},  {"HARROW, Marvin", 3, "Arizona", "2203", "00-0091012"},
        {"MCBAIN, Trey", 4, "Arizona", "2204", "00-0091014"},     {"ROWLAND, Chad", 5, "Arizona", "2205", "00-0091015"},
        {"CARDINALS", 9, "Arizona", "2206", ""},                  {"CARDINALS", 6, "Arizona", "2207", ""},
    };
    std::map<std::string, NflversePlayer> ids;
    for (const P& p : players) {
      testkit::AddPlayer(testkit::Player(p.name).Position(p.position).Team(p.team).Jersey(p.jersey));
      if (*p.id) ids[p.id] = {p.jersey, p.name, TrimText(TheLeague.PositionCodes[size_t(p.position)])};
    }
    testkit::StopLeagueData();
    ASSERT_TRUE(WriteNflverseIds(ids, error)) << error;
  }

  static std::vector<std::string> Plays(const std::string& update) {
    std::vector<std::string> out;
    for (size_t at = 0; at + UpdateRecordLength <= update.size(); at += UpdateRecordLength) {
      UpdatePlay p;
      EXPECT_TRUE(ParseUpdateRecord(update.substr(at, UpdateRecordLength), p));
      out.push_back(TrimText(p.playerName) + "|" + TrimText(p.positionCode) + "|" + TrimText(p.nflTeam) + "|" +
                    std::to_string(std::stoi(p.playTypeNo)) + "|" + TrimText(p.yards));
    }
    return out;
  }
};

TEST_F(NflversePlaysTest, EachKindOfScoreAndTheGameTotalsOfTheWeek) {
  PlaysImport result;
  std::string error;
  ASSERT_TRUE(ImportPlays(Fixture, 1, false, result, error)) << error;
  const std::vector<std::string> expected = {
      "MARLOW, Pat|QB|Kansas Cit|2|25",          // Pass/TD, the passer
      "M\x9ALLER, J\x81rgen|WR|Kansas Cit|3|25",  // Reception/TD, the receiver
      "BOOTH, Harris|K|Kansas Cit|4|0",          // Point After TD
      "HARROW, Marvin|WR|Arizona|6|100",         // Kick Return/TD, the returner
      "CARDINALS|ST|Arizona|6|100",              // and the returning team's special teams
      "ROWLAND, Chad|K|Arizona|4|0",
      "CHIEFS|DT|Kansas Cit|12|40",              // Defensive Team/TD (the interception's scorer is not in the league)
      "BOOTH, Harris|K|Kansas Cit|5|47",         // Field Goal, its distance
      "CONNORS, James|RB|Arizona|1|3",           // Run/TD
      "CHIEFS|DT|Kansas Cit|10|0",               // Safety, the defending team
  };
  const std::vector<std::string> plays = Plays(dir.Read("PLAY.1"));
  ASSERT_GE(plays.size(), 10u);
  EXPECT_EQ(std::vector<std::string>(plays.begin(), plays.begin() + 10), expected);
  // Then the game totals, by player: rushing, passing, receiving yards, interceptions, sacks, fumbles.
  const std::vector<std::string> totals(plays.begin() + 10, plays.end());
  std::vector<std::string> sortedTotals = totals;
  std::sort(sortedTotals.begin(), sortedTotals.end());
  const std::vector<std::string> expectedTotals = {
      "CARDINALS|DT|Arizona|17|1",           "CARDINALS|DT|Arizona|18|1", "CHIEFS|DT|Kansas Cit|16|1",
      "CONNORS, James|RB|Arizona|13|2",      "KENT, Travis|TE|Kansas Cit|15|12", "MARLOW, Pat|QB|Kansas Cit|14|37",
      "MARLOW, Pat|QB|Kansas Cit|17|1",      "MURROW, Kyle|QB|Arizona|16|1",       "M\x9ALLER, J\x81rgen|WR|Kansas Cit|15|25",
      "PACER, Isaac|RB|Kansas Cit|13|7",     "PACER, Isaac|RB|Kansas Cit|18|1",
  };
  EXPECT_EQ(sortedTotals, expectedTotals);
  EXPECT_EQ(result.plays, int(plays.size()));
  EXPECT_EQ(result.notFound, (std::vector<std::string>{"N.Tackler (KC): 1 play"}));
  EXPECT_EQ(result.rowsPassedOver, 4) << "the nullified touchdown, the timeout, the postseason, week 2";
  std::map<std::string, int> byType(result.byType.begin(), result.byType.end());
  EXPECT_EQ(byType["Kick Return/TD"], 2);
  EXPECT_EQ(byType["Receiving Yards"], 2);
  EXPECT_EQ(byType.count("Fake FG/TD"), 0u);
}

TEST_F(NflversePlaysTest, ReceptionsAndTwoPointConversionsWhereTheLeagueHasThePlayType) {
  TheLeague.PlayTypeNames[19] = "Receptions";
  TheLeague.PlayTypeNames[20] = "2 Point Conversion";
  PlaysImport result;
  std::string error;
  ASSERT_TRUE(ImportPlays(Fixture, 1, false, result, error)) << error;
  const std::vector<std::string> plays = Plays(dir.Read("PLAY.1"));
  auto count = [&](const std::string& play) { return std::count(plays.begin(), plays.end(), play); };
  EXPECT_EQ(count("KENT, Travis|TE|Kansas Cit|19|12"), 1) << "one play per catch, with its yards";
  EXPECT_EQ(count("M\x9ALLER, J\x81rgen|WR|Kansas Cit|19|25"), 1);
  EXPECT_EQ(count("MURROW, Kyle|QB|Arizona|20|0"), 1) << "the passer of the conversion";
  EXPECT_EQ(count("MCBAIN, Trey|TE|Arizona|20|0"), 1) << "and its receiver";
}

TEST_F(NflversePlaysTest, AnotherWeekWithoutScoresOrAMissingColumnIsRefused) {
  PlaysImport result;
  std::string error;
  EXPECT_FALSE(ImportPlays(Fixture, 5, false, result, error));
  EXPECT_NE(error.find("no scoring plays of week 5"), std::string::npos) << error;
  EXPECT_FALSE(FileExists("PLAY.5"));
  dir.Write("cut.csv", "game_id,posteam,season_type,week\n2026091001,KC,REG,1\n");
  EXPECT_FALSE(ImportPlays(dir.path() + "/cut.csv", 1, false, result, error));
  EXPECT_EQ(error, dir.path() + "/cut.csv:1: the column 'season' is missing");
}

}  // namespace

// PLAYERS cut short under a table already open: the read that fails is named with its own error
// number, not the close's that came after it.
TEST_F(NflversePlaysTest, APlayerRecordThatCannotBeReadIsNamedWithItsError) {
  ASSERT_TRUE(OpenTable(PlayersFile, true));
  const int64_t whole = FileSize(DataFileName(PlayersFile));
  const int32_t recordLength = FileDefinitions[PlayersFile].recordLength;
  ASSERT_EQ(truncate(DataFileName(PlayersFile).c_str(), off_t(whole - 3 * recordLength)), 0);
  PlaysImport result;
  std::string error;
  EXPECT_FALSE(ImportPlays(Fixture, 1, false, result, error));
  EXPECT_NE(error.find(" READING RECORD "), std::string::npos) << error;
  EXPECT_EQ(error.rfind("ERROR 0 ", 0), std::string::npos) << error;
}
