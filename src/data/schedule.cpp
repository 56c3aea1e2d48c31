#include "data/schedule.h"

#include <algorithm>
#include <cctype>

#include "data/system_file.h"
#include "data/system_layout.h"
#include "base/league_state.h"

namespace {

bool AllDigits(const std::string& line) {
  return std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

void ReadSchedule(const FranchiseNameFields& names, WeekPairings& weeks) {
  weeks.fill("");
  const int n = CountFranchiseNames(names);
  if (n == 0 || n % 2 != 0) return;
  // Divisions left on for a count that cannot have them (a system file saved elsewhere) read the
  // table without divisions, so the league still has its games.
  const bool divisions = TheLeague.DivisionsInUse && DivisionsPossible(n);
  if (n == 2 && !divisions) {
    for (int w = 1; w <= LastSeasonWeek; ++w) weeks[static_cast<size_t>(w)] = "0102";
    return;
  }
  for (int w = 1; w <= LastSeasonWeek; ++w) {
    const int position = ScheduleLinePosition(n, divisions, w);
    if (position == 0) return;
    std::string line;
    // A table cut short or damaged gives no games for its weeks rather than nonsense numbers.
    if (!ReadSystemText(position, 2 * n, line) || !AllDigits(line)) continue;
    weeks[static_cast<size_t>(w)] = line;
  }
}
