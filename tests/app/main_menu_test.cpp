// Start-up and the main menu on the scripted machine, in a fresh league directory.
#include "app/main_menu.h"

#include <gtest/gtest.h>

#include "data/file_access.h"
#include "data/file_definitions.h"
#include "data/keys.h"
#include "data/records.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "machine/keys.h"
#include "base/league_state.h"
#include "machine/dos.h"
#include "machine/graphics.h"
#include "machine/keyboard.h"
#include "data/system_record.h"
#include "data/table_fields.h"
#include "testkit/scripted.h"
#include "testkit/screen_toolkit.h"

namespace {

// Runs the whole program against a scripted console, clock and DOS. A test writes its files,
// queues every key the run will need, calls RunZorvale and then looks at the recorded screens and
// the files. Keys must be queued beforehand because the run reads them to its end; where Pending()
// is checked, 0 proves that each prompt came as expected and took its key.
class MainMenuTest : public testkit::ScriptedTest {
 protected:
  void SetUp() override {
    ScriptedTest::SetUp();
    testkit::ResetSharedState();
    m.console->recordScreens_ = true;
    // Disk space and memory are set well above the limits, so that no warning asks for a key in
    // tests that are not about them. Drives count from A, which puts C at index 2.
    m.dos->diskFree['C' - 'A'] = 10'000'000;
    m.dos->freeMemory = 1'000'000;
    SetUpFileDefinitions();
  }
  void TearDown() override {
    CloseSystemFile();
    // The league's state is shared by all tests in the process; without this reset one test's
    // league would be seen by the next.
    testkit::ResetSharedState();
  }

  // A system file with a league name, franchises and weeks.
  void WriteSystemFile(const std::string& league, int franchises, const std::string& week = "01") {
    std::string file(SystemFileLength, ' ');
    // Positions in the system file count from 1, so position 1 is offset 0. As many bytes are
    // replaced as the text has, which keeps the file at SystemFileLength; a text longer than its
    // field would run into the next one.
    auto put = [&](int pos, const std::string& text) { file.replace(static_cast<size_t>(pos - 1), text.size(), text); };
    put(LeagueNamePos, league);
    // Slots are of equal size: "Team 3" starts two slots after FranchiseNamesPos. Slots past the
    // given number stay blank.
    for (int k = 1; k <= franchises; ++k) put(FranchiseNamesPos + FranchiseSlotSize * (k - 1), "Team " + std::to_string(k));
    put(CurrentWeekPos, week);
    put(LatestWeekPos, week);
    dir.Write("SYSTEMP.DAT", file);
  }
  // An empty roster with its nine indexes, optionally with one weekly record of week 01.
  void MakeRoster(bool weekOne) {
    ASSERT_TRUE(CreateTable(PlayersFile, true));
    // The indexes are made before the record, since AddKeys below needs all nine to take its keys.
    for (int i = 1; i <= 9; ++i) ASSERT_TRUE(CreateIndex(PlayersFile, i, true));
    if (weekOne) {
      std::string record = BlankRecord(PlayersFile);
      PutField(record, PlayersFile, PlayerNameField, "SMITH, Joe");
      PutField(record, PlayersFile, PlayerWeekField, "01");
      PutField(record, PlayersFile, PlayerStatusField, "1");
      int32_t recordNo = 0;
      ASSERT_EQ(WriteRecord(PlayersFile, recordNo, record).code, 0);
      KeyArray keys;
      // The keys are built from the finished record and added under the number recordNo holds
      // after the write, so the write has to come first.
      BuildKeys(PlayersFile, keys, record);
      ASSERT_TRUE(AddKeys(PlayersFile, keys, recordNo));
    }
    (void)CloseTable(PlayersFile);
  }
  // Chooses X at the main menu and so ends the run. It is queued last, after the keys for whatever
  // comes before the menu.
  void EndProgram() {
    keys().Type("X");
    keys().Plain(KeyEnter);
  }
  // Searches all screens recorded since the last clear, not just the one now showing. A test that
  // runs the program more than once must clear them in between, or an old screen will satisfy the
  // check.
  bool Showed(const std::string& text) const { return m.console->ScreenShowed(text); }
};

TEST_F(MainMenuTest, CommandLineSSkipsTheTitle) {
  WriteSystemFile("Test League", 4);
  MakeRoster(false);
  EndProgram();
  const ZorvaleEnd end = RunZorvale(ReadRunOptions("s"));
  EXPECT_LT(m.clock->now_, 5000) << "no title pause";
  EXPECT_TRUE(Showed("MAIN MENU"));
  EXPECT_EQ(end, ZorvaleEnd::Finished);
}

TEST_F(MainMenuTest, WithoutAPictureTheTextTitleShowsForFiveSeconds) {
  WriteSystemFile("Test League", 4);
  MakeRoster(false);
  // The wait of 6000 outlasts the title's 5000, so the title ends by its own time and not by the
  // X.
  keys().Delay(6000);  // a key would end the title at once
  EndProgram();
  RunZorvale({});
  EXPECT_GE(m.clock->now_, 5000);
  EXPECT_TRUE(Showed("MAIN MENU"));
}

TEST_F(MainMenuTest, ADamagedPictureGivesTheTextTitle) {
  WriteSystemFile("Test League", 4);
  MakeRoster(false);
  std::string noise(3000, '\0');
  // Repeatable noise: byte 0 is 13, byte 1 is 7932 % 251 = 151, and so on, with no value above
  // 250.
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919 + 13) % 251);
  // The first picture fails at once, as a PCX file starts with byte 10 and this one with 13. The
  // second starts as a PCX file does but ends after 64 bytes, inside the 128-byte header of that
  // format.
  for (const std::string& picture : {noise, std::string("\x0A\x05\x01\x04", 4) + noise.substr(0, 60)}) {
    m.console->screens_.clear();
    dir.Write("ZOREGA.PCX", picture);
    keys().Delay(6000);
    EndProgram();
    RunZorvale({});
    EXPECT_TRUE(Showed("F A N T A S Y   F O O T B A L L")) << "the text title";
    EXPECT_FALSE(InGraphicsMode());
    EXPECT_TRUE(Showed("MAIN MENU"));
    CloseSystemFile();
  }
}

