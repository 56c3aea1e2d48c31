// The schedule tables as the league files deliver them, read back the way the reports read them.
#include <gtest/gtest.h>

#include <string>

#include "base/league_state.h"
#include "data/schedule.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "setup/schedule_tables.h"
#include "testkit/scripted.h"

namespace {

// Writes the schedule tables into one SYSTEMP.DAT, reads each back through ReadSchedule and
// compares it with what MakeSeasonSchedule gives. All tables are in place before the first read,
// so one that overlapped another would show as a wrong week. The open system file and TheLeague
// outlive a test, so TearDown closes the one and resets the other.
class StoredScheduleTest : public testkit::ScriptedTest {
 protected:
  void TearDown() override {
    CloseSystemFile();
    TheLeague = League{};
  }
};

TEST_F(StoredScheduleTest, EveryTableReadsBackAsMadeWithEveryFranchiseOnceAWeek) {
  std::string file(static_cast<size_t>(SystemFileLength), ' ');
  for (bool divisions : {false, true})
    for (int n = 4; n <= MaxFranchises; n += 2)
      if (const int at = ScheduleTablePosition(n, divisions); at != 0) {
        const std::string table = ScheduleTableText(n, divisions);
        // Positions in the file count from 1, string offsets from 0.
        file.replace(static_cast<size_t>(at - 1), table.size(), table);
      }
  ASSERT_EQ(CreateSystemFile("SYSTEMP.DAT", file).code, 0);

  for (bool divisions : {false, true})
    for (int n = divisions ? 8 : 4; n <= MaxFranchises; n += 2) {
      FranchiseNameFields names;
      for (int f = 1; f <= n; ++f) names[static_cast<size_t>(f)] = "Team " + std::to_string(f);
      TheLeague.DivisionsInUse = divisions;
      WeekPairings weeks;
      ReadSchedule(names, weeks);
      const auto made = MakeSeasonSchedule(n, divisions);
      for (int w = 1; w <= LastSeasonWeek; ++w) {
        const std::string& line = weeks[static_cast<size_t>(w)];
        EXPECT_EQ(line, WeekLine(made[static_cast<size_t>(w - 1)])) << n << " week " << w;
        ASSERT_EQ(line.size(), static_cast<size_t>(2 * n));
        // Place 0 is unused. The line holds n numbers, so n plus signs mean that each franchise
        // occurs exactly once.
        std::string seen(static_cast<size_t>(n + 1), '-');
        for (size_t i = 0; i < line.size(); i += 2) seen[static_cast<size_t>(std::stoi(line.substr(i, 2)))] = '+';
        EXPECT_EQ(seen.substr(1), std::string(static_cast<size_t>(n), '+')) << n << " week " << w;
      }
    }
}

}  // namespace
