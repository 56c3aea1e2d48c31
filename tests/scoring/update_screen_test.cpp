// The weekly update screen and the play entry form on the scripted console.
#include <cstdlib>
#include <filesystem>

#include "dbase/data_file.h"
#include "dbase/errors.h"
#include "dbase/file_io.h"
#include "data/indexed_records.h"
#include "machine/dos.h"
#include "machine/keys.h"
#include "scoring/file_stamp.h"
#include "scoring/play_entry.h"
#include "scoring/scoring_fixture.h"
#include "scoring/update_file_menu.h"
#include "scoring/weekly_update.h"
#include "testkit/read_only.h"
#include "testkit/screen_fixture.h"

namespace {

using testkit::Player;

class UpdateScreenTest : public scoringtest::ScoringTest {
 protected:
  void SetUp() override {
    ScoringTest::SetUp();
    m.console->recordScreens_ = true;
    MakeRules({{1, 2, "0", "99", "4"}, {2, 1, "0", "99", "6"}});
    ASSERT_TRUE(testkit::CreateTableWithIndexes(PlayersFile));
    testkit::AddPlayer(Player("Elway John").Team("Denver").Jersey("7"));
    testkit::AddPlayer(Player("Elway John").Team("Denver").Jersey("7").OnRoster(1, 1).Starter());
    testkit::AddPlayer(Player("Smith Emmitt").Position(2).Team("Dallas").Jersey("22"));
    testkit::AddPlayer(Player("Smith Emmitt").Position(2).Team("Dallas").Jersey("22").OnRoster(2, 1).Starter());
    CloseAll();
    driveA = dir.path() + "/driveA";
    std::filesystem::create_directory(driveA);
    setenv("ZORVALE_DRIVE_A", driveA.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("ZORVALE_DRIVE_A");
    ScoringTest::TearDown();
  }
  // Each key waits for the screen before it, as a person types.
  void Key(int extended) {
    keys().Delay(1);
    keys().Extended(extended);
  }
  void Type(const std::string& text) {
    for (char c : text) {
      keys().Delay(1);
      keys().Type(std::string(1, c));
    }
  }
  void Esc() {
    keys().Delay(1);
    keys().Plain(KeyEscape);
  }
  // A refusal closes by itself after two seconds.
  // The field stays in edit: Del clears it a character at a time.
  void Refused(int length) {
    keys().Delay(2500);
    for (int i = 0; i < length; ++i) Key(KeyDel);
  }
  bool Showed(const std::string& text) const { return m.console->ScreenShowed(text); }
  std::string driveA;
};

TEST_F(UpdateScreenTest, TheUpdateFileIsCopiedFromDriveAImportedAndShown) {
  dir.Write("driveA/PLAY.1", scoringtest::UpdateRecord({"7", "Elway John", "1", "QB", "Denver", "2", "25"}));
  Type("C\r");   // Copy PLAY.1 File From Diskette
  Type("\r");    // Drive A
  Key(KeyF10);   // the disk is in
  Esc();         // the window, then back to the main menu
  UpdateWeeklyScoring();
  EXPECT_TRUE(Showed("FRANCHISE UPDATE"));
  EXPECT_TRUE(Showed("C  Copy PLAY.1 File From Diskette"));
  EXPECT_TRUE(Showed("Put the ZOR Update Disk for Week 1 in Drive 'A:'"));
  EXPECT_TRUE(Showed("Scoring Plays For Week 01"));
  EXPECT_TRUE(Showed("Elway John"));
  EXPECT_TRUE(Showed("Pass/TD"));
  EXPECT_EQ(testkit::ReadFile(dir.path() + "/PLAY.1"), testkit::ReadFile(driveA + "/PLAY.1"));
  EXPECT_EQ(GetFileStamp("PLAY01.DAT"), GetFileStamp("PLAY.1"));
}

TEST_F(UpdateScreenTest, AWrongDriveLetterIsRefused) {
  EXPECT_EQ(TypedDriveLetter("a:"), "A");
  EXPECT_EQ(TypedDriveLetter("c"), "C");
  EXPECT_EQ(TypedDriveLetter("Q"), "");   // no directory for Q
  EXPECT_EQ(TypedDriveLetter("1"), "");
  EXPECT_EQ(TypedDriveLetter(""), "");
}

class UpdateFlowTest : public UpdateScreenTest {
 protected:
  void SetUp() override {
    UpdateScreenTest::SetUp();
    WriteUpdateFile({{"7", "Elway John", "1", "QB", "Denver", "2", "25"},
                     {"22", "Smith Emmitt", "2", "RB", "Dallas", "1", "3"}});
  }
  std::string WeekPoints(const std::string& key) {
    const auto records = ByIndex(PlayersFile, 6, key);
    return records.empty() ? "(none)" : Field(records.front(), PlayersFile, PlayerPointsField);
  }
  std::vector<std::string> Plays() { return ByIndex(WeekPlaysFile, 1); }
};

TEST_F(UpdateFlowTest, F5ScoresPostsAndMovesTheLeagueOn) {
  Key(KeyF5);
  Key(KeyF10);    // the backup advice
  Type("Y\r");   // Ready to Update for Week 01
  Key(KeyF10);    // you should now re-set ...
  Type("\r");    // Re-Set Current Week: Yes is offered
  UpdateWeeklyScoring();
  EXPECT_TRUE(Showed("The files to back-up are 'PLAYERS.DAT' and 'PLAYS.DAT'."));
  EXPECT_TRUE(Showed("Ready to Update for Week 01"));
  EXPECT_TRUE(Showed("line-ups to week 02 unless you"));
  EXPECT_EQ(TheLeague.CurrentWeek.Text(), "02");
  EXPECT_EQ(TheLeague.LatestWeek.Text(), "02");
  EXPECT_EQ(WeekPoints("01Elway John          01"), "4");
  EXPECT_EQ(WeekPoints("01Smith Emmitt        02"), "6");
  EXPECT_EQ(WeekPoints("02Smith Emmitt        02"), "");
  EXPECT_EQ(ByIndex(PlaysFile, 1, "01").size(), 2u);
}

TEST_F(UpdateFlowTest, PlaysThatDoNotScoreAreOfferedForEditingAndTheUpdateCanStop) {
  WriteUpdateFile({{"7", "Elway John", "1", "QB", "Denver", "9", "25"}});  // no rule for type 9
  Key(KeyF5);
  Key(KeyF10);
  Type("Y\r");
  Key(KeyF10);    // unable to score all the plays
  Type("N\r");   // no editing
  Type("N\r");   // do not continue: back to the window
  Esc();
  UpdateWeeklyScoring();
  EXPECT_TRUE(Showed("***  The ZOR Was Unable to Score All the Plays. ***"));
  EXPECT_TRUE(Showed("Continue with Update"));
  EXPECT_FALSE(FileExists("PLAYS.DAT"));
  EXPECT_EQ(TheLeague.CurrentWeek.Text(), "01");
  EXPECT_EQ(GetFileStamp("PLAY01.DAT"), GetFileStamp("PLAY.1"));
}

TEST_F(UpdateFlowTest, AfterTheUnscoredPlaysBoxThePlayFormStillTakesEscape) {
  WriteUpdateFile({{"7", "Elway John", "1", "QB", "Denver", "9", "25"}});  // no rule for type 9
  Key(KeyF5);
  Key(KeyF10);
  Type("Y\r");
  Key(KeyF10);   // unable to score all the plays
  Type("Y\r");  // edit them
  Type("\r");   // all players
  Type("\r");   // the play: its form, on the play type "09"
  Esc();         // nothing changed: back to the window
  Esc();
  Type("N\r");  // do not continue
  Esc();
  UpdateWeeklyScoring();
  EXPECT_TRUE(Showed("SCORING PLAY TYPE..:"));
  EXPECT_EQ(TheLeague.CurrentWeek.Text(), "01");
}

TEST_F(UpdateFlowTest, ThePlayFormsLegendAndPlayerWindowSayWhatTheyShow) {
  for (const char* source : {"A", "B"}) {
    Key(KeyF6);
    Type(std::string(source) + "\r");
    Key(KeyIns);
    Key(KeyF10);  // the player window on the jersey field
    Esc();
    Esc();        // the form, unchanged
    Esc();        // the play window
  }
  Esc();
  UpdateWeeklyScoring();
  EXPECT_TRUE(Showed("ALL PLAYERS"));
  EXPECT_TRUE(Showed("DRAFTED PLAYERS"));
  EXPECT_FALSE(Showed("AVAILABLE PLAYERS"));
  // Every legend item ends before the bar of the next one.
  EXPECT_TRUE(Showed("ESC=Back To Play Window. END=Save Play"));
}

TEST_F(UpdateFlowTest, Week17IsPostedWithoutAReset) {
  TheLeague.CurrentWeek = TheLeague.LatestWeek = Week{17};
  DefineWeekPlaysFile(Week{17});
  ASSERT_TRUE(testkit::CreateTableWithIndexes(PlayersFile));
  testkit::AddPlayer(Player("Elway John").Team("Denver").Jersey("7").OnRoster(1, 17).Starter());
  CloseAll();
  WriteUpdateFile({{"7", "Elway John", "1", "QB", "Denver", "2", "25"}});
  Key(KeyF5);
  Key(KeyF10);
  Type("Y\r");
  UpdateWeeklyScoring();
  EXPECT_EQ(WeekPoints("17Elway John          01"), "4");
  EXPECT_EQ(TheLeague.CurrentWeek.Text(), "17");
  EXPECT_FALSE(Showed("Re-Set Current Week"));
}

TEST_F(UpdateFlowTest, F8ZeroesThePointsAfterAQuestion) {
  Key(KeyF8);
  Type("Y\r");
  Esc();
  UpdateWeeklyScoring();
  EXPECT_TRUE(Showed("Ready to Zero Week 1 Scores"));
  for (const auto& p : Plays()) EXPECT_EQ(Field(p, WeekPlaysFile, PlayPointsField), "0");
}

TEST_F(UpdateFlowTest, APlayTypedInByJerseyIsSavedUnscoredWithItsPlayersDetails) {
  Key(KeyF6);
  Type("\r");     // all players
  Key(KeyIns);
  Type("22\r");   // jersey: Smith Emmitt, RB, Dallas
  Type("\r\r");  // name and position as found
  Type("1\r");    // Run/TD
  Type("12\r");   // yards: points from POINTS
  Key(KeyEnd);
  Esc();           // the play window
  Esc();           // the update screen
  UpdateWeeklyScoring();
  EXPECT_TRUE(Showed("FRANCHISE: Hawks Nest"));
  EXPECT_TRUE(Showed("SCORING PLAY TYPE"));  // the heading after an add
  const auto plays = Plays();
  ASSERT_EQ(plays.size(), 3u);
  const std::string& p = Field(plays[1], WeekPlaysFile, PlayYardsField) == "12" ? plays[1] : plays[2];
  EXPECT_EQ(Field(p, WeekPlaysFile, PlayNameField), "Smith Emmitt");
  EXPECT_EQ(Field(p, WeekPlaysFile, PlayJerseyField), "22");
  EXPECT_EQ(Field(p, WeekPlaysFile, PlayPositionField), "02");
  EXPECT_EQ(Field(p, WeekPlaysFile, PlayTeamField), "Dallas");
  EXPECT_EQ(Field(p, WeekPlaysFile, PlayTypeField), "01");
  EXPECT_EQ(Field(p, WeekPlaysFile, PlayYardsField), "12");
  EXPECT_EQ(Field(p, WeekPlaysFile, PlayCodeField), "RB");
  EXPECT_EQ(Field(p, WeekPlaysFile, PlayPointsField), "6");
  EXPECT_EQ(Field(p, WeekPlaysFile, PlayWeekField), "01");
  EXPECT_EQ(Field(p, WeekPlaysFile, PlayScoredField), "N");
  // The import is not repeated: the hand play stays.
  Esc();
  UpdateWeeklyScoring();
  EXPECT_EQ(Plays().size(), 3u);
}

TEST_F(UpdateFlowTest, TheFormRefusesWhatItCannotFindAndAsksBeforeLeavingUnsaved) {
  Key(KeyF6);
  Type("\r");
  Key(KeyIns);
  Type("99\r");   // no such jersey: the cursor stays
  Refused(2);
  Type("7\r");    // Elway John
  Type("Nobody\r");
  Refused(20);
  Type("Elway John\r");
  Type("33\r");   // no position 33
  Refused(2);
  Type("1\r");
  Type("30\r");   // no play type 30
  Refused(2);
  Type("2\r");
  Type("x\r");    // not a yardage
  Refused(1);
  Type("10\r");
  Type("\r");     // points as looked up
  Esc();
  Type("N\r");    // back to the form
  Esc();
  Type("Y\r");    // leave without saving
  Esc();
  Esc();
  UpdateWeeklyScoring();
  for (const char* text : {"Jersey Number Not Found - F10 For Lookup", "Player Not Found - F10 For Lookup",
                           "Position Not Found - F10 For Lookup", "Play Type Not Found - F10 For Lookup",
                           "Invalid Yardage", "Escape Without Saving the Play"})
    EXPECT_TRUE(Showed(text)) << text;
  EXPECT_EQ(Plays().size(), 2u);
}

TEST_F(UpdateFlowTest, AChangedPlayKeepsItsFlagAndADeletedOneGoes) {
  Key(KeyF6);
  Type("\r");
  Type("\r");     // change the first play (Elway John's)
  Type("\r");     // play type as it is
  Key(KeyF8);
  Type("5\r");    // yards: the points looked up again
  Key(KeyF8);
  Type("9\r");    // points typed in
  Key(KeyEnd);
  Key(KeyDown);
  Key(KeyDel);
  Type("Y\r");    // Delete Play
  Esc();
  Esc();
  UpdateWeeklyScoring();
  const auto plays = Plays();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(Field(plays[0], WeekPlaysFile, PlayNameField), "Elway John");
  EXPECT_EQ(Field(plays[0], WeekPlaysFile, PlayYardsField), "5");
  EXPECT_EQ(Field(plays[0], WeekPlaysFile, PlayPointsField), "9");
  EXPECT_EQ(Field(plays[0], WeekPlaysFile, PlayScoredField), "Y");
  EXPECT_TRUE(Showed("Delete Play"));
}

// The week's plays get the checks the other tables get when the update opens them, and F5 will
// not post a week whose indexes disagree with its plays (some would reach the season's plays and
// others not, and a damaged status byte would be copied there); after the rebuild it posts.
TEST_F(UpdateFlowTest, AWeekTableWhoseIndexesDisagreeIsNamedAndNotPosted) {
  struct Damage {
    const char* what;
    bool damagedStatus;  // else a play written without its keys
    size_t posted;
  };
  for (const Damage& d : {Damage{"a play without its keys", false, 3}, Damage{"a damaged status byte", true, 1}}) {
    SCOPED_TRACE(d.what);
    for (const char* f : {"PLAYS.DAT", "PLAYS.I01", "PLAYS.I02", "PLAY01.DAT"}) std::filesystem::remove(dir.path() + "/" + f);
    Esc();
    UpdateWeeklyScoring();  // the import
    const int header = 32 + 32 * 11 + 1;
    std::string bytes = dir.Read("PLAY01.DAT");
    if (d.damagedStatus) {
      bytes[size_t(header)] = 'Q';
      dir.Write("PLAY01.DAT", bytes);
    } else {
      ASSERT_TRUE(OpenTable(WeekPlaysFile, true));
      uint32_t at = 0;
      ASSERT_EQ(dbase::WriteRecord(FileDefinitions[WeekPlaysFile].dataHandle, at, bytes.substr(size_t(header), 52)),
                dbase::Ok);
      ASSERT_TRUE(CloseTable(WeekPlaysFile));
    }
    SetFileStamp("PLAY01.DAT", GetFileStamp("PLAY.1"));  // the same import as far as the stamps go

    m.console->screens_.clear();
    Key(KeyF10);   // the indexes do not match
    Type("N\r");   // not re-indexed
    Key(KeyF5);
    Key(KeyF10);   // the backup advice
    Type("Y\r");   // Ready to Update for Week 01
    Key(KeyF10);   // refused
    Type("N\r");   // not re-indexed
    Esc();
    UpdateWeeklyScoring();
    EXPECT_TRUE(Showed("THE INDEXES OF THE WEEK 1 PLAY FILE DO NOT MATCH THE FILE"));
    EXPECT_TRUE(Showed("WEEK 1 WAS NOT UPDATED"));
    EXPECT_FALSE(FileExists("PLAYS.DAT"));
    if (!d.damagedStatus) {
      EXPECT_EQ(WeekPoints("01Smith Emmitt        02"), "");
    }
    EXPECT_EQ(TheLeague.CurrentWeek.Text(), "01");

    Key(KeyF10);
    Type("N\r");
    Key(KeyF5);
    Key(KeyF10);
    Type("Y\r");
    Key(KeyF10);   // refused
    Type("Y\r");   // re-indexed now
    if (d.damagedStatus) Key(KeyF10);  // the record with the damaged status byte, kept unindexed
    Key(KeyF5);
    Key(KeyF10);
    Type("Y\r");
    Key(KeyF10);   // re-set advice
    Type("N\r");   // no re-set
    UpdateWeeklyScoring();
    const auto season = ByIndex(PlaysFile, 1, "01");
    EXPECT_EQ(season.size(), d.posted);
    for (const std::string& p : season) EXPECT_EQ(p[0], ' ');
    EXPECT_EQ(WeekPoints("01Smith Emmitt        02"), "6");
    if (!d.damagedStatus) {
      EXPECT_EQ(WeekPoints("01Elway John          01"), "8");
    }
    EXPECT_EQ(m.console->Pending(), 0u);
  }
}

// A file of the update that cannot be written is named, once and by its own name, before anything
// is written: the week stays as a second try expects it.
TEST_F(UpdateFlowTest, AFileOfTheUpdateThatCannotBeWrittenIsNamedBeforeAnyWrite) {
  Esc();
  UpdateWeeklyScoring();  // the import
  for (const char* name : {"PLAYERS.DAT", "SYSTEMP.DAT", "PLAY01.I04", "PLAYERS.I06"}) {
    SCOPED_TRACE(name);
    const std::string week = dir.Read("PLAY01.DAT");
    testkit::ReadOnlyFile readOnly(dir.path() + "/" + name);
    if (!readOnly.Set()) GTEST_SKIP() << "a file cannot be made read only here";
    m.console->screens_.clear();
    Key(KeyF5);
    Key(KeyF10);
    Type("Y\r");
    Key(KeyF10);  // the one box
    Esc();
    UpdateWeeklyScoring();
    EXPECT_TRUE(Showed(std::string("ERROR WRITING TO ") + name + " 109"));
    EXPECT_TRUE(Showed("THE FILE CANNOT BE WRITTEN"));
    EXPECT_TRUE(Showed("WEEK 1 WAS NOT UPDATED"));
    EXPECT_FALSE(FileExists("PLAYS.DAT"));
    EXPECT_EQ(dir.Read("PLAY01.DAT").substr(0, 400 + 2 * 52), week.substr(0, 400 + 2 * 52)) << "not even scored";
    EXPECT_EQ(TheLeague.CurrentWeek.Text(), "01");
    EXPECT_EQ(m.console->Pending(), 0u);
  }
}

// A write that fails part way (a full disk) stops the pass at once with one box, and the week
// stays where it was: the update done again gives what one clean update gives.
TEST_F(UpdateFlowTest, AWriteThatFailsStopsThePassWithOneBoxAndARerunFinishesIt) {
  struct Case {
    const char* what;
    size_t failing;  // the size of the writes that fail
    bool inReset;
  };
  // A week total rewritten in PLAYERS is one record; a line-up copy is a record and the end mark.
  // The line-up copies first: the clean-up after each case leaves deleted records to write over.
  for (const Case& c : {Case{"a line-up copy", 57, true}, Case{"a week total", 56, false}}) {
    SCOPED_TRACE(c.what);
    static size_t failing = 0;
    failing = c.failing;
    dbase::SetWriteFault([](off_t, size_t n) { return n == failing ? int(dbase::DiskFull) : 0; });
    m.console->screens_.clear();
    Key(KeyF5);
    Key(KeyF10);
    Type("Y\r");
    if (c.inReset) {
      Key(KeyF10);  // re-set advice
      Type("\r");   // Yes
    }
    Key(KeyF10);  // the one box
    UpdateWeeklyScoring();
    dbase::SetWriteFault(nullptr);
    EXPECT_TRUE(Showed("ERROR WRITING TO PLAYERS 108 (THE DISK IS FULL)"));
    EXPECT_EQ(TheLeague.CurrentWeek.Text(), "01");
    EXPECT_EQ(TheLeague.LatestWeek.Text(), "01");
    EXPECT_EQ(m.console->Pending(), 0u);

    Key(KeyF5);
    Key(KeyF10);
    Type("Y\r");
    Key(KeyF10);
    Type("\r");
    UpdateWeeklyScoring();
    EXPECT_EQ(TheLeague.CurrentWeek.Text(), "02");
    EXPECT_EQ(ByIndex(PlaysFile, 1, "01").size(), 2u);
    EXPECT_EQ(WeekPoints("01Elway John          01"), "4");
    EXPECT_EQ(WeekPoints("01Smith Emmitt        02"), "6");
    EXPECT_EQ(ByIndex(PlayersFile, 6, "02").size(), 2u) << "one line-up for each player";
    EXPECT_EQ(m.console->Pending(), 0u);
    TheLeague.CurrentWeek = TheLeague.LatestWeek = Week{1};
    ASSERT_TRUE(OpenTable(PlayersFile, true));
    ASSERT_TRUE(OpenIndex(PlayersFile, 1, true));
    ASSERT_TRUE(RemoveIndexedRecords(PlayersFile, 1, "02", [] {}));
    CloseAll();
  }
}

}  // namespace
