// The reports of the league's set-up (point assignments, positions, play types, divisions), its
// rosters (franchise rosters, the NFL roster, the draft night list), its schedules and its
// standings (season and division standings, the playoffs). Each returns true when it ran to its
// end, false when the user stopped it or left its first question with Escape.
#pragma once
#include "reports/report_tables.h"

bool PrintPointAssignments(ReportContext& report);
bool PrintPositions(ReportContext& report);
bool PrintPlayTypes(ReportContext& report);
bool PrintDivisionSetup(ReportContext& report);
bool PrintFranchiseRosters(ReportContext& report);
bool PrintNflRoster(ReportContext& report);
bool PrintDraftList(ReportContext& report);
bool PrintScheduleByFranchise(ReportContext& report);
bool PrintScheduleByWeek(ReportContext& report);
bool PrintFranchiseStandings(ReportContext& report);
bool PrintDivisionStandings(ReportContext& report);
bool PrintPlayoffs(ReportContext& report);
