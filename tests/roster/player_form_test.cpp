// The NFL player form: what a new player is stored as, the field checks, a change reaching every
// record of the player, and leaving without saving.
#include "roster/player_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/league_state.h"
#include "data/file_access.h"
#include "data/nfl_teams.h"
#include "machine/keys.h"
#include "roster/roster_records.h"
#include "ui/windows.h"
#include "testkit/full_disk.h"
#include "testkit/league_fixture.h"
#include "ui/toolkit.h"

namespace {

using testkit::AddPlayer;
using testkit::Player;

class PlayerFormTest : public testkit::LeagueTest {
 protected:
  void SetUp() override {
    LeagueTest::SetUp();
    ASSERT_TRUE(testkit::CreateTableWithIndexes(PlayersFile));
  }
  void Type(const std::string& text) { testkit::TypeEach(keys(), text); }
  void Key(int extended) { keys().Extended(extended); }
  // A kind 1 message closes by itself after two seconds.
  void MessageCloses() { keys().Delay(2500); }
  // Every live record of PLAYERS, in record order.
  std::vector<std::string> Records() {
    std::vector<std::string> out;
    const int32_t n = testkit::CountOf(PlayersFile);
    for (int32_t i = 1; i <= n; ++i) {
      std::string r;
      if (ReadRecord(PlayersFile, i, r) && !RecordDeleted(r)) out.push_back(r);
    }
    return out;
  }
  std::string Field(const std::string& r, int f) { return GetField(r, PlayersFile, f); }
  // The record found through index 6 (so the index entries are checked too).
  bool Find(const std::string& week, const std::string& name, const std::string& pos, std::string& record) {
    int32_t no = 0;
    return bool(FindPlayerRecord(week, name, pos, record, no));
  }
};

TEST_F(PlayerFormTest, NewPlayerIsStoredAvailableWithHisNameInTheStoredForm) {
  // Each \r ends a field, in the order last name, first name, position, team, jersey. End then
  // saves the form.
  Type("smith\rJOHN\r1\rdenver\r12\r");
  Key(KeyEnd);
  const std::string key = PlayerForm(0, PlayersByRosterName, NewPlayerLayout);
  std::string r;
  ASSERT_TRUE(Find("00", "SMITH, John", "01", r));
  EXPECT_EQ(Field(r, PlayerTeamField), "Denver");  // a team typed in lower case is the team as stored
  EXPECT_EQ(Field(r, PlayerCodeField), "QB");
  EXPECT_EQ(Field(r, PlayerJerseyField), "12");
  EXPECT_EQ(Field(r, PlayerStatusField), "0");
  EXPECT_EQ(Field(r, PlayerWeekField), "00");
  EXPECT_EQ(Field(r, PlayerStarterField), "0");
  EXPECT_EQ(Field(r, PlayerFranchiseField), "");
  // The form returns the new player's key in the index it was given, which lets a list move its
  // highlight to him. Here it is week "00", status "0", a blank franchise of two characters and
  // then the name.
  EXPECT_EQ(key, BuildKey(PlayersFile, PlayersByRosterName, r));
  EXPECT_EQ(key.substr(0, 16), "000  SMITH, John");
}

TEST_F(PlayerFormTest, BlankFirstNameStoresTheLastNameAlone) {
  // Without a first name the comma is dropped too: the stored name is "FALCONS", not "FALCONS, ".
  Type("falcons\r\r9\ratlanta\r\r");
  Key(KeyEnd);
  PlayerForm(0, PlayersByRosterName, NewPlayerLayout);
  std::string r;
  EXPECT_TRUE(Find("00", "FALCONS", "09", r));
}

// Each wrong entry is followed by a right one for the same field. If the cursor had moved on after
// a refusal, the correction would land in the next field and the stored record would be wrong.
// Kelly's number 12 is refused although he plays for another team.
TEST_F(PlayerFormTest, FieldChecksKeepTheCursorOnTheField) {
  AddPlayer(Player("KELLY, Jim").Position(1).Team("Buffalo").Jersey("12"));
  keys().recordScreens_ = true;
  Type("marino\rdan\r");
  Type("0\r");  // not a defined position
  MessageCloses();
  Type("1\r");
  Type("Xyz\r");  // not a team
  MessageCloses();
  Type("miami\r");
  Type("12\r");  // Kelly's number
  MessageCloses();
  Type("13\r");
  Key(KeyEnd);
  PlayerForm(0, PlayersByRosterName, NewPlayerLayout);
  EXPECT_TRUE(keys().ScreenShowed("Position Not Found - F10 For Window"));
  EXPECT_TRUE(keys().ScreenShowed("Invalid Team - F10 For Window"));
  EXPECT_TRUE(keys().ScreenShowed("Duplicate Jersey Numbers Not Allowed"));
  std::string r;
  ASSERT_TRUE(Find("00", "MARINO, Dan", "01", r));
  EXPECT_EQ(Field(r, PlayerJerseyField), "13");
  EXPECT_EQ(Field(r, PlayerTeamField), "Miami");
}

// A league of today takes its own teams, by name or abbreviation, and no longer those of 1992.
TEST_F(PlayerFormTest, ALeagueOfTodayTakesItsTeamsByNameOrAbbreviation) {
  std::string text, error;
  ASSERT_TRUE(NflTeamsText(2026, text, error)) << error;
  dir.Write(NflTeamsFileName, text);
  ASSERT_TRUE(LoadNflTeams(error)) << error;
  Type("marlow\rpat\r1\rjax\r\r");
  Key(KeyEnd);
  PlayerForm(0, PlayersByRosterName, NewPlayerLayout);
  std::string r;
  ASSERT_TRUE(Find("00", "MARLOW, Pat", "01", r));
  EXPECT_EQ(Field(r, PlayerTeamField), "Jacksonvil");
  EXPECT_EQ(MatchNflTeam("Las Vegas"), "Las Vegas");
  EXPECT_EQ(MatchNflTeam("LA Raiders"), "");
  EXPECT_EQ(MatchNflTeam("Phoenix"), "") << "gone since 1994";
}

// The duplicate check takes name and position together, and it runs when the form is saved, not
// while the fields are typed.
TEST_F(PlayerFormTest, SameNameAndPositionIsRefusedAnotherPositionAllowed) {
  AddPlayer(Player("SMITH, John").Position(1).Team("Denver"));
  keys().recordScreens_ = true;
  Type("smith\rjohn\r1\rdenver\r\r");
  Key(KeyEnd);  // refused: back on the last name
  MessageCloses();
  // The first two returns keep both names, "03" replaces the position, and the last two keep the
  // team and the empty jersey number.
  Type("\r\r03\r\r");  // now a wide receiver (two digits end the field)
  Key(KeyEnd);
  PlayerForm(0, PlayersByRosterName, NewPlayerLayout);
  EXPECT_TRUE(keys().ScreenShowed("Duplicate Players Not Allowed"));
  std::string r;
  EXPECT_TRUE(Find("00", "SMITH, John", "03", r));
  EXPECT_EQ(Records().size(), 2u);
}

// End does not save while a required field is blank. The form stays open, so the test still has to
// leave it through the escape question, and the table must be empty afterwards.
TEST_F(PlayerFormTest, MissingFieldsAreNamedAndNothingIsWritten) {
  keys().recordScreens_ = true;
  Type("smith\r");
  Key(KeyEnd);              // position and team blank
  keys().Extended(KeyF10);  // "Incomplete Record" waits for F10
  keys().Plain(KeyEscape);  // "Escape Without Saving New Player": Yes
  Type("Y");
  keys().Plain(KeyEnter);
  PlayerForm(0, PlayersByRosterName, NewPlayerLayout);
  EXPECT_TRUE(keys().ScreenShowed("Incomplete Record"));
  EXPECT_TRUE(Records().empty());
}

TEST_F(PlayerFormTest, EscapeAsksOnlyWhenSomethingWasTyped) {
  // No answer is queued after this Escape, so an unexpected question would find no key.
  keys().Plain(KeyEscape);  // nothing typed: closes at once
  EXPECT_EQ(PlayerForm(0, PlayersByRosterName, NewPlayerLayout), "");

  keys().recordScreens_ = true;
  Type("smith\r");
  keys().Plain(KeyEscape);
  // Enter alone takes the highlighted "No". The form must then still be open with the typed name,
  // because the second Escape asks again.
  keys().Plain(KeyEnter);   // "No": back to the form
  keys().Plain(KeyEscape);
  Type("Y");                // "Yes": closes without writing
  keys().Plain(KeyEnter);
  EXPECT_EQ(PlayerForm(0, PlayersByRosterName, NewPlayerLayout), "");
  EXPECT_TRUE(keys().ScreenShowed("Escape Without Saving New Player"));
  EXPECT_TRUE(Records().empty());
  EXPECT_EQ(TheToolkit.HighestWindow, 0);
}

TEST_F(PlayerFormTest, ChangeReachesBaseWeeklyAndWaiverRecords) {
  TheLeague.CurrentWeek = Week{2};
  TheLeague.LatestWeek = Week{3};
  const int32_t base = AddPlayer(Player("RICE, Jerry").Position(3).Team("San Franci").Jersey("80").Status('1'));
  for (int w = 1; w <= 3; ++w) AddPlayer(Player("RICE, Jerry").Position(3).Team("San Franci").Jersey("80").OnRoster(2, w));
  AddPlayer(Player("RICE, Jerry").Position(3).Team("San Franci").Jersey("80").Week(99).Status('2').WaivedBy(1));
  AddPlayer(Player("TAYLOR, John").Position(3).Team("San Franci").Jersey("82"));
  Type("\r\r");            // name unchanged
  Type("LA Raiders\r");
  Type("81\r");
  Key(KeyEnd);
  EXPECT_EQ(PlayerForm(base, PlayersByRosterName, DraftedPlayerLayout), "");
  for (const char* week : {"00", "01", "02", "03", "99"}) {
    std::string r;
    ASSERT_TRUE(Find(week, "RICE, Jerry", "03", r)) << week;
    EXPECT_EQ(Field(r, PlayerTeamField), "LA Raiders") << week;
    EXPECT_EQ(Field(r, PlayerJerseyField), "81") << week;
  }
  std::string taylor;
  ASSERT_TRUE(Find("00", "TAYLOR, John", "03", taylor));
  EXPECT_EQ(Field(taylor, PlayerTeamField), "San Franci");
  // The jersey index follows: 80 is free again, 81 taken.
  std::string key;
  int32_t no = 0;
  EXPECT_FALSE(FindKey(PlayersFile, PlayersByJersey, "80  ", key, no));
  EXPECT_TRUE(FindKey(PlayersFile, PlayersByJersey, "81  ", key, no));
}

// The name is part of the index keys, so each record needs its old entry removed as well as the
// new one added; the search under the old name must fail for base, weekly and waiver records
// alike. Only the first letter of the first name is raised, which gives "Jerry lee".
TEST_F(PlayerFormTest, NameChangeMovesEveryRecordToTheNewName) {
  const int32_t base = AddPlayer(Player("RICE, Jerry").Position(3).Team("San Franci").Status('1'));
  AddPlayer(Player("RICE, Jerry").Position(3).Team("San Franci").OnRoster(2, 1));
  AddPlayer(Player("RICE, Jerry").Position(3).Team("San Franci").Week(99).Status('2'));
  Type("rice\rjerry lee\r\r\r");
  Key(KeyEnd);
  PlayerForm(base, PlayersByRosterName, DraftedPlayerLayout);
  std::string r;
  for (const char* week : {"00", "01", "99"}) {
    EXPECT_TRUE(Find(week, "RICE, Jerry lee", "03", r)) << week;
    EXPECT_FALSE(Find(week, "RICE, Jerry", "03", r)) << week;
  }
}

TEST_F(PlayerFormTest, AFullDiskIsSaidAndTheFormStaysOpen) {
  AddPlayer(Player("KELLY, Jim").Position(1));
  (void)CloseTable(PlayersFile);
  const uintmax_t size = std::filesystem::file_size("PLAYERS.DAT");
  keys().recordScreens_ = true;
  Type("smith\rjohn\r1\rdenver\r\r");
  Key(KeyEnd);
  Key(KeyF10);              // the error box
  keys().Plain(KeyEnter);   // still in the form, on the last name (Esc waits for Enter after a box)
  keys().Plain(KeyEscape);  // leave it
  Type("Y");
  keys().Plain(KeyEnter);
  {
    testkit::FullDiskAt full(size);
    ASSERT_TRUE(full.Set());
    EXPECT_EQ(PlayerForm(0, PlayersByRosterName, NewPlayerLayout), "");
  }
  EXPECT_TRUE(keys().ScreenShowed("ERROR ADDING PLAYER DATA"));
  EXPECT_TRUE(keys().ScreenShowed("Escape Without Saving New Player"));
  EXPECT_EQ(Records().size(), 1u);
  std::string r;
  EXPECT_FALSE(Find("00", "SMITH, John", "01", r));
}

// There is no record to change, so the form returns an empty key without opening a window; no keys
// are queued for it.
TEST_F(PlayerFormTest, ChangeLayoutWithoutARecordReturnsAtOnce) {
  EXPECT_EQ(PlayerForm(0, PlayersByRosterName, DraftedPlayerLayout), "");
  EXPECT_EQ(TheToolkit.HighestWindow, 0);
}

}  // namespace
