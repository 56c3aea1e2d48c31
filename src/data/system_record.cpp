/*
 * Moves the league's set-up between the fixed-width fields of the system file and TheLeague.
 * LoadLeague reads the file once into Snapshot and runs the loaders, which take their fields
 * through Read; called on their own, they read the open file instead. SaveSystemRecord goes the
 * other way: it builds the field texts from TheLeague, writes them at their positions and flushes.
 * The damage and length checks and CompleteSystemFile deal with the file alone and leave TheLeague
 * as it is. The file has to be open before a load, or the fields come back blank.
 */
#include "data/system_record.h"

#include <algorithm>
#include <array>
#include <vector>

#include <sys/stat.h>

#include "data/file_access.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "base/league_state.h"

#include "base/text.h"
#include "base/week.h"
#include "machine/dos.h"


namespace {

constexpr const char* SystemFileName = "SYSTEMP.DAT";

// While the whole league is loaded, the file as read once at the start of it: every loader then
// takes its fields from memory, not with a read of its own. Empty otherwise.
std::string Snapshot;

// A field as the program takes it: the bytes as stored, those never written (a file extended by
// a write further on) and control characters of a damaged file the user chose to go on with read
// as blanks. Good until the next read: the loaders take some hundred fields, each from one buffer.
std::string_view Read(int position, int width) {
  // One buffer serves all calls, so a field needed after the next Read must be copied first, as
  // LoadPositions does with its limits.
  static std::string text;
  if (!Snapshot.empty() && position >= 1) {
    // The start is held to the snapshot's size because assign throws beyond it; the resize then
    // fills up with blanks whatever lies past the end.
    const size_t from = std::min(size_t(position - 1), Snapshot.size());
    text.assign(Snapshot, from, size_t(width));
    text.resize(size_t(width), ' ');
  } else {
    (void)ReadSystemText(position, width, text);  // past the end or unreadable: blanks
  }
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  return text;
}

// The line end belongs to the stored field: a franchise name padded to 20 characters fills its
// slot of 22 bytes.
std::string Field(std::string_view text, int width) { return PadRight(text, width) + "\r\n"; }

// Numbers are left-justified, so 7 in two columns is stored as 7 and a blank; SoundNumber has to
// let blanks through.
std::string Number(int n, int width) { return PadRight(n == 0 ? "0" : std::to_string(n), width); }

int NumberAt(std::string_view text) { return static_cast<int>(TextValue(TrimmedView(text))); }

// A byte never written (NUL) reads as a blank in both.
bool SoundText(std::string_view text) {
  // The cast to unsigned matters: where char is signed, bytes of 128 and up would be negative and
  // fail the test against 32, while as unsigned they pass as text.
  return std::all_of(text.begin(), text.end(), [](char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 32 ? u != 127 : u == 0;
  });
}

bool SoundNumber(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || (c >= '0' && c <= '9') || c == '\0'; });
}

}  // namespace

// Blank slots are passed over, so a franchise's number is its place among the names found, not its
// slot. With A in slot 1, nothing in slot 2 and B in slot 3, B becomes franchise 2, the count is 2
// and the list reads A!B.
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
  const std::string limits(Read(PositionLimitsPos, PositionLimitsWidth));
  for (int k = 1; k <= FixedPositionCount; ++k) {
    // Position 3 starts at offset 8: its draft limit is in characters 8-9 and its start limit in
    // 10-11.
    const size_t at = static_cast<size_t>(PositionLimitSize * (k - 1));
    TheLeague.DraftLimit[static_cast<size_t>(k)] = NumberAt(limits.substr(at, LimitWidth));
    TheLeague.StartLimit[static_cast<size_t>(k)] = NumberAt(limits.substr(at + LimitWidth, LimitWidth));
  }
  for (int k = 1; k <= UserPositionSlots; ++k) {
    // The view into Read's buffer holds for this pass only, so code added to this loop must not
    // call Read again before the last use of slot.
    const std::string_view slot = Read(UserPositionsPos + UserPositionSlotSize * (k - 1), UserPositionWidth);
    const auto p = static_cast<size_t>(FixedPositionCount + k);
    TheLeague.PositionCodes[p] = TrimText(slot.substr(UserPositionCodeOffset, UserPositionCodeWidth));
    TheLeague.PositionTitles[p] = TrimText(slot.substr(UserPositionNameOffset, UserPositionNameWidth));
    TheLeague.PositionNames[p] = "";
    TheLeague.DraftLimit[p] = NumberAt(slot.substr(UserPositionDraftOffset, LimitWidth));
    TheLeague.StartLimit[p] = NumberAt(slot.substr(UserPositionStartOffset, LimitWidth));
  }
}

