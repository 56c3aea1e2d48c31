// Every printed report the menus offer: the procedures that make it, in order, and the report
// file its screen output goes to.
#pragma once
#include <string>
#include <vector>

#include "reports/report_tables.h"

// A report procedure: true when it ran to its end, false when the user stopped it.
using ReportProcedure = bool (*)(ReportContext& report);

enum class ReportId {
  AllWeekly, WeeklyWinning, PlayerScoring, ScoringPlays, StartingWorksheets, WaiversAndReserve,
  PointAssignments, Positions, PlayTypes, FranchiseRosters, NflRoster, ScheduleByFranchise,
  ScheduleByWeek, NonDraftedScoring, DraftList, FranchiseStandings, DivisionSetup,
  DivisionStandings, TopTwenty, Playoffs,
};

struct CatalogueEntry {
  ReportId id;
  // The report's name as the menus give it (the title of its print job).
  std::string title;
  std::string fileName;
  std::vector<ReportProcedure> procedures;
  // Needs the report week's plays (WeekPlayTable).
  bool weekPlays = false;
};

const CatalogueEntry& CatalogueEntryOf(ReportId id);
