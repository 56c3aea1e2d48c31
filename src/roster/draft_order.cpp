/*
 * Works out the round and pick from the counts alone, by checking that they hold at most one step
 * down from r to r - 1 in picking order, and moves a turn on by one pick. Nothing is kept between
 * calls; the caller holds the DraftTurn.
 */
#include "roster/draft_order.h"

DraftTurn ComputeRoundAndPick(const std::array<int, MaxFranchises + 1>& totals, int n, bool snake) {
  DraftTurn turn;
  if (n < 1 || n > MaxFranchises) return turn;
  auto t = [&](int f) { return totals[size_t(f)]; };
  // The scan runs in the direction of the round under way; r is the count every franchise before
  // the pick holds.
  bool upwards = true;
  int r = t(1);
  bool balanced = true;
  if (snake) {
    if (t(n) > t(1)) {
      if (t(n) % 2 != 0) balanced = false;
      r = t(n);
      upwards = false;
    } else if (t(n) < t(1)) {
      if (t(1) % 2 == 0) balanced = false;
    } else if (t(1) % 2 == 0) {
      r = t(n);
      upwards = false;
    }
  }
  int pick = 0;
  for (int i = 0; balanced && i < n; ++i) {
    const int f = upwards ? 1 + i : n - i;
    if (t(f) == r) continue;
    // Only one drop by one is accepted, and it marks the pick: straight totals 3, 3, 2, 2 give
    // pick 3 in round 3.
    if (pick == 0 && t(f) == r - 1) {
      pick = f;
      r = r - 1;
      continue;
    }
    balanced = false;
  }
  if (!balanced) return DraftTurn{1, 1, false};
  turn.round = r + 1;
  turn.pick = pick != 0 ? pick : (snake && turn.round % 2 == 0 ? n : 1);
  return turn;
}

void NextPick(DraftTurn& turn, int n, bool snake) {
  if (!snake) {
    if (turn.pick >= n) {
      ++turn.round;
      turn.pick = 1;
    } else {
      ++turn.pick;
    }
  } else if (turn.round % 2 != 0) {
    if (turn.pick >= n)
      ++turn.round;
    else
      ++turn.pick;
  } else {
    if (turn.pick <= 1)
      ++turn.round;
    else
      --turn.pick;
  }
}
