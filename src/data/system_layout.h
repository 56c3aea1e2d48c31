// Byte positions in SYSTEMP.DAT (position 1 is the first byte). Every field is text of fixed
// width followed by carriage return and line feed, so a field of width w takes w + 2 bytes.
#pragma once

constexpr int SystemFieldEnd = 2;  // CR LF after every field

constexpr int LeagueNamePos = 1;
constexpr int LeagueNameWidth = 25;

// Franchise k (1-16) at FranchiseNamesPos + FranchiseSlotSize * (k - 1).
constexpr int FranchiseNamesPos = 28;
constexpr int FranchiseSlots = 16;
constexpr int FranchiseNameWidth = 20;
constexpr int FranchiseSlotSize = FranchiseNameWidth + SystemFieldEnd;

constexpr int CurrentWeekPos = 380;
constexpr int WeekWidth = 2;
constexpr int SuppressWarningsPos = 384;
constexpr int DraftOrderPos = 387;
constexpr int MonitorTypePos = 390;
constexpr int ReportDrivePos = 393;
constexpr int FlagWidth = 1;
constexpr int LatestWeekPos = 396;

// Heads of the deleted-record chains: four-character record numbers, blank or 0 when empty.
constexpr int PlayersChainPos = 400;
constexpr int HelpChainPos = 406;
constexpr int PlaysChainPos = 412;
constexpr int PointsChainPos = 418;
constexpr int ChainHeadWidth = 4;

// #Draft and #Start of pre-defined position k (1-9): two digits each at
// PositionLimitsPos + PositionLimitSize * (k - 1), #Start after #Draft.
constexpr int PositionLimitsPos = 424;
constexpr int PositionLimitsWidth = 36;
constexpr int PositionLimitSize = 4;
constexpr int LimitWidth = 2;

// User-defined position 10-20 in slot k = position - 9 at UserPositionsPos + UserPositionSlotSize * (k - 1).
constexpr int UserPositionsPos = 462;
constexpr int UserPositionSlots = 11;
constexpr int UserPositionWidth = 21;
constexpr int UserPositionSlotSize = UserPositionWidth + SystemFieldEnd;
constexpr int UserPositionCodeOffset = 0;      // 2 characters
constexpr int UserPositionCodeWidth = 2;
constexpr int UserPositionNameOffset = 2;      // 15 characters
constexpr int UserPositionNameWidth = 15;
constexpr int UserPositionDraftOffset = 17;    // 2 digits
constexpr int UserPositionStartOffset = 19;    // 2 digits

// Names of play types 13-24: type 12 + k in slot k.
constexpr int PlayTypeNamesPos = 715;
constexpr int PlayTypeNameSlots = 12;
constexpr int PlayTypeNameWidth = 25;
constexpr int PlayTypeNameSlotSize = PlayTypeNameWidth + SystemFieldEnd;
constexpr int FirstStoredPlayType = 13;

constexpr int DivisionNamesPos = 1039;
constexpr int DivisionNameSlots = 4;
constexpr int DivisionNameWidth = 15;
constexpr int DivisionNameSlotSize = DivisionNameWidth + SystemFieldEnd;

// "1" + number of playoff weeks (0-3) when divisions are used, "00" when not.
constexpr int DivisionSettingPos = 1107;
constexpr int DivisionSettingWidth = 2;

// Schedule tables: 18 lines of 2n digits + CR LF for n franchises; line w is week w.
constexpr int ScheduleLines = 18;
constexpr int ScheduleTablePos[] = {1111, 1291, 1543, 1867, 2263, 2731, 3271};  // 4, 6, ... 16 franchises
constexpr int DivisionScheduleTablePos[] = {3883, 4207, 4603, 5071, 5611};     // 8, 10, ... 16 franchises
constexpr int SystemFileLength = 5611 + ScheduleLines * (2 * 16 + SystemFieldEnd) - 1;

constexpr int ScheduleLineSize(int franchises) { return 2 * franchises + SystemFieldEnd; }
// Position of the schedule table for an even number of franchises (4-16; with divisions 8-16);
// 0 when there is none.
constexpr int ScheduleTablePosition(int franchises, bool divisions) {
  if (franchises % 2 != 0 || franchises > 16) return 0;
  if (divisions) return franchises >= 8 ? DivisionScheduleTablePos[(franchises - 8) / 2] : 0;
  return franchises >= 4 ? ScheduleTablePos[(franchises - 4) / 2] : 0;
}
// Position of week w's line (1-18) in that table.
constexpr int ScheduleLinePosition(int franchises, bool divisions, int week) {
  const int table = ScheduleTablePosition(franchises, divisions);
  return table == 0 ? 0 : table + (week - 1) * ScheduleLineSize(franchises);
}

// The positions follow one another without gaps.
static_assert(FranchiseNamesPos == LeagueNamePos + LeagueNameWidth + SystemFieldEnd);
static_assert(CurrentWeekPos == FranchiseNamesPos + FranchiseSlots * FranchiseSlotSize);
static_assert(LatestWeekPos + WeekWidth + SystemFieldEnd == PlayersChainPos);
static_assert(PositionLimitsPos + PositionLimitsWidth + SystemFieldEnd == UserPositionsPos);
static_assert(UserPositionsPos + UserPositionSlots * UserPositionSlotSize == PlayTypeNamesPos);
static_assert(PlayTypeNamesPos + PlayTypeNameSlots * PlayTypeNameSlotSize == DivisionNamesPos);
static_assert(DivisionNamesPos + DivisionNameSlots * DivisionNameSlotSize == DivisionSettingPos);
static_assert(DivisionSettingPos + DivisionSettingWidth + SystemFieldEnd == ScheduleTablePos[0]);
static_assert(ScheduleTablePos[6] + ScheduleLines * ScheduleLineSize(16) == DivisionScheduleTablePos[0]);
static_assert(DivisionScheduleTablePos[1] == DivisionScheduleTablePos[0] + ScheduleLines * ScheduleLineSize(8));
