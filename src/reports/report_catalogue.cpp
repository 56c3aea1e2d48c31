/*
 * Maps a report's id to the procedures that print it, the file name for its screen output and
 * whether the week's plays must be loaded first. The reports program looks an entry up here, loads
 * the plays if asked, and runs the procedures in the listed order until one returns false.
 */
#include "reports/report_catalogue.h"

#include <array>

#include "reports/league_reports.h"
#include "reports/weekly_reports.h"


namespace {

// Rows must stand in the order of the ReportId enumerators, because the lookup uses the id as an
// index and never compares the id field. ScoringPlays is 3, so it must be the fourth row. A new
// report needs its row at the matching place and a larger array size.
const std::array<CatalogueEntry, 20>& Catalogue() {
  static const std::array<CatalogueEntry, 20> entries = {{
      {ReportId::AllWeekly, "ALL.PRN", {PrintWeeklyWinning, PrintPlayerScoring, PrintScoringPlays}, true},
      {ReportId::WeeklyWinning, "WEEKWIN.PRN", {PrintWeeklyWinning}, false},
      {ReportId::PlayerScoring, "PLAYERS.PRN", {PrintPlayerScoring}, false},
      {ReportId::ScoringPlays, "PLAYS.PRN", {PrintScoringPlays}, true},
      {ReportId::StartingWorksheets, "STARTWKS.PRN", {PrintStartingWorksheets}, false},
      {ReportId::WaiversAndReserve, "WAIVIR.PRN", {PrintWaiversAndReserve}, false},
      {ReportId::PointAssignments, "PONTASSN.PRN", {PrintPointAssignments}, false},
      {ReportId::Positions, "PLYRPOSN.PRN", {PrintPositions}, false},
      {ReportId::PlayTypes, "PLAYTYPE.PRN", {PrintPlayTypes}, false},
      {ReportId::FranchiseRosters, "FRANROST.PRN", {PrintFranchiseRosters}, false},
      {ReportId::NflRoster, "NFLROST.PRN", {PrintNflRoster}, false},
      {ReportId::ScheduleByFranchise, "FRANSCHD.PRN", {PrintScheduleByFranchise}, false},
      {ReportId::ScheduleByWeek, "WEEKSCHD.PRN", {PrintScheduleByWeek}, false},
      {ReportId::NonDraftedScoring, "NDRFTSCR.PRN", {PrintNonDraftedScoring}, false},
      {ReportId::DraftList, "PLYRLIST.PRN", {PrintDraftList}, false},
      {ReportId::FranchiseStandings, "FRANSTAN.PRN", {PrintFranchiseStandings}, false},
      {ReportId::DivisionSetup, "DVSNSTUP.PRN", {PrintDivisionSetup}, false},
      {ReportId::DivisionStandings, "DVSNSTAN.PRN", {PrintDivisionStandings}, false},
      {ReportId::TopTwenty, "TOPPLYRS.PRN", {PrintTopTwenty}, false},
      {ReportId::Playoffs, "PLAYOFFS.PRN", {PrintPlayoffs}, false},
  }};
  return entries;
}

}  // namespace

const CatalogueEntry& CatalogueEntryOf(ReportId id) { return Catalogue()[size_t(id)]; }
