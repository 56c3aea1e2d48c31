// Draft night: whose turn it is, drafting a player and taking him back, deleting players, and the
// two drafting methods on the screen.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/league_state.h"
#include "data/file_access.h"
#include "data/file_definitions.h"
#include "data/write_pass.h"
#include "dbase/file_io.h"
#include "machine/dos.h"
#include "machine/keys.h"
#include "roster/draft_order.h"
#include "roster/draft_records.h"
#include "roster/roster_records.h"
#include "roster/roster_transactions.h"
#include "ui/windows.h"
#include "testkit/full_disk.h"
#include "testkit/league_fixture.h"

namespace {

using testkit::AddPlayer;
using testkit::Player;

// ---------------------------------------------------------------------------------------------
// Round and pick

std::array<int, MaxFranchises + 1> Totals(std::vector<int> t) {
  // Franchises are numbered from 1, so slot 0 stays zero and the list moves up by one: {3, 3, 2,
  // 2} fills totals[1] to totals[4]. The list must not hold more than MaxFranchises values, since
  // the loop writes without a bounds check.
  std::array<int, MaxFranchises + 1> totals{};
  for (size_t i = 0; i < t.size(); ++i) totals[i + 1] = t[i];
  return totals;
}

// The pick is a franchise number, not a place within the round. With totals 3,3,2,2 in straight
// order, franchises 1 and 2 have already picked in round 3, so the turn is 3. With 1,1,2,2 in a
// snake, round 2 runs from 4 down to 1, and after 4 and 3 it is the turn of 2.
TEST(ComputeRoundAndPick, FollowsThePicksMadeInEitherOrder) {
  struct Case {
    std::vector<int> totals;
    bool snake;
    int round, pick;
    bool balanced;
  };
  // Totals that the chosen order cannot produce give balanced false and fall back to round 1, pick
  // 1. The same totals can be possible in one order only: 1,0,0,1 would need franchise 4 to pick
  // straight after franchise 1.
  const Case cases[] = {
      {{0, 0, 0, 0}, false, 1, 1, true},
      {{0, 0, 0, 0}, true, 1, 1, true},
      {{3, 3, 2, 2}, false, 3, 3, true},
      {{1, 1, 1, 1}, true, 2, 4, true},
      {{1, 1, 2, 2}, true, 2, 2, true},
      {{1, 1, 1, 0}, true, 1, 4, true},
      {{2, 2, 2, 2}, true, 3, 1, true},
      {{2, 0, 1, 1}, false, 1, 1, false},
      {{1, 0, 0, 1}, true, 1, 1, false},  // snake: franchise n cannot be ahead in an odd round
      {{2, 2, 1, 2}, false, 1, 1, false},
  };
  for (const Case& c : cases) {
    const DraftTurn t = ComputeRoundAndPick(Totals(c.totals), int(c.totals.size()), c.snake);
    EXPECT_EQ(t.balanced, c.balanced) << ::testing::PrintToString(c.totals) << c.snake;
    EXPECT_EQ(t.round, c.round) << ::testing::PrintToString(c.totals) << c.snake;
    EXPECT_EQ(t.pick, c.pick) << ::testing::PrintToString(c.totals) << c.snake;
  }
}

// At the turn of a snake the same franchise picks twice running: {2, 1} is followed by {3, 1}, and
// only then does the pick count upwards. In straight order the last franchise is followed by
// franchise 1 of the next round, here {1, 3} of three by {2, 1}.
TEST(NextPick, SnakeTurnsAtEachEndStraightStartsAgain) {
  DraftTurn snake{2, 4, true};  // after totals 1,1,1,1
  std::vector<std::pair<int, int>> seen;
  for (int i = 0; i < 5; ++i) {
    NextPick(snake, 4, true);
    seen.push_back({snake.round, snake.pick});
  }
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{2, 3}, {2, 2}, {2, 1}, {3, 1}, {3, 2}}));
  DraftTurn straight{1, 3, true};
  NextPick(straight, 3, false);
  EXPECT_EQ(straight.round, 2);
  EXPECT_EQ(straight.pick, 1);
}

