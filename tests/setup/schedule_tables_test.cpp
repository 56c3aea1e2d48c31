#include "setup/schedule_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

struct Table {
  int n;
  bool divisions;
};

std::vector<Table> AllTables() {
  std::vector<Table> tables;
  for (int n = 4; n <= 16; n += 2) tables.push_back({n, false});
  for (int n = 8; n <= 16; n += 2) tables.push_back({n, true});
  return tables;
}

void PrintTo(const Table& t, std::ostream* os) { *os << t.n << (t.divisions ? " with" : " without") << " divisions"; }

std::string Name(const testing::TestParamInfo<Table>& info) {
  return std::to_string(info.param.n) + (info.param.divisions ? "WithDivisions" : "WithoutDivisions");
}

using Grid = std::array<std::array<int, 17>, 17>;

// Meetings of every pair in weeks 1..upTo.
Grid Meetings(const std::vector<WeekGames>& weeks, int upTo) {
  Grid meet{};
  for (int w = 0; w < upTo; ++w)
    for (auto [a, b] : weeks[w]) ++meet[a][b], ++meet[b][a];
  return meet;
}

// The table as the program reads it: lines of 2n digits, pairs of two-digit numbers.
std::vector<WeekGames> Parse(const std::string& text, int n) {
  std::vector<WeekGames> weeks;
  size_t at = 0;
  for (int line = 0; line < ScheduleLines; ++line) {
    const std::string l = text.substr(at, 2 * n);
    EXPECT_EQ(text.substr(at + 2 * n, 2), "\r\n") << "line " << line + 1;
    at += 2 * n + 2;
    EXPECT_TRUE(std::all_of(l.begin(), l.end(), [](char c) { return c >= '0' && c <= '9'; })) << l;
    WeekGames games;
    for (int g = 0; g + 4 <= 2 * n; g += 4) games.emplace_back(std::stoi(l.substr(g, 2)), std::stoi(l.substr(g + 2, 2)));
    weeks.push_back(games);
  }
  EXPECT_EQ(at, text.size());
  return weeks;
}

class ScheduleTable : public testing::TestWithParam<Table> {};

// Read back from the stored text, so the test sees what the program will see.
TEST_P(ScheduleTable, EveryFranchisePlaysExactlyOnceEachWeek) {
  const auto [n, divisions] = GetParam();
  const std::string text = ScheduleTableText(n, divisions);
  ASSERT_EQ(static_cast<int>(text.size()), ScheduleLines * ScheduleLineSize(n));
  const std::vector<WeekGames> weeks = Parse(text, n);
  ASSERT_EQ(weeks.size(), static_cast<size_t>(ScheduleLines));
  for (int w = 0; w < ScheduleLines; ++w) {
    std::vector<int> seen(n + 1, 0);
    for (auto [a, b] : weeks[w]) {
      ASSERT_TRUE(a >= 1 && a <= n && b >= 1 && b <= n) << "week " << w + 1;
      EXPECT_NE(a, b) << "week " << w + 1;
      ++seen[a], ++seen[b];
    }
    for (int f = 1; f <= n; ++f) EXPECT_EQ(seen[f], 1) << "franchise " << f << " in week " << w + 1;
  }
  // The spare line is a real week too.
  EXPECT_EQ(WeekLine(weeks[ScheduleLines - 1]), WeekLine(weeks[0]));
}

TEST_P(ScheduleTable, RepeatedMeetingsAreSpreadOut) {
  const auto [n, divisions] = GetParam();
  const auto weeks = MakeSeasonSchedule(n, divisions);
  ASSERT_EQ(weeks.size(), static_cast<size_t>(ScheduleWeeks));
  const int least = divisions ? 5 : n - 1;
  Grid last{};
  for (auto& row : last) row.fill(-100);
  for (int w = 0; w < ScheduleWeeks; ++w)
    for (auto [a, b] : weeks[w]) {
      EXPECT_GE(w - last[a][b], least) << a << " v " << b << " in weeks " << last[a][b] + 1 << " and " << w + 1;
      last[a][b] = last[b][a] = w;
    }
}

