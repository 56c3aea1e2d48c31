// Waivers and injured reserve: one franchise's players of the current week released to the
// waiver list, or moved between its active roster and its injured reserve. Only the current
// week's record changes; later weeks pick the change up when the week is re-set.
#pragma once
#include <cstdint>

// Releases the player of current-week record recordNo from franchise: his base record says
// available again, and the weekly record becomes his waiver record (week "99", status "2", no
// franchise, waivedBy the franchise, actionWeek the current week). A missing base record is said
// and the waiver goes on. When the waiver record cannot be written the base record is put back,
// so the player is never both available and held.
bool WaivePlayer(int32_t recordNo, int franchise);

// Puts the player of current-week record recordNo on injured reserve: status "3", benched,
// actionWeek the current week.
bool PutOnInjuredReserve(int32_t recordNo);
// Takes him off injured reserve: status "1"; he stays benched and keeps his actionWeek.
bool ActivatePlayer(int32_t recordNo);

// Help screens (topic DSTWFM): both waiver lists; the active roster and the injured-reserve list.
constexpr int WaiverHelpNumber = 9;
constexpr int ActiveRosterHelpNumber = 3;
constexpr int InjuredReserveHelpNumber = 4;
