// The graph of season standings: bar charts of every franchise's season starting points, shown on
// a graphics screen or printed as a screen image.
#pragma once
#include "reports/report_tables.h"

// Sets up the chart engine when the reports program starts; false when this hardware cannot show
// graphs.
bool StartGraphs();
// The "Graph of Season Standings" choice: refuses when graphs are not possible, else sorts the
// totals by season starting points and draws (or prints) the charts.
void ShowStandingsGraph(FranchiseTotals& totals, const ReportOutput& output, bool graphsPossible);