TEST_F(MainMenuTest, ADamagedSystemFileIsNamedAndKeptUnlessTheUserGoesOn) {
  for (const bool goOn : {false, true}) {
    SCOPED_TRACE(goOn ? "go on" : "stop");
    m.console->screens_.clear();
    WriteSystemFile("Test League", 4);
    std::string file = dir.Read("SYSTEMP.DAT");
    file.replace(CurrentWeekPos - 1, 2, "\xf6\xf3");
    // Offset 4 is the blank between "Test" and "League". Going on must read the control character
    // there as a blank again, which is why the name is expected whole below.
    file.replace(LeagueNamePos - 1 + 4, 1, "\x02");
    dir.Write("SYSTEMP.DAT", file);
    MakeRoster(false);
    // F10 leaves the damage message; the question whether to go on follows it.
    keys().Extended(KeyF10);
    if (goOn) {
      keys().Type("Y");
      keys().Plain(KeyEnter);
      EndProgram();
    } else {
      keys().Plain(KeyEnter);  // the default, No
    }
    const ZorvaleEnd end = RunZorvale({.skipTitle = true});
    EXPECT_TRUE(Showed("THE LEAGUE NAME IS NOT VALID"));
    EXPECT_EQ(end, goOn ? ZorvaleEnd::Finished : ZorvaleEnd::DamagedSystemFile);
    EXPECT_EQ(Showed("MAIN MENU"), goOn);
    if (goOn) {
      EXPECT_EQ(TheLeague.LeagueName, "Test League");
      EXPECT_EQ(TheLeague.CurrentWeek.Text(), "01") << "a week that is no number reads as week 1";
    }
    // Holds for both answers: even when the user goes on, the repaired name and week stay in
    // memory and the damaged bytes stay in the file.
    EXPECT_EQ(dir.Read("SYSTEMP.DAT"), file) << "nothing saved over it";
    CloseSystemFile();
  }
}

