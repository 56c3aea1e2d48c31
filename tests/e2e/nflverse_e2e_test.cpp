// A league of today from the open nflverse files, through the real program: --init --nfl 2026,
// the roster file, the first start ("2026 Season"), a draft, the play-by-play file's week 1, the
// weekly update scoring it and the week's report.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "data/system_record.h"
#include "data/table_fields.h"
#include "machine/scripted_console.h"
#include "testkit/e2e_league.h"
#include "testkit/league_fixture.h"

namespace {

namespace fs = std::filesystem;
const std::string Fixtures = std::string(ZORVALE_SOURCE_DIR) + "/tests/fixtures/nflverse/";

struct Rule {
  int position, playType;
  const char *lower, *upper, *value;
};
// Pass/TD 4 for a quarterback, Reception/TD 6 for a receiver, a field goal 3, the defence's
// touchdown 6 and its safety 2.
const Rule PointRules[] = {{1, 2, "0", "99", "4"}, {3, 3, "0", "99", "6"}, {5, 5, "0", "99", "3"}, {9, 12, "0", "99", "6"},
                       {9, 10, "0", "99", "2"}};

struct Drafted {
  const char* name;
  int positionNo, franchise;
  const char* points;
};
const Drafted DraftedPlayers[] = {{"MARLOW, Pat", 1, 1, "4"},
                            {"M\x9ALLER, J\x81rgen", 3, 2, "6"},
                            {"BOOTH, Harris", 5, 1, "3"},
                            {"CHIEFS", 9, 2, "8"}};

void DraftLeague(const std::string& league) {
  machine::InstallScriptedPlatform();
  testkit::InLeagueFiles(league, [] {
    LoadLeagueSettings();
    LoadFranchises();
    LoadPositions();
    TheLeague.LeagueName = "League of Today";
    TheLeague.FranchiseNames[1] = "Bears";
    TheLeague.FranchiseNames[2] = "Lions";
    TheLeague.FranchiseCount = 2;
    TheLeague.CurrentWeek = Week{1};
    ASSERT_EQ(SaveSystemRecord().code, 0);
    ASSERT_EQ(WriteSystemText(LatestWeekPos, "01").code, 0);
    ASSERT_TRUE(testkit::CreateTableWithIndexes(PointsFile));
    for (const Rule& r : PointRules) {
      const std::string rec = testkit::PointRuleRecord(r.position, r.playType, r.lower, r.upper, r.value);
      ASSERT_NE(testkit::AddRecord(PointsFile, rec), 0);
    }
    for (const Drafted& d : DraftedPlayers) EXPECT_TRUE(testkit::DraftOnFile(d.name, d.positionNo, d.franchise, 1, true));
  });
}

TEST(NflverseE2e, ALeagueOfTodayDraftsAndScoresWeekOneFromTheFiles) {
  testkit::TempDirectory dir;
  const std::string league = dir.path() + "/league";
  std::string out;
  ASSERT_EQ(testkit::RunZorvale({"--init", league, "--nfl", "2026"}, out), 0) << out;
  const auto previous = fs::current_path();
  fs::current_path(league);
  ASSERT_EQ(testkit::RunZorvale({"--import-roster", Fixtures + "roster_2026.csv"}, out), 0) << out;
  EXPECT_NE(out.find("15 players added"), std::string::npos) << out;
  fs::current_path(previous);

  {
    // The first start builds the roster's indexes; the header shows the league's season.
    testkit::PtyRig first(testkit::InLeague(league, {"S"}));
    ASSERT_TRUE(testkit::CreateRosterAndShowMenu(first));
    EXPECT_TRUE(first.WaitForText("2026 Season"));
    first.Type("X");
    first.Key(VTERM_KEY_ENTER);
    ASSERT_TRUE(first.WaitForExit());
  }
  DraftLeague(league);

  fs::current_path(league);
  ASSERT_EQ(testkit::RunZorvale({"--import-plays", Fixtures + "play_by_play_2026.csv", "1"}, out), 0) << out;
  EXPECT_NE(out.find("plays written to PLAY.1"), std::string::npos) << out;
  EXPECT_NE(out.find("not in the league: N.Tackler (KC): 1 play"), std::string::npos) << out;
  fs::current_path(previous);

  {
    testkit::PtyOptions options = testkit::InLeague(league, {"S"});
    options.env = {{"ZORVALE_SOUND", "off"}};
    testkit::PtyRig rig(options);
    auto answer = [&](const char* text) {
      rig.Type(text);
      rig.Key(VTERM_KEY_ENTER);
      rig.WaitForQuiet(80);
    };
    auto f = [&](int n) {
      rig.FunctionKey(n);
      rig.WaitForQuiet(80);
    };
    ASSERT_TRUE(rig.WaitForText("Select Option"));
    EXPECT_TRUE(rig.ScreenHas("2026 Season"));
    // The update file the import wrote is in the league: the update shows its plays at once.
    answer("G");
    ASSERT_TRUE(rig.WaitForText("Scoring Plays For Week 01"));
    ASSERT_TRUE(rig.WaitForText("Defensive Team/TD"));
    f(5);
    ASSERT_TRUE(rig.WaitForText("You should make a backup of your ZOR files before updating."));
    f(10);
    ASSERT_TRUE(rig.WaitForText("Ready to Update for Week 01"));
    answer("Y");
    // The plays the league gives no points (the yards, the undrafted) are said, and the update goes on.
    ASSERT_TRUE(rig.WaitForText("The ZOR Was Unable to Score All the Plays"));
    f(10);
    ASSERT_TRUE(rig.WaitForText("Would You Like to Edit Non-Scoring Plays"));
    answer("N");
    ASSERT_TRUE(rig.WaitForText("Continue with Update"));
    answer("Y");
    ASSERT_TRUE(rig.WaitForText("You should now re-set your current week"));
    f(10);
    ASSERT_TRUE(rig.WaitForText("Re-Set Current Week"));
    rig.Key(VTERM_KEY_ENTER);
    ASSERT_TRUE(rig.WaitForText("Week 2"));
    // The week's report, shown on the screen, is of the league's season.
    answer("H");
    ASSERT_TRUE(rig.WaitForText("Output To"));
    answer("S");
    ASSERT_TRUE(rig.WaitForText("Weekly Reports"));
    answer("A");
    ASSERT_TRUE(rig.WaitForText("Weekly Winning Report"));
    answer("B");
    ASSERT_TRUE(rig.WaitForText("WEEKLY WINNING REPORT"));
    EXPECT_TRUE(rig.WaitForText("2026 Season"));
    EXPECT_FALSE(rig.ScreenHas("1992"));
    rig.Key(VTERM_KEY_ESCAPE);
    ASSERT_TRUE(rig.WaitForText("MAIN REPORT MENU"));
    answer("X");  // out of the weekly reports
    ASSERT_TRUE(rig.WaitForText("X  MAIN MENU"));
    answer("X");
    ASSERT_TRUE(rig.WaitForText("END ZOR PROGRAM"));
    rig.WaitForQuiet(300);  // the menu drawn whole: a key typed before it is cleared
    answer("X");
    ASSERT_TRUE(rig.WaitForExit());
  }

  machine::InstallScriptedPlatform();
  testkit::InLeagueFiles(league, [] {
    for (const Drafted& d : DraftedPlayers) {
      std::string key, record;
      int32_t n = 0;
      ASSERT_TRUE(FindKey(PlayersFile, PlayersByWeekName, "01" + PadRight(d.name, 20) + ZeroPadded(d.positionNo, 2), key, n))
          << d.name;
      ASSERT_TRUE(ReadRecord(PlayersFile, n, record));
      EXPECT_EQ(TrimText(GetField(record, PlayersFile, PlayerPointsField)), d.points) << d.name;
    }
  });
}

}  // namespace