// Every pick of a snake draft, one at a time, leaves totals that give the next pick back.
TEST(ComputeRoundAndPick, AgreesWithNextPickThroughADraft) {
  // Five franchises over six rounds pass both ends of the snake several times. An odd number of
  // franchises also has a middle one, whose place is the same in both directions.
  for (bool snake : {false, true}) {
    std::array<int, MaxFranchises + 1> totals{};
    DraftTurn turn{1, 1, true};
    for (int i = 0; i < 5 * 6; ++i) {
      // The turn names the franchise about to pick, so its total must grow before NextPick moves
      // the turn on. The other way round, the totals would credit the pick to the following
      // franchise.
      ++totals[size_t(turn.pick)];
      NextPick(turn, 5, snake);
      const DraftTurn found = ComputeRoundAndPick(totals, 5, snake);
      ASSERT_TRUE(found.balanced) << i;
      ASSERT_EQ(found.round, turn.round) << i << " snake " << snake;
      ASSERT_EQ(found.pick, turn.pick) << i << " snake " << snake;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Records

class DraftRecordsTest : public testkit::LeagueTest {
 protected:
  // A limit of 5 at each position keeps the limit warning out of tests that draft only a few
  // players. SuppressWarnings "2" leaves warnings on; the test of the limit switches to "1" to
  // silence them.
  void SetUp() override {
    LeagueTest::SetUp();
    ASSERT_TRUE(testkit::CreateTableWithIndexes(PlayersFile));
    testkit::SetFranchises({"Bears", "Lions", "Packers", "Vikings"});
    TheLeague.DraftLimit.fill(5);
    TheLeague.SuppressWarnings = "2";
  }
  // Week and position become two-digit text, as the keys hold them, so week 0 looks up the base
  // record and week 99 a waiver record. The caller's number is set even when nothing is found.
  bool Find(int week, const std::string& name, int pos, std::string& record, int32_t* no = nullptr) {
    int32_t n = 0;
    const bool ok = bool(FindPlayerRecord(TwoDigits(week), name, TwoDigits(pos), record, n));
    if (no) *no = n;
    return ok;
  }
  std::string Field(const std::string& r, int f) { return GetField(r, PlayersFile, f); }
  // Live records of PLAYERS that are not base records.
  int WeeklyRecords() {
    // Only week "00" is left out, so waiver records of week 99 are counted too. An expected count
    // therefore also shows that no waiver record is left behind.
    int n = 0;
    const int32_t count = testkit::CountOf(PlayersFile);
    for (int32_t i = 1; i <= count; ++i) {
      std::string r;
      if (ReadRecord(PlayersFile, i, r) && !RecordDeleted(r) && Field(r, PlayerWeekField) != "00") ++n;
    }
    return n;
  }
  // Entries of an index whose keys begin with the text.
  int Entries(int indexNo, const std::string& prefix) {
    // Counts through the index and not the table, so an entry left behind after its record was
    // deleted would show. Keys with the same beginning stand together, so the first one that
    // differs ends the count.
    std::string key;
    int32_t no = 0;
    int n = 0;
    if (!FindKey(PlayersFile, indexNo, prefix, key, no)) return 0;
    do {
      if (key.compare(0, prefix.size(), prefix) != 0) break;
      ++n;
    } while (NextKey(PlayersFile, indexNo, key, no));
    return n;
  }
  // Google Test builds a new fixture object for each test, so the counts start afresh. They are
  // read as At(position, franchise) and as total[franchise].
  FranchiseCounts counts;
};

// A pick forces its records and nothing else: its keys wait, written but unforced, for the end of
// the program's run, behind a mark the first pick makes (its one forcing of the directory). The
// end forces each index once and takes the mark back.
TEST_F(DraftRecordsTest, APickForcesItsRecordsAndTheRunsEndItsKeys) {
  TheLeague.CurrentWeek = Week{2};
  TheLeague.LatestWeek = Week{3};
  const int32_t elway = AddPlayer(Player("ELWAY, John").Position(1).Team("Denver").Jersey("7"));
  const int32_t kelly = AddPlayer(Player("KELLY, Jim").Position(1).Team("Buffalo").Jersey("12"));
  // Forces what the set-up wrote before counting begins, so that those writes are not charged to
  // the first pick.
  ASSERT_TRUE(FlushTable(PlayersFile));
  // A static local can be used in the lambda without a capture. It is set to zero separately
  // because a static keeps its value when the test is repeated in one process.
  static int directories = 0;
  directories = 0;
  dbase::SetSyncObserver([](int fd) {
    struct stat st{};
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) ++directories;
  });
  const std::string mark = IndexesBehindMarkName(PlayersFile);
  uint64_t syncs = dbase::HostSyncs();
  for (int mode = 1; mode <= 2; ++mode) {
    SCOPED_TRACE(mode);
    // Holds the roster files open for one pass of the loop, as one drafting mode would, and closes
    // them at the end of the pass.
    const RosterFilesOpen files;
    ASSERT_NE(DraftPlayer(counts, 2, mode == 1 ? elway : kelly), 0);
    // The second pick forces its records only, because the mark from the first is still in place.
    // The break skips the checks that belong to making the mark.
    if (mode == 2) {
      EXPECT_EQ(dbase::HostSyncs() - syncs, 1u) << "the mark is there from the first mode";
      break;
    }
    EXPECT_EQ(dbase::HostSyncs() - syncs, 3u) << "the records, then the mark and its directory";
    EXPECT_EQ(directories, 1);
    EXPECT_TRUE(FileExists(mark));
    // Whether the mark dates from the same start of the machine can only be told where the host
    // gives a boot identity, so elsewhere this check is left out.
    if (!dbase::HostBootIdentity().empty()) {
      EXPECT_EQ(IndexesLeftBehind(PlayersFile), IndexesBehindMark::SameStart);
    }
    // Taken while the first mode's files are still open, so closing them and opening them again
    // for the second mode falls within the next count. The expected single forcing shows that
    // neither adds one.
    syncs = dbase::HostSyncs();
  }
  EXPECT_EQ(directories, 1);
  EXPECT_FALSE(PassMarkFound());
  EXPECT_TRUE(FileExists(mark));
  syncs = dbase::HostSyncs();
  ASSERT_TRUE(ForceWrittenFiles());
  EXPECT_EQ(dbase::HostSyncs() - syncs, uint64_t(FileDefinitions[PlayersFile].indexCount + 1))
      << "each index, and the data file the close gave its end mark";
  // The observer is global to the file layer and would otherwise go on counting in later tests.
  dbase::SetSyncObserver(nullptr);
  EXPECT_FALSE(FileExists(mark));
  // The key runs week, status, franchise, name: "03", "1", "02", "KELLY".
  EXPECT_EQ(Entries(PlayersByRosterName, "03102KELLY"), 1) << "the second pick on franchise 2's roster of week 3";
}

TEST_F(DraftRecordsTest, DraftWritesEveryWeekFromTheCurrentToTheLatest) {
  TheLeague.CurrentWeek = Week{2};
  TheLeague.LatestWeek = Week{4};
  const int32_t base = AddPlayer(Player("ELWAY, John").Position(1).Team("Denver").Jersey("7"));
  // Left over from an earlier franchise in week 3: taken over, not doubled.
  AddPlayer(Player("ELWAY, John").Position(1).Team("Denver").Jersey("7").OnRoster(4, 3).Starter().Status('3'));
  AddPlayer(Player("ELWAY, John").Position(1).Team("Denver").Week(99).Status('2').WaivedBy(4));
  const uint64_t syncs = dbase::HostSyncs();
  // Weeks 2 to 4 need three records. Week 3 already has one, which is rewritten for franchise 2
  // with starter and status reset, so the count of weekly records ends at 3 and not 4. The number
  // returned is that of the current week's record.
  const int32_t weekly = DraftPlayer(counts, 2, base);
  ASSERT_NE(weekly, 0);
  EXPECT_GT(dbase::HostSyncs(), syncs) << "the pick is forced onto the disk";
  std::string r;
  int32_t no = 0;
  ASSERT_TRUE(Find(2, "ELWAY, John", 1, r, &no));
  EXPECT_EQ(no, weekly);
  for (int w = 2; w <= 4; ++w) {
    ASSERT_TRUE(Find(w, "ELWAY, John", 1, r)) << w;
    EXPECT_EQ(Field(r, PlayerFranchiseField), "02") << w;
    EXPECT_EQ(Field(r, PlayerStatusField), "1") << w;
    EXPECT_EQ(Field(r, PlayerStarterField), "0") << w;
    EXPECT_EQ(Field(r, PlayerTeamField), "Denver") << w;
    EXPECT_EQ(Field(r, PlayerJerseyField), "7") << w;
  }
  EXPECT_FALSE(Find(1, "ELWAY, John", 1, r));
  EXPECT_FALSE(Find(99, "ELWAY, John", 1, r));  // the waiver record is gone
  ASSERT_TRUE(Find(0, "ELWAY, John", 1, r));
  EXPECT_EQ(Field(r, PlayerStatusField), "1");
  EXPECT_EQ(WeeklyRecords(), 3);
  EXPECT_EQ(Entries(PlayersByRosterName, "02102"), 1);  // on franchise 2's roster of the current week
  EXPECT_EQ(Entries(PlayersByRosterName, "000"), 0);   // no longer available
  EXPECT_EQ(counts.At(1, 2), 1);
  EXPECT_EQ(counts.total[2], 1);
}

// As draft night leaves them between picks: the table and its indexes closed.
TEST_F(DraftRecordsTest, WaiverRecordsGoWithTheIndexesClosed) {
  const int32_t base = AddPlayer(Player("ELWAY, John").Position(1).Team("Denver"));
  AddPlayer(Player("ELWAY, John").Position(1).Team("Denver").Week(99).Status('2').WaivedBy(4));
  AddPlayer(Player("ELWAY, John").Position(1).Team("Denver").Week(99).Status('2').WaivedBy(3));
  // The indexes are closed before their table. The results are dropped because only the closed
  // state matters here, and the check after the lookup confirms it.
  for (int i = 1; i <= FileDefinitions[PlayersFile].indexCount; ++i) (void)CloseIndex(PlayersFile, i);
  (void)CloseTable(PlayersFile);
  std::vector<int32_t> numbers;
  ASSERT_TRUE(PlayerRecordNumbers(WaiverWeek, "ELWAY, John", "01", numbers));
  EXPECT_EQ(numbers.size(), 2u);
  EXPECT_FALSE(FileDefinitions[PlayersFile].indexOpen[PlayersByWeekName]) << "left as it was found";
  ASSERT_NE(DraftPlayer(counts, 2, base), 0);
  std::string r;
  EXPECT_FALSE(Find(99, "ELWAY, John", 1, r)) << "both waiver records are gone";
}

TEST_F(DraftRecordsTest, APlayerHeldIsNeverDraftedAgain) {
  const int32_t base = AddPlayer(Player("RICE, Jerry").Position(3));
  ASSERT_NE(DraftPlayer(counts, 1, base), 0);
  // Keys are queued ahead because the screen reads them while the call runs. The refused pick
  // returns 0 and leaves both the record of franchise 1 and the counts of franchise 2 alone.
  keys().Extended(KeyF10);
  EXPECT_EQ(DraftPlayer(counts, 2, base), 0);
  std::string r;
  ASSERT_TRUE(Find(1, "RICE, Jerry", 3, r));
  EXPECT_EQ(Field(r, PlayerFranchiseField), "01");
  EXPECT_EQ(WeeklyRecords(), 1);
  EXPECT_EQ(counts.total[2], 0);
}

TEST_F(DraftRecordsTest, OverTheLimitWarnsUnlessSuppressedAndStillDrafts) {
  // With a limit of 1, the first kicker passes silently and the second is one too many, which
  // gives the "1 Kicker more" text. The third is drafted without a warning or a key once warnings
  // are suppressed, so the count still reaches 3.
  TheLeague.DraftLimit[5] = 1;
  const int32_t first = AddPlayer(Player("LOHMILLER, Chip").Position(5));
  const int32_t second = AddPlayer(Player("STOYANOVICH, Pete").Position(5));
  const int32_t third = AddPlayer(Player("ANDERSEN, Morten").Position(5));
  keys().recordScreens_ = true;
  ASSERT_NE(DraftPlayer(counts, 1, first), 0);
  EXPECT_FALSE(keys().ScreenShowed("may be Drafted"));
  keys().Extended(KeyF10);
  ASSERT_NE(DraftPlayer(counts, 1, second), 0);
  EXPECT_TRUE(keys().ScreenShowed("Only 1 Kicker may be Drafted in Accordance with League Rules."));
  EXPECT_TRUE(keys().ScreenShowed("You have Drafted 1 Kicker more than Allowed."));
  TheLeague.SuppressWarnings = "1";
  // Drops the screens recorded so far, or the earlier warning would be found again by the next
  // check.
  keys().screens_.clear();
  ASSERT_NE(DraftPlayer(counts, 1, third), 0);
  EXPECT_FALSE(keys().ScreenShowed("may be Drafted"));
  EXPECT_EQ(counts.At(5, 1), 3);
}

TEST_F(DraftRecordsTest, AFailedWriteLeavesTheRosterAsBeforeThePick) {
  TheLeague.CurrentWeek = Week{1};
  TheLeague.LatestWeek = Week{3};
  const int32_t base = AddPlayer(Player("MONTANA, Joe").Position(1).Team("San Franci"));
  (void)CloseTable(PlayersFile);  // size on disk as it stands
  const uintmax_t size = std::filesystem::file_size("PLAYERS.DAT");
  keys().Extended(KeyF10);
  {
    // The first weekly record fits and a later one fails, so the pick has to undo a record already
    // written. The checks below look at the table, both indexes, the base record's status and the
    // counts. The inner block ends the full disk before the same pick is tried again.
    testkit::FullDiskAt full(size + 56);  // room for one record of the three
    ASSERT_TRUE(full.Set());
    EXPECT_EQ(DraftPlayer(counts, 3, base), 0);
  }
  EXPECT_EQ(WeeklyRecords(), 0);
  std::string r;
  ASSERT_TRUE(Find(0, "MONTANA, Joe", 1, r));
  EXPECT_EQ(Field(r, PlayerStatusField), "0");
  EXPECT_EQ(Entries(PlayersByRosterName, "01"), 0);
  EXPECT_EQ(Entries(PlayersByWeekName, "01"), 0);
  EXPECT_EQ(Entries(PlayersByRosterName, "000"), 1);
  EXPECT_EQ(counts.total[3], 0);
  // With room again the same pick goes through.
  EXPECT_NE(DraftPlayer(counts, 3, base), 0);
  EXPECT_EQ(WeeklyRecords(), 3);
}

TEST_F(DraftRecordsTest, TakingBackAScorerAsksFirstAndNoChangesNothing) {
  const int32_t base = AddPlayer(Player("SANDERS, Barry").Position(2).Status('1'));
  AddPlayer(Player("SANDERS, Barry").Position(2).OnRoster(2, 1).Points("12"));
  keys().recordScreens_ = true;
  keys().Plain(KeyEnter);  // "No" is highlighted
  EXPECT_FALSE(RemoveFromTeam("SANDERS, Barry", "02", 2));
  EXPECT_TRUE(keys().ScreenShowed("Player Has Scored Points - Remove From Team"));
  EXPECT_EQ(WeeklyRecords(), 1);
  std::string r;
  ASSERT_TRUE(Find(0, "SANDERS, Barry", 2, r));
  EXPECT_EQ(Field(r, PlayerStatusField), "1");

  // "Y" moves the highlight to "Yes" and Enter then takes it. Only now is the weekly record
  // deleted and the base record set back to available.
  keys().Type("Y");
  keys().Plain(KeyEnter);
  EXPECT_TRUE(RemoveFromTeam("SANDERS, Barry", "02", 2));
  EXPECT_EQ(WeeklyRecords(), 0);
  ASSERT_TRUE(Find(0, "SANDERS, Barry", 2, r));
  EXPECT_EQ(Field(r, PlayerStatusField), "0");
  (void)base;
}

TEST_F(DraftRecordsTest, TakingBackKeepsEarlierWeeksAndAnotherFranchisesWeeks) {
  TheLeague.CurrentWeek = Week{2};
  TheLeague.LatestWeek = Week{3};
  AddPlayer(Player("RISON, Andre").Position(3).Status('1'));
  AddPlayer(Player("RISON, Andre").Position(3).OnRoster(1, 1).Points("6"));  // history
  AddPlayer(Player("RISON, Andre").Position(3).OnRoster(1, 2));
  AddPlayer(Player("RISON, Andre").Position(3).OnRoster(4, 3));  // traded on in week 3
  // Only franchise 1's records from the current week on are deleted, which here is week 2 alone.
  // No key is queued: the points of week 1 lie before the current week and raise no question.
  EXPECT_TRUE(RemoveFromTeam("RISON, Andre", "03", 1));
  std::string r;
  EXPECT_TRUE(Find(1, "RISON, Andre", 3, r));
  EXPECT_FALSE(Find(2, "RISON, Andre", 3, r));
  ASSERT_TRUE(Find(3, "RISON, Andre", 3, r));
  EXPECT_EQ(Field(r, PlayerFranchiseField), "04");
  ASSERT_TRUE(Find(0, "RISON, Andre", 3, r));
  EXPECT_EQ(Field(r, PlayerStatusField), "1");  // still held by franchise 4
}

// Kelly's record of week 1 counts although the current week is 3. Moon has only a base record and
// a waiver record of week 99, and neither counts as weekly.
TEST_F(DraftRecordsTest, WeeklyRecordsOfAnyWeekCount) {
  TheLeague.CurrentWeek = Week{3};
  TheLeague.LatestWeek = Week{3};
  AddPlayer(Player("MOON, Warren").Position(1));
  AddPlayer(Player("KELLY, Jim").Position(1));
  AddPlayer(Player("KELLY, Jim").Position(1).OnRoster(2, 1));
  AddPlayer(Player("MOON, Warren").Position(1).Week(99).Status('2'));
  EXPECT_TRUE(HasWeeklyRecords("KELLY, Jim", "01"));
  EXPECT_FALSE(HasWeeklyRecords("MOON, Warren", "01"));
}

}  // namespace
