// The real program in a terminal takes a drafted league through two weekly updates: the update
// file copied from drive A and imported, a play corrected by hand, the week scored, posted and
// re-set; the files are then checked through the file layer and by an independent index reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/league_state.h"
#include "base/text.h"
#include "data/file_access.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "data/system_record.h"
#include "data/update_file.h"
#include "data/table_fields.h"
#include "machine/scripted_console.h"
#include "testkit/e2e_league.h"
#include "testkit/league_fixture.h"
#include "testkit/xbase_reader.h"

namespace {

// Prepares a small drafted league on disk, lets the real program import, score and post its plays
// through a terminal, and then reads the results back. The fixture writes the league files and one
// update file for each week; the tests press the keys and wait for the screens. Setup and checking
// use the file layer inside the test process, which works on global state (the league, the file
// definitions, the open tables) and on the current directory. So everything is closed and the
// directory put back before the program starts, and the checks begin only after it has ended.
struct Drafted {
  const char* name;
  int positionNo;
  int franchise;
  bool starter;
};
const Drafted DraftedPlayers[] = {
    {"KELLY, Jim", 1, 1, true}, {"PEGRAM, Erric", 2, 2, true}, {"CHRISTIE, Steve", 5, 2, false}};

// One point assignment: a play of this type by this position, with yards from lower to upper,
// earns value points. The numbers are texts because they go into the record as such.
struct Rule {
  int position, playType;
  const char *lower, *upper, *value;
};
// The two ranges for position 5 meet without overlapping, so the yards decide the points: a kick
// of 20 yards earns 3, one of 45 or 50 earns 5. The correction by hand in the two-week test relies
// on that difference.
const Rule PointRules[] = {{1, 2, "0", "99", "4"}, {2, 1, "0", "99", "6"}, {5, 5, "0", "39", "3"}, {5, 5, "40", "99", "5"}};


// Two franchises in week 1, point assignments, and the players drafted as draft night leaves
// them: base record held, a weekly record of week 1 on the franchise's roster.
void DraftLeague(const std::string& league) {
  const auto previous = std::filesystem::current_path();
  // The system file is opened by its bare name, so the league must be the current directory until
  // everything is closed.
  std::filesystem::current_path(league);
  machine::InstallScriptedPlatform();
  SetUpFileDefinitions();
  ASSERT_EQ(OpenSystemFile("SYSTEMP.DAT").code, 0);
  LoadLeagueSettings();
  LoadFranchises();
  LoadPositions();
  // Set after the loading calls, which would otherwise replace these values, and before the save
  // that puts them on file for the program to find.
  TheLeague.FranchiseNames[1] = "Bears";
  TheLeague.FranchiseNames[2] = "Lions";
  TheLeague.FranchiseCount = 2;
  TheLeague.DraftLimit[1] = TheLeague.DraftLimit[2] = TheLeague.DraftLimit[5] = 1;
  TheLeague.CurrentWeek = Week{1};
  ASSERT_EQ(SaveSystemRecord().code, 0);
  ASSERT_EQ(WriteSystemText(LatestWeekPos, "01").code, 0);

  ASSERT_TRUE(testkit::CreateTableWithIndexes(PointsFile));
  for (const Rule& r : PointRules) {
    const std::string rec = testkit::PointRuleRecord(r.position, r.playType, r.lower, r.upper, r.value);
    ASSERT_NE(testkit::AddRecord(PointsFile, rec), 0);
  }

  // Indexes are numbered from 1. They are opened before the drafting so that they are at hand when
  // the player records are written.
  for (int i = 1; i <= FileDefinitions[PlayersFile].indexCount; ++i)
    ASSERT_TRUE(OpenIndex(PlayersFile, i, true));
  for (const Drafted& d : DraftedPlayers) EXPECT_TRUE(testkit::DraftOnFile(d.name, d.positionNo, d.franchise, 1, d.starter));
  // This process must let go of the files before the program opens the same ones.
  CloseEveryTable();
  CloseSystemFile();
  std::filesystem::current_path(previous);
}

// Builds one fixed-length record of an update file: blanks throughout, with each field padded to
// its width and laid over its offset. Replacing a field by a text of equal width keeps the later
// offsets and the total length right. Position is given twice, as number and as code, such as "1"
// and "QB".
std::string UpdateRecord(const char* name, const char* position, const char* code, const char* team,
                         const char* playType, const char* yards) {
  std::string r(size_t(UpdateRecordLength), ' ');
  auto put = [&](int offset, int width, const std::string& v) { r.replace(size_t(offset), size_t(width), PadRight(v, width)); };
  put(UpdateNameOffset, UpdateNameWidth, name);
  put(UpdatePositionNoOffset, UpdatePositionNoWidth, position);
  put(UpdatePositionCodeOffset, UpdatePositionCodeWidth, code);
  put(UpdateTeamOffset, UpdateTeamWidth, team);
  put(UpdatePlayTypeOffset, UpdatePlayTypeWidth, playType);
  put(UpdateYardsOffset, UpdateYardsWidth, yards);
  return r;
}

class WeeklyUpdateE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testkit::NewLeagueWithRoster(dir, "Update League", league));
    DraftLeague(league);
    // A directory plays the part of the diskette; Options() names it to the program as drive A.
    driveA = dir.path() + "/diskette";
    std::filesystem::create_directory(driveA);
    // The records follow each other with no line ends, as their length alone separates them. The
    // number after the dot is the week.
    std::ofstream(driveA + "/PLAY.1", std::ios::binary)
        << UpdateRecord("KELLY, Jim", "1", "QB", "Buffalo", "2", "25")
        << UpdateRecord("PEGRAM, Erric", "2", "RB", "Atlanta", "1", "3")
        << UpdateRecord("CHRISTIE, Steve", "5", "K", "Buffalo", "5", "45");
    // Week 2 gives Kelly two plays of 4 points, 8 together, and Christie a kick of 50 yards for 5.
    // Pegram has none, which tests a player without plays.
    std::ofstream(driveA + "/PLAY.2", std::ios::binary)
        << UpdateRecord("KELLY, Jim", "1", "QB", "Buffalo", "2", "10")
        << UpdateRecord("KELLY, Jim", "1", "QB", "Buffalo", "2", "60")
        << UpdateRecord("CHRISTIE, Steve", "5", "K", "Buffalo", "5", "50");
  }
  testkit::PtyOptions Options() {
    testkit::PtyOptions options = testkit::InLeague(league, {"S"});
    options.env = {{"ZORVALE_DRIVE_A", driveA}, {"ZORVALE_SOUND", "off"}};
    return options;
  }
  // Waits for the screen to settle after the key, so that the next one is not sent while the
  // program is still drawing.
  static void Press(testkit::PtyRig& rig, VTermKey key) {
    rig.Key(key);
    rig.WaitForQuiet(80);
  }
  static void F(testkit::PtyRig& rig, int n) {
    rig.FunctionKey(n);
    rig.WaitForQuiet(80);
  }
  static void Answer(testkit::PtyRig& rig, const char* text) {
    rig.Type(text);
    rig.Key(VTERM_KEY_ENTER);
    rig.WaitForQuiet(80);
  }

  // From the main menu: the update file copied from drive A, its plays shown.
  void CopyAndImport(testkit::PtyRig& rig, int week) {
    ASSERT_TRUE(rig.WaitForText("Select Option"));
    Answer(rig, "G");
    ASSERT_TRUE(rig.WaitForText("PROGIDY NETWORK UPDATE"));
    Answer(rig, "C");
    ASSERT_TRUE(rig.WaitForText("Copy Update File From Drive?"));
    Press(rig, VTERM_KEY_ENTER);  // Drive A
    // The prompt shows the week without a leading zero while the heading below has one; the "0"
    // put before it there limits this helper to weeks 1 to 9.
    ASSERT_TRUE(rig.WaitForText("Put the ZOR Update Disk for Week " + std::to_string(week) + " in Drive 'A:'"));
    F(rig, 10);
    ASSERT_TRUE(rig.WaitForText("Scoring Plays For Week 0" + std::to_string(week)));
    ASSERT_TRUE(rig.WaitForText("KELLY, Jim"));
  }

  // F5 through to the main menu, the current week re-set.
  void UpdateAndReset(testkit::PtyRig& rig, int week) { ASSERT_TRUE(testkit::PostWeekAndReset(rig, week)); }

  // Holds the league, the drive A directory and the published pages. As a fixture member it
  // outlives the rig, which is local to each test.
  testkit::TempDirectory dir;
  std::string league, driveA;
};