// Each franchise is listed first in 8 or 9 of its 17 games, and a pair that meets repeatedly
// takes turns.
TEST_P(ScheduleTable, ListingFirstIsSharedOut) {
  const auto [n, divisions] = GetParam();
  const auto weeks = MakeSeasonSchedule(n, divisions);
  ASSERT_EQ(weeks.size(), static_cast<size_t>(ScheduleWeeks));
  std::vector<int> firsts(n + 1, 0);
  Grid firstAgainst{};
  for (const auto& games : weeks)
    for (auto [a, b] : games) ++firsts[a], ++firstAgainst[a][b];
  for (int f = 1; f <= n; ++f) {
    EXPECT_TRUE(firsts[f] == 8 || firsts[f] == 9) << "franchise " << f << ": " << firsts[f];
    for (int g = f + 1; g <= n; ++g) EXPECT_LE(std::abs(firstAgainst[f][g] - firstAgainst[g][f]), 1) << f << " v " << g;
  }
}

TEST_P(ScheduleTable, MeetingsAreFair) {
  const auto [n, divisions] = GetParam();
  const auto weeks = MakeSeasonSchedule(n, divisions);
  ASSERT_EQ(weeks.size(), static_cast<size_t>(ScheduleWeeks));
  if (!divisions) {
    // Every stretch from week 1 (a shorter regular season leaves the last weeks to the
    // playoffs) is as even as its length allows: pair counts differ by at most one.
    for (int upTo = 1; upTo <= ScheduleWeeks; ++upTo) {
      const Grid meet = Meetings(weeks, upTo);
      const int low = upTo / (n - 1), high = (upTo + n - 2) / (n - 1);
      for (int a = 1; a <= n; ++a) {
        EXPECT_EQ(meet[a][a], 0);
        for (int b = 1; b <= n; ++b)
          if (a != b) {
            EXPECT_TRUE(meet[a][b] >= low && meet[a][b] <= high) << a << " v " << b << " after " << upTo;
          }
      }
    }
    return;
  }
  const Grid meet = Meetings(weeks, ScheduleWeeks);
  for (int a = 1; a <= n; ++a) {
    std::vector<int> rivals, others;
    for (int b = 1; b <= n; ++b) {
      if (b == a) continue;
      (FranchiseDivision(a, n) == FranchiseDivision(b, n) ? rivals : others).push_back(meet[a][b]);
    }
    ASSERT_FALSE(rivals.empty());
    const auto [rivalLow, rivalHigh] = std::minmax_element(rivals.begin(), rivals.end());
    const auto [otherLow, otherHigh] = std::minmax_element(others.begin(), others.end());
    EXPECT_GE(*rivalLow, 2) << "franchise " << a;
    EXPECT_GT(*rivalLow, *otherHigh) << "franchise " << a;
    EXPECT_LE(*rivalHigh - *rivalLow, 1) << "franchise " << a;
    EXPECT_LE(*otherHigh - *otherLow, 1) << "franchise " << a;
    // Every other franchise is met at least once wherever twice against each rival leaves
    // enough weeks for that.
    if (2 * static_cast<int>(rivals.size()) + static_cast<int>(others.size()) <= ScheduleWeeks) {
      EXPECT_GE(*otherLow, 1) << "franchise " << a;
    }
    EXPECT_EQ(meet[a][a], 0);
  }
}

TEST_P(ScheduleTable, IsTheSameEveryTime) {
  const auto [n, divisions] = GetParam();
  EXPECT_EQ(ScheduleTableText(n, divisions), ScheduleTableText(n, divisions));
}

INSTANTIATE_TEST_SUITE_P(AllCounts, ScheduleTable, testing::ValuesIn(AllTables()), Name);

// Each stored table fills exactly the room the file gives it, up to the file's last byte.
TEST(ScheduleTablePositions, EachTableFillsItsRoom) {
  int expected = 1111;
  for (bool divisions : {false, true})
    for (int n = divisions ? 8 : 4; n <= 16; n += 2) {
      EXPECT_EQ(ScheduleTablePosition(n, divisions), expected) << n << " " << divisions;
      expected += static_cast<int>(ScheduleTableText(n, divisions).size());
    }
  EXPECT_EQ(expected - 1, SystemFileLength);
}

TEST(ScheduleTablePositions, CountsWithoutATable) {
  for (Table t : {Table{2, false}, Table{5, false}, Table{18, false}, Table{6, true}, Table{9, true}, Table{0, false}}) {
    EXPECT_EQ(ScheduleTablePosition(t.n, t.divisions), 0) << t.n;
    EXPECT_TRUE(MakeSeasonSchedule(t.n, t.divisions).empty()) << t.n;
    EXPECT_TRUE(ScheduleTableText(t.n, t.divisions).empty()) << t.n;
  }
}

}  // namespace
