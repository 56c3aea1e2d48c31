// Whose turn it is in a draft by round: the round and pick worked out from what every franchise
// holds, and the step to the next pick, in straight or snake (alternating) order.
#pragma once
#include <array>

#include "base/league_state.h"

struct DraftTurn {
  int round = 1;
  int pick = 1;  // a franchise number
  bool balanced = true;
};

// From totals[1..n] (players held per franchise): the round and pick that follow the picks made,
// or balanced false (round 1, pick 1) when the totals cannot come from a draft in this order.
DraftTurn ComputeRoundAndPick(const std::array<int, MaxFranchises + 1>& totals, int n, bool snake);
// The pick after the current one: straight order runs 1..n every round; snake runs 1..n in odd
// rounds and n..1 in even ones, the franchise at the turn picking twice in a row.
void NextPick(DraftTurn& turn, int n, bool snake);