void LoadPlayTypeNames() {
  // Slot 1 at position 715 gives type 13, slot 2 at position 742 type 14.
  for (int k = 1; k <= PlayTypeNameSlots; ++k)
    TheLeague.PlayTypeNames[static_cast<size_t>(FirstStoredPlayType - 1 + k)] =
        TrimText(Read(PlayTypeNamesPos + PlayTypeNameSlotSize * (k - 1), PlayTypeNameWidth));
}

void LoadDivisions() {
  for (int k = 1; k <= DivisionNameSlots; ++k)
    TheLeague.DivisionNames[static_cast<size_t>(k)] = TrimText(Read(DivisionNamesPos + DivisionNameSlotSize * (k - 1), DivisionNameWidth));
  const std::string_view setting = Read(DivisionSettingPos, DivisionSettingWidth);
  // A setting of "12" means divisions with two playoff weeks. Unless the first character is 1, the
  // second is ignored and the playoff weeks are 0.
  TheLeague.DivisionsInUse = setting[0] == '1';
  TheLeague.PlayoffWeeks = TheLeague.DivisionsInUse ? NumberAt(setting.substr(1, 1)) : 0;
}

// Returns the name of the first field in the list that holds an unsound byte, or an empty text
// when none does. The line ends between fields are not looked at. A file cut short passes, because
// what is missing reads as blanks; its length is the business of CheckSystemFileLength.
std::string SystemFileDamage() {
  struct Check {
    std::string name;
    int position;
    int width;
    bool number;
  };
  // The fields in file order, made once.
  static const std::vector<Check> checks = [] {
    std::vector<Check> checks = {{"LEAGUE NAME", LeagueNamePos, LeagueNameWidth, false}};
    for (int k = 1; k <= FranchiseSlots; ++k)
      checks.push_back({"FRANCHISE " + std::to_string(k) + " NAME", FranchiseNamesPos + FranchiseSlotSize * (k - 1),
                        FranchiseNameWidth, false});
    checks.push_back({"CURRENT WEEK", CurrentWeekPos, WeekWidth, true});
    checks.push_back({"WARNINGS SETTING", SuppressWarningsPos, FlagWidth, true});
    checks.push_back({"DRAFT ORDER SETTING", DraftOrderPos, FlagWidth, true});
    checks.push_back({"MONITOR SETTING", MonitorTypePos, FlagWidth, true});
    checks.push_back({"REPORT DRIVE SETTING", ReportDrivePos, FlagWidth, true});
    checks.push_back({"LATEST WEEK", LatestWeekPos, WeekWidth, true});
    for (int pos : {PlayersChainPos, HelpChainPos, PlaysChainPos, PointsChainPos})
      checks.push_back({"DELETED RECORD CHAIN", pos, ChainHeadWidth, true});
    checks.push_back({"POSITION LIMITS", PositionLimitsPos, PositionLimitsWidth, true});
    for (int k = 1; k <= UserPositionSlots; ++k) {
      const int slot = UserPositionsPos + UserPositionSlotSize * (k - 1);
      const std::string name = "POSITION " + std::to_string(k + 9);
      checks.push_back({name + " NAME", slot, UserPositionCodeWidth + UserPositionNameWidth, false});
      checks.push_back({name + " LIMITS", slot + UserPositionDraftOffset, 2 * LimitWidth, true});
    }
    for (int k = 1; k <= PlayTypeNameSlots; ++k)
      checks.push_back({"PLAY TYPE " + std::to_string(FirstStoredPlayType + k - 1) + " NAME",
                        PlayTypeNamesPos + PlayTypeNameSlotSize * (k - 1), PlayTypeNameWidth, false});
    for (int k = 1; k <= DivisionNameSlots; ++k)
      checks.push_back({"DIVISION " + std::to_string(k) + " NAME", DivisionNamesPos + DivisionNameSlotSize * (k - 1),
                        DivisionNameWidth, false});
    checks.push_back({"DIVISION SETTING", DivisionSettingPos, DivisionSettingWidth, true});
    // ScheduleTablePosition gives 0 for 4 and 6 franchises with divisions, which leaves those
    // tables out. For 8 without divisions the lines begin at 1543 and follow every 18 bytes: 16
    // digits and the line end.
    for (int n = 4; n <= 16; n += 2)
      for (bool divisions : {false, true})
        if (const int pos = ScheduleTablePosition(n, divisions))
          for (int w = 0; w < ScheduleLines; ++w)
            checks.push_back({"SCHEDULE", pos + ScheduleLineSize(n) * w, 2 * n, true});
    return checks;
  }();
  // The file read once, every field checked in memory (past the end: blanks).
  std::string whole;
  (void)ReadSystemText(1, SystemFileLength, whole);  // a short file reads as blanks
  for (const Check& c : checks) {
    // The text read has the full SystemFileLength even from a short file, so substr stays within
    // it for fields of the layout.
    const std::string_view text = std::string_view(whole).substr(size_t(c.position - 1), size_t(c.width));
    if (!(c.number ? SoundNumber(text) : SoundText(text))) return c.name;
  }
  return "";
}