TEST_F(MainMenuTest, DiskSpaceLimits) {
  struct Case { int64_t free; bool runs; bool recommends; };
  // Both limits are tested from each side: 99999 bytes free stops the program and 100000 lets it
  // run; 499999 still brings the recommendation and 500000 does not.
  const Case cases[] = {{100000, true, true}, {99999, false, false}, {499999, true, true}, {500000, true, false}};
  for (const auto& c : cases) {
    // A new machine for each row starts with no keys, screens or settings, so recording, memory
    // and disk space are set again. The league directory stays the same.
    m = machine::InstallScriptedPlatform();
    m.console->recordScreens_ = true;
    m.dos->freeMemory = 1'000'000;
    m.dos->diskFree['C' - 'A'] = c.free;
    WriteSystemFile("Test League", 4);
    MakeRoster(false);
    if (c.recommends || !c.runs) {
      keys().Delay(1);
      keys().Extended(KeyF10);
    }
    // Queued only when the menu will be reached; after a refusal these keys would stay unread and
    // fail the Pending() check.
    if (c.runs) EndProgram();
    RunZorvale({.skipTitle = true});
    EXPECT_EQ(Showed("MAIN MENU"), c.runs) << c.free;
    EXPECT_EQ(Showed("The ZOR Recommends That You Have at Least 500K of Free Disk Space"), c.recommends) << c.free;
    if (!c.runs) {
      // The shortage is 100000 - 99999 = 1 byte, which shows as 0K.
      EXPECT_TRUE(Showed("You Must Free Up About 0K of Disk Space")) << c.free;
    }
    EXPECT_EQ(m.console->Pending(), 0u) << c.free;
    CloseSystemFile();
  }
}

TEST_F(MainMenuTest, TooLittleMemoryEndsAfterTheMessage) {
  m.dos->freeMemory = 39999;
  WriteSystemFile("Test League", 4);
  MakeRoster(false);
  // Only the key that leaves the message is queued, because the run ends there without a menu.
  keys().Delay(1);
  keys().Extended(KeyF10);
  RunZorvale({.skipTitle = true});
  EXPECT_TRUE(Showed("You Don't Have Enough Memory to Run This Program"));
  EXPECT_TRUE(Showed("You Must Free Up About 0K of Memory"));
  EXPECT_FALSE(Showed("MAIN MENU"));
}

TEST_F(MainMenuTest, DefaultChoiceFollowsTheLeague) {
  struct Case { int franchises; bool weekOne; int choice; };
  // No franchises leads to choice 1, franchises without a weekly record to 2. A weekly record
  // gives 3 even when there are no franchises, as the last row shows.
  const Case cases[] = {{0, false, 1}, {4, false, 2}, {4, true, 3}, {0, true, 3}};
  for (const auto& c : cases) {
    m = machine::InstallScriptedPlatform();
    m.dos->diskFree['C' - 'A'] = 10'000'000;
    m.dos->freeMemory = 1'000'000;
    // All rows share one directory, so the old roster and its indexes go first; a weekly record
    // left from one row would turn the next one's choice into 3.
    std::remove("PLAYERS.DAT");
    for (int i = 1; i <= 9; ++i) std::remove(("PLAYERS.I0" + std::to_string(i)).c_str());
    WriteSystemFile("Test League", c.franchises);
    MakeRoster(c.weekOne);
    // The menu is not run here. The test opens the system file and loads the tables and franchises
    // itself before asking for the default choice.
    ASSERT_TRUE(OpenSystemFile("SYSTEMP.DAT"));
    SetUpReferenceTables();
    LoadFranchises();
    EXPECT_EQ(DefaultMenuChoice(), c.choice) << c.franchises << " " << c.weekOne;
    CloseSystemFile();
  }
}

TEST_F(MainMenuTest, BlankWeekShowsWeekOneAndEscapeShowsTheMenuAgain) {
  WriteSystemFile("Test League", 4, "  ");
  MakeRoster(false);
  keys().Plain(KeyEscape);
  EndProgram();
  RunZorvale({.skipTitle = true});
  EXPECT_TRUE(Showed("Week 1 "));
  EXPECT_EQ(m.console->Pending(), 0u);
}

