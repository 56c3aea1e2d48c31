// The reports of one week's results and of the players' scoring: the weekly winning report with
// the season standings, the player scoring report, the scoring plays report, the starting team
// worksheets, the waiver and injured reserve report, the non-drafted players' scoring and the top
// twenty players. Each returns true when it ran to its end, false when the user stopped it.
#pragma once
#include "reports/report_tables.h"

bool PrintWeeklyWinning(ReportContext& report);
bool PrintPlayerScoring(ReportContext& report);
bool PrintScoringPlays(ReportContext& report);
bool PrintStartingWorksheets(ReportContext& report);
bool PrintWaiversAndReserve(ReportContext& report);
bool PrintNonDraftedScoring(ReportContext& report);
bool PrintTopTwenty(ReportContext& report);
