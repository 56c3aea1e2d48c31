// The reports of one week's results and of the players' scoring: the weekly winning report with
// the season standings, the player scoring report, the scoring plays report, the starting team
// worksheets, the waiver and injured reserve report, the non-drafted players' scoring and the top
// twenty players. Each returns true when it ran to its end, false when the user stopped it.
#pragma once
#include "reports/report_tables.h"

[[nodiscard]] bool PrintWeeklyWinning(ReportContext& report);
[[nodiscard]] bool PrintPlayerScoring(ReportContext& report);
[[nodiscard]] bool PrintScoringPlays(ReportContext& report);
[[nodiscard]] bool PrintStartingWorksheets(ReportContext& report);
[[nodiscard]] bool PrintWaiversAndReserve(ReportContext& report);
[[nodiscard]] bool PrintNonDraftedScoring(ReportContext& report);
[[nodiscard]] bool PrintTopTwenty(ReportContext& report);
