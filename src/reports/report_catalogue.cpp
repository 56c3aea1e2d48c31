/*
 * A fixed table ties each ReportId to its title, its report file and the procedures that print it.
 * The menus carry only the id; whoever runs a report looks its entry up here and calls the
 * procedures in the order listed. One entry can chain several procedures, as All Weekly Reports
 * does with three that also stand alone.
 */
#include "reports/report_catalogue.h"

#include <array>

#include "reports/league_reports.h"
#include "reports/weekly_reports.h"


namespace {

// The entries must stand in the order of the ReportId values, because the lookup goes by position
// and does not compare the id field. A new report needs its enum value and its row at the same
// place, and the array size raised.
const std::array<CatalogueEntry, 20>& Catalogue() {
  // Built on the first call and kept until the program ends, so references to its entries stay
  // valid.
  static const std::array<CatalogueEntry, 20> entries = {{
      {ReportId::AllWeekly, "All Weekly Reports", "ALL.PRN", {PrintWeeklyWinning, PrintPlayerScoring, PrintScoringPlays}, true},
      {ReportId::WeeklyWinning, "Weekly Winning Report", "WEEKWIN.PRN", {PrintWeeklyWinning}, false},
      {ReportId::PlayerScoring, "Player Scoring Report", "PLAYERS.PRN", {PrintPlayerScoring}, false},
      {ReportId::ScoringPlays, "Scoring Plays Report", "PLAYS.PRN", {PrintScoringPlays}, true},
      {ReportId::StartingWorksheets, "Starting Team Worksheets", "STARTWKS.PRN", {PrintStartingWorksheets}, false},
      {ReportId::WaiversAndReserve, "Players on Waivers / IR", "WAIVIR.PRN", {PrintWaiversAndReserve}, false},
      {ReportId::PointAssignments, "Player Point Assignments", "PONTASSN.PRN", {PrintPointAssignments}, false},
      {ReportId::Positions, "Player Positions", "PLYRPOSN.PRN", {PrintPositions}, false},
      {ReportId::PlayTypes, "Play Types", "PLAYTYPE.PRN", {PrintPlayTypes}, false},
      {ReportId::FranchiseRosters, "Franchise Rosters", "FRANROST.PRN", {PrintFranchiseRosters}, false},
      {ReportId::NflRoster, "NFL Roster", "NFLROST.PRN", {PrintNflRoster}, false},
      {ReportId::ScheduleByFranchise, "Schedules by Franchise", "FRANSCHD.PRN", {PrintScheduleByFranchise}, false},
      {ReportId::ScheduleByWeek, "Schedules by Week", "WEEKSCHD.PRN", {PrintScheduleByWeek}, false},
      {ReportId::NonDraftedScoring, "Non-Drafted Scoring Players", "NDRFTSCR.PRN", {PrintNonDraftedScoring}, false},
      {ReportId::DraftList, "Draft Night Player List", "PLYRLIST.PRN", {PrintDraftList}, false},
      {ReportId::FranchiseStandings, "Season Standings", "FRANSTAN.PRN", {PrintFranchiseStandings}, false},
      {ReportId::DivisionSetup, "Division Setup", "DVSNSTUP.PRN", {PrintDivisionSetup}, false},
      {ReportId::DivisionStandings, "Division Standings", "DVSNSTAN.PRN", {PrintDivisionStandings}, false},
      {ReportId::TopTwenty, "Top Twenty Scoring Players", "TOPPLYRS.PRN", {PrintTopTwenty}, false},
      {ReportId::Playoffs, "Playoff Report", "PLAYOFFS.PRN", {PrintPlayoffs}, false},
  }};
  return entries;
}

}  // namespace

// ReportId::Playoffs has the value 19 and so gives the twentieth row.
const CatalogueEntry& CatalogueEntryOf(ReportId id) { return Catalogue()[size_t(id)]; }
