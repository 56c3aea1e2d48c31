#include "data/system_record.h"

#include <array>

#include <sys/stat.h>

#include "data/system_file.h"
#include "data/system_layout.h"
#include "base/league_state.h"
#include "base/text.h"

std::string DriveSetting = "1";

namespace {

std::string Read(int position, int width) {
  std::string text;
  int error = 0;
  ReadSystemText(position, width, text, error);  // past the end: blanks
  // Bytes never written (a file extended by a write further on) read as blanks too.
  for (char& c : text)
    if (c == '\0') c = ' ';
  return text;
}

std::string Field(std::string_view text, int width) { return PadRight(text, width) + "\r\n"; }

std::string Number(int n, int width) { return PadRight(n == 0 ? "0" : std::to_string(n), width); }

int NumberAt(const std::string& text) { return static_cast<int>(TextValue(TrimText(text))); }

}  // namespace

std::string NormaliseWeek(const std::string& stored) {
  const std::string w = "0" + TrimText(stored);
  return w.size() > 2 ? w.substr(w.size() - 2) : w;
}

void LoadFranchises() {
  FranchiseNames.fill("");
  FranchiseNames[0] = std::string(FranchiseNameWidth, ' ');
  FranchiseCount = 0;
  FranchiseList.clear();
  for (int k = 1; k <= FranchiseSlots; ++k) {
    const std::string name = TrimText(Read(FranchiseNamesPos + FranchiseSlotSize * (k - 1), FranchiseNameWidth));
    if (name.empty()) continue;
    FranchiseNames[static_cast<size_t>(++FranchiseCount)] = name;
    if (!FranchiseList.empty()) FranchiseList += "!";
    FranchiseList += name;
  }
}

void LoadPositions() {
  const std::string limits = Read(PositionLimitsPos, PositionLimitsWidth);
  for (int k = 1; k <= FixedPositionCount; ++k) {
    const size_t at = static_cast<size_t>(PositionLimitSize * (k - 1));
    DraftLimit[static_cast<size_t>(k)] = NumberAt(limits.substr(at, LimitWidth));
    StartLimit[static_cast<size_t>(k)] = NumberAt(limits.substr(at + LimitWidth, LimitWidth));
  }
  for (int k = 1; k <= UserPositionSlots; ++k) {
    const std::string slot = Read(UserPositionsPos + UserPositionSlotSize * (k - 1), UserPositionWidth);
    const auto p = static_cast<size_t>(FixedPositionCount + k);
    PositionCodes[p] = TrimText(slot.substr(UserPositionCodeOffset, UserPositionCodeWidth));
    PositionTitles[p] = TrimText(slot.substr(UserPositionNameOffset, UserPositionNameWidth));
    PositionNames[p] = "";
    DraftLimit[p] = NumberAt(slot.substr(UserPositionDraftOffset, LimitWidth));
    StartLimit[p] = NumberAt(slot.substr(UserPositionStartOffset, LimitWidth));
  }
}

void LoadPlayTypeNames() {
  for (int k = 1; k <= PlayTypeNameSlots; ++k)
    PlayTypeNames[static_cast<size_t>(FirstStoredPlayType - 1 + k)] =
        TrimText(Read(PlayTypeNamesPos + PlayTypeNameSlotSize * (k - 1), PlayTypeNameWidth));
}

void LoadDivisions() {
  for (int k = 1; k <= DivisionNameSlots; ++k)
    DivisionNames[static_cast<size_t>(k)] = TrimText(Read(DivisionNamesPos + DivisionNameSlotSize * (k - 1), DivisionNameWidth));
  const std::string setting = Read(DivisionSettingPos, DivisionSettingWidth);
  DivisionsInUse = setting[0] == '1';
  PlayoffWeeks = DivisionsInUse ? NumberAt(setting.substr(1, 1)) : 0;
}

void LoadLeagueSettings() {
  LeagueName = TrimText(Read(LeagueNamePos, LeagueNameWidth));
  if (LeagueName.empty()) LeagueName = "LEAGUE NOT SET UP";
  CurrentWeek = NormaliseWeek(Read(CurrentWeekPos, WeekWidth));
  SuppressWarnings = TrimText(Read(SuppressWarningsPos, FlagWidth));
  DraftOrder = TrimText(Read(DraftOrderPos, FlagWidth));
  DriveSetting = TrimText(Read(ReportDrivePos, FlagWidth));
  if (TextValue(DriveSetting) == 0) DriveSetting = "1";
  ReportDrive = DriveSetting == "2" ? "B:" : "";
  LatestWeek = NormaliseWeek(Read(LatestWeekPos, WeekWidth));
}

