#include "setup/schedule_tables.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "base/text.h"

namespace {

constexpr int MaxTeams = 16;
using Counts = std::array<std::array<int, MaxTeams>, MaxTeams>;

bool HasTable(int n, bool divisions) { return ScheduleTablePosition(n, divisions) != 0; }

// A small generator of our own, so that the tables come out the same with every compiler and
// standard library.
struct Random {
  uint64_t state;
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
};

// Without divisions: the circle method. Franchise n stays put while the others turn round it;
// every round is a perfect matching and the n - 1 rounds together pair everyone with everyone
// exactly once. Taking the rounds in turn week after week keeps every stretch of weeks from
// week 1 as even as it can be, and two different rounds never share a game.
std::vector<WeekGames> CircleSchedule(int n) {
  const int m = n - 1;
  std::vector<WeekGames> weeks;
  for (int w = 0; w < ScheduleWeeks; ++w) {
    const int r = w % m;
    WeekGames games;
    games.emplace_back(r + 1, n);
    for (int k = 1; k < n / 2; ++k) games.emplace_back((r + k) % m + 1, (r - k + m) % m + 1);
    weeks.push_back(games);
  }
  return weeks;
}

// How often the franchises of one division meet each other (rivals) and how often franchises of
// different divisions meet, by franchise count. With 14 the four-franchise division is one game
// short and its members play one rival a third time; with 16 there is one game too many and each
// franchise misses one opponent of another division. `spacing` is the least number of weeks from
// one meeting of a pair to its next that the search first asks for: the widest that it finds at
// once for that count (three meetings in 17 weeks allow at most 8).
struct DivisionPlan {
  int n;
  int rivalMeetings;
  int otherMeetings;
  int spacing;
};
constexpr DivisionPlan DivisionPlans[] = {{8, 3, 2, 7}, {10, 3, 1, 5}, {12, 3, 1, 7}, {14, 2, 1, 7}, {16, 2, 1, 7}};

const DivisionPlan* PlanFor(int n) {
  for (const auto& p : DivisionPlans)
    if (p.n == n) return &p;
  return nullptr;
}

// Finds a perfect matching of the franchises in `teams` (0-based) using only pairs accepted by
// `allowed`, trying partners in number order; false when there is none.
template <class Allowed>
bool FindMatching(std::vector<int> teams, const Allowed& allowed, std::vector<std::pair<int, int>>& out) {
  if (teams.empty()) return true;
  const int a = teams.front();
  for (size_t i = 1; i < teams.size(); ++i) {
    const int b = teams[i];
    if (!allowed(a, b)) continue;
    std::vector<int> rest;
    for (size_t j = 1; j < teams.size(); ++j)
      if (j != i) rest.push_back(teams[j]);
    out.emplace_back(a, b);
    if (FindMatching(rest, allowed, out)) return true;
    out.pop_back();
  }
  return false;
}

// The number of meetings of every pair of franchises (0-based) in a league with divisions.
bool DivisionMeetings(int n, Counts& meet) {
  const DivisionPlan* plan = PlanFor(n);
  if (plan == nullptr) return false;
  for (auto& row : meet) row.fill(0);
  auto rivals = [n](int a, int b) { return FranchiseDivision(a + 1, n) == FranchiseDivision(b + 1, n); };
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b)
      if (a != b) meet[a][b] = rivals(a, b) ? plan->rivalMeetings : plan->otherMeetings;
  // Franchises with too few games get an extra one against a rival; too many, one game fewer
  // against a franchise of another division. Both are perfect matchings of the franchises
  // concerned.
  std::vector<int> short_, long_;
  for (int a = 0; a < n; ++a) {
    int games = 0;
    for (int b = 0; b < n; ++b) games += meet[a][b];
    if (games == ScheduleWeeks - 1) short_.push_back(a);
    else if (games == ScheduleWeeks + 1) long_.push_back(a);
    else if (games != ScheduleWeeks) return false;
  }
  std::vector<std::pair<int, int>> pairs;
  if (!FindMatching(short_, rivals, pairs)) return false;
  for (auto [a, b] : pairs) ++meet[a][b], ++meet[b][a];
  pairs.clear();
  auto others = [&](int a, int b) { return !rivals(a, b) && meet[a][b] > 0; };
  if (!FindMatching(long_, others, pairs)) return false;
  for (auto [a, b] : pairs) --meet[a][b], --meet[b][a];
  return true;
}

// Splits a table of meetings into 17 weekly perfect matchings, with at least `gap` weeks between
// two meetings of the same pair. A depth-first search, week by week and franchise by franchise,
// trying partners in a shuffled order, most meetings still due first. Gives up after `budget`
// steps.
class WeekSearch {
 public:
  WeekSearch(int n, const Counts& meet, int gap, uint64_t seed, long budget)
      : n_(n), left_(meet), gap_(gap), random_{seed}, budget_(budget) {
    for (auto& row : last_) row.fill(-MaxTeams * ScheduleWeeks);
    partner_.assign(ScheduleWeeks, {});
    for (auto& week : partner_) week.fill(-1);
  }

  bool Run() { return Place(0); }

  std::vector<WeekGames> Weeks() const {
    std::vector<WeekGames> weeks;
    for (const auto& week : partner_) {
      WeekGames games;
      for (int a = 0; a < n_; ++a)
        if (week[a] > a) games.emplace_back(a + 1, week[a] + 1);
      weeks.push_back(games);
    }
    return weeks;
  }

 private:
  // Every pair still due must fit its remaining meetings into the weeks left, gaps kept.
  bool StillPossible(int nextWeek) const {
    for (int a = 0; a < n_; ++a)
      for (int b = a + 1; b < n_; ++b) {
        if (left_[a][b] == 0) continue;
        const int first = std::max(nextWeek, last_[a][b] + gap_);
        if (first + (left_[a][b] - 1) * gap_ > ScheduleWeeks - 1) return false;
      }
    return true;
  }