// A file of full length or longer gives a loss with nothing filled in. Otherwise the result tells
// whether the file is missing (FileSize below 0), how many bytes it has, and the first of the
// three tables that still holds records, a sign that a league was in use here.
SystemFileLoss CheckSystemFileLength() {
  SystemFileLoss loss;
  const int64_t size = FileSize(SystemFileName);
  if (size >= SystemFileLength) return loss;
  loss.missing = size < 0;
  loss.size = std::max<int64_t>(size, 0);
  for (int fileNo : {PlayersFile, PlaysFile, PointsFile}) {
    TableCount count;
    // A table that is absent, cannot be counted or is empty is passed over, and the next one is
    // tried.
    if (!FileExists(DataFileName(fileNo)) || !CheckTableCount(fileNo, count) || count.counted == 0) continue;
    loss.table = DataFileName(fileNo);
    loss.records = count.counted;
    break;
  }
  return loss;
}

// Brings the file to SystemFileLength, 6222 bytes, without touching the bytes it has. A missing
// file is created all blank, and one already long enough is left alone.
FileResult CompleteSystemFile() {
  const int64_t size = FileSize(SystemFileName);
  if (size >= SystemFileLength) return FileDone(0, FileAction::Writing);
  if (size < 0) return CreateSystemFile(SystemFileName, std::string(size_t(SystemFileLength), ' '));
  if (!SystemFileOpen())
    if (const FileResult opened = OpenSystemFile(SystemFileName); !opened) return opened;
  // With 5000 bytes present, 1222 blanks are written from position 5001.
  return WriteSystemText(int(size) + 1, std::string(size_t(SystemFileLength - size), ' '));
}

void LoadLeague() {
  (void)ReadSystemText(1, SystemFileLength, Snapshot);  // a short file reads as blanks
  LoadLeagueSettings();
  LoadFranchises();
  LoadPositions();
  LoadPlayTypeNames();
  LoadDivisions();
  // Read prefers the snapshot whenever it is not empty, so leaving it filled would hide later
  // writes from any loader called afterwards.
  Snapshot.clear();
}

void LoadLeagueSettings() {
  TheLeague.LeagueName = TrimText(Read(LeagueNamePos, LeagueNameWidth));
  if (TheLeague.LeagueName.empty()) TheLeague.LeagueName = "LEAGUE NOT SET UP";
  // A new league stores no weeks: it begins in week 1, as does a week that is no number.
  const auto week = [](int position) { return Week::PlayWeek(Read(position, WeekWidth)); };
  TheLeague.CurrentWeek = week(CurrentWeekPos);
  TheLeague.SuppressWarnings = TrimText(Read(SuppressWarningsPos, FlagWidth));
  TheLeague.DraftOrder = TrimText(Read(DraftOrderPos, FlagWidth));
  TheLeague.DriveSetting = TrimText(Read(ReportDrivePos, FlagWidth));
  // A drive setting with the value 0 becomes 1, which gives an empty ReportDrive; only 2 selects
  // B:.
  if (TextValue(TheLeague.DriveSetting) == 0) TheLeague.DriveSetting = "1";
  TheLeague.ReportDrive = TheLeague.DriveSetting == "2" ? "B:" : "";
  TheLeague.LatestWeek = week(LatestWeekPos);
}

