// Division membership from the franchise count, and the schedule read from the system file.
#include <gtest/gtest.h>

#include "data/divisions.h"
#include "data/schedule.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "testkit/scripted.h"
#include "base/league_state.h"

namespace {

FranchiseNameFields Names(int n, int gapAt = 0) {
  FranchiseNameFields names;
  int slot = 1;
  for (int f = 1; f <= n; ++f, ++slot) {
    if (slot == gapAt) ++slot;
    names[static_cast<size_t>(slot)] = "Team " + std::to_string(f);
  }
  return names;
}

TEST(DivisionMembersTest, FollowTheFixedTable) {
  struct Case {
    int n;
    DivisionLists lists;
  };
  const Case cases[] = {
      {8, {"", "01030507", "02040608", "", ""}},
      {10, {"", "0103050709", "0204060810", "", ""}},
      {12, {"", "01040710", "02050811", "03060912", ""}},
      {14, {"", "0104071013", "02050811", "0306091214", ""}},
      {16, {"", "01050913", "02061014", "03071115", "04081216"}},
  };
  for (const auto& c : cases) {
    DivisionLists lists;
    lists.fill("old");
    DivisionMembers(Names(c.n), lists);
    EXPECT_EQ(lists, c.lists) << c.n;
    EXPECT_EQ(DivisionCountFor(c.n), c.n <= 10 ? 2 : c.n <= 14 ? 3 : 4);
  }
  // A blank field between names does not count: the names are numbered without it.
  DivisionLists lists;
  DivisionMembers(Names(8, 3), lists);
  EXPECT_EQ(lists[2], "02040608");
}

TEST(DivisionMembersTest, CountsWithoutDivisionsLeaveTheListsAlone) {
  for (int n : {0, 2, 6, 7, 9, 15}) {
    DivisionLists lists;
    lists.fill("old");
    DivisionMembers(Names(n), lists);
    EXPECT_EQ(lists[1], "old") << n;
    EXPECT_EQ(DivisionCountFor(n), 0) << n;
    EXPECT_EQ(FranchiseDivision(1, n), 0) << n;
  }
  EXPECT_EQ(FranchiseDivision(0, 8), 0);
  EXPECT_EQ(FranchiseDivision(9, 8), 0);
}

class ReadScheduleTest : public testkit::ScriptedTest {
 protected:
  void TearDown() override {
    CloseSystemFile();
    TheLeague = League{};
  }
  // A system file whose table for n franchises (with or without divisions) has week w as the
  // numbers 1..n turned round by w.
  static std::string Line(int n, int w) {
    std::string line;
    for (int k = 0; k < n; ++k) {
      const int f = (k + w) % n + 1;
      line += std::string{static_cast<char>('0' + f / 10), static_cast<char>('0' + f % 10)};
    }
    return line;
  }
  void MakeFile(int n, bool divisions, int length = SystemFileLength) {
    std::string file(static_cast<size_t>(SystemFileLength), ' ');
    for (int w = 1; w <= ScheduleLines; ++w)
      file.replace(static_cast<size_t>(ScheduleLinePosition(n, divisions, w) - 1), static_cast<size_t>(2 * n + 2),
                   Line(n, w) + "\r\n");
    file.resize(static_cast<size_t>(length));
    ASSERT_EQ(CreateSystemFile("SYSTEMP.DAT", file).code, 0);
  }
};

TEST_F(ReadScheduleTest, ReadsTheTableForTheCountWithOrWithoutDivisions) {
  for (bool divisions : {false, true}) {
    MakeFile(12, divisions);
    TheLeague.DivisionsInUse = divisions;
    WeekPairings weeks;
    ReadSchedule(Names(12, 5), weeks);
    EXPECT_EQ(weeks[0], "");
    for (int w = 1; w <= LastSeasonWeek; ++w) EXPECT_EQ(weeks[static_cast<size_t>(w)], Line(12, w)) << w;
    CloseSystemFile();
  }
}

TEST_F(ReadScheduleTest, TwoFranchisesMeetEveryWeekWithoutATable) {
  MakeFile(4, false, 0);
  WeekPairings weeks;
  ReadSchedule(Names(2), weeks);
  for (int w = 1; w <= LastSeasonWeek; ++w) EXPECT_EQ(weeks[static_cast<size_t>(w)], "0102");
}

TEST_F(ReadScheduleTest, OddCountsAndMissingTablesGiveNoGames) {
  MakeFile(8, false);
  WeekPairings weeks;
  weeks.fill("old");
  ReadSchedule(Names(7), weeks);
  for (const auto& w : weeks) EXPECT_EQ(w, "");
  // An empty system file (made at start-up when it was missing) holds no tables.
  CloseSystemFile();
  MakeFile(8, false, 0);
  ReadSchedule(Names(8), weeks);
  for (const auto& w : weeks) EXPECT_EQ(w, "");
  // A file cut off inside the table: the weeks before the cut are read, the rest stay empty.
  CloseSystemFile();
  MakeFile(8, false, ScheduleLinePosition(8, false, 3) + 5);
  ReadSchedule(Names(8), weeks);
  EXPECT_EQ(weeks[2], Line(8, 2));
  EXPECT_EQ(weeks[3], "");
  EXPECT_EQ(weeks[17], "");
}

TEST_F(ReadScheduleTest, DivisionsLeftOnForSixFranchisesReadTheTableWithout) {
  MakeFile(6, false);
  TheLeague.DivisionsInUse = true;
  WeekPairings weeks;
  ReadSchedule(Names(6), weeks);
  EXPECT_EQ(weeks[1], Line(6, 1));
}

}  // namespace
