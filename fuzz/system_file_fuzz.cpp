// SYSTEMP.DAT from outside: the damage check, every loader and the schedule reading take any
// bytes, and a save after them writes a file that loads again as the league it saved, without
// damage in the fields the save writes when the file had none there.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/league_state.h"
#include "base/week.h"
#include "data/schedule.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "data/system_record.h"
#include "fuzz_league.h"
#include "machine/scripted_console.h"

namespace {

// The settings the save writes, as the loaders read them.
struct Settings {
  std::string leagueName, franchiseList, suppressWarnings, draftOrder, driveSetting, reportDrive;
  decltype(League::FranchiseNames) franchiseNames;
  decltype(League::PositionCodes) positionCodes;
  decltype(League::PositionTitles) positionTitles;
  decltype(League::DraftLimit) draftLimit, startLimit;
  decltype(League::PlayTypeNames) playTypeNames;
  decltype(League::DivisionNames) divisionNames;
  int franchiseCount = 0, playoffWeeks = 0;
  Week currentWeek{1};
  bool divisionsInUse = false;
  bool operator==(const Settings&) const = default;
};

void Take(const League& l, Settings& s) {
  s.leagueName = l.LeagueName;
  s.franchiseList = l.FranchiseList;
  s.suppressWarnings = l.SuppressWarnings;
  s.draftOrder = l.DraftOrder;
  s.driveSetting = l.DriveSetting;
  s.reportDrive = l.ReportDrive;
  s.franchiseNames = l.FranchiseNames;
  s.positionCodes = l.PositionCodes;
  s.positionTitles = l.PositionTitles;
  s.draftLimit = l.DraftLimit;
  s.startLimit = l.StartLimit;
  s.playTypeNames = l.PlayTypeNames;
  s.divisionNames = l.DivisionNames;
  s.franchiseCount = l.FranchiseCount;
  s.playoffWeeks = l.PlayoffWeeks;
  s.currentWeek = l.CurrentWeek;
  s.divisionsInUse = l.DivisionsInUse;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzzleague::InLeague inLeague;
  (void)fuzzleague::NewScript();
  // The program opens the file once and keeps it open, as in a session; each run's bytes take the
  // place of the last run's through a handle of the target's own.
  static const int input = [] {
    const int fd = open("SYSTEMP.DAT", O_RDWR | O_CREAT | O_TRUNC, 0644);
    return fd >= 0 && OpenSystemFile("SYSTEMP.DAT") ? fd : -1;
  }();
  if (input < 0 || ftruncate(input, 0) != 0 || pwrite(input, data, size, 0) != ssize_t(size)) __builtin_trap();
  // A league as new for each run, copied into the strings the last run left (no allocations).
  static const League newLeague;
  TheLeague = newLeague;
  const std::string damage = SystemFileDamage();
  LoadLeague();
  WeekPairings weeks;
  ReadSchedule(TheLeague.FranchiseNames, weeks);
  for (const std::string& w : weeks)
    if (w.size() % 4 != 0) __builtin_trap();  // whole games of two two-digit numbers
  if (!SaveSystemRecord()) __builtin_trap();

  // A damaged flag loaded is saved as it was; a file sound in what the save writes (the schedules
  // come last) stays so, with the fields the save leaves alone (the latest week, the chain heads,
  // the schedules) blanked.
  if (damage.empty() || damage == "SCHEDULE") {
    const int schedules = ScheduleTablePos[0];
    if (!WriteSystemText(LatestWeekPos, std::string(size_t(PositionLimitsPos - LatestWeekPos), ' ')) ||
        !WriteSystemText(schedules, std::string(size_t(SystemFileLength - schedules + 1), ' ')))
      __builtin_trap();
    if (!SystemFileDamage().empty()) __builtin_trap();
  }
  // And what it wrote loads again as the league saved.
  static Settings saved, loaded;
  Take(TheLeague, saved);
  LoadLeague();
  Take(TheLeague, loaded);
  if (!(saved == loaded)) __builtin_trap();
  return 0;
}
