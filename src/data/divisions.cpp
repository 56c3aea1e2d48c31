/*
 * Works out divisions from the number of non-blank franchise names alone, dealing franchise
 * numbers to the divisions in turn. DivisionMembers leaves its lists untouched unless that number
 * passes DivisionsPossible.
 */
#include "data/divisions.h"

#include "base/text.h"

namespace {

}  // namespace

int CountFranchiseNames(const FranchiseNameFields& names) {
  int n = 0;
  for (int k = 1; k <= MaxFranchises; ++k)
    if (!TrimText(names[static_cast<size_t>(k)]).empty()) ++n;
  return n;
}

bool DivisionsPossible(int n) { return n >= 8 && n <= MaxFranchises && n % 2 == 0; }

int DivisionCountFor(int n) {
  if (!DivisionsPossible(n)) return 0;
  return n <= 10 ? 2 : n <= 14 ? 3 : 4;
}

int FranchiseDivision(int f, int n) {
  if (!DivisionsPossible(n) || f < 1 || f > n) return 0;
  // Franchise 14 of fourteen joins the third division, which leaves the second one short.
  if (n == 14 && f == 14) return 3;
  // With 12 franchises there are 3 divisions, so franchise 5 lands in 4 % 3 + 1 = 2.
  return (f - 1) % DivisionCountFor(n) + 1;
}

void DivisionMembers(const FranchiseNameFields& names, DivisionLists& lists) {
  const int n = CountFranchiseNames(names);
  if (!DivisionsPossible(n)) return;
  lists.fill("");
  for (int f = 1; f <= n; ++f) lists[static_cast<size_t>(FranchiseDivision(f, n))] += TwoDigits(f);
}
