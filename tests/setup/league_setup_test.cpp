// League set-up on the scripted console: the set-up menu and its options, the franchise screen,
// the positions and play types screens, and what reaches SYSTEMP.DAT.
#include "setup/league_setup.h"

#include <gtest/gtest.h>

#include <string>

#include "base/league_state.h"
#include "data/system_layout.h"
#include "machine/keys.h"
#include "setup/franchise_setup.h"
#include "setup/play_type_setup.h"
#include "setup/position_setup.h"
#include "setup/setup_fixture.h"
#include "ui/colours.h"
#include "ui/toolkit.h"

namespace {

using testkit::Row;

// Plays whole visits to the set-up screens from queued keys and checks the screens shown, the
// fields of TheLeague and the bytes of SYSTEMP.DAT. A fixture test puts the league in its starting
// state and queues its keys first; only then does it call the screen, which works through the
// queue, so the keys must include those that leave it. The checks follow when the call returns.
// The name check is also tried alone, without a console.
class SetUpScreenTest : public setuptest::SetUpTest {
 protected:
  // A set-up menu option by its key letter.
  void Option(char letter) {
    keys().Type(std::string(1, letter));
    Enter();
  }
};

TEST(FranchiseNameFaultTest, RefusesTheSeparatorAndDuplicates) {
  // Fields count from 1. Field 3 stays empty so that the cases can try names in it.
  FranchiseNameFields names;
  names[1] = "Bears";
  names[2] = "Lions";
  struct Case {
    int field;
    std::string name;
    std::string fault;
  };
  // The field being entered is left out of the search for duplicates: "Bears" passes in field 1,
  // where it already stands, and is refused in field 3.
  const Case cases[] = {
      {3, "Rams", ""},
      {3, "Big!Cats", "'!' Not Allowed in Franchise Names"},
      {3, "Bears", "Duplicate Franchise Names Not Allowed"},
      {1, "Bears", ""},  // its own name again
      {3, "", ""},       // an empty field is allowed
      {3, "bears", ""},  // names differ by letter case
  };
  for (const auto& c : cases) EXPECT_EQ(FranchiseNameFault(names, c.field, c.name), c.fault) << c.name;
}

TEST_F(SetUpScreenTest, SevenFranchisesAreToldOfTheOddCountAndLoseTheirDivisions) {
  testkit::SetFranchises({"Bears", "Lions", "Rams", "Colts", "Jets", "Bills", "Saints"});
  // Divisions and playoffs start switched on, so the false and 0 checked below must come from the
  // visit itself.
  TheLeague.DivisionsInUse = true;
  TheLeague.PlayoffWeeks = 2;
  keys().recordScreens_ = true;
  Option('B');
  Escape();
  // The wait outlasts the notice by a second, so the X reaches the menu.
  keys().Delay(6000);  // the notice stays five seconds
  Option('X');
  LeagueSetUp();
  EXPECT_TRUE(keys().ScreenShowed("You Cannot Get Team vs Team Reports"));
  EXPECT_TRUE(keys().ScreenShowed("Unless You Have an Equal Number of Teams"));
  EXPECT_EQ(TheLeague.FranchiseCount, 7);
  EXPECT_FALSE(TheLeague.DivisionsInUse);
  EXPECT_EQ(TheLeague.PlayoffWeeks, 0);
  EXPECT_EQ(Stored(DivisionSettingPos, 2), "00");
  // The first name is at offset 0, so the seventh starts six slots on. A slot is the name padded
  // with spaces, then carriage return and line feed.
  EXPECT_EQ(Stored(FranchiseNamesPos + 6 * FranchiseSlotSize, FranchiseSlotSize), "Saints              \r\n");
}

TEST_F(SetUpScreenTest, RefusedNamesKeepTheCursorAndAreNotStored) {
  testkit::SetFranchises({"Bears", "Lions"});
  keys().recordScreens_ = true;
  keys().Extended(KeyDown);
  Answer("Bears");  // over "Lions" in field 2
  AfterError();
  Answer("Colts");  // typed over the refused text, which is offered again
  Answer("Big!Cats");
  AfterError();
  // "Big!Cats" has eight characters and "Rams" only four, so the field is emptied before the
  // shorter name is typed.
  testkit::PressEach(keys(), KeyDel, 8);
  Answer("Rams");
  Escape();
  SetUpFranchises();
  EXPECT_TRUE(keys().ScreenShowed("Duplicate Franchise Names Not Allowed"));
  // One line, with the "!" shown.
  EXPECT_TRUE(keys().ScreenShowed("'!' Not Allowed in Franchise Names"));
  EXPECT_EQ(TheLeague.FranchiseCount, 3);
  // The list joins the names with "!", which is why a name may not contain it. Colts in second
  // place also shows that the refusal left the cursor in field 2.
  EXPECT_EQ(TheLeague.FranchiseList, "Bears!Colts!Rams");
}

TEST_F(SetUpScreenTest, BlankFieldsBetweenNamesCloseUpAndF8ClearsAName) {
  testkit::SetFranchises({"Bears", "Lions", "Rams"});
  keys().Extended(KeyDown);
  keys().Extended(KeyF8);       // Lions
  keys().Extended(KeyRight);    // field 10, beside field 2
  Answer("Colts");
  Escape();
  SetUpFranchises();
  // On leaving, field 1 holds Bears, 2 nothing, 3 Rams and 10 Colts; the names close up in field
  // order, so Rams becomes 2 and Colts 3.
  EXPECT_EQ(TheLeague.FranchiseCount, 3);
  EXPECT_EQ(TheLeague.FranchiseNames[1], "Bears");
  EXPECT_EQ(TheLeague.FranchiseNames[2], "Rams");
  EXPECT_EQ(TheLeague.FranchiseNames[3], "Colts");
  EXPECT_EQ(TheLeague.FranchiseNames[4], "");
}

TEST_F(SetUpScreenTest, PositionCountsAndUserPositionsWithTheirTotals) {
  TheLeague.DraftLimit[2] = 4;
  std::string totals;
  // Each call overwrites the text, so the check sees the totals as they last stood. The hook
  // refers to a local variable; the fixture's TearDown drops it.
  screentest::OnWait() = [&totals] {
    totals = Row(23, 25, 2) + "|" + Row(23, 33, 2) + "|" + Row(23, 66, 2) + "|" + Row(23, 74, 2);
  };
  keys().recordScreens_ = true;
  Answer("2");                  // QB #Draft
  Answer("1");                  // QB #Start
  keys().Extended(KeyUp);
  keys().Extended(KeyRight);    // the code of position 10, beside the QB line
  testkit::TypeEach(keys(), "IK");  // fills the field: on to the description
  Answer("Kick Returners");
  Answer("3");
  Answer("x");
  AfterError();
  keys().Extended(KeyDel);
  Answer("1");
  Escape();
  SetUpPositions();
  EXPECT_TRUE(keys().ScreenShowed("Invalid Number"));
  // The system positions draft 2 + 4 = 6, counting the 4 set beforehand, and start 1; the user
  // position adds 3 and 1 to totals of its own.
  EXPECT_EQ(totals, " 6| 1| 3| 1");
  EXPECT_EQ(TheLeague.DraftLimit[1], 2);
  EXPECT_EQ(TheLeague.StartLimit[1], 1);
  EXPECT_EQ(TheLeague.DraftLimit[2], 4);
  EXPECT_EQ(TheLeague.PositionCodes[10], "IK");
  EXPECT_EQ(TheLeague.PositionTitles[10], "Kick Returners ");
  EXPECT_EQ(TheLeague.DraftLimit[10], 3);
  EXPECT_EQ(TheLeague.StartLimit[10], 1);
  EXPECT_EQ(TheLeague.PositionCodes[11], "");
}

TEST_F(SetUpScreenTest, PlayTypesShowTheSystemTypesAndNameTheUserTypes) {
  TheLeague.PlayTypeNames[18] = "Fumbles";
  std::string shown;
  screentest::OnWait() = [&shown] {
    if (shown.empty()) shown = Row(16, 46, 30);
  };
  // The first answer lands in type 19: type 18 is shown but is not open to entry.
  Answer("Two Point Play");
  Answer("Long Bomb");
  Escape();
  SetUpPlayTypes();
  EXPECT_EQ(shown, "18. Fumbles                   ");
  EXPECT_EQ(TheLeague.PlayTypeNames[19], "Two Point Play");
  EXPECT_EQ(TheLeague.PlayTypeNames[20], "Long Bomb");
  EXPECT_EQ(TheLeague.PlayTypeNames[18], "Fumbles");
}

TEST_F(SetUpScreenTest, TheMenuOptionsReachTheSystemFileOnLeaving) {
  testkit::SetFranchises({"Bears", "Lions", "Rams", "Colts"});
  TheLeague.MonitorType = 6;
  Option('A');
  Answer("Monday Night League");
  Option('C');
  Enter();                       // starts on No (nothing stored): No
  Option('D');
  keys().Extended(KeyDown);
  Enter();
  Option('I');
  Escape();                      // Esc stores automatic
  Escape();                      // leaves set-up
  keys().recordScreens_ = true;
  LeagueSetUp();
  EXPECT_TRUE(keys().ScreenShowed("Franchise 1 to 4, 4 to 1, 1 to 4 etc"));
  EXPECT_EQ(Stored(LeagueNamePos, LeagueNameWidth + 2), "Monday Night League      \r\n");
  EXPECT_EQ(Stored(SuppressWarningsPos, 1), "2");
  EXPECT_EQ(Stored(DraftOrderPos, 1), "2");
  EXPECT_EQ(Stored(MonitorTypePos, 1), "1");
  EXPECT_EQ(TheLeague.HelpContext, "SETUP");
  // Automatic on a monochrome adapter: the monochrome colours at once.
  const auto chosen = TheToolkit.BodyAttr;
  TheLeague.MonitorSetting = "2";
  SetColourScheme();
  EXPECT_EQ(chosen, TheToolkit.BodyAttr);
}

TEST_F(SetUpScreenTest, AnEmptyLeagueNameLeavesTheLeagueNotSetUp) {
  TheLeague.LeagueName = "Old Name";
  Option('A');
  // "Old Name" has eight characters, so eight deletes leave the field empty.
  testkit::PressEach(keys(), KeyDel, 8);
  Enter();
  Escape();
  LeagueSetUp();
  EXPECT_EQ(TheLeague.LeagueName, "LEAGUE NOT SET UP");
  EXPECT_EQ(Stored(LeagueNamePos, LeagueNameWidth), "LEAGUE NOT SET UP        ");
}

}  // namespace
