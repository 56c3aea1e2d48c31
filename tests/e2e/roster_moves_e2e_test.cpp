// The real program in a terminal, on a league drafted through the file layer: starting players
// up to and past a limit, a trade, a waiver (seen on draft night too) and injured reserve, each
// seen in the lists.
#include <gtest/gtest.h>

#include <string>

#include "base/league_state.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "data/system_record.h"
#include "testkit/e2e_league.h"

namespace {

// Two franchises, one quarterback and one running back allowed to start, warnings on, week 1;
// the players given to their franchises as draft night gives them, benched.
void DraftLeague(const std::string& league) {
  testkit::InLeagueFiles(league, [] {
    LoadLeagueSettings();
    LoadFranchises();
    LoadPositions();
    TheLeague.FranchiseNames[1] = "Bears";
    TheLeague.FranchiseNames[2] = "Lions";
    TheLeague.FranchiseCount = 2;
    TheLeague.StartLimit[1] = TheLeague.StartLimit[2] = 1;
    TheLeague.DraftLimit[1] = TheLeague.DraftLimit[2] = 3;
    TheLeague.SuppressWarnings = "2";
    TheLeague.CurrentWeek = Week{1};
    ASSERT_EQ(SaveSystemRecord().code, 0);
    ASSERT_EQ(WriteSystemText(LatestWeekPos, "01").code, 0);
    EXPECT_TRUE(testkit::DraftOnFile("KELLY, Jim", 1, 1, 1));
    EXPECT_TRUE(testkit::DraftOnFile("MILLER, Chris", 1, 1, 1));
    EXPECT_TRUE(testkit::DraftOnFile("PEGRAM, Erric", 2, 1, 1));
    EXPECT_TRUE(testkit::DraftOnFile("REICH, Frank", 1, 2, 1));
  });
}

// The left list is on columns 3-38, the right one on 43-78.
bool LeftListHas(const testkit::PtyRig& rig, const std::string& text) {
  for (int r = 9; r <= 21; ++r)
    if (rig.RowText(r).substr(2, 36).find(text) != std::string::npos) return true;
  return false;
}
bool RightListHas(const testkit::PtyRig& rig, const std::string& text) {
  for (int r = 9; r <= 21; ++r)
    if (rig.RowText(r).substr(42, 36).find(text) != std::string::npos) return true;
  return false;
}

class RosterMovesE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testkit::NewLeagueWithRoster(dir, "Moves League", league));
    DraftLeague(league);
  }
  void Choose(testkit::PtyRig& rig, const char* item, const char* header) {
    rig.Type(item);
    rig.Key(VTERM_KEY_ENTER);
    ASSERT_TRUE(rig.WaitForText(header));
    ASSERT_TRUE(rig.WaitForText("Select"));
  }
  void Enter(testkit::PtyRig& rig) {
    rig.Key(VTERM_KEY_ENTER);
    rig.WaitForQuiet(100);
  }
  void BackToMenu(testkit::PtyRig& rig) {
    rig.Key(VTERM_KEY_ESCAPE);
    rig.WaitForQuiet(100);
    rig.Key(VTERM_KEY_ESCAPE);
    ASSERT_TRUE(rig.WaitForText("Select Option"));
  }
  testkit::TempDirectory dir;
  std::string league;
};