// With ZORVALE_PUBLISH set, a posted and re-set week offers the league pages; Yes publishes the
// week just posted.
TEST_F(WeeklyUpdateE2e, APostedWeekOffersTheLeaguePages) {
  const std::string site = dir.path() + "/members";
  testkit::PtyOptions options = Options();
  // Added to the settings from Options(), so drive A and the silent sound still apply.
  options.env.emplace_back("ZORVALE_PUBLISH", site);
  testkit::PtyRig rig(options);
  CopyAndImport(rig, 1);
  // The posting is done step by step here because the offer to publish comes between the re-set
  // and the main menu.
  F(rig, 5);
  ASSERT_TRUE(rig.WaitForText("You should make a backup of your ZOR files before updating."));
  F(rig, 10);
  ASSERT_TRUE(rig.WaitForText("Ready to Update for Week 01"));
  Answer(rig, "Y");
  ASSERT_TRUE(rig.WaitForText("You should now re-set your current week"));
  F(rig, 10);
  ASSERT_TRUE(rig.WaitForText("Re-Set Current Week"));
  Press(rig, VTERM_KEY_ENTER);
  ASSERT_TRUE(rig.WaitForText("Publish League Pages"));
  Press(rig, VTERM_KEY_ENTER);  // Yes
  ASSERT_TRUE(rig.WaitForText("League Pages Published To"));
  Press(rig, VTERM_KEY_ENTER);
  ASSERT_TRUE(rig.WaitForText("Select Option"));
  Answer(rig, "X");
  ASSERT_TRUE(rig.WaitForExit());
  // The current week has already been re-set when the question appears, yet the pages must be for
  // week 1, the one posted.
  EXPECT_TRUE(std::filesystem::exists(site + "/week-01.html"));
  EXPECT_FALSE(std::filesystem::exists(site + "/week-02.html"));
  std::ifstream json(site + "/league.json");
  std::string text((std::istreambuf_iterator<char>(json)), std::istreambuf_iterator<char>());
  // The comma belongs to the search: without it week 10 would match as well.
  EXPECT_NE(text.find("\"week\": 1,"), std::string::npos) << text;
}