TEST_F(MainMenuTest, MissingSystemFileAllowsOnlySetUpAndEnd) {
  // The roster must be empty: with a record in it, the absent system file would count as damage
  // and bring up a question first.
  MakeRoster(false);
  keys().Type("B");
  keys().Plain(KeyEnter);
  keys().Delay(2500);
  // F2 is refused like option B, so the week prompt must not appear. The scripted waits after both
  // let time pass before the next key.
  keys().Extended(KeyF2);
  keys().Delay(2500);
  EndProgram();
  RunZorvale({.skipTitle = true});
  EXPECT_TRUE(Showed("LEAGUE NOT SET UP"));
  EXPECT_TRUE(Showed("PLEASE SET UP YOUR LEAGUE FIRST"));
  EXPECT_FALSE(Showed("Enter Current Week"));
  EXPECT_TRUE(FileExists("SYSTEMP.DAT")) << "an empty system file is created";
}

// Beside a table that holds records, a missing or cut-short system file is the league's settings
// lost, not a new league: said, and nothing made or saved unless the user goes on; going on makes
// the file whole (blank where it was lost), so the next start is quiet.
TEST_F(MainMenuTest, AMissingOrShortSystemFileBesideRecordsIsDamageNotANewLeague) {
  WriteSystemFile("Test League", 4);
  const std::string whole = dir.Read("SYSTEMP.DAT");
  struct Case {
    const char* what;
    bool present;
    size_t length;
    std::string said;
  };
  // The first length is 0 because there is no file at all; present tells it apart from a file of
  // no bytes. Length is also how much of the original must survive when the user goes on.
  for (const Case& c : {Case{"missing", false, 0, "SYSTEMP.DAT IS MISSING"},
                        Case{"empty", true, 0, "IT HOLDS 0 OF ITS " + std::to_string(SystemFileLength) + " BYTES"},
                        Case{"ten bytes", true, 10, "IT HOLDS 10 OF ITS"},
                        Case{"cut to half", true, whole.size() / 2, "SYSTEMP.DAT IS DAMAGED: IT IS CUT SHORT"}}) {
    for (const bool goOn : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (goOn ? ", go on" : ", stop"));
      m.console->screens_.clear();
      std::remove("SYSTEMP.DAT");
      if (c.present) dir.Write("SYSTEMP.DAT", whole.substr(0, c.length));
      // One weekly record in the roster is what turns a lost system file into damage. The tables
      // are then closed so that the run opens them itself, as at a real start.
      MakeRoster(true);
      CloseEveryTable();
      keys().Extended(KeyF10);
      if (goOn) {
        keys().Type("Y");
        keys().Plain(KeyEnter);
        EndProgram();
      } else {
        keys().Plain(KeyEnter);  // the default, No
      }
      const ZorvaleEnd end = RunZorvale({.skipTitle = true});
      CloseSystemFile();
      EXPECT_TRUE(Showed(c.said));
      EXPECT_TRUE(Showed("PLAYERS.DAT HOLDS 1 RECORDS OF THIS LEAGUE"));
      EXPECT_EQ(end, goOn ? ZorvaleEnd::Finished : ZorvaleEnd::DamagedSystemFile);
      if (!goOn) {
        // Answering No must leave the directory as it was: an absent file is not created, and a
        // short one keeps its length and bytes.
        EXPECT_EQ(FileExists("SYSTEMP.DAT"), c.present) << "nothing made";
        if (c.present) {
          EXPECT_EQ(dir.Read("SYSTEMP.DAT"), whole.substr(0, c.length)) << "nothing saved over it";
        }
        continue;
      }
      const std::string made = dir.Read("SYSTEMP.DAT");
      EXPECT_EQ(made.size(), size_t(SystemFileLength));
      // What was left of the file is kept and the rest filled with blanks. For the ten-byte row,
      // bytes 0 to 9 are the old ones and all from 10 on are blank.
      EXPECT_EQ(made.substr(0, c.length), whole.substr(0, c.length));
      EXPECT_EQ(made.substr(c.length), std::string(SystemFileLength - c.length, ' '));
      m.console->screens_.clear();
      EndProgram();
      RunZorvale({.skipTitle = true});
      CloseSystemFile();
      // Both messages, missing and damaged, begin with these words, so one check rules out either.
      // No F10 was queued for this second run.
      EXPECT_FALSE(Showed("SYSTEMP.DAT IS")) << "the next start is quiet";
    }
  }
}

