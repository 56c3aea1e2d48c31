#include "data/system_record.h"

#include <array>

#include <sys/stat.h>

#include "data/system_file.h"
#include "data/system_layout.h"
#include "base/league_state.h"
#include "base/text.h"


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
  TheLeague.FranchiseNames.fill("");
  TheLeague.FranchiseNames[0] = std::string(FranchiseNameWidth, ' ');
  TheLeague.FranchiseCount = 0;
  TheLeague.FranchiseList.clear();
  for (int k = 1; k <= FranchiseSlots; ++k) {
    const std::string name = TrimText(Read(FranchiseNamesPos + FranchiseSlotSize * (k - 1), FranchiseNameWidth));
    if (name.empty()) continue;
    TheLeague.FranchiseNames[static_cast<size_t>(++TheLeague.FranchiseCount)] = name;
    if (!TheLeague.FranchiseList.empty()) TheLeague.FranchiseList += "!";
    TheLeague.FranchiseList += name;
  }
}

void LoadPositions() {
  const std::string limits = Read(PositionLimitsPos, PositionLimitsWidth);
  for (int k = 1; k <= FixedPositionCount; ++k) {
    const size_t at = static_cast<size_t>(PositionLimitSize * (k - 1));
    TheLeague.DraftLimit[static_cast<size_t>(k)] = NumberAt(limits.substr(at, LimitWidth));
    TheLeague.StartLimit[static_cast<size_t>(k)] = NumberAt(limits.substr(at + LimitWidth, LimitWidth));
  }
  for (int k = 1; k <= UserPositionSlots; ++k) {
    const std::string slot = Read(UserPositionsPos + UserPositionSlotSize * (k - 1), UserPositionWidth);
    const auto p = static_cast<size_t>(FixedPositionCount + k);
    TheLeague.PositionCodes[p] = TrimText(slot.substr(UserPositionCodeOffset, UserPositionCodeWidth));
    TheLeague.PositionTitles[p] = TrimText(slot.substr(UserPositionNameOffset, UserPositionNameWidth));
    TheLeague.PositionNames[p] = "";
    TheLeague.DraftLimit[p] = NumberAt(slot.substr(UserPositionDraftOffset, LimitWidth));
    TheLeague.StartLimit[p] = NumberAt(slot.substr(UserPositionStartOffset, LimitWidth));
  }
}

void LoadPlayTypeNames() {
  for (int k = 1; k <= PlayTypeNameSlots; ++k)
    TheLeague.PlayTypeNames[static_cast<size_t>(FirstStoredPlayType - 1 + k)] =
        TrimText(Read(PlayTypeNamesPos + PlayTypeNameSlotSize * (k - 1), PlayTypeNameWidth));
}

void LoadDivisions() {
  for (int k = 1; k <= DivisionNameSlots; ++k)
    TheLeague.DivisionNames[static_cast<size_t>(k)] = TrimText(Read(DivisionNamesPos + DivisionNameSlotSize * (k - 1), DivisionNameWidth));
  const std::string setting = Read(DivisionSettingPos, DivisionSettingWidth);
  TheLeague.DivisionsInUse = setting[0] == '1';
  TheLeague.PlayoffWeeks = TheLeague.DivisionsInUse ? NumberAt(setting.substr(1, 1)) : 0;
}

void LoadLeagueSettings() {
  TheLeague.LeagueName = TrimText(Read(LeagueNamePos, LeagueNameWidth));
  if (TheLeague.LeagueName.empty()) TheLeague.LeagueName = "LEAGUE NOT SET UP";
  TheLeague.CurrentWeek = NormaliseWeek(Read(CurrentWeekPos, WeekWidth));
  TheLeague.SuppressWarnings = TrimText(Read(SuppressWarningsPos, FlagWidth));
  TheLeague.DraftOrder = TrimText(Read(DraftOrderPos, FlagWidth));
  TheLeague.DriveSetting = TrimText(Read(ReportDrivePos, FlagWidth));
  if (TextValue(TheLeague.DriveSetting) == 0) TheLeague.DriveSetting = "1";
  TheLeague.ReportDrive = TheLeague.DriveSetting == "2" ? "B:" : "";
  TheLeague.LatestWeek = NormaliseWeek(Read(LatestWeekPos, WeekWidth));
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
    const std::string name = TrimText(TheLeague.FranchiseNames[static_cast<size_t>(k)]);
    if (name.empty()) continue;
    names[static_cast<size_t>(++count)] = name;
    if (!list.empty()) list += "!";
    list += name;
  }
  std::string franchises;
  for (int k = 1; k <= FranchiseSlots; ++k) franchises += Field(names[static_cast<size_t>(k)], FranchiseNameWidth);
  TheLeague.FranchiseNames = names;
  TheLeague.FranchiseNames[0] = std::string(FranchiseNameWidth, ' ');
  TheLeague.FranchiseCount = count;
  TheLeague.FranchiseList = list;

  std::string limits;
  for (int k = 1; k <= FixedPositionCount; ++k)
    limits += Number(TheLeague.DraftLimit[static_cast<size_t>(k)], LimitWidth) + Number(TheLeague.StartLimit[static_cast<size_t>(k)], LimitWidth);
  std::string positions;
  for (int k = 1; k <= UserPositionSlots; ++k) {
    const auto p = static_cast<size_t>(FixedPositionCount + k);
    positions += Field(PadRight(TheLeague.PositionCodes[p], UserPositionCodeWidth) + PadRight(TheLeague.PositionTitles[p], UserPositionNameWidth) +
                           Number(TheLeague.DraftLimit[p], LimitWidth) + Number(TheLeague.StartLimit[p], LimitWidth),
                       UserPositionWidth);
  }
  std::string playTypes;
  for (int k = 1; k <= PlayTypeNameSlots; ++k)
    playTypes += Field(TheLeague.PlayTypeNames[static_cast<size_t>(FirstStoredPlayType - 1 + k)], PlayTypeNameWidth);
  std::string divisions;
  for (int k = 1; k <= DivisionNameSlots; ++k) divisions += Field(TheLeague.DivisionNames[static_cast<size_t>(k)], DivisionNameWidth);
  const std::string divisionSetting = TheLeague.DivisionsInUse ? "1" + std::to_string(TheLeague.PlayoffWeeks % 10) : "00";
  const std::string name = TrimText(TheLeague.LeagueName).empty() ? "LEAGUE NOT SET UP" : TheLeague.LeagueName;
  TheLeague.DriveSetting = TheLeague.ReportDrive == "B:" ? "2" : "1";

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
      {SuppressWarningsPos, Field(TheLeague.SuppressWarnings, FlagWidth)},
      {CurrentWeekPos, Field(TheLeague.CurrentWeek, WeekWidth)},
      {DraftOrderPos, Field(TheLeague.DraftOrder, FlagWidth)},
      {MonitorTypePos, Field(TheLeague.MonitorSetting, FlagWidth)},
      {ReportDrivePos, Field(TheLeague.DriveSetting, FlagWidth)},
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
