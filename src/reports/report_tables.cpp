/*
 * Holds the report week and sorts the franchise totals by a chosen field, for that week where the
 * field is a weekly one.
 */
#include "reports/report_tables.h"

#include <algorithm>

#include "base/text.h"

ReportsState TheReports;

namespace {

// All keys become double, which holds int and float values exactly, so one comparison serves them
// all.
double KeyValue(const FranchiseTotal& t, TotalsKey key, int week) {
  switch (key) {
    case TotalsKey::Franchise: return t.franchiseNo;
    case TotalsKey::WeekStarting: return t.weekStarting[size_t(week)];
    case TotalsKey::SeasonStarting: return t.seasonStarting;
    case TotalsKey::Division: return t.division;
    case TotalsKey::Percentage: return t.percentage;
    case TotalsKey::PointsFor: return t.pointsFor;
  }
  return 0;
}

}  // namespace

void SortTotals(FranchiseTotals& totals, TotalsKey key, bool descending, int first, int last) {
  // The end is inclusive and is cut to the table: 13 entries give 12. An empty table gives -1 and
  // returns below.
  const int end = last < 0 ? static_cast<int>(totals.size()) - 1 : std::min(last, static_cast<int>(totals.size()) - 1);
  if (first < 0 || first >= end) return;
  const int week = TheReports.week.number;
  // Stable, so that a sort on one field keeps the order of an earlier sort among equal keys.
  std::stable_sort(totals.begin() + first, totals.begin() + end + 1,
                   [key, descending, week](const FranchiseTotal& a, const FranchiseTotal& b) {
                     const double x = KeyValue(a, key, week), y = KeyValue(b, key, week);
                     return descending ? x > y : x < y;
                   });
}