TEST_F(MainMenuTest, HerculesWithoutItsDriverRestartsThroughABatchFile) {
  m.console->adapter_ = AdapterHercules;
  WriteSystemFile("Test League", 4);
  // The title must not be skipped here, since S also skips the restart. No keys or roster are
  // needed, because the run ends before the menu, leaving the batch file and waiting keystrokes
  // behind.
  EXPECT_EQ(RunZorvale({}), ZorvaleEnd::Restart);
  EXPECT_EQ(dir.Read("XZOR.BAT"), "MSHERC\r\nROZUDUZU\r\n");
  EXPECT_EQ(KeystrokesWaiting(), 6);
}

TEST_F(MainMenuTest, TheEndPathPutsTheScreenBack) {
  WriteSystemFile("Test League", 4);
  MakeRoster(false);
  WriteText("DOS PROMPT C:\\>", 3, 1, 7);
  // Column 16 is just after the 15 characters of the prompt text, where DOS would have left the
  // cursor.
  SetCursorPosition(3, 16);
  EndProgram();
  RunZorvale({.skipTitle = true});
  EXPECT_EQ(testkit::Row(3, 1, 15), "DOS PROMPT C:\\>");
  EXPECT_EQ(CursorRow(), 3);
  // Row 1 was blank before the run, so anything found here would be a remnant of the menu.
  EXPECT_EQ(testkit::Row(1, 1, 3), "   ");
}

TEST_F(MainMenuTest, F2ChangesTheWeekInMemoryOnly) {
  WriteSystemFile("Test League", 4, "05");
  MakeRoster(false);
  keys().Extended(KeyF2);
  keys().Extended(KeyDel);
  keys().Type("3");
  keys().Plain(KeyEnter);
  EndProgram();
  RunZorvale({.skipTitle = true});
  EXPECT_TRUE(Showed("Enter Current Week"));
  // The week is held with two digits, "03", but shown without the leading zero.
  EXPECT_EQ(TheLeague.CurrentWeek.Text(), "03");
  EXPECT_TRUE(Showed("Week 3 ")) << "the header is drawn again with the new week";
  EXPECT_EQ(dir.Read("SYSTEMP.DAT").substr(CurrentWeekPos - 1, 2), "05") << "the stored week is left alone";
}

TEST_F(MainMenuTest, HerculesWithoutItsDriverGetsTheAdviceOnEveryPass) {
  m.console->adapter_ = AdapterHercules;
  WriteSystemFile("Test League", 4);
  MakeRoster(false);
  keys().Delay(1);
  keys().Extended(KeyF10);  // the advice on the first pass
  // F2 and Escape change nothing; they only bring the menu round again, which must sound the bell
  // and show the advice a second time.
  keys().Extended(KeyF2);   // a pass through the week prompt ...
  keys().Plain(KeyEscape);
  keys().Delay(1);
  keys().Extended(KeyF10);  // ... and the advice again
  EndProgram();
  EXPECT_EQ(RunZorvale({.skipTitle = true}), ZorvaleEnd::Finished) << "S skips the restart";
  EXPECT_TRUE(Showed("EXIT ZOR PROGRAM AND TYPE 'MSHERC' AT THE A:"));
  EXPECT_TRUE(Showed("PRESS F10 TO CONTINUE"));
  EXPECT_EQ(m.console->Pending(), 0u);
  EXPECT_GE(m.console->bells_, 2);
}

TEST_F(MainMenuTest, DamagedLeagueFilesStillReachTheMenu) {
  WriteSystemFile("Test League", 4);
  MakeRoster(false);
  const std::string garbage(1500, '\xEE');
  // Written after MakeRoster, which creates a proper index under the same name. PLAYERS.DAT itself
  // stays sound but empty, so the short system file raises no question and only the index needs
  // keys.
  dir.Write("PLAYERS.I01", garbage);          // an index that is not one
  dir.Write("SYSTEMP.DAT", std::string(300, 'Z'));  // a system file cut short
  keys().Extended(KeyF10);   // the damaged index is named
  keys().Plain(KeyEnter);    // its rebuild declined
  EndProgram();
  RunZorvale({.skipTitle = true});
  EXPECT_TRUE(Showed("ERROR  151 READING PLAYERS.I01"));
  EXPECT_TRUE(Showed("Select Option"));
  // Choice 3 depends on finding a weekly record, so an index that cannot be read must lead to one
  // of the other choices.
  EXPECT_NE(DefaultMenuChoice(), 3) << "a damaged index finds no weekly record";
}

}  // namespace
