// The reports of the league's set-up (point assignments, positions, play types, divisions), its
// rosters (franchise rosters, the NFL roster, the draft night list), its schedules and its
// standings (season and division standings, the playoffs). Each returns true when it ran to its
// end, false when the user stopped it or left its first question with Escape.
#pragma once
#include "reports/report_tables.h"

[[nodiscard]] bool PrintPointAssignments(ReportContext& report);
[[nodiscard]] bool PrintPositions(ReportContext& report);
[[nodiscard]] bool PrintPlayTypes(ReportContext& report);
[[nodiscard]] bool PrintDivisionSetup(ReportContext& report);
[[nodiscard]] bool PrintFranchiseRosters(ReportContext& report);
[[nodiscard]] bool PrintNflRoster(ReportContext& report);
[[nodiscard]] bool PrintDraftList(ReportContext& report);
[[nodiscard]] bool PrintScheduleByFranchise(ReportContext& report);
[[nodiscard]] bool PrintScheduleByWeek(ReportContext& report);
[[nodiscard]] bool PrintFranchiseStandings(ReportContext& report);
[[nodiscard]] bool PrintDivisionStandings(ReportContext& report);
[[nodiscard]] bool PrintPlayoffs(ReportContext& report);