TEST_F(RosterMovesE2e, StartTradeWaiveAndInjuredReserve) {
  testkit::PtyRig rig(testkit::InLeague(league, {"S"}));
  ASSERT_TRUE(rig.WaitForText("Select Option"));

  // Starting players: Kelly, then Miller one quarterback past the limit (a warning, and he
  // starts), then Pegram.
  Choose(rig, "C", "SELECT STARTING PLAYERS");
  Enter(rig);  // Bears
  ASSERT_TRUE(rig.WaitForText("Fran:  Bears"));
  ASSERT_TRUE(rig.WaitForText("Starting Team"));
  EXPECT_TRUE(LeftListHas(rig, "KELLY, Jim")) << rig.Dump();
  Enter(rig);
  EXPECT_TRUE(RightListHas(rig, "KELLY, Jim")) << rig.Dump();
  EXPECT_FALSE(rig.ScreenHas("more than Allowed"));
  Enter(rig);
  ASSERT_TRUE(rig.WaitForText("You Have Started 1 Quarterback more than Allowed."));
  rig.FunctionKey(10);
  rig.WaitForQuiet(100);
  EXPECT_TRUE(RightListHas(rig, "MILLER, Chris")) << rig.Dump();
  Enter(rig);
  EXPECT_TRUE(RightListHas(rig, "PEGRAM, Erric")) << rig.Dump();
  EXPECT_FALSE(rig.ScreenHas("more than Allowed"));
  BackToMenu(rig);

  // Trades: Kelly, a starter, to the Lions; he arrives on their bench.
  Choose(rig, "D", "TRADE PLAYERS");
  ASSERT_TRUE(rig.WaitForText("Select First Franchise"));
  Enter(rig);
  ASSERT_TRUE(rig.WaitForText("Select Second Franchise"));
  Enter(rig);  // Lions, the only other one
  ASSERT_TRUE(rig.WaitForText("Fran:  Lions"));
  Enter(rig);  // Kelly, first in name order
  ASSERT_TRUE(rig.WaitFor([&] { return RightListHas(rig, "KELLY, Jim"); }, "Kelly on the Lions"));
  EXPECT_FALSE(LeftListHas(rig, "KELLY, Jim"));
  BackToMenu(rig);
  Choose(rig, "C", "SELECT STARTING PLAYERS");
  rig.Key(VTERM_KEY_DOWN);
  Enter(rig);
  ASSERT_TRUE(rig.WaitForText("Fran:  Lions"));
  EXPECT_TRUE(LeftListHas(rig, "KELLY, Jim")) << "benched on the Lions\n" << rig.Dump();
  EXPECT_FALSE(RightListHas(rig, "KELLY, Jim"));
  BackToMenu(rig);

  // Waivers: Miller, at once on the waiver list.
  Choose(rig, "E", "WAIVERS");
  EXPECT_TRUE(rig.ScreenHas("Players on Waivers"));
  Enter(rig);  // Bears
  ASSERT_TRUE(rig.WaitForText("Fran:  Bears"));
  EXPECT_FALSE(RightListHas(rig, "MILLER, Chris"));
  // F1 in the list: its own help screen.
  rig.FunctionKey(1);
  ASSERT_TRUE(rig.WaitForText("Enter waives the highlighted player at"));
  rig.Key(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(rig.WaitFor([&] { return !rig.ScreenHas("Enter waives the"); }, "the help closed"));
  Enter(rig);  // Miller, first in name order
  ASSERT_TRUE(rig.WaitFor([&] { return RightListHas(rig, "MILLER, Chris"); }, "Miller on waivers"));
  EXPECT_FALSE(LeftListHas(rig, "MILLER, Chris"));
  BackToMenu(rig);
  // ... and among draft night's available players.
  Choose(rig, "B", "DRAFT NIGHT");
  rig.Key(VTERM_KEY_DOWN);
  Enter(rig);  // Method 2 - Draft by Franchise
  ASSERT_TRUE(rig.WaitForText("Select Franchise"));
  Enter(rig);
  ASSERT_TRUE(rig.WaitForText("Available Players"));
  rig.FunctionKey(10);
  ASSERT_TRUE(rig.WaitForText("Enter Player Name To Find"));
  rig.Type("MILLER, Chris");
  Enter(rig);
  ASSERT_TRUE(rig.WaitFor([&] { return LeftListHas(rig, "MILLER, Chris"); }, "Miller available")) << rig.Dump();
  rig.Key(VTERM_KEY_ESCAPE);  // to Select Franchise
  rig.WaitForQuiet(100);
  BackToMenu(rig);

  // Injured reserve: Pegram, a starter, on and off again; he comes back benched.
  Choose(rig, "F", "INJURED RESERVE");
  Enter(rig);
  ASSERT_TRUE(rig.WaitForText("Fran:  Bears"));
  Enter(rig);
  ASSERT_TRUE(rig.WaitFor([&] { return RightListHas(rig, "PEGRAM, Erric"); }, "Pegram on injured reserve"));
  EXPECT_FALSE(LeftListHas(rig, "PEGRAM, Erric"));
  BackToMenu(rig);
  Choose(rig, "C", "SELECT STARTING PLAYERS");
  Enter(rig);
  ASSERT_TRUE(rig.WaitForText("Fran:  Bears"));
  EXPECT_FALSE(LeftListHas(rig, "PEGRAM, Erric")) << "not on the bench while injured\n" << rig.Dump();
  EXPECT_FALSE(RightListHas(rig, "PEGRAM, Erric")) << "no longer starting\n" << rig.Dump();
  BackToMenu(rig);
  Choose(rig, "F", "INJURED RESERVE");
  Enter(rig);
  ASSERT_TRUE(rig.WaitForText("Fran:  Bears"));
  rig.Key(VTERM_KEY_RIGHT);
  rig.WaitForQuiet(100);
  Enter(rig);  // activate him
  ASSERT_TRUE(rig.WaitFor([&] { return LeftListHas(rig, "PEGRAM, Erric"); }, "Pegram active again"));
  BackToMenu(rig);
  Choose(rig, "C", "SELECT STARTING PLAYERS");
  Enter(rig);
  ASSERT_TRUE(rig.WaitForText("Fran:  Bears"));
  EXPECT_TRUE(LeftListHas(rig, "PEGRAM, Erric")) << "back on the bench\n" << rig.Dump();
  EXPECT_FALSE(RightListHas(rig, "PEGRAM, Erric"));
  BackToMenu(rig);

  rig.Type("X");
  rig.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(rig.WaitForExit());
}

}  // namespace
