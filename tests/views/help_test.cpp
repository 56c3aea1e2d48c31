/*
 * Tests the help window in its two modes against a real help table and index. A help screen is a
 * run of records sharing one key, topic plus number, with the title as the first record. Tests
 * build such screens with AddScreen, queue the keys, call ShowHelp, and then look at the screen or
 * read the records back with StoredTexts. Keys have to be queued before the call, because ShowHelp
 * runs until it closes or the script is empty. In edit mode ShowHelp writes the lines back to the
 * same table.
 */
#include "views/help.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/file_access.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "data/table_fields.h"
#include "ui/colours.h"
#include "ui/input.h"
#include "machine/keys.h"
#include "base/league_state.h"
#include "machine/video.h"
#include "ui/menus.h"
#include "base/text.h"
#include "ui/messages.h"
#include "ui/windows.h"
#include "testkit/full_disk.h"
#include "testkit/scripted.h"
#include "testkit/screen_toolkit.h"
#include "ui/toolkit.h"
#include "testkit/league_fixture.h"

namespace {

using testkit::Row;

class HelpTest : public testkit::ScriptedTest {
 protected:
  void SetUp() override {
    ScriptedTest::SetUp();
    SetUpFileDefinitions();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without the
    // system file.
    ASSERT_EQ(CreateSystemFile("SYSTEMP.DAT", std::string(SystemFileLength, ' ')).code, 0);
    testkit::ResetSharedState();
  }
  // Tests that end with the script exhausted never reach the normal close, so the files are closed
  // here and the shared state is reset for the next test. The results are ignored because the
  // files may already be closed.
  void TearDown() override {
    (void)CloseIndex(HelpFile, HelpByScreen);
    (void)CloseTable(HelpFile);
    CloseSystemFile();
    testkit::ResetSharedState();
  }