struct Posted {
  std::string weekPoints;
  bool found = false;
};

TEST_F(WeeklyUpdateE2e, TwoWeeksImportedCorrectedScoredPostedAndReset) {
  // Asked first, so that without the reader the whole test is skipped before the program is run.
  if (!xbase::IndexReaderInstalled()) GTEST_SKIP() << "Perl XBase not installed";
  {
    // The rig lives in a block of its own and is gone before this process opens the league's
    // files.
    testkit::PtyRig rig(Options());
    CopyAndImport(rig, 1);
    // The kick of 45 yards was one of 20: corrected by hand, its points looked up again.
    F(rig, 6);
    ASSERT_TRUE(rig.WaitForText("When Entering Plays, Select From"));
    Press(rig, VTERM_KEY_ENTER);
    ASSERT_TRUE(rig.WaitForText("INSERT=Add Play"));
    ASSERT_TRUE(rig.WaitForText("CHRISTIE, Steve"));  // the first play in name order
    Press(rig, VTERM_KEY_ENTER);
    ASSERT_TRUE(rig.WaitForText("ASSIGNED ZOR POINTS"));
    Press(rig, VTERM_KEY_ENTER);  // play type as it is
    // Without this the 45 already in the field could mix with the 20 typed next.
    F(rig, 8);                    // yards cleared
    Answer(rig, "20");
    ASSERT_TRUE(rig.WaitForText("Field Goal"));
    Press(rig, VTERM_KEY_END);    // save
    ASSERT_TRUE(rig.WaitFor([&] { return !rig.ScreenHas("ASSIGNED ZOR POINTS"); }, "the form closed"));
    Press(rig, VTERM_KEY_ESCAPE);
    ASSERT_TRUE(rig.WaitForText("F5=Update Plays"));
    UpdateAndReset(rig, 1);

    CopyAndImport(rig, 2);
    UpdateAndReset(rig, 2);
    Answer(rig, "X");
    ASSERT_TRUE(rig.WaitForExit());
  }

  // The files through the file layer.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(league);
  machine::InstallScriptedPlatform();
  SetUpFileDefinitions();
  ASSERT_TRUE(OpenSystemFile("SYSTEMP.DAT"));
  std::string text;
  ASSERT_TRUE(ReadSystemText(CurrentWeekPos, 2, text));
  // The league began in week 1 and each of the two re-sets moved it on by one.
  EXPECT_EQ(text, "03");
  ASSERT_TRUE(ReadSystemText(LatestWeekPos, 2, text));
  EXPECT_EQ(text, "03");
  // Looks a player up by week, name padded to 20 and two-digit position: Kelly in week 1 is "01",
  // "KELLY, Jim" with ten blanks, then "01". The texts in brackets keep a missing or unreadable
  // record apart from one whose points are blank, which is a valid result below.
  auto points = [&](const std::string& week, const Drafted& d) {
    std::string key, record;
    int32_t n = 0;
    if (!FindKey(PlayersFile, PlayersByWeekName, week + PadRight(d.name, 20) + ZeroPadded(d.positionNo, 2), key, n)) return std::string("(none)");
    if (!ReadRecord(PlayersFile, n, record)) return std::string("(unreadable)");
    return GetField(record, PlayersFile, PlayerPointsField);
  };
  EXPECT_EQ(points("01", DraftedPlayers[0]), "4");
  EXPECT_EQ(points("01", DraftedPlayers[1]), "6");
  // The corrected 20 yards count; the 45 from the update file would have given 5.
  EXPECT_EQ(points("01", DraftedPlayers[2]), "3");
  EXPECT_EQ(points("02", DraftedPlayers[0]), "8");
  EXPECT_EQ(points("02", DraftedPlayers[1]), "");  // no plays in week 2: as carried forward
  EXPECT_EQ(points("02", DraftedPlayers[2]), "5");
  // An empty text also proves that the week 3 record exists, since a missing one would give
  // "(none)".
  for (const Drafted& d : DraftedPlayers) EXPECT_EQ(points("03", d), "") << d.name;
  // Week 3's line-ups: the starters carried, on their franchises.
  std::string key, record;
  int32_t n = 0;
  ASSERT_TRUE(FindKey(PlayersFile, PlayersByLineUp, "0301", key, n));
  ASSERT_TRUE(ReadRecord(PlayersFile, n, record));
  // Kelly is the only player drafted to franchise 1, so its line-up can begin with no one else.
  EXPECT_EQ(GetField(record, PlayersFile, PlayerNameField), "KELLY, Jim");
  EXPECT_EQ(GetField(record, PlayersFile, PlayerStarterField), "1");

  // PLAYS: three plays for each week.
  int perWeek[3] = {0, 0, 0};
  const int32_t count = testkit::CountOf(PlaysFile);
  for (int32_t r = 1; r <= count; ++r) {
    ASSERT_TRUE(ReadRecord(PlaysFile, r, record));
    // Deleted records keep their place in the table and are included in the count, so they are
    // passed over here.
    if (record[0] == DeletedMarker) continue;
    const int week = int(TextValue(GetField(record, PlaysFile, PlayWeekField)));
    // Also guards the array below, which has slots only up to week 2.
    ASSERT_TRUE(week == 1 || week == 2) << record;
    ++perWeek[week];
    // The correction must have changed the stored play itself; a second record beside it would
    // make the week's total 4.
    if (week == 1 && GetField(record, PlaysFile, PlayNameField) == "CHRISTIE, Steve") {
      EXPECT_EQ(GetField(record, PlaysFile, PlayYardsField), "20");
      EXPECT_EQ(GetField(record, PlaysFile, PlayPointsField), "3");
    }
  }
  EXPECT_EQ(perWeek[1], 3);
  EXPECT_EQ(perWeek[2], 3);

  // Every index against its table, read by Perl's XBase.
  std::vector<std::pair<int, std::string>> tables = {{PlaysFile, "PLAYS"}, {PlayersFile, "PLAYERS"}, {PointsFile, "POINTS"}};
  for (const char* week : {"01", "02"}) {
    // All weeks share the one WeekPlaysFile definition, which names a single week's file at a
    // time. The table's name is kept beside the number to tell the two entries apart.
    DefineWeekPlaysFile(Week::FromText(week));
    tables.push_back({WeekPlaysFile, std::string("PLAY") + week});
  }
  for (size_t t = 0; t < tables.size(); ++t) {
    const int f = tables[t].first;
    // Points the shared definition back at this entry's week, the "01" in "PLAY01". Without it
    // both entries would check week 2, the last one defined above.
    if (f == WeekPlaysFile) DefineWeekPlaysFile(Week::FromText(tables[t].second.substr(4)));
    int live = 0;
    const int32_t records = testkit::CountOf(f);
    for (int32_t r = 1; r <= records; ++r)
      if (ReadRecord(f, r, record) && record[0] != DeletedMarker) ++live;
    for (int i = 1; i <= FileDefinitions[size_t(f)].indexCount; ++i) {
      const std::string out = xbase::ReadIndex(league + "/" + IndexFileName(f, i));
      int lines = 0;
      for (char c : out) lines += c == '\n';
      // The reader prints a line for each index entry, so the lines must equal the live records:
      // fewer means a record is missing from the index, more means a deleted or doubled entry is
      // still there.
      EXPECT_EQ(lines, live) << IndexFileName(f, i) << "\n" << out.substr(0, 400);
    }
  }
  CloseEveryTable();
  CloseSystemFile();
  std::filesystem::current_path(previous);
}

}  // namespace