// Writes the set-up fields from TheLeague and also tidies TheLeague itself: the franchises are
// closed up and renumbered, and DriveSetting is set anew. The schedule tables, which begin right
// after the division setting, are not written.
FileResult SaveSystemRecord() {
  // A short file is first filled out with blanks, so that the fields this save skips (the latest
  // week and the chain heads) read as blanks rather than as bytes never written.
  struct stat st;
  // The limit is 1110 bytes, the end of the division setting's field. A file of 500 bytes gets 610
  // blanks from position 501, which ends exactly there.
  if (SystemFile >= 0 && fstat(SystemFile, &st) == 0 && st.st_size < DivisionSettingPos + DivisionSettingWidth + SystemFieldEnd - 1) {
    const int from = static_cast<int>(st.st_size) + 1;
    std::string blanks(static_cast<size_t>(DivisionSettingPos + DivisionSettingWidth + SystemFieldEnd - from), ' ');
    if (const FileResult filled = WriteSystemText(from, blanks); !filled) return filled;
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
  // TheLeague takes the closed-up order too, so its franchise numbers match the slots about to be
  // written. Anything that kept a number from before the save may now point to another franchise.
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
    // The parts must add up to the slot's 21 characters in the order LoadPositions cuts them: code
    // 2, title 15, draft limit 2, start limit 2.
    positions += Field(PadRight(TheLeague.PositionCodes[p], UserPositionCodeWidth) + PadRight(TheLeague.PositionTitles[p], UserPositionNameWidth) +
                           Number(TheLeague.DraftLimit[p], LimitWidth) + Number(TheLeague.StartLimit[p], LimitWidth),
                       UserPositionWidth);
  }
  std::string playTypes;
  for (int k = 1; k <= PlayTypeNameSlots; ++k)
    playTypes += Field(TheLeague.PlayTypeNames[static_cast<size_t>(FirstStoredPlayType - 1 + k)], PlayTypeNameWidth);
  std::string divisions;
  for (int k = 1; k <= DivisionNameSlots; ++k) divisions += Field(TheLeague.DivisionNames[static_cast<size_t>(k)], DivisionNameWidth);
  // The remainder keeps the playoff weeks to one digit, so the setting stays two characters wide;
  // 2 weeks give "12", which LoadDivisions reads back.
  const std::string divisionSetting = TheLeague.DivisionsInUse ? "1" + std::to_string(TheLeague.PlayoffWeeks % 10) : "00";
  const std::string name = TrimText(TheLeague.LeagueName).empty() ? "LEAGUE NOT SET UP" : TheLeague.LeagueName;
  // ReportDrive decides here, the reverse of LoadLeagueSettings, so a change made to DriveSetting
  // alone is lost on saving.
  TheLeague.DriveSetting = TheLeague.ReportDrive == "B:" ? "2" : "1";

  struct Write {
    int position;
    std::string text;
  };
  // The franchise, position, play type and division blocks already carry a line end after each
  // slot; the single fields get theirs from Field here. As each block goes out in one write, a
  // slot of the wrong width would shift all slots after it.
  const Write writes[] = {
      {FranchiseNamesPos, franchises},
      {PositionLimitsPos, Field(limits, PositionLimitsWidth)},
      {UserPositionsPos, positions},
      {PlayTypeNamesPos, playTypes},
      {LeagueNamePos, Field(name, LeagueNameWidth)},
      {SuppressWarningsPos, Field(TheLeague.SuppressWarnings, FlagWidth)},
      {CurrentWeekPos, Field(TheLeague.CurrentWeek.Text(), WeekWidth)},
      {DraftOrderPos, Field(TheLeague.DraftOrder, FlagWidth)},
      {MonitorTypePos, Field(TheLeague.MonitorSetting, FlagWidth)},
      {ReportDrivePos, Field(TheLeague.DriveSetting, FlagWidth)},
      {DivisionNamesPos, divisions},
      {DivisionSettingPos, Field(divisionSetting, DivisionSettingWidth)},
  };
  // The first failed write ends the save with its error; fields written before it stay in the
  // file.
  for (const auto& w : writes)
    if (const FileResult written = WriteSystemText(w.position, w.text); !written) return written;
  // The set-up is saved when it is on the disk, not in the host's cache.
  return FlushSystemFile();
}
