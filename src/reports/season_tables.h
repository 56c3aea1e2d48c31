// Filling the reports' two tables from the league's files: every franchise's points week by week
// from the weekly records of PLAYERS (one pass in record order), and the report week's scoring
// plays by franchise from PLAYS.
#pragma once
#include <string>

#include "reports/report_tables.h"

// Builds the franchise totals of weeks 1..TheReports.week ("Reading All Player Records"), with each
// franchise's division. False when the user stopped it with Escape; the totals read so far stay.
bool LoadSeasonTotals(FranchiseTotals& totals);
// The week the reports program starts with when it asks nothing: the one before the current
// week, week 1 in week 1, the current week (at most 17) at the season's end.
Week UnaskedReportWeek();
// Reads the report week's plays of every franchise, at most 50 each ("Reading All Play Records").
// Plays whose player holds no weekly record that week are left out. Marks the table loaded for
// TheReports.week unless the user stopped it; the plays read so far stay in the table.
void LoadWeekPlays(WeekPlayTable& table);
