#include "roster/waivers.h"

#include "roster/draft_records.h"
#include "machine/keys.h"
#include "roster_moves.h"
#include "views/rebuild_indexes.h"

namespace {

using rostertest::Names;
using testkit::AddPlayer;
using testkit::Player;


class WaiverTest : public rostertest::RosterMovesTest {};

TEST_F(WaiverTest, AWaivedPlayerIsAvailableAtOnceAndListedOnWaivers) {
  Weeks(4, 4);
  AddPlayer(Player("MOON, Warren").Status('1').Team("Houston"));
  const int32_t moon = AddPlayer(Player("MOON, Warren").OnRoster(2, 4).Starter().Points("7").Team("Houston"));
  AddPlayer(Player("MARINO, Dan").OnRoster(1, 4));
  AddPlayer(Player("MARINO, Dan").Week(99).Status('2').WaivedBy(3).ActionWeek(2));  // waived earlier

  ASSERT_TRUE(WaivePlayer(moon, 2));

  const std::string w = RecordOf(99, "MOON, Warren");
  EXPECT_EQ(Field(w, PlayerStatusField), "2");
  EXPECT_EQ(Field(w, PlayerFranchiseField), "");
  EXPECT_EQ(Field(w, PlayerWaivedByField), "02");
  EXPECT_EQ(Field(w, PlayerActionWeekField), "04");
  EXPECT_EQ(Field(w, PlayerPointsField), "7");
  EXPECT_EQ(Field(w, PlayerStarterField), "1");  // the rest of the weekly record stays as it was
  EXPECT_EQ(RecordOf(4, "MOON, Warren"), "");
  EXPECT_EQ(Field(RecordOf(0, "MOON, Warren"), PlayerStatusField), "0");
  // The waiver list holds every franchise's waivers; the available list has him again.
  EXPECT_EQ(NamesUnder(PlayersByRosterName, RosterPrefix(99, '2', 0)), (Names{"MARINO, Dan", "MOON, Warren"}));
  EXPECT_EQ(NamesUnder(PlayersByRosterName, RosterPrefix(0, '0', 0)), Names{"MOON, Warren"});
  EXPECT_EQ(NamesUnder(PlayersByRosterName, RosterPrefix(4, '1', 2)), Names{});
}

TEST_F(WaiverTest, AMissingBaseRecordIsSaidAndTheWaiverGoesOn) {
  const int32_t lone = AddPlayer(Player("NOBASE, Ned").OnRoster(1, 1));
  keys().recordScreens_ = true;
  keys().Extended(KeyF10);

  EXPECT_TRUE(WaivePlayer(lone, 1));

  EXPECT_TRUE(keys().ScreenShowed("COULDN'T FIND WEEK 0 KEY 122"));
  EXPECT_EQ(Field(RecordOf(99, "NOBASE, Ned"), PlayerWaivedByField), "01");
  EXPECT_EQ(RecordOf(1, "NOBASE, Ned"), "");
}

// With the current week set back, only that week's record moves; the later weeks are left for
// the weekly update to carry over.
TEST_F(WaiverTest, WaiversAndInjuredReserveChangeOnlyTheCurrentWeek) {
  Weeks(2, 3);
  AddPlayer(Player("YOUNG, Steve").Status('1'));
  AddPlayer(Player("HOSTETLER, Jeff").Status('1'));
  for (int w : {2, 3}) {
    AddPlayer(Player("YOUNG, Steve").OnRoster(1, w).Starter());
    AddPlayer(Player("HOSTETLER, Jeff").OnRoster(1, w).Starter());
  }
  ASSERT_TRUE(WaivePlayer(FindRecordNo(2, "YOUNG, Steve"), 1));
  ASSERT_TRUE(PutOnInjuredReserve(FindRecordNo(2, "HOSTETLER, Jeff")));

  EXPECT_EQ(RecordOf(2, "YOUNG, Steve"), "");
  EXPECT_EQ(Field(RecordOf(3, "YOUNG, Steve"), PlayerFranchiseField), "01");
  EXPECT_EQ(Field(RecordOf(2, "HOSTETLER, Jeff"), PlayerStatusField), "3");
  EXPECT_EQ(Field(RecordOf(3, "HOSTETLER, Jeff"), PlayerStatusField), "1");
  EXPECT_EQ(Field(RecordOf(3, "HOSTETLER, Jeff"), PlayerStarterField), "1");
}

// On injured reserve a starter loses his start and leaves both line-up lists; activated he comes
// back to the active roster on the bench, still showing the week he went on reserve.
TEST_F(WaiverTest, InjuredReserveTakesAwayTheStartAndActivationBringsHimBackBenched) {
  Weeks(5, 5);
  const int32_t sanders = AddPlayer(Player("SANDERS, Barry").Position(2).OnRoster(3, 5).Starter());

  ASSERT_TRUE(PutOnInjuredReserve(sanders));
  std::string r = RecordOf(5, "SANDERS, Barry", 2);
  EXPECT_EQ(Field(r, PlayerStatusField), "3");
  EXPECT_EQ(Field(r, PlayerStarterField), "0");
  EXPECT_EQ(Field(r, PlayerActionWeekField), "05");
  EXPECT_EQ(Field(r, PlayerFranchiseField), "03");
  EXPECT_EQ(NamesUnder(PlayersByLineUp, LineUpPrefix(5, 3, true)), Names{});
  EXPECT_EQ(NamesUnder(PlayersByLineUp, LineUpPrefix(5, 3, false)), Names{});
  EXPECT_EQ(NamesUnder(PlayersByRosterName, RosterPrefix(5, '3', 3)), Names{"SANDERS, Barry"});

  ASSERT_TRUE(ActivatePlayer(sanders));
  r = RecordOf(5, "SANDERS, Barry", 2);
  EXPECT_EQ(Field(r, PlayerStatusField), "1");
  EXPECT_EQ(Field(r, PlayerStarterField), "0");
  EXPECT_EQ(Field(r, PlayerActionWeekField), "05");
  EXPECT_EQ(NamesUnder(PlayersByLineUp, LineUpPrefix(5, 3, false)), Names{"SANDERS, Barry"});
  EXPECT_EQ(NamesUnder(PlayersByRosterName, RosterPrefix(5, '3', 3)), Names{});
}

// A damaged index (one of the weekly record's entries missing) stops the waiver: the error is
// said, the player stays on his franchise and is not made available, and File Indexing's rebuild
// afterwards gives every index its entries again.
TEST_F(WaiverTest, AWaiverThatCannotMoveItsEntriesLeavesHimOnHisFranchise) {
  AddPlayer(Player("MOON, Warren").Status('1').Team("Houston"));
  const int32_t moon = AddPlayer(Player("MOON, Warren").OnRoster(2, 1).Team("Houston"));
  std::string record;
  ASSERT_TRUE(ReadRecord(PlayersFile, moon, record));
  ASSERT_TRUE(DeleteKey(PlayersFile, PlayersByRosterTeam, BuildKey(PlayersFile, PlayersByRosterTeam, record), moon));
  keys().recordScreens_ = true;
  keys().Extended(KeyF10);

  EXPECT_FALSE(WaivePlayer(moon, 2));

  EXPECT_TRUE(keys().ScreenShowed("ERROR CHANGING PLAYER KEYS"));
  EXPECT_EQ(Field(RecordOf(1, "MOON, Warren"), PlayerFranchiseField), "02");
  EXPECT_EQ(Field(RecordOf(0, "MOON, Warren"), PlayerStatusField), "1");
  EXPECT_EQ(RecordOf(99, "MOON, Warren"), "");
  EXPECT_EQ(NamesUnder(PlayersByRosterName, RosterPrefix(1, '1', 2)), Names{"MOON, Warren"});
  EXPECT_EQ(NamesUnder(PlayersByRosterName, RosterPrefix(0, '0', 0)), Names{});

  keys().Type("Y");
  keys().Plain(KeyEnter);
  ASSERT_TRUE(RebuildIndexes(PlayersFile, "PLAYER FILE"));
  EXPECT_EQ(NamesUnder(PlayersByRosterTeam, RosterPrefix(1, '1', 2)), Names{"MOON, Warren"});
  EXPECT_EQ(NamesUnder(PlayersByRosterName, RosterPrefix(1, '1', 2)), Names{"MOON, Warren"});
}

// Drafted again, a waived player leaves the waiver list and joins his new franchise's bench.
TEST_F(WaiverTest, DraftingAWaivedPlayerRemovesHisWaiverRecord) {
  const int32_t base = AddPlayer(Player("MOON, Warren").Status('1'));
  ASSERT_TRUE(WaivePlayer(AddPlayer(Player("MOON, Warren").OnRoster(2, 1).Starter()), 2));
  ASSERT_EQ(NamesUnder(PlayersByRosterName, RosterPrefix(99, '2', 0)), Names{"MOON, Warren"});

  TheLeague.SuppressWarnings = "1";
  FranchiseCounts counts;
  EXPECT_NE(DraftPlayer(counts, 3, base), 0);

  EXPECT_EQ(NamesUnder(PlayersByRosterName, RosterPrefix(99, '2', 0)), Names{});
  EXPECT_EQ(NamesUnder(PlayersByLineUp, LineUpPrefix(1, 3, false)), Names{"MOON, Warren"});
  EXPECT_EQ(NamesUnder(PlayersByRosterName, RosterPrefix(0, '0', 0)), Names{});
}

}  // namespace
