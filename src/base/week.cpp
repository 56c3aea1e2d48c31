/*
 * Converts a week between its stored two digits and a number; unreadable text becomes 0, which
 * PlayWeek raises to 1.
 */
#include "base/week.h"

#include <algorithm>

#include "base/text.h"

Week Week::FromText(std::string_view stored) {
  const std::string t = TrimText(stored);
  if (t.empty() || t.size() > 2) return Week{0};
  int n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return Week{0};
    n = n * 10 + (c - '0');
  }
  return Week{n};
}

Week Week::PlayWeek(std::string_view stored) { return Week{std::max(1, FromText(stored).number)}; }

// A number outside 0 to 99 is held to the nearer end.
std::string Week::Text() const { return TwoDigits(std::clamp(number, 0, 99)); }

std::string Week::Bare() const { return std::to_string(number); }
