#include "reports/report_catalogue.h"

#include <array>

#include "reports/weekly_reports.h"


namespace {

const std::array<CatalogueEntry, 20>& Catalogue() {
  static const std::array<CatalogueEntry, 20> entries = {{
      {ReportId::AllWeekly, "ALL.PRN", {PrintWeeklyWinning, PrintPlayerScoring, PrintScoringPlays}, true},
      {ReportId::WeeklyWinning, "WEEKWIN.PRN", {PrintWeeklyWinning}, false},
      {ReportId::PlayerScoring, "PLAYERS.PRN", {PrintPlayerScoring}, false},
      {ReportId::ScoringPlays, "PLAYS.PRN", {PrintScoringPlays}, true},
      {ReportId::StartingWorksheets, "STARTWKS.PRN", {PrintStartingWorksheets}, false},
      {ReportId::WaiversAndReserve, "WAIVIR.PRN", {PrintWaiversAndReserve}, false},
      {ReportId::PointAssignments, "PONTASSN.PRN", {}, false},
      {ReportId::Positions, "PLYRPOSN.PRN", {}, false},
      {ReportId::PlayTypes, "PLAYTYPE.PRN", {}, false},
      {ReportId::FranchiseRosters, "FRANROST.PRN", {}, false},
      {ReportId::NflRoster, "NFLROST.PRN", {}, false},
      {ReportId::ScheduleByFranchise, "FRANSCHD.PRN", {}, false},
      {ReportId::ScheduleByWeek, "WEEKSCHD.PRN", {}, false},
      {ReportId::NonDraftedScoring, "NDRFTSCR.PRN", {PrintNonDraftedScoring}, false},
      {ReportId::DraftList, "PLYRLIST.PRN", {}, false},
      {ReportId::FranchiseStandings, "FRANSTAN.PRN", {}, false},
      {ReportId::DivisionSetup, "DVSNSTUP.PRN", {}, false},
      {ReportId::DivisionStandings, "DVSNSTAN.PRN", {}, false},
      {ReportId::TopTwenty, "TOPPLYRS.PRN", {PrintTopTwenty}, false},
      {ReportId::Playoffs, "PLAYOFFS.PRN", {}, false},
  }};
  return entries;
}

}  // namespace

const CatalogueEntry& CatalogueEntryOf(ReportId id) { return Catalogue()[size_t(id)]; }
