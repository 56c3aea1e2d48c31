// How many players of each position every franchise holds, and the warnings about the league's
// limits. Draft night counts every weekly record of the current week, whatever its status; the
// starting-players screen counts one franchise's starters. The counts live only while a roster
// mode runs; the mode's actions keep them up to date.
#pragma once
#include <array>
#include <string>

#include "base/league_state.h"

// count[position][franchise] for positions 0..20 and franchises 1..16, and total[franchise].
struct FranchiseCounts {
  std::array<std::array<int, MaxFranchises + 1>, PositionCount + 1> count{};
  std::array<int, MaxFranchises + 1> total{};

  // Zero for a position or franchise out of range.
  int At(int position, int franchise) const;
  // One more player of the position on the franchise (out-of-range numbers count in total only
  // when the franchise is in range).
  void Add(int position, int franchise);
  // One player of the position fewer (taken back, benched); never below zero.
  void Remove(int position, int franchise);
  void Clear(int franchise);
};

// Counts every franchise's weekly records of CurrentWeek (index 4), with the progress window
// "Setting Up Franchise Teams". A read failure is shown and stops the count (false); what was
// counted so far stays.
bool SetUpFranchiseTeams(FranchiseCounts& counts);
// Counts the franchise's active starters of CurrentWeek into count(., franchise) and total.
bool CountStarters(FranchiseCounts& counts, int franchise);

enum class LimitKind { Drafted, Start };

// The warning for one more player of the position on the franchise, whose limit (DraftLimit or
// StartLimit) it goes past; the counts are those before the action.
std::string LimitWarning(const FranchiseCounts& counts, LimitKind kind, int position, int franchise);
// Shows the warning (kind 2, waits for F10) when warnings are not suppressed (SuppressWarnings not "1") and one more player
// of the position would go past the limit. True when it was shown; the action goes ahead anyway.
bool WarnOverLimit(const FranchiseCounts& counts, LimitKind kind, int position, int franchise);
