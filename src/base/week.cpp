#include "base/week.h"

#include <algorithm>

#include "base/text.h"

int WeekNumber(std::string_view week) {
  const std::string t = TrimText(week);
  if (t.empty() || t.size() > 2) return 0;
  int n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::string WeekText(int week) { return TwoDigits(std::clamp(week, 0, 99)); }

std::string PlayWeekText(std::string_view stored) { return WeekText(std::max(1, WeekNumber(stored))); }