  bool Place(int w) {
    if (--budget_ < 0) return false;
    auto& week = partner_[w];
    int a = 0;
    while (a < n_ && week[a] >= 0) ++a;
    if (a == n_) {
      if (w + 1 == ScheduleWeeks) return true;
      return StillPossible(w + 1) && Place(w + 1);
    }
    std::array<int, MaxTeams> order{};
    int count = 0;
    for (int b = 0; b < n_; ++b)
      if (b != a && week[b] < 0 && left_[a][b] > 0 && w - last_[a][b] >= gap_) order[count++] = b;
    for (int i = count - 1; i > 0; --i)
      std::swap(order[i], order[static_cast<int>(random_.Next() % static_cast<uint64_t>(i + 1))]);
    std::stable_sort(order.begin(), order.begin() + count,
                     [&](int x, int y) { return left_[a][x] > left_[a][y]; });
    for (int i = 0; i < count; ++i) {
      const int b = order[i];
      const int before = last_[a][b];
      week[a] = b, week[b] = a;
      --left_[a][b], --left_[b][a];
      last_[a][b] = last_[b][a] = w;
      if (Place(w)) return true;
      last_[a][b] = last_[b][a] = before;
      ++left_[a][b], ++left_[b][a];
      week[a] = week[b] = -1;
      if (budget_ < 0) return false;
    }
    return false;
  }

  int n_;
  Counts left_;
  Counts last_{};
  int gap_;
  Random random_;
  long budget_;
  std::vector<std::array<int, MaxTeams>> partner_;
};

std::vector<WeekGames> DivisionSchedule(int n) {
  Counts meet{};
  if (!DivisionMeetings(n, meet)) return {};
  // Seeds are fixed so the tables are always the same; should a search run out of steps, the
  // spacing is narrowed.
  for (int gap = PlanFor(n)->spacing; gap >= 1; --gap)
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      WeekSearch search(n, meet, gap, seed * 1000 + static_cast<uint64_t>(n), 200000);
      if (search.Run()) return search.Weeks();
    }
  return {};
}

// Who is listed first. A pair that meets an even number of times takes turns; one that meets an
// odd number of times takes turns starting with the side that gets the extra listing. Those extra
// listings are shared out by walking Euler circuits through the pairs that meet an odd number of
// times (a helper vertex joins the franchises where such pairs meet an odd number of times), so
// every franchise is listed first in 8 or 9 of its 17 games. Games of a week are listed by their
// first franchise.
void ChooseListingOrder(int n, std::vector<WeekGames>& weeks) {
  Counts meet{};
  for (const auto& games : weeks)
    for (auto [a, b] : games) ++meet[a - 1][b - 1], ++meet[b - 1][a - 1];
  struct Edge {
    int a, b;
    bool used = false;
  };
  std::vector<Edge> edges;
  std::vector<std::vector<int>> touching(n + 1);
  auto addEdge = [&](int a, int b) {
    edges.push_back({a, b});
    touching[a].push_back(static_cast<int>(edges.size()) - 1);
    touching[b].push_back(static_cast<int>(edges.size()) - 1);
  };
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b)
      if (meet[a][b] % 2 != 0) addEdge(a, b);
  for (int a = 0; a < n; ++a)
    if (touching[a].size() % 2 != 0) addEdge(a, n);
  // extraFirst[a][b]: a is listed first in the odd meeting out.
  std::array<std::array<bool, MaxTeams>, MaxTeams> extraFirst{};
  std::vector<size_t> nextEdge(n + 1, 0);
  for (int start = 0; start <= n; ++start) {
    std::vector<int> path{start};
    while (!path.empty()) {
      const int v = path.back();
      auto& i = nextEdge[v];
      while (i < touching[v].size() && edges[touching[v][i]].used) ++i;
      if (i == touching[v].size()) {
        path.pop_back();
        continue;
      }
      Edge& e = edges[touching[v][i]];
      e.used = true;
      const int w = e.a == v ? e.b : e.a;
      if (v < n && w < n) extraFirst[v][w] = true;
      path.push_back(w);
    }
  }
  Counts seen{};
  for (auto& games : weeks) {
    for (auto& [x, y] : games) {
      const int a = std::min(x, y) - 1, b = std::max(x, y) - 1;
      const bool odd = meet[a][b] % 2 != 0;
      const bool aLeads = !odd || extraFirst[a][b];
      const bool aFirst = (seen[a][b]++ % 2 == 0) == aLeads;
      x = (aFirst ? a : b) + 1;
      y = (aFirst ? b : a) + 1;
    }
    std::sort(games.begin(), games.end());
  }
}

}  // namespace

std::vector<WeekGames> MakeSeasonSchedule(int n, bool divisions) {
  if (!HasTable(n, divisions)) return {};
  std::vector<WeekGames> weeks = divisions ? DivisionSchedule(n) : CircleSchedule(n);
  ChooseListingOrder(n, weeks);
  return weeks;
}

std::string WeekLine(const WeekGames& games) {
  std::string line;
  for (auto [a, b] : games) line += TwoDigits(a) + TwoDigits(b);
  return line;
}

std::string ScheduleTableText(int n, bool divisions) {
  const std::vector<WeekGames> weeks = MakeSeasonSchedule(n, divisions);
  if (weeks.size() != ScheduleWeeks) return {};
  std::string text;
  for (int line = 0; line < ScheduleLines; ++line)
    text += WeekLine(weeks[line < ScheduleWeeks ? line : 0]) + "\r\n";
  return text;
}
