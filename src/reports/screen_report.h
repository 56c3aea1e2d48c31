// The on-screen drill-down through the season: franchises, their weeks, their players of a week,
// a player's plays and one play's record. Nothing is printed.
#pragma once
#include "reports/report_tables.h"

// Runs the screen report over the franchise totals; returns to the reports menu.
void ScreenReport(FranchiseTotals& totals);