bool SaveSystemRecord(int& error) {
  error = 0;
  // A short file is first filled out with blanks, so that the fields this save skips (the latest
  // week and the chain heads) read as blanks rather than as bytes never written.
  struct stat st;
  if (SystemFile >= 0 && fstat(SystemFile, &st) == 0 && st.st_size < DivisionSettingPos + DivisionSettingWidth + SystemFieldEnd - 1) {
    const int from = static_cast<int>(st.st_size) + 1;
    std::string blanks(static_cast<size_t>(DivisionSettingPos + DivisionSettingWidth + SystemFieldEnd - from), ' ');
    if (!WriteSystemText(from, blanks, error)) return false;
  }

  // Franchises closed up in number order, the free slots last.
  std::array<std::string, MaxFranchises + 1> names;
  names.fill("");
  int count = 0;
  std::string list;
  for (int k = 1; k <= MaxFranchises; ++k) {
    const std::string name = TrimText(FranchiseNames[static_cast<size_t>(k)]);
    if (name.empty()) continue;
    names[static_cast<size_t>(++count)] = name;
    if (!list.empty()) list += "!";
    list += name;
  }
  std::string franchises;
  for (int k = 1; k <= FranchiseSlots; ++k) franchises += Field(names[static_cast<size_t>(k)], FranchiseNameWidth);
  FranchiseNames = names;
  FranchiseNames[0] = std::string(FranchiseNameWidth, ' ');
  FranchiseCount = count;
  FranchiseList = list;

  std::string limits;
  for (int k = 1; k <= FixedPositionCount; ++k)
    limits += Number(DraftLimit[static_cast<size_t>(k)], LimitWidth) + Number(StartLimit[static_cast<size_t>(k)], LimitWidth);
  std::string positions;
  for (int k = 1; k <= UserPositionSlots; ++k) {
    const auto p = static_cast<size_t>(FixedPositionCount + k);
    positions += Field(PadRight(PositionCodes[p], UserPositionCodeWidth) + PadRight(PositionTitles[p], UserPositionNameWidth) +
                           Number(DraftLimit[p], LimitWidth) + Number(StartLimit[p], LimitWidth),
                       UserPositionWidth);
  }
  std::string playTypes;
  for (int k = 1; k <= PlayTypeNameSlots; ++k)
    playTypes += Field(PlayTypeNames[static_cast<size_t>(FirstStoredPlayType - 1 + k)], PlayTypeNameWidth);
  std::string divisions;
  for (int k = 1; k <= DivisionNameSlots; ++k) divisions += Field(DivisionNames[static_cast<size_t>(k)], DivisionNameWidth);
  const std::string divisionSetting = DivisionsInUse ? "1" + std::to_string(PlayoffWeeks % 10) : "00";
  const std::string name = TrimText(LeagueName).empty() ? "LEAGUE NOT SET UP" : LeagueName;
  DriveSetting = ReportDrive == "B:" ? "2" : "1";

  struct Write {
    int position;
    std::string text;
  };
  const Write writes[] = {
      {FranchiseNamesPos, franchises},
      {PositionLimitsPos, Field(limits, PositionLimitsWidth)},
      {UserPositionsPos, positions},
      {PlayTypeNamesPos, playTypes},
      {LeagueNamePos, Field(name, LeagueNameWidth)},
      {SuppressWarningsPos, Field(SuppressWarnings, FlagWidth)},
      {CurrentWeekPos, Field(CurrentWeek, WeekWidth)},
      {DraftOrderPos, Field(DraftOrder, FlagWidth)},
      {MonitorTypePos, Field(MonitorSetting, FlagWidth)},
      {ReportDrivePos, Field(DriveSetting, FlagWidth)},
      {DivisionNamesPos, divisions},
      {DivisionSettingPos, Field(divisionSetting, DivisionSettingWidth)},
  };
  for (const auto& w : writes)
    if (!WriteSystemText(w.position, w.text, error)) return false;
  return true;
}

bool SaveSystemRecord() {
  int error = 0;
  return SaveSystemRecord(error);
}