  void Press(int extended, int times = 1) { testkit::PressEach(keys(), extended, times); }
  void Typed(const std::string& text) { testkit::TypeEach(keys(), text); }
  // An empty help table and index, closed again.
  void MakeHelpFile() {
    // ASSERT leaves only this helper. A failure marks the test as failed, but the calling test
    // carries on.
    ASSERT_TRUE(CreateTable(HelpFile, true));
    ASSERT_TRUE(CreateIndex(HelpFile, HelpByScreen, true));
    (void)CloseIndex(HelpFile, HelpByScreen);
    (void)CloseTable(HelpFile);
  }
  // One record per text (title first), written the way the program writes them.
  void AddScreen(const std::string& topic, int screen, const std::vector<std::string>& texts) {
    // Every text gets the same key, so the index has to accept duplicates and keep them in the
    // order added; otherwise the title would not come first.
    for (const std::string& text : texts) {
      std::string record = BlankRecord(HelpFile);
      PutField(record, HelpFile, HelpTopicField, topic);
      // Keeps the last four digits: 7 gives "00007" and then "0007", 20 gives "000020" and then
      // "0020". A number above 9999 would lose its leading digits.
      std::string digits = "0000" + std::to_string(screen);
      PutField(record, HelpFile, HelpScreenField, digits.substr(digits.size() - 4));
      PutField(record, HelpFile, HelpTextField, text);
      // Starts at 0 for each new record; the number WriteRecord leaves here is the one the key
      // must point to.
      int32_t recordNo = 0;
      ASSERT_EQ(WriteRecord(HelpFile, recordNo, record).code, 0);
      ASSERT_TRUE(AddKey(HelpFile, HelpByScreen, HelpKey(topic, screen), recordNo));
    }
  }
  // The texts of the key's live records in index order.
  std::vector<std::string> StoredTexts(const std::string& key) {
    std::vector<std::string> texts;
    std::string found;
    int32_t recordNo = 0;
    // EXPECT is used because ASSERT cannot appear in a function that returns a value.
    EXPECT_TRUE(OpenIndex(HelpFile, HelpByScreen, true));
    FileResult ok = FindKey(HelpFile, HelpByScreen, key, found, recordNo);
    // Stops at the first entry of another screen or when the index has no next one. Only the first
    // key.size() characters are compared.
    while (ok && found.compare(0, key.size(), key) == 0) {
      std::string record;
      EXPECT_EQ(ReadRecord(HelpFile, recordNo, record).code, 0);
      // A deleted record can still be met through the index, so it is skipped here and the walk
      // goes on.
      if (!RecordDeleted(record)) texts.push_back(GetField(record, HelpFile, HelpTextField));
      ok = NextKey(HelpFile, HelpByScreen, found, recordNo);
    }
    (void)CloseIndex(HelpFile, HelpByScreen);
    return texts;
  }
  // Shows the screen and leaves it open: the script runs out while the list waits.
  void ShowOpen(const std::string& topic, int screen) {
    // The exception leaves the window on the display for the caller to inspect. If ShowHelp
    // returned by itself, as it does for a screen without records, this check would fail.
    EXPECT_THROW(ShowHelp(topic, screen, 3), machine::ScriptExhausted);
  }
  // Rows count from 1, which leaves 0 free to mean not found. The topmost match wins.
  static int RowWith(const std::string& text) {
    for (int r = 1; r <= ScreenHeight; ++r)
      if (ScreenRowText(r).find(text) != std::string::npos) return r;
    return 0;
  }
};

TEST_F(HelpTest, KeyIsTopicInEightAndFourDigits) {
  EXPECT_EQ(HelpKey("SETUP", 7), "SETUP   0007");
  EXPECT_EQ(HelpKey("SETUP", 20), "SETUP   0020");
  EXPECT_EQ(HelpKey("MAINMENU", 10), "MAINMENU0010");
  EXPECT_EQ(HelpKey("FILEINDEXING", 3), "FILEINDE0003");
}

TEST_F(HelpTest, ShowsTheScreenOfItsOwnKeyOnly) {
  MakeHelpFile();
  // The neighbours are chosen to be confused with 7: 70 and 17 contain the digit, and SETUPX
  // begins with the same five letters. None of their texts may appear.
  AddScreen("SETUP", 70, {"WRONG ONE", "Seventy"});
  AddScreen("SETUP", 7, {"LEAGUE NAME HELP SCREEN", "Seven first", "Seven second"});
  AddScreen("SETUP", 17, {"WRONG TOO", "Seventeen"});
  AddScreen("SETUPX", 7, {"WRONG THREE", "Other topic"});
  ShowOpen("SETUP", 7);
  const int first = RowWith("Seven first");
  ASSERT_NE(first, 0) << ScreenDump();
  EXPECT_NE(Row(first + 1).find("Seven second"), std::string::npos);
  EXPECT_EQ(RowWith("Seventy"), 0);
  EXPECT_EQ(RowWith("Seventeen"), 0);
  EXPECT_EQ(RowWith("Other topic"), 0);
  // Two lines: rows 10-15, the title on the window's second row, the lines from its fourth.
  EXPECT_EQ(first, 13);
  EXPECT_NE(Row(11).find("League Name"), std::string::npos);
}

TEST_F(HelpTest, TopicLongerThanEightIsCut) {
  MakeHelpFile();
  AddScreen("FILEINDE", 2, {"PLAYER FILE HELP SCREEN", "Rebuilds the player indexes"});
  // Asks with the full twelve letters, while the records are stored under the eight that remain.
  ShowOpen("FILEINDEXING", 2);
  EXPECT_NE(RowWith("Rebuilds the player indexes"), 0) << ScreenDump();
}

// The key is written in its stored form of twelve characters and split after the eighth.
struct TitleCase {
  std::string key;
  std::string title;
  std::string shown;
};

class HelpTitleTest : public HelpTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(HelpTitleTest, TitleIsPrepared) {
  const TitleCase& c = GetParam();
  MakeHelpFile();
  AddScreen(c.key.substr(0, 8), std::stoi(c.key.substr(8)), {c.title, "Text"});
  // The topic is trimmed so that ShowHelp receives "SETUP" and has to pad it itself.
  ShowOpen(TrimText(c.key.substr(0, 8)), std::stoi(c.key.substr(8)));
  EXPECT_NE(RowWith(c.shown), 0) << ScreenDump();
}

// The space also ends the hex escape; a letter from A to F directly after it would be read as
// another digit.
const std::string Bar = "\xB3 Help";

// "Draft Night" has 11 characters, so 26 blanks are split 13 and 13. With an odd remainder the
// extra blank goes to the right: "Week" leaves 33, split 16 and 17.
INSTANTIATE_TEST_SUITE_P(
    Titles, HelpTitleTest,
    ::testing::Values(
        // Two upper-case words before HELP SCREEN: the words alone, capitalised, centred in 37.
        TitleCase{"MAINMENU0002", "DRAFT NIGHT HELP SCREEN",
                  std::string(13, ' ') + "Draft Night" + std::string(13, ' ') + Bar},
        TitleCase{"SETUP   0004", "fantasy POINTS help screen",
                  std::string(5, ' ') + "Fantasy Points Help Screen" + std::string(6, ' ') + Bar},
        TitleCase{"SETUP   0005", "WEEK",
                  std::string(16, ' ') + "Week" + std::string(17, ' ') + Bar},
        // The one screen whose title is shown as prepared: neither centred nor followed by " Help".
        TitleCase{"MAINMENU0010", "END ZOR PROGRAM HELP SCREEN", "End Zor Program"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(HelpTest, MainMenuTenHasNoBar) {
  MakeHelpFile();
  AddScreen("MAINMENU", 10, {"END ZOR PROGRAM HELP SCREEN", "Ends the program"});
  ShowOpen("MAINMENU", 10);
  const int row = RowWith("End Zor Program");
  // One text line gives a window on rows 11 to 15, so the title on its second row is at 12.
  ASSERT_EQ(row, 12) << ScreenDump();
  EXPECT_EQ(Row(row).find("Help"), std::string::npos) << Row(row);
  EXPECT_EQ(Row(row).find('\xB3'), std::string::npos) << Row(row);
}

TEST_F(HelpTest, TitleWithoutLinesShowsOneBlankLine) {
  MakeHelpFile();
  AddScreen("SETUP", 3, {"EMPTY HELP SCREEN"});
  ShowOpen("SETUP", 3);
  // One list row: rows 11-15, columns 16-62.
  EXPECT_EQ(static_cast<unsigned char>(testkit::Char(11, 16)), 201) << ScreenDump();
  EXPECT_EQ(static_cast<unsigned char>(testkit::Char(15, 16)), 200);
  EXPECT_NE(Row(12).find("Empty"), std::string::npos);
  // The frame stands in columns 16 and 62, which leaves 17 to 61, or 45 columns, for the text.
  EXPECT_EQ(Row(14, 17, 45), std::string(45, ' '));
}

TEST_F(HelpTest, BlankLinesInsideTheTextDoNotHideTheLastLines) {
  MakeHelpFile();
  AddScreen("SETUP", 8, {"GAPS HELP SCREEN", "First", "", "Third", "", "Fifth", "", ""});
  ShowOpen("SETUP", 8);
  const int first = RowWith("First");
  ASSERT_NE(first, 0) << ScreenDump();
  EXPECT_NE(Row(first + 2).find("Third"), std::string::npos) << ScreenDump();
  EXPECT_NE(Row(first + 4).find("Fifth"), std::string::npos) << ScreenDump();
  // The blank lines at the end are dropped: five list rows.
  EXPECT_EQ(static_cast<unsigned char>(testkit::Char(first + 5, 16)), 200) << ScreenDump();
}

TEST_F(HelpTest, LongScreenScrollsToItsLastLine) {
  MakeHelpFile();
  std::vector<std::string> texts{"LONG HELP SCREEN"};
  for (int i = 1; i <= 30; ++i) texts.push_back("Line " + std::to_string(i));
  AddScreen("SETUP", 9, texts);
  // More moves than there are lines, so the bar is sure to reach the end of the list.
  Press(KeyDown, 40);
  ShowOpen("SETUP", 9);
  // At most 25 text lines are shown.
  EXPECT_NE(RowWith("Line 25"), 0) << ScreenDump();
  EXPECT_EQ(RowWith("Line 26"), 0) << ScreenDump();
}

TEST_F(HelpTest, AScreenLongerThanTheWindowSaysThereIsMore) {
  MakeHelpFile();
  std::vector<std::string> texts{"LONG HELP SCREEN"};
  for (int i = 1; i <= 12; ++i) texts.push_back("Line " + std::to_string(i));
  AddScreen("SETUP", 9, texts);
  AddScreen("SETUP", 7, {"SHORT HELP SCREEN", "Text"});
  keys().recordScreens_ = true;
  Press(KeyPgDn);
  // Each ShowHelp call needs its own Escape, queued just before it.
  Typed("\x1b");
  ShowHelp("SETUP", 9, 3);
  Typed("\x1b");
  ShowHelp("SETUP", 7, 3);
  // The screens shown: the first page, the last page, the short screen.
  std::vector<std::string> shown;
  for (const std::string& screen : keys().screens_)
    if (screen.find("Line 1 ") != std::string::npos || screen.find("Line 12") != std::string::npos ||
        screen.find("Text") != std::string::npos)
      shown.push_back(screen);
  ASSERT_GE(shown.size(), 3u);
  EXPECT_NE(shown.front().find("PgDn=More"), std::string::npos) << shown.front();
  for (size_t k = 1; k < shown.size(); ++k) EXPECT_EQ(shown[k].find("PgDn=More"), std::string::npos) << shown[k];
}

TEST_F(HelpTest, EscapeClosesAndLeavesTheScreenAsItWas) {
  MakeHelpFile();
  AddScreen("SETUP", 7, {"A HELP SCREEN", "Text"});
  // Taken before the window opens, so the comparison at the end proves that the covered area was
  // restored.
  const std::string before = ScreenDump();
  keys().recordScreens_ = true;
  Typed("\x1b");
  ShowHelp("SETUP", 7, 4);
  EXPECT_TRUE(keys().ScreenShowed("Text"));
  EXPECT_EQ(ScreenDump(), before);
  EXPECT_FALSE(FileDefinitions[HelpFile].dataOpen);
  EXPECT_FALSE(FileDefinitions[HelpFile].indexOpen[1]);
}

TEST_F(HelpTest, ScreenWithoutRecordsShowsNothing) {
  MakeHelpFile();
  AddScreen("SETUP", 7, {"A HELP SCREEN", "Text"});
  const std::string before = ScreenDump();
  // Screen 6 sorts just before the stored 7, so accepting the next key after a miss would show the
  // wrong text.
  ShowHelp("SETUP", 6, 3);  // would throw if it waited for a key
  EXPECT_EQ(ScreenDump(), before);
  EXPECT_FALSE(FileDefinitions[HelpFile].dataOpen);
}

TEST_F(HelpTest, MissingHelpFileIsReported) {
  keys().recordScreens_ = true;
  // No help file was made in this test, so the open fails, and the error box needs F10 to go away.
  Press(KeyF10);
  ShowHelp("SETUP", 7, 3);
  EXPECT_TRUE(keys().ScreenShowed("ERROR OPENING HELP DATA  ")) << ScreenDump();
}

TEST_F(HelpTest, MissingHelpIndexIsReportedAndTheTableClosed) {
  MakeHelpFile();
  AddScreen("SETUP", 7, {"LEAGUE NAME HELP SCREEN", "The name of the league"});
  // Closes the files first, so that the index is not in use when it is deleted and ShowHelp has to
  // open it again.
  CloseEveryTable();
  std::remove((dir.path() + "/HELPFILE.I01").c_str());
  keys().recordScreens_ = true;
  Press(KeyF10);
  ShowHelp("SETUP", 7, 3);
  EXPECT_TRUE(keys().ScreenShowed("ERROR OPENING HELP INDEX  ")) << ScreenDump();
  // The table opens before the index fails, so the error path has to close it again.
  EXPECT_FALSE(FileDefinitions[HelpFile].dataOpen);
}

TEST_F(HelpTest, HookShowsHelpOfTheContext) {
  MakeHelpFile();
  AddScreen("MAINMENU", 3, {"SELECT STARTING PLAYERS HELP SCREEN", "Starters score"});
  InstallHelp();
  ASSERT_NE(TheToolkit.HelpHook, nullptr);
  EXPECT_THROW(TheToolkit.HelpHook("MAINMENU", 3, 3), machine::ScriptExhausted);
  EXPECT_NE(RowWith("Starters score"), 0) << ScreenDump();
}

// Help-input mode: every line of the screen, the title first, is edited in place.
class HelpEditTest : public HelpTest {
 protected:
  void SetUp() override {
    HelpTest::SetUp();
    MakeHelpFile();
    AddScreen("SETUP", 7, {"TITLE LINE", "Two", "Three", "Four", "Five"});
    // Set after HelpTest::SetUp, which resets the shared state.
    TheLeague.HelpEditMode = true;
  }
  // Empties the field under the bar (Del at the first position until nothing is left).
  void Blank(const std::string& text) {
    // One Del per character, so the text must be exactly what the field holds. The bar stays on
    // the line; the caller moves on with Enter or ends with Escape.
    Press(KeyDel, static_cast<int>(text.size()));
  }
};

TEST_F(HelpEditTest, ShowsTheKeyAsTitleAndTwentyFiveRows) {
  Typed("\r\r\r\r\r");
  EXPECT_THROW(ShowHelp("SETUP", 7, 3), machine::ScriptExhausted);
  EXPECT_NE(RowWith("SETUP   0007"), 0) << ScreenDump();
  EXPECT_NE(RowWith("TITLE LINE"), 0) << ScreenDump();
  EXPECT_NE(RowWith("Five"), 0) << ScreenDump();
}

TEST_F(HelpEditTest, BlankingTheLastTwoLinesStoresThree) {
  // Three Enters pass the title, "Two" and "Three" and put the bar on "Four".
  Typed("\r\r\r");
  Blank("Four");
  Typed("\r");
  Blank("Five");
  // Escape ends the edit and stores it, including the line just blanked; it does not cancel.
  Typed("\x1b");
  ShowHelp("SETUP", 7, 3);
  EXPECT_EQ(StoredTexts("SETUP   0007"), (std::vector<std::string>{"TITLE LINE", "Two", "Three"}));
  // The new lines went in before the old ones went; the next edit uses the freed records again.
  EXPECT_EQ(testkit::CountOf(HelpFile), 8);
  // Saving unchanged text writes three records again. They fit in the five freed ones, so the
  // count stays at 8 instead of growing to 11.
  Typed("\x1b");
  ShowHelp("SETUP", 7, 3);
  EXPECT_EQ(StoredTexts("SETUP   0007"), (std::vector<std::string>{"TITLE LINE", "Two", "Three"}));
  EXPECT_EQ(testkit::CountOf(HelpFile), 8);
}

// The edited lines are written before the old ones are deleted: a disk that fills up half way
// (as a program ended half way) leaves the old text whole.
TEST_F(HelpEditTest, AFullDiskLeavesTheOldTextWhole) {
  const uint64_t size = std::filesystem::file_size(dir.path() + "/HELPFILE.DAT");
  keys().recordScreens_ = true;
  Typed("\r");
  Blank("Two");
  Typed("\x1b");
  Press(KeyF10, 4);
  {
    // Five lines are to be written, since the blanked one in the middle still counts, but there is
    // room for only two more records. The writing therefore fails part way, and the block ends the
    // limit before the texts are read back.
    testkit::FullDiskAt full(size + 2 * static_cast<uint64_t>(FileDefinitions[HelpFile].recordLength));
    ASSERT_TRUE(full.Set());
    ShowHelp("SETUP", 7, 3);
  }
  EXPECT_TRUE(keys().ScreenShowed("ERROR PUTTING HELP DATA")) << ScreenDump();
  EXPECT_EQ(StoredTexts("SETUP   0007"), (std::vector<std::string>{"TITLE LINE", "Two", "Three", "Four", "Five"}));
}

TEST_F(HelpEditTest, BlankingLineTwoStoresFiveAndShowsThemAll) {
  Typed("\r");
  Blank("Two");
  Typed("\x1b");
  ShowHelp("SETUP", 7, 3);
  // A blank line between others keeps its place as an empty record; only blank lines at the end
  // are dropped.
  EXPECT_EQ(StoredTexts("SETUP   0007"), (std::vector<std::string>{"TITLE LINE", "", "Three", "Four", "Five"}));

  // Back in normal mode, the empty record must not end the text early.
  TheLeague.HelpEditMode = false;
  ShowOpen("SETUP", 7);
  EXPECT_NE(RowWith("Five"), 0) << ScreenDump();
}

TEST_F(HelpEditTest, TypedTextOfANewScreenIsStored) {
  Typed("NEW HELP SCREEN\r");  // typing to the end of a line would go on by itself
  Typed("Typed line\r");
  Typed("\x1b");
  // Screen 12 has no records. In edit mode that opens empty lines to type in, where the normal
  // mode shows nothing.
  ShowHelp("SETUP", 12, 3);
  EXPECT_EQ(StoredTexts("SETUP   0012"), (std::vector<std::string>{"NEW HELP SCREEN", "Typed line"}));
  EXPECT_EQ(StoredTexts("SETUP   0007").size(), 5u);
}

TEST_F(HelpEditTest, AllBlankRemovesTheScreen) {
  // These must match the texts stored in SetUp, because their lengths set the number of Del
  // presses.
  for (const char* t : {"TITLE LINE", "Two", "Three", "Four", "Five"}) {
    Blank(t);
    Typed("\r");
  }
  Typed("\x1b");
  ShowHelp("SETUP", 7, 3);
  EXPECT_TRUE(StoredTexts("SETUP   0007").empty());
}

}  // namespace
