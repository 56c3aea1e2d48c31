// Loading the league state from SYSTEMP.DAT and saving it back.
#include "data/system_record.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "data/system_file.h"
#include "data/system_layout.h"
#include "base/league_state.h"
#include "testkit/scripted.h"

namespace {

// TheLeague is global, so a fresh one is put in place before and after each test; otherwise names
// and weeks from one test would show up in the next.
class SystemRecordTest : public testkit::ScriptedTest {
 protected:
  void SetUp() override {
    ScriptedTest::SetUp();
    TheLeague = League{};
  }
  void TearDown() override {
    CloseSystemFile();
    TheLeague = League{};
  }
  // A system file of the full length, blank but for the CR LF pairs, with the given bytes placed.
  void MakeFile(std::string contents) {
    // An ASSERT in a helper leaves just the helper: if the file cannot be made, the test itself
    // goes on after the call.
    ASSERT_EQ(CreateSystemFile("SYSTEMP.DAT", contents).code, 0);
  }
  static std::string Blank() { return std::string(SystemFileLength, ' '); }
  // Positions count from 1, as the layout constants do, hence the minus 1. The text replaces as
  // many bytes as it has, so it must end within the file for the length to stay the same.
  static void Put(std::string& file, int position, const std::string& text) {
    file.replace(static_cast<size_t>(position - 1), text.size(), text);
  }
};

TEST_F(SystemRecordTest, FranchisesWithGapsAreNumberedWithoutGapsAndSavedClosedUp) {
  std::string file = Blank();
  // The slots filled are the 2nd, 5th and 16th, and the first name has blanks on both sides that
  // loading takes off.
  Put(file, FranchiseNamesPos + FranchiseSlotSize * 1, "  Bears  ");
  Put(file, FranchiseNamesPos + FranchiseSlotSize * 4, "Lions");
  Put(file, FranchiseNamesPos + FranchiseSlotSize * 15, "Rams");
  MakeFile(file);
  LoadFranchises();
  EXPECT_EQ(TheLeague.FranchiseCount, 3);
  EXPECT_EQ(TheLeague.FranchiseNames[1], "Bears");
  EXPECT_EQ(TheLeague.FranchiseNames[2], "Lions");
  EXPECT_EQ(TheLeague.FranchiseNames[3], "Rams");
  EXPECT_EQ(TheLeague.FranchiseNames[0], std::string(20, ' '));
  // The list joins the names in use with "!" and has none at the end.
  EXPECT_EQ(TheLeague.FranchiseList, "Bears!Lions!Rams");
  ASSERT_EQ(SaveSystemRecord().code, 0);
  const std::string saved = dir.Read("SYSTEMP.DAT");
  // A slot is 22 bytes: the name in 20 places, then CR LF. Saving writes the closed-up numbering,
  // so the franchises keep the numbers 1 to 3 at the next load.
  EXPECT_EQ(saved.substr(FranchiseNamesPos - 1, 3 * FranchiseSlotSize),
            "Bears               \r\nLions               \r\nRams                \r\n");
  EXPECT_EQ(saved.substr(FranchiseNamesPos - 1 + 3 * FranchiseSlotSize, FranchiseSlotSize), std::string(20, ' ') + "\r\n");
}

TEST_F(SystemRecordTest, ALeagueNeverNamedIsSavedAsNotSetUpAndABlankWeekReadsAsWeekOne) {
  MakeFile(Blank());
  LoadLeagueSettings();
  EXPECT_EQ(TheLeague.LeagueName, "LEAGUE NOT SET UP");
  EXPECT_EQ(TheLeague.CurrentWeek.Text(), "01");
  EXPECT_EQ(TheLeague.LatestWeek.Text(), "01");
  EXPECT_EQ(TheLeague.DriveSetting, "1");
  EXPECT_EQ(TheLeague.ReportDrive, "");
  ASSERT_EQ(SaveSystemRecord().code, 0);
  EXPECT_EQ(dir.Read("SYSTEMP.DAT").substr(0, 27), "LEAGUE NOT SET UP        \r\n");
}

TEST_F(SystemRecordTest, WeeksAreReadAsTwoDigitsAndNeverBelowWeekOne) {
  // A league saved in week 0 by an earlier version works in week 1: week 0 is no week of play.
  struct Case { const char* stored; const char* week; };
  // A single digit counts on either side of its blank, so "5 " is week 5 and not 50. Blanks, zeros
  // and text that is no number, such as "x1", all end at week 1.
  const Case cases[] = {{"5 ", "05"}, {" 7", "07"}, {"12", "12"}, {"  ", "01"}, {"03", "03"},
                        {"0 ", "01"}, {"00", "01"}, {"x1", "01"}};
  for (const auto& c : cases) {
    std::string file = Blank();
    file.replace(CurrentWeekPos - 1, WeekWidth, c.stored);
    file.replace(LatestWeekPos - 1, WeekWidth, c.stored);
    MakeFile(file);
    LoadLeagueSettings();
    EXPECT_EQ(TheLeague.CurrentWeek.Text(), c.week) << c.stored;
    EXPECT_EQ(TheLeague.LatestWeek.Text(), c.week) << c.stored;
  }
}

TEST_F(SystemRecordTest, SaveThenLoadGivesBackEveryValueAndLeavesOtherBytesAlone) {
  // A delivered-looking file: distinctive bytes everywhere, including the chain heads, the latest
  // week and the schedule tables that a save must not touch.
  std::string file(SystemFileLength, '#');
  // The digits repeat every ten bytes, so a byte written out of place nearly always differs from
  // the one that was there.
  for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<char>('0' + i % 10);
  MakeFile(file);
  TheLeague.LeagueName = "Gridiron Greats";
  TheLeague.CurrentWeek = Week{7};
  TheLeague.SuppressWarnings = "1";
  TheLeague.DraftOrder = "2";
  TheLeague.MonitorSetting = "3";
  TheLeague.ReportDrive = "B:";
  // Ten names and six empty slots: the count has to come back as 10, not 16.
  for (int k = 1; k <= 16; ++k) TheLeague.FranchiseNames[static_cast<size_t>(k)] = k <= 10 ? "Team " + std::to_string(k) : "";
  // The two tables get different formulas so that a mix-up would show. The values include 0 and,
  // for the start limits, the two-digit 10, as for position 7: 21 % 11.
  for (int p = 1; p <= 20; ++p) {
    TheLeague.DraftLimit[static_cast<size_t>(p)] = p % 7;
    TheLeague.StartLimit[static_cast<size_t>(p)] = (p * 3) % 11;
  }
  TheLeague.PositionCodes[10] = "PR";
  TheLeague.PositionTitles[10] = "Punt Returners";
  TheLeague.PositionCodes[20] = "XX";
  TheLeague.PositionTitles[20] = "Extras";
  for (int t = 13; t <= 24; ++t) TheLeague.PlayTypeNames[static_cast<size_t>(t)] = "Type " + std::to_string(t);
  TheLeague.DivisionNames = {"", "North", "South", "East", "West"};
  TheLeague.DivisionsInUse = true;
  TheLeague.PlayoffWeeks = 2;
  ASSERT_EQ(SaveSystemRecord().code, 0);

  const std::string saved = dir.Read("SYSTEMP.DAT");
  ASSERT_EQ(saved.size(), file.size());
  // Untouched: latest week and chain heads (396-423) and the schedule tables (1111 on).
  EXPECT_EQ(saved.substr(LatestWeekPos - 1, PositionLimitsPos - LatestWeekPos), file.substr(LatestWeekPos - 1, PositionLimitsPos - LatestWeekPos));
  EXPECT_EQ(saved.substr(ScheduleTablePos[0] - 1), file.substr(ScheduleTablePos[0] - 1));
  // The "1" says divisions are in use and the "2" is the number of playoff weeks, side by side in
  // one line of the file.
  EXPECT_EQ(saved.substr(DivisionSettingPos - 1, 4), "12\r\n");

  // The built-in names are set up again and the settings cleared before loading, so that these
  // values can come back just from the file. Load the names after this call, as it is done here:
  // positions 10 and 20 and play types 13 to 24 go on top of the built-in tables.
  SetUpReferenceTables();
  TheLeague.CurrentWeek = Week{0};
  TheLeague.LeagueName = TheLeague.SuppressWarnings = TheLeague.DraftOrder = TheLeague.ReportDrive = "";
  TheLeague.DivisionsInUse = false;
  TheLeague.PlayoffWeeks = 0;
  LoadLeagueSettings();
  LoadFranchises();
  LoadPositions();
  LoadPlayTypeNames();
  LoadDivisions();
  EXPECT_EQ(TheLeague.LeagueName, "Gridiron Greats");
  EXPECT_EQ(TheLeague.CurrentWeek.Text(), "07");
  EXPECT_EQ(TheLeague.SuppressWarnings, "1");
  EXPECT_EQ(TheLeague.DraftOrder, "2");
  EXPECT_EQ(TheLeague.ReportDrive, "B:");
  EXPECT_EQ(TheLeague.FranchiseCount, 10);
  EXPECT_EQ(TheLeague.FranchiseNames[10], "Team 10");
  for (int p = 1; p <= 20; ++p) {
    EXPECT_EQ(TheLeague.DraftLimit[static_cast<size_t>(p)], p % 7) << p;
    EXPECT_EQ(TheLeague.StartLimit[static_cast<size_t>(p)], (p * 3) % 11) << p;
  }
  EXPECT_EQ(TheLeague.PositionCodes[10], "PR");
  EXPECT_EQ(TheLeague.PositionTitles[10], "Punt Returners");
  EXPECT_EQ(TheLeague.PositionCodes[20], "XX");
  EXPECT_EQ(TheLeague.PositionCodes[1], "QB") << "the fixed positions stay";
  EXPECT_EQ(TheLeague.PlayTypeNames[13], "Type 13");
  EXPECT_EQ(TheLeague.PlayTypeNames[24], "Type 24");
  // A built-in play type stands beside the saved ones after loading.
  EXPECT_EQ(TheLeague.PlayTypeNames[1], "Run/TD");
  EXPECT_EQ(TheLeague.DivisionNames[4], "West");
  EXPECT_TRUE(TheLeague.DivisionsInUse);
  EXPECT_EQ(TheLeague.PlayoffWeeks, 2);
}

TEST_F(SystemRecordTest, AnEmptyFileReadsAsBlanksAndASaveFillsItOut) {
  MakeFile("");
  LoadFranchises();
  LoadPositions();
  LoadPlayTypeNames();
  LoadDivisions();
  LoadLeagueSettings();
  EXPECT_EQ(TheLeague.FranchiseCount, 0);
  EXPECT_EQ(TheLeague.PlayTypeNames[13], "") << "a file without the names shows blank names";
  EXPECT_FALSE(TheLeague.DivisionsInUse);
  ASSERT_EQ(SaveSystemRecord().code, 0);
  const std::string saved = dir.Read("SYSTEMP.DAT");
  // Bytes skipped while a file grows read back as zeros, so a save over an empty file has to write
  // blanks in the parts it has no values for.
  EXPECT_EQ(saved.find('\0'), std::string::npos) << "no bytes left unwritten";
  // LatestWeek is "01" in memory by now, yet the file holds blanks: saving the settings does not
  // store the latest week. Loading turns the blanks into week 1 again.
  EXPECT_EQ(saved.substr(LatestWeekPos - 1, 2), "  ");
  EXPECT_EQ(saved.substr(DivisionSettingPos - 1, 4), "00\r\n");
  LoadLeagueSettings();
  EXPECT_EQ(TheLeague.LatestWeek.Text(), "01");
}

TEST_F(SystemRecordTest, DamageIsFoundAndNamedByField) {
  std::string delivered;
  {
    // Binary mode keeps the CR LF pairs and the high bytes as they are. A file that will not open
    // gives an empty string, which the check below catches before it could pass for the empty-file
    // case.
    std::ifstream in(ZORVALE_BINARY_DIR "/share/zorvale/SYSTEMP.DAT", std::ios::binary);
    delivered.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_FALSE(delivered.empty());
  struct Case {
    std::string base;
    int position;
    std::string bytes;
    std::string damage;
  };
  // An empty damage text means the file is sound. High bytes are letters in a name but damage in a
  // week number, and control characters, 0x7f among them, are damage in texts. The field is named
  // with its number where there are several: two slots past the first is FRANCHISE 3. The strings
  // with zero bytes give their length, or they would end at the first zero.
  const Case cases[] = {
      {delivered, 1, "", ""},
      {Blank(), 1, "", ""},
      {"", 1, "", ""},
      {Blank(), LeagueNamePos, "Dons \x82t\xe9", ""},  // CP437 letters are names too
      {delivered, CurrentWeekPos, "\xf6\xf3", "CURRENT WEEK"},
      {delivered, LeagueNamePos + 3, "\x01", "LEAGUE NAME"},
      {Blank(), FranchiseNamesPos + 2 * FranchiseSlotSize, "Bo\x1b", "FRANCHISE 3 NAME"},
      {Blank(), LatestWeekPos, "1x", "LATEST WEEK"},
      {Blank(), DraftOrderPos, "\x7f", "DRAFT ORDER SETTING"},
      {Blank(), ScheduleTablePos[6] + 40, "9-", "SCHEDULE"},
      {Blank(), DivisionNamesPos, "\x07", "DIVISION 1 NAME"},
      // bytes never written read as blanks, in texts and numbers alike
      {Blank(), LeagueNamePos, std::string("Do\0ns", 5), ""},
      {Blank(), CurrentWeekPos, std::string("\0\0", 2), ""},
  };
  for (const Case& c : cases) {
    std::string file = c.base;
    if (!c.bytes.empty()) Put(file, c.position, c.bytes);
    // The file of the case before is closed first, so that the check reads the new one.
    CloseSystemFile();
    MakeFile(file);
    EXPECT_EQ(SystemFileDamage(), c.damage) << c.position << " " << c.bytes;
  }
}

}  // namespace
