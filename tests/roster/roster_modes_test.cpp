// The line-up, trade, waiver and injured-reserve modes of the roster program, driven by keys on
// the scripted console from "Select Franchise" to the end notice.
#include <algorithm>
#include <iostream>

#include "machine/keys.h"
#include "roster/roster_transactions.h"
#include "roster_moves.h"
#include "ui/windows.h"
#include "ui/toolkit.h"
#include "base/league_state.h"

namespace {

using rostertest::Names;
using testkit::AddPlayer;
using testkit::Player;

class RosterModeTest : public rostertest::RosterMovesTest {
 protected:
  void SetUp() override {
    RosterMovesTest::SetUp();
    TheLeague.FranchiseList = "Bears!Lions!Packers";
    TheLeague.SuppressWarnings.assign(1, '2');
    TheLeague.StartLimit.fill(1);
    keys().recordScreens_ = true;
  }
  void TearDown() override {
    TheLeague.FranchiseList.clear();
    TheLeague.SuppressWarnings.clear();
    RosterMovesTest::TearDown();
  }
  // Keys one at a time, each taken in the screen state it was typed at.
  void Enter() { Plain(KeyEnter); }
  void Esc() { Plain(KeyEscape); }
  void Plain(int code) {
    keys().Plain(code);
    keys().Delay(1);
  }
  void Key(int extended) { testkit::PressEach(keys(), extended); }
  // The first kept screen showing the text ("" when none did).
  std::string ScreenWith(const std::string& text) {
    for (const auto& s : keys().screens_)
      if (s.find(text) != std::string::npos) return s;
    return "";
  }
  void Run(int mode) {
    RosterTransactions(mode);
    EXPECT_EQ(TheToolkit.HighestWindow, 0) << "a window was left open";
  }
};

TEST_F(RosterModeTest, LineUpsStartPastTheLimitWithAWarningAndBenchMakesRoom) {
  AddPlayer(Player("KELLY, Jim").OnRoster(1, 1));
  AddPlayer(Player("MOON, Warren").OnRoster(1, 1));
  AddPlayer(Player("THOMAS, Thurman").Position(2).OnRoster(1, 1).Starter());
  AddPlayer(Player("ELWAY, John").OnRoster(1, 1).Status('3'));  // injured: in neither list
  Enter();                     // Bears
  Enter();                     // start Kelly
  Enter();                     // start Moon: one quarterback too many
  Key(KeyF10);                 //   the warning
  Key(KeyRight);               // the starting team
  Enter();                     // bench Kelly (first in name order)
  Key(KeyLeft);
  Enter();                     // start Kelly again: one too many again
  Key(KeyF10);
  Esc();
  Esc();
  Run(StartingPlayersMode);

  EXPECT_TRUE(keys().ScreenShowed("Fran:  Bears"));
  EXPECT_TRUE(keys().ScreenShowed("Starting Team"));
  EXPECT_TRUE(keys().ScreenShowed("You Have Started 1 Quarterback more than Allowed."));
  EXPECT_EQ(NamesUnder(LineUpIndex, LineUpPrefix(1, 1, true)), (Names{"KELLY, Jim", "MOON, Warren", "THOMAS, Thurman"}));
  EXPECT_FALSE(ScreenWith("ELWAY").size());
  if (HasFailure()) for (const auto& sc : keys().screens_) std::cerr << sc << "\n-----\n";
}

}  // namespace
