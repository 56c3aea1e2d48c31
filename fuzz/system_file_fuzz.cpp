// SYSTEMP.DAT from outside: the damage check, every loader and the schedule reading take any
// bytes, and a save after them writes a file that loads again as the league it saved, without
// damage in the fields the save writes when the file had none there.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/league_state.h"
#include "data/schedule.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "data/system_record.h"
#include "fuzz_league.h"
#include "machine/scripted_console.h"

namespace {

// The settings the save writes, as the loaders read them.
bool SameSettings(const League& a, const League& b) {
  return a.LeagueName == b.LeagueName && a.FranchiseNames == b.FranchiseNames && a.FranchiseCount == b.FranchiseCount &&
         a.FranchiseList == b.FranchiseList && a.CurrentWeek == b.CurrentWeek && a.SuppressWarnings == b.SuppressWarnings &&
         a.DraftOrder == b.DraftOrder && a.DriveSetting == b.DriveSetting && a.ReportDrive == b.ReportDrive &&
         a.PositionCodes == b.PositionCodes && a.PositionTitles == b.PositionTitles && a.DraftLimit == b.DraftLimit &&
         a.StartLimit == b.StartLimit && a.PlayTypeNames == b.PlayTypeNames && a.DivisionNames == b.DivisionNames &&
         a.DivisionsInUse == b.DivisionsInUse && a.PlayoffWeeks == b.PlayoffWeeks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzzleague::InLeague inLeague;
  (void)fuzzleague::NewScript();
  fuzzleague::WriteFile("SYSTEMP.DAT", std::string_view(reinterpret_cast<const char*>(data), size));
  // A league as new for each run, copied into the strings the last run left (no allocations).
  static const League newLeague;
  TheLeague = newLeague;
  int error = 0;
  if (!OpenSystemFile("SYSTEMP.DAT", error)) __builtin_trap();
  const std::string damage = SystemFileDamage();
  LoadLeague();
  WeekPairings weeks;
  ReadSchedule(TheLeague.FranchiseNames, weeks);
  for (const std::string& w : weeks)
    if (w.size() % 4 != 0) __builtin_trap();  // whole games of two two-digit numbers
  if (!SaveSystemRecord(error)) __builtin_trap();

  // A damaged flag loaded is saved as it was; a file sound in what the save writes (the schedules
  // come last) stays so, with the fields the save leaves alone (the latest week, the chain heads,
  // the schedules) blanked.
  if (damage.empty() || damage == "SCHEDULE") {
    const int schedules = ScheduleTablePos[0];
    if (!WriteSystemText(LatestWeekPos, std::string(size_t(PositionLimitsPos - LatestWeekPos), ' '), error) ||
        !WriteSystemText(schedules, std::string(size_t(SystemFileLength - schedules + 1), ' '), error))
      __builtin_trap();
    if (!SystemFileDamage().empty()) __builtin_trap();
  }
  // And what it wrote loads again as the league saved.
  static League saved;
  saved = TheLeague;
  LoadLeague();
  if (!SameSettings(saved, TheLeague)) __builtin_trap();
  CloseSystemFile();
  return 0;
}
