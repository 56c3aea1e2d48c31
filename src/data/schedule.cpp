#include "data/schedule.h"

#include "base/text.h"
#include "data/system_file.h"
#include "data/system_layout.h"

namespace {

// Members of each division by franchise count: 8, 10, 12, 14, 16.
struct Membership {
  int franchises;
  const char* lists[DivisionCount];
};
constexpr Membership MembershipTable[] = {
    {8, {"01030507", "02040608", "", ""}},
    {10, {"0103050709", "0204060810", "", ""}},
    {12, {"01040710", "02050811", "03060912", ""}},
    {14, {"0104071013", "02050811", "0306091214", ""}},
    {16, {"01050913", "02061014", "03071115", "04081216"}},
};

}  // namespace

int CountFranchises(const FranchiseNameList& names) {
  int n = 0;
  for (size_t k = 1; k < names.size(); ++k)
    if (!TrimText(names[k]).empty()) ++n;
  return n;
}

void DivisionMembers(const FranchiseNameList& names, DivisionLists& lists) {
  lists.fill("");
  const int n = CountFranchises(names);
  for (const Membership& m : MembershipTable) {
    if (m.franchises != n) continue;
    for (int d = 0; d < DivisionCount; ++d) lists[size_t(d) + 1] = m.lists[d];
  }
}

int DivisionOf(const DivisionLists& lists, int franchise) {
  const std::string two = (franchise >= 0 && franchise < 10 ? "0" : "") + std::to_string(franchise);
  for (int d = 1; d <= DivisionCount; ++d) {
    const std::string& list = lists[size_t(d)];
    for (size_t at = 0; at + 2 <= list.size(); at += 2)
      if (list.compare(at, 2, two) == 0) return d;
  }
  return 0;
}

void ReadSchedule(const FranchiseNameList& names, ScheduleWeeks& weeks) {
  weeks.fill("");
  const int n = CountFranchises(names);
  if (n % 2 != 0 || n == 0) return;
  if (n == 2 && !DivisionsInUse) {
    for (int w = 1; w <= LastSeasonWeek; ++w) weeks[size_t(w)] = "0102";
    return;
  }
  if (ScheduleTablePosition(n, DivisionsInUse) == 0) return;
  for (int w = 1; w <= LastSeasonWeek; ++w) {
    std::string line;
    int error = 0;
    if (!ReadSystemText(ScheduleLinePosition(n, DivisionsInUse, w), 2 * n, line, error)) {
      weeks.fill("");
      return;
    }
    weeks[size_t(w)] = line;
  }
}
