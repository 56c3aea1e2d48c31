#include "reports/standings_graph.h"

#include "ui/messages.h"

bool StartGraphs() { return true; }

void ShowStandingsGraph(FranchiseTotals&, const ReportOutput&, bool) {
  ShowMessage("The Graph Of Season Standings Is Not Built Yet", MessageWarning);
}
