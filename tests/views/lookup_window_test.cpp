/*
 * Runs the look-up window over small tables with scripted keys and clicks, then checks the list,
 * the returned request and which files stay open. Input is queued before the call, because the
 * window keeps reading it until something ends it. The request works both ways: the window writes
 * the bar's key, line, record and window number back into it, so passing the same object again
 * resumes from there. The window is still open after a normal return, which is what lets the tests
 * read its lines, and they close it before calling again.
 */
#include "views/lookup_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "data/file_access.h"
#include "ui/colours.h"
#include "ui/input.h"
#include "machine/keys.h"
#include "base/league_state.h"
#include "ui/menus.h"
#include "base/text.h"
#include "ui/windows.h"
#include "testkit/league_fixture.h"
#include "ui/toolkit.h"

namespace {

using testkit::AddPlayer;
using testkit::Player;

// Two digits keep text order equal to number order, which the index tests rely on:
// Numbered("Player", 4) gives "Player04", which sorts before "Player10". From 100 on the width
// grows and that order is lost.
std::string Numbered(const char* stem, int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%02d", stem, n);
  return buf;
}

// Index 1 of PLAYERS: week, roster status, franchise, name, position number.
std::string RosterPrefix(int week, int franchise) { return Numbered("", week) + "1" + Numbered("", franchise); }

// One call of the look-up window: the players in name order, two columns, and how it ended.
struct Call : LookupRequest {
  // The column specs are packed digits: widths take two per column ("2002" is 20 and 2),
  // alignments one, and the heading ends each column's part with "!". Tests override only what
  // they are about.
  Call() {
    fileNo = PlayersFile;
    title = "Players";
    alignments = "11";
    widths = "2002";
    fieldList = "0203";
    heading = "Name!PN!";
  }
  Outcome outcome = Outcome::Escaped;
  int key = 0;
};

// The window changes the request in place, while the way it ended comes back separately. Copying
// both into the Call lets a test check everything on one object after the call.
int Show(Call& c) {
  const Choice r = LookupWindow(c);
  c.outcome = r.outcome;
  c.key = r.key;
  return c.key;
}

// The text of list line r of the window as the screen shows it, trimmed.
std::string ScreenLine(int win, int r) {
  const WindowSlot& w = WindowAt(win);
  return TrimText(testkit::Row(w.top + w.headerRows + r - 1, w.left + 1, w.innerWidth));
}

// The first column (the name) of every line of the window, as shown.
std::vector<std::string> Names(int win) {
  // The result has one entry per body row, with "" for unfilled lines, so comparing whole vectors
  // also proves that nothing follows the last entry. It goes through GetListCell, whereas
  // ScreenLine reads the screen; tests that check both catch a list and a display that differ.
  std::vector<std::string> names;
  const WindowSlot& w = WindowAt(win);
  for (int r = 1; r <= w.bodyRows; ++r) names.push_back(GetListCell(r, 1, win));
  return names;
}

int ScreenRowOfLine(int win, int r) { return WindowAt(win).top + WindowAt(win).headerRows + r - 1; }

// Gives each test a fresh, empty PLAYERS table with its indexes. A fatal failure here keeps the
// test body from running against a missing table.
class LookupWindowTest : public testkit::LeagueTest {
 protected:
  void SetUp() override {
    LeagueTest::SetUp();
    ASSERT_TRUE(testkit::CreateTableWithIndexes(PlayersFile));
  }
  // count weekly records of week 1 for the franchise, "Player01" ... in name order.
  void AddRoster(int franchise, int count, const char* stem = "Player") {
    // Positions run 2 to 9 and then 1, so position order differs from name order. With
    // RosterPrefix(1, 2) being "01102", a roster of franchise 2 sorts after everything of
    // franchise 1, whatever the stem.
    for (int i = 1; i <= count; ++i)
      AddPlayer(Player(Numbered(stem, i)).Position(1 + i % 9).Team("Denver").OnRoster(franchise, 1));
  }
  // The indexes and the data file as a program would leave them before calling the window.
  void CloseAll() {
    // Results are dropped on purpose: this only brings the files to a closed state, so that a test
    // can tell what the window itself opened and closed.
    for (int i = 1; i <= FileDefinitions[PlayersFile].indexCount; ++i) (void)CloseIndex(PlayersFile, i);
    (void)CloseTable(PlayersFile);
  }
  // Extended and plain keys are queued separately because their codes overlap: 68 is F10 as an
  // extended key but the letter D as a plain one.
  void Key(int extended) { keys().Extended(extended); }
  void Enter() { keys().Plain(KeyEnter); }
  void Escape() { keys().Plain(KeyEscape); }
};

// ---------------------------------------------------------------------------------------------
// Empty windows

struct EmptyCase {
  // Becomes the suffix of the generated test name, so it must be unique in the suite and hold no
  // spaces.
  const char* what;
  bool withOthers;  // records exist, none with the prefix
  bool byExitKey;
};

class EmptyWindowTest : public LookupWindowTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(EmptyWindowTest, EnterDoesNothingEscAndExitKeysEnd) {
  const EmptyCase& p = GetParam();
  // The other records are keyed "01101...", below the wanted "01102". The index is then not empty,
  // yet a search from the start key finds nothing at or after it.
  if (p.withOthers) AddRoster(1, 5);
  Call c;
  c.startKey = RosterPrefix(1, 2);
  // Five characters cover week (2), roster status (1) and franchise (2), so the list is held to
  // one franchise's roster for one week.
  c.prefixLength = 5;
  c.exitKeys = {KeyF2, KeyIns};
  Enter();  // ignored: nothing to choose
  Key(KeyDown);
  Key(KeyPgDn);
  Key(KeyEnd);
  if (p.byExitKey)
    Key(KeyIns);
  else
    Escape();
  EXPECT_EQ(Show(c), p.byExitKey ? KeyIns : KeyEscape);
  EXPECT_EQ(c.outcome, p.byExitKey ? Outcome::ExitKey : Outcome::Escaped);
  // An empty list still opens a window. A window number of 0 is what the opening failures further
  // down return.
  ASSERT_NE(c.win, 0);
  EXPECT_EQ(LookupLinesFilled(c.win), 0);
  EXPECT_EQ(c.current.recordNo, 0);
  for (int r = 1; r <= WindowAt(c.win).bodyRows; ++r) EXPECT_EQ(ScreenLine(c.win, r), "") << r;
  // With no record under the bar there is no key to hand back, so the caller's start key must
  // survive unchanged.
  EXPECT_EQ(c.startKey, RosterPrefix(1, 2));
  // Nothing left in the queue proves that the window read every key up to the last one. Had Enter
  // ended it, the keys after it would still be pending.
  EXPECT_EQ(keys().Pending(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, EmptyWindowTest,
                         ::testing::Values(EmptyCase{"EmptyTable", false, false}, EmptyCase{"EmptyTableExit", false, true},
                                           EmptyCase{"NoKeyWithPrefix", true, false},
                                           EmptyCase{"NoKeyWithPrefixExit", true, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// ---------------------------------------------------------------------------------------------
// The frame, heading and the first page

TEST_F(LookupWindowTest, DefaultGeometryTitleHeadingAndFirstPage) {
  // Franchise 1 comes first in the index, so the page can only start with "Back01" if the window
  // seeks to the prefix.
  AddRoster(1, 3);
  AddRoster(2, 4, "Back");
  Call c;
  c.startKey = RosterPrefix(1, 2);
  c.prefixLength = 5;
  Escape();
  Show(c);
  const WindowSlot& w = WindowAt(c.win);
  // 20 + 2 + one gap + 4 = 27 columns, centred; rows 8-19.
  EXPECT_EQ(w.top, 8);
  EXPECT_EQ(w.bottom, 19);
  EXPECT_EQ(w.right - w.left + 1, 27);
  // On 80 columns, 27 leave 53 free: 26 go to the left of the window and 27 to the right, which
  // puts its first column at 27.
  EXPECT_EQ(w.left, 27);
  // Rows 8 to 19 are 12 rows; the top frame, the heading and the bottom frame take three, leaving
  // nine.
  EXPECT_EQ(w.bodyRows, 9);
  EXPECT_NE(testkit::Row(8).find("Players"), std::string::npos);
  // Heading parts aligned to their columns: the list row starts at window column 2, column 1 at gap + 1.
  EXPECT_EQ(testkit::Row(9, w.left + 2, 23), PadRight("Name", 20) + " PN");
  EXPECT_EQ(Names(c.win), (std::vector<std::string>{"Back01", "Back02", "Back03", "Back04", "", "", "", "", ""}));
  EXPECT_EQ(testkit::Attr(ScreenRowOfLine(c.win, 1), w.left + 1), TheToolkit.BarAttr[ListScheme]);
  EXPECT_EQ(c.startKey.substr(0, 5), RosterPrefix(1, 2));
  // The returned key is the full index key of the record under the bar, not just the prefix passed
  // in: five characters of prefix, then the name padded to 20.
  EXPECT_EQ(c.startKey.substr(5, 20), PadRight("Back01", 20));
}

TEST_F(LookupWindowTest, GivenGeometryAndPlainHeading) {
  AddRoster(1, 2);
  Call c;
  c.geometry = LookupGeometry(11, 3, 22, 77);
  // Without a "!" the heading is not split into column parts; it is shown as given from the first
  // column inside the frame, leading blanks included.
  c.heading = "     Posn";
  Escape();
  Show(c);
  const WindowSlot& w = WindowAt(c.win);
  EXPECT_EQ(w.top, 11);
  EXPECT_EQ(w.left, 3);
  EXPECT_EQ(w.bottom, 22);
  EXPECT_EQ(w.right, 77);
  EXPECT_EQ(testkit::Row(12, 4, 9), "     Posn");
  EXPECT_EQ(GetListCell(1, 1, c.win), "Player01");
}

// ---------------------------------------------------------------------------------------------
// Up and Down

TEST_F(LookupWindowTest, DownOnTheLastRecordOfAPrefixDoesNothing) {
  AddRoster(1, 3);
  AddRoster(2, 5, "Back");
  Call c;
  c.startKey = RosterPrefix(1, 1);
  c.prefixLength = 5;
  for (int i = 0; i < 5; ++i) Key(KeyDown);
  Enter();
  EXPECT_EQ(Show(c), KeyEnter);
  EXPECT_EQ(c.outcome, Outcome::Chosen);
  EXPECT_EQ(c.current.line, 3);
  EXPECT_EQ(c.startKey.substr(5, 8), "Player03");
  EXPECT_EQ(Names(c.win)[3], "");
}

TEST_F(LookupWindowTest, DownOnTheLastLineScrollsUntilThePrefixEnds) {
  AddRoster(1, 5);
  AddRoster(2, 3, "Back");
  Call c;
  c.geometry = LookupGeometry(5, 10, 10, 40);  // three list lines
  c.startKey = RosterPrefix(1, 1);
  c.prefixLength = 5;
  for (int i = 0; i < 6; ++i) Key(KeyDown);
  Enter();
  Show(c);
  ASSERT_EQ(WindowAt(c.win).bodyRows, 3);
  EXPECT_EQ(Names(c.win), (std::vector<std::string>{"Player03", "Player04", "Player05"}));
  EXPECT_EQ(ScreenLine(c.win, 3).substr(0, 8), "Player05");
  EXPECT_EQ(c.current.line, 3);
  EXPECT_EQ(c.startKey.substr(5, 8), "Player05");
}

TEST_F(LookupWindowTest, UpOnTheFirstLineScrollsInTheEntryBefore) {
  AddRoster(1, 6);
  Call c;
  c.startKey = RosterPrefix(1, 1) + PadRight("Player04", 20);
  c.prefixLength = 5;
  Key(KeyUp);
  Key(KeyUp);
  Key(KeyUp);
  Key(KeyUp);  // Player01 is the first of the prefix
  Enter();
  Show(c);
  EXPECT_EQ(Names(c.win)[0], "Player01");
  EXPECT_EQ(ScreenLine(c.win, 1).substr(0, 8), "Player01");
  EXPECT_EQ(Names(c.win)[5], "Player06");
  EXPECT_EQ(c.startKey.substr(5, 8), "Player01");
}

// ---------------------------------------------------------------------------------------------
// Pages

TEST_F(LookupWindowTest, PageDownAndUpAcrossSeveralPagesComeBackToTheSameFirstLine) {
  AddRoster(1, 40);
  AddRoster(2, 3, "Back");
  Call c;
  c.startKey = RosterPrefix(1, 1);
  c.prefixLength = 5;
  Key(KeyPgDn);
  Key(KeyPgDn);
  Key(KeyPgDn);
  Escape();
  Show(c);
  // Lines 1-9, 10-18, 19-27, 28-36.
  EXPECT_EQ(Names(c.win)[0], "Player28");
  EXPECT_EQ(Names(c.win)[8], "Player36");
  // Page Down leaves the bar on the last filled line of the new page, here Player36, and not on
  // the line it came from.
  EXPECT_EQ(c.current.line, 9);
  // Returning does not close the window. Without this the next call would open a second one on top
  // of it.
  CloseWindow(c.win);

  // Back from the fourth page: one page ends just before its first line.
  c.current.line = 1;
  c.startKey = RosterPrefix(1, 1) + PadRight("Player28", 20);
  Key(KeyPgUp);
  Escape();
  Show(c);
  EXPECT_EQ(Names(c.win)[0], "Player19");
  EXPECT_EQ(Names(c.win)[8], "Player27");
  EXPECT_EQ(c.current.line, 1);
  CloseWindow(c.win);

  // Three pages back to the first line, then one page down to the partial last page.
  c.current.line = 1;
  c.startKey = RosterPrefix(1, 1) + PadRight("Player28", 20);
  // The first lines go from Player28 to Player19, Player10 and Player01.
  Key(KeyPgUp);
  Key(KeyPgUp);
  Key(KeyPgUp);
  Key(KeyPgUp);  // already at the first entry: nothing
  Escape();
  Show(c);
  EXPECT_EQ(Names(c.win)[0], "Player01");
  EXPECT_EQ(ScreenLine(c.win, 1).substr(0, 8), "Player01");
  EXPECT_EQ(Names(c.win)[8], "Player09");
  CloseWindow(c.win);

  c.startKey = RosterPrefix(1, 1) + PadRight("Player28", 20);
  c.current.line = 1;
  Key(KeyPgDn);
  Key(KeyPgDn);  // nothing after Player40 within the prefix
  Enter();
  Show(c);
  EXPECT_EQ(Names(c.win), (std::vector<std::string>{"Player37", "Player38", "Player39", "Player40", "", "", "", "", ""}));
  EXPECT_EQ(c.current.line, 4);
  EXPECT_EQ(c.startKey.substr(5, 8), "Player40");
}

TEST_F(LookupWindowTest, PageUpStopsAtThePrefixStart) {
  AddRoster(1, 4, "Alpha");
  AddRoster(2, 20);
  Call c;
  c.startKey = RosterPrefix(1, 2) + PadRight("Player05", 20);
  c.prefixLength = 5;
  // Only four entries of the prefix precede Player05, and before them comes franchise 1. The page
  // is filled from Player01 down to Player09 rather than showing four lines or borrowing from the
  // other roster.
  Key(KeyPgUp);
  Enter();
  Show(c);
  EXPECT_EQ(Names(c.win)[0], "Player01");
  EXPECT_EQ(Names(c.win)[8], "Player09");
  EXPECT_EQ(c.current.line, 1);
}

// ---------------------------------------------------------------------------------------------
// Home, End, F10

TEST_F(LookupWindowTest, HomeAndEndStayWithinThePrefix) {
  // Rosters on both sides of franchise 2 make sure that Home and End stop at the prefix and not at
  // the ends of the index.
  AddRoster(1, 3, "Alpha");
  AddRoster(2, 12);
  AddRoster(3, 3, "Zed");
  Call c;
  c.startKey = RosterPrefix(1, 2) + PadRight("Player05", 20);
  c.prefixLength = 5;
  Key(KeyEnd);
  Enter();
  Show(c);
  EXPECT_EQ(Names(c.win), (std::vector<std::string>{"Player12", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(c.current.line, 1);
  EXPECT_EQ(c.startKey.substr(5, 8), "Player12");
  CloseWindow(c.win);

  // This call starts from the key the End call returned, Player12, so Home has to search back for
  // the first entry of the prefix.
  Key(KeyHome);
  Enter();
  Show(c);
  EXPECT_EQ(Names(c.win)[0], "Player01");
  EXPECT_EQ(Names(c.win)[8], "Player09");
  EXPECT_EQ(c.current.line, 1);
}

TEST_F(LookupWindowTest, HomeAndEndWithoutAPrefixGoToTheEndsOfTheIndex) {
  AddRoster(1, 3, "Alpha");
  AddRoster(2, 3);
  Call c;
  // No prefix length is set, so this text is only a starting position and does not limit the list.
  // That is why Home below reaches Alpha01 of franchise 1.
  c.startKey = RosterPrefix(1, 2);
  Key(KeyEnd);
  Enter();
  Show(c);
  EXPECT_EQ(c.startKey.substr(5, 8), "Player03");
  CloseWindow(c.win);
  Key(KeyHome);
  Enter();
  Show(c);
  EXPECT_EQ(c.startKey.substr(5, 7), "Alpha01");
}

struct FindCase {
  const char* what;
  const char* typed;
  const char* firstLine;
};

class FindTest : public LookupWindowTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindTest, TheTypedTextStartsThePageWithinThePrefix) {
  for (const char* name : {"Baker", "Dawson", "Moon", "Rice"})
    AddPlayer(Player(name).OnRoster(2, 1));
  // Sorts directly after Rice in the index, as "01103Aaron". A search for "Zzz" within "01102"
  // runs onto this entry, and the window must fall back to Rice instead of showing it.
  AddPlayer(Player("Aaron").OnRoster(3, 1));
  Call c;
  c.startKey = RosterPrefix(1, 2);
  c.prefixLength = 5;
  // The label is repeated in the search prompt, and the number after it is the index that the
  // order stands for.
  c.orders.order[1] = {"Player Name", 1, 20};
  // The prompt is gone by the time the call returns, so screens have to be kept while it runs for
  // the later check to find it.
  keys().recordScreens_ = true;
  Key(KeyF10);
  keys().Type(GetParam().typed);
  // The first Enter ends the prompt; the second chooses the line that was found.
  Enter();
  Enter();
  EXPECT_EQ(Show(c), KeyEnter);
  EXPECT_TRUE(keys().ScreenShowed("ENTER Player Name TO FIND"));
  EXPECT_EQ(Names(c.win)[0], GetParam().firstLine);
  EXPECT_EQ(c.current.line, 1);
  EXPECT_EQ(TrimText(c.startKey.substr(5, 20)), GetParam().firstLine);
}

INSTANTIATE_TEST_SUITE_P(Cases, FindTest,
                         ::testing::Values(FindCase{"Exact", "Moon", "Moon"}, FindCase{"Between", "Foo", "Moon"},
                                           FindCase{"BeforeAll", "A", "Baker"},
                                           FindCase{"PastTheLastOfThePrefix", "Zzz", "Rice"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(LookupWindowTest, EscapeInTheFindPromptKeepsThePage) {
  AddRoster(1, 12);
  Call c;
  c.orders.order[1] = {"Player Name", 1, 20};
  Key(KeyPgDn);
  Key(KeyF10);
  Escape();  // leaves the prompt
  Enter();
  Show(c);
  EXPECT_EQ(Names(c.win)[0], "Player10");
  EXPECT_EQ(c.startKey.substr(5, 8), "Player12");
}

// ---------------------------------------------------------------------------------------------
// F9 display order

TEST_F(LookupWindowTest, ChoosingTheSameOrderChangesNothing) {
  AddRoster(1, 12);
  CloseAll();
  Call c;
  c.orders.order[1] = {"Player Name", 1, 20};
  c.orders.order[2] = {"Player Position", 2, 0};
  c.orders.order[3] = {"NFL Team", 3, 10};
  keys().recordScreens_ = true;
  Key(KeyDown);
  Key(KeyDown);
  Key(KeyF9);
  Enter();  // "Player Name", the order shown
  Escape();
  Show(c);
  EXPECT_TRUE(keys().ScreenShowed("SELECT DISPLAY ORDER"));
  EXPECT_EQ(c.indexNo, 1);
  EXPECT_EQ(Names(c.win)[0], "Player01");
  EXPECT_EQ(c.current.line, 3);
  EXPECT_EQ(c.startKey.substr(5, 8), "Player03");
  EXPECT_EQ(testkit::Attr(ScreenRowOfLine(c.win, 3), WindowAt(c.win).left + 1), TheToolkit.BarAttr[ListScheme]);
}

TEST_F(LookupWindowTest, ChoosingAnotherOrderSwitchesIndexKeepingTheRecordAndClosesWhatItOpened) {
  // Positions 1..9 by name order; index 2 orders by position number.
  const char* names[] = {"Dawson", "Allen", "Moon", "Baker"};
  // By name the order is Allen, Baker, Dawson, Moon; by position it is Moon, Baker, Allen, Dawson.
  // Baker is second in both, so the test can tell keeping the record from keeping the line.
  const int positions[] = {5, 3, 1, 2};
  for (int i = 0; i < 4; ++i)
    AddPlayer(Player(names[i]).Position(positions[i]).OnRoster(2, 1));
  CloseAll();
  Call c;
  c.startKey = RosterPrefix(1, 2);
  c.prefixLength = 5;
  c.orders.order[1] = {"Player Name", 1, 20};
  c.orders.order[3] = {"Player Position", 2, 0};  // a gap in the orders is not offered
  Key(KeyDown);  // Baker
  Key(KeyF9);
  // One Down is enough to reach the order stored in slot 3, because the menu lists only the slots
  // that are filled.
  Key(KeyDown);
  Enter();  // "Player Position"
  Enter();
  Show(c);
  EXPECT_EQ(c.indexNo, 2);
  // Moon (1), Baker (2), Allen (3), Dawson (5); Baker stays highlighted, on line 1.
  EXPECT_EQ(Names(c.win)[0], "Baker");
  EXPECT_EQ(Names(c.win)[2], "Dawson");
  EXPECT_EQ(Names(c.win)[3], "");
  EXPECT_EQ(c.current.line, 1);
  // The key is built afresh from the record the window reports, which shows that the returned
  // start key belongs to index 2 and would not be usable with index 1.
  EXPECT_EQ(c.startKey, BuildKey(PlayersFile, 2, [&] {
              std::string r;
              EXPECT_EQ(ReadRecord(PlayersFile, c.current.recordNo, r).code, 0);
              return r;
            }()));
  // All files were closed before the call, so the window opened them itself and must leave none
  // open, including index 1, which it left when the order changed.
  for (int i = 1; i <= FileDefinitions[PlayersFile].indexCount; ++i)
    EXPECT_FALSE(FileDefinitions[PlayersFile].indexOpen[size_t(i)]) << i;
  EXPECT_FALSE(FileDefinitions[PlayersFile].dataOpen);
  // Home in the new order starts with the lowest position.
  CloseWindow(c.win);
  // The request still holds index 2 and the prefix from the first call, so Home goes to position
  // 1, which is Moon.
  Key(KeyHome);
  Enter();
  Show(c);
  EXPECT_EQ(Names(c.win)[0], "Moon");
}

TEST_F(LookupWindowTest, FilesTheCallerOpenedStayOpen) {
  // The counterpart of the test above: an index the window switches away from, or to, must not be
  // closed when the caller had it open.
  AddRoster(1, 3);  // the fixture left PLAYERS and its indexes open
  Call c;
  c.orders.order[1] = {"Player Name", 1, 20};
  c.orders.order[2] = {"Player Position", 2, 0};
  Key(KeyF9);
  Key(KeyDown);
  Enter();
  Escape();
  Show(c);
  EXPECT_EQ(c.indexNo, 2);
  EXPECT_TRUE(FileDefinitions[PlayersFile].indexOpen[1]);
  EXPECT_TRUE(FileDefinitions[PlayersFile].indexOpen[2]);
  EXPECT_TRUE(FileDefinitions[PlayersFile].dataOpen);
}

// ---------------------------------------------------------------------------------------------
// Exit keys, F1, return values

TEST_F(LookupWindowTest, ExitKeysTakePrecedenceAndLettersNeverCount) {
  AddRoster(1, 3);
  Call c;
  c.exitKeys = {KeyF10, KeyF9};  // the caller's own
  // With a name order defined, F10 would normally open the search prompt. Ending the window
  // instead shows that the caller's exit keys are looked at first.
  c.orders.order[1] = {"Player Name", 1, 20};
  Key(KeyDown);
  keys().Type("DC");  // plain 68 and 67: letters, not F10 and F9
  Key(KeyF10);
  EXPECT_EQ(Show(c), KeyF10);
  EXPECT_EQ(c.current.line, 2);
  EXPECT_EQ(c.startKey.substr(5, 8), "Player02");
  // An exit key also hands back the record under the bar, so a caller can act on it without Enter.
  EXPECT_GT(c.current.recordNo, 0);
  EXPECT_EQ(keys().Pending(), 0u);
}

TEST_F(LookupWindowTest, F1ShowsTheHelpScreenOfTheCaller) {
  AddRoster(1, 2);
  // Static because the hook is a lambda without captures, which can reach only static variables.
  static std::string topic;
  static int screen = 0;
  TheToolkit.HelpHook = [](const std::string& t, int s, int) {
    topic = t;
    screen = s;
  };
  TheLeague.HelpContext = "UPDATE";
  Call c;
  c.helpNumber = 10;
  Key(KeyF1);
  // The hook reads no key, so this Escape goes to the look-up window and ends it.
  Escape();
  Show(c);
  EXPECT_EQ(topic, "UPDATE");
  EXPECT_EQ(screen, 10);
}

TEST_F(LookupWindowTest, TheReturnedKeyAndLineBringTheWindowBackAsItWas) {
  AddRoster(1, 20);
  Call c;
  c.startKey = RosterPrefix(1, 1);
  c.prefixLength = 5;
  c.exitKeys = {KeyRight};
  Key(KeyPgDn);
  Key(KeyUp);
  Key(KeyUp);  // line 7: Player16
  Key(KeyRight);
  EXPECT_EQ(Show(c), KeyRight);
  const std::vector<std::string> before = Names(c.win);
  EXPECT_EQ(c.current.line, 7);
  CloseWindow(c.win);
  Key(KeyRight);
  Show(c);
  EXPECT_EQ(Names(c.win), before);
  EXPECT_EQ(c.current.line, 7);
  EXPECT_EQ(c.startKey.substr(5, 8), "Player16");
}

TEST_F(LookupWindowTest, LinesAboveShowEarlierEntriesOverTheStartKey) {
  AddRoster(1, 12);
  Call c;
  c.startKey = RosterPrefix(1, 1) + PadRight("Player06", 20);
  c.prefixLength = 5;
  c.linesAbove = 2;
  Enter();
  Show(c);
  EXPECT_EQ(Names(c.win)[0], "Player04");
  EXPECT_EQ(c.current.line, 1);
}

// ---------------------------------------------------------------------------------------------
// Row formats

TEST_F(LookupWindowTest, PlayerFormatFindsTheFranchiseThroughIndexSix) {
  testkit::SetFranchises({"Bears", "Lions", "Vikings"});
  // Only roster records of the current week decide the franchise shown. Elway therefore belongs to
  // Lions (week 2), and Rice, held only in week 1, to nobody.
  TheLeague.CurrentWeek = Week{2};
  AddPlayer(Player("Elway John").Position(1).Team("Denver"));
  AddPlayer(Player("Moon Warren").Position(1).Team("Houston"));
  AddPlayer(Player("Rice Jerry").Position(3).Team("San Franci"));
  // Elway held by Lions in week 2 (and by Bears in week 1); Rice by Vikings in week 1 only.
  AddPlayer(Player("Elway John").Position(1).Team("Denver").OnRoster(1, 1));
  AddPlayer(Player("Elway John").Position(1).Team("Denver").OnRoster(2, 2));
  AddPlayer(Player("Rice Jerry").Position(3).Team("San Franci").OnRoster(3, 1));
  // Same name, other position: not the same player.
  AddPlayer(Player("Moon Warren").Position(2).Team("Houston").OnRoster(3, 2));
  CloseAll();
  Call c;
  c.rowFormat = LookupPlayerFranchise;
  c.startKey = "000";
  c.prefixLength = 3;
  c.widths = "20021810";
  c.alignments = "1111";
  c.heading = "Franchise!PN!Player!NFL Team!";
  Escape();
  Show(c);
  EXPECT_EQ(GetListCell(1, 1, c.win), "Lions");
  EXPECT_EQ(GetListCell(1, 2, c.win), "QB");
  EXPECT_EQ(GetListCell(1, 3, c.win), "Elway John");
  EXPECT_EQ(GetListCell(1, 4, c.win), "Denver");
  // Moon has a week 2 record for Vikings, but with position 2 where this row has 1. Matching on
  // the name alone would show Vikings here.
  EXPECT_EQ(GetListCell(2, 1, c.win), "");
  EXPECT_EQ(GetListCell(2, 3, c.win), "Moon Warren");
  EXPECT_EQ(GetListCell(3, 1, c.win), "");
  EXPECT_EQ(GetListCell(3, 2, c.win), "WR");
  EXPECT_EQ(GetListCell(4, 3, c.win), "");
  // The window opened index 6 for the franchise search in addition to the one it lists by, so it
  // has to close that one too.
  EXPECT_FALSE(FileDefinitions[PlayersFile].indexOpen[6]);
}

TEST_F(LookupWindowTest, WeekPointsGoToTheStarterOrTheNonStarterColumn) {
  AddPlayer(Player("Allen Marcus").Position(2).Team("LA Raiders").OnRoster(1, 1).Points("12").Starter());
  AddPlayer(Player("Byner Earnest").Position(2).Team("Washington").OnRoster(1, 1).Points("7"));
  Call c;
  c.rowFormat = LookupWeekPoints;
  c.widths = "2002100505";
  // 1 aligns a column left and 2 aligns it right, here the two points columns.
  c.alignments = "11122";
  Escape();
  Show(c);
  const std::vector<std::vector<std::string>> expected = {{"Allen Marcus", "RB", "LA Raiders", "12", ""},
                                                          {"Byner Earnest", "RB", "Washington", "", "7"}};
  for (int r = 1; r <= 2; ++r)
    for (int col = 1; col <= 5; ++col)
      EXPECT_EQ(GetListCell(r, col, c.win), expected[size_t(r - 1)][size_t(col - 1)]) << r << "," << col;
  // Right-aligned points: the starter's 12 ends at the column's last cell.
  const WindowSlot& w = WindowAt(c.win);
  // Column starts are packed two digits each and count from 1 at the first cell inside the frame,
  // hence the + 1 for the frame and the - 1 for the count.
  const int colStart = w.left + 1 + SpecField(w.columnStarts, 4, 2) - 1;
  EXPECT_EQ(testkit::Row(ScreenRowOfLine(c.win, 1), colStart, 5), "   12");
}

struct PlayFormatCase {
  const char* what;
  int fileNo;
  int format;
  const char* widths;
  std::vector<std::string> cells;
};

// Built on the league fixture directly, since each case creates the table it needs instead of
// PLAYERS.
class PlayFormatTest : public testkit::LeagueTest, public ::testing::WithParamInterface<PlayFormatCase> {};

TEST_P(PlayFormatTest, ShowsTheFieldsOfTheFormat) {
  const PlayFormatCase& p = GetParam();
  ASSERT_TRUE(testkit::CreateTableWithIndexes(p.fileNo));
  // Position and play type are stored as numbers; the row formats turn them into "WR" and
  // "Reception/TD", while the plain field list shows fields as stored.
  testkit::AddPlay(p.fileNo, testkit::Play("Rice Jerry").Position(3).Team("San Franci").Jersey("80").Type(3)
                                 .Yards("45").Points("6").Week(1));
  Call c;
  c.fileNo = p.fileNo;
  c.rowFormat = p.format;
  c.widths = p.widths;
  c.alignments = "111122";
  c.heading = "";
  keys().Plain(KeyEscape);
  Show(c);
  for (size_t i = 0; i < p.cells.size(); ++i) EXPECT_EQ(GetListCell(1, int(i) + 1, c.win), p.cells[i]) << i;
  // An empty heading gives its row to the list, leaving only the top frame line as header.
  EXPECT_EQ(WindowAt(c.win).headerRows, 1);  // no heading row
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayFormatTest,
    ::testing::Values(
        PlayFormatCase{"WeekPlaysByName", WeekPlaysFile, LookupPlayByName, "181002200303",
                       {"Rice Jerry", "San Franci", "WR", "Reception/TD", "45", "6"}},
        PlayFormatCase{"WeekPlaysByPosition", WeekPlaysFile, LookupPlayByPosition, "180210200303",
                       {"Rice Jerry", "WR", "San Franci", "Reception/TD", "45", "6"}},
        PlayFormatCase{"SeasonPlays", PlaysFile, LookupSeasonPlay, "250303", {"Reception/TD", "45", "6"}},
        PlayFormatCase{"FieldList", PlaysFile, LookupFieldList, "0420", {"80", "Rice Jerry"}}),
    [](const auto& info) { return std::string(info.param.what); });

// ---------------------------------------------------------------------------------------------
// The mouse

class LookupMouseTest : public LookupWindowTest {
 protected:
  void SetUp() override {
    LookupWindowTest::SetUp();
    // The console must report a mouse before InitMouse looks for one.
    m.console->mouse_ = true;
    InitMouse();
  }
};

TEST_F(LookupMouseTest, FrameArrowsScrollAndLinesAreChosenByClicks) {
  AddRoster(1, 30);
  Call c;
  c.geometry = LookupGeometry(5, 10, 12, 40);
  c.exitKeys = {KeyRight};
  // The right frame is column 40; the list lines are screen rows 7-11, the frame line below row 12.
  keys().Click(11, 40);  // last line: Down
  keys().Delay(1);
  keys().Click(10, 40);  // second to last: PgDn
  keys().Delay(1);
  keys().Click(8, 40);   // second: PgUp
  keys().Delay(1);
  keys().Click(7, 40);   // first: Up (scrolls: the bar is on line 1)
  keys().Delay(1);
  // The first click on a line only moves the bar there. Only a click on the line that already has
  // the bar counts as Enter.
  keys().Click(9, 20);   // line 3: highlight
  keys().Delay(1);
  keys().Click(9, 20);   // the highlighted line: Enter
  ASSERT_EQ(Show(c), KeyEnter);
  ASSERT_EQ(WindowAt(c.win).bodyRows, 5);
  // Down on line 1 moves the bar to line 2; PgDn fills from Player06 (bar on line 5); PgUp goes
  // back five entries (Player01, bar on line 1); Up at the top does nothing.
  EXPECT_EQ(Names(c.win)[0], "Player01");
  EXPECT_EQ(c.current.line, 3);
  EXPECT_EQ(c.startKey.substr(5, 8), "Player03");
  // The scroll marks beside the first and last lines, the right arrow mark next to the corner.
  EXPECT_EQ(static_cast<unsigned char>(testkit::Char(7, 40)), 24);
  EXPECT_EQ(static_cast<unsigned char>(testkit::Char(11, 40)), 25);
  EXPECT_EQ(static_cast<unsigned char>(testkit::Char(12, 39)), 26);
  // 205 is the double horizontal line of the DOS character set, so the frame is unbroken here. The
  // cast matters because codes above 127 would be negative where char is signed.
  EXPECT_EQ(static_cast<unsigned char>(testkit::Char(12, 11)), 205);  // no left arrow: Left is no exit key
}

TEST_F(LookupMouseTest, ClicksOnTheFrameLineBelowActOnlyAsExitKeys) {
  AddRoster(1, 3);
  Call c;
  c.exitKeys = {KeyLeft};  // Left only
  // The clicks are queued before the window exists, so its default place is written out: rows 8 to
  // 19, columns 27 to 53.
  const int bottom = 19;
  const int left = 27, right = 53;
  keys().Click(bottom, right - 1);  // Right: not an exit key here
  keys().Delay(1);
  keys().Click(10 + 5, 30);  // a blank line: nothing
  keys().Delay(1);
  keys().Click(bottom, left + 1);  // Left
  EXPECT_EQ(Show(c), KeyLeft);
  EXPECT_EQ(c.current.line, 1);
  EXPECT_EQ(static_cast<unsigned char>(testkit::Char(bottom, left + 1)), 27);
}

TEST_F(LookupMouseTest, ClickingTheHighlightedLineOfAnEmptyWindowDoesNothing) {
  Call c;
  keys().Click(10, 30);
  keys().Delay(1);
  Escape();
  EXPECT_EQ(Show(c), KeyEscape);
}

// ---------------------------------------------------------------------------------------------
// Opening failures

TEST_F(LookupWindowTest, AMissingIndexIsReported) {
  AddRoster(1, 1);  // a table with records: only File Indexing can index it
  CloseAll();
  std::remove("PLAYERS.I03");
  Call c;
  c.indexNo = 3;
  keys().recordScreens_ = true;
  Key(KeyF10);  // closes the error box
  // The F10 closed the error box, but the caller is told Escape, so a failed opening looks like a
  // cancelled look-up with window 0.
  EXPECT_EQ(Show(c), KeyEscape);
  EXPECT_EQ(c.win, 0);
  EXPECT_TRUE(keys().ScreenShowed("UNABLE TO OPEN INDEX FILE PLAYERS.I03 ERROR 101"));
  EXPECT_EQ(TheToolkit.HighestWindow, 0);
}

TEST_F(LookupWindowTest, AMissingDataFileIsReportedAndTheIndexClosedAgain) {
  CloseAll();
  // Only the data file is removed. The index opens first and the failure comes after it, so the
  // index has to be closed again on the way out.
  std::remove("PLAYERS.DAT");
  Call c;
  keys().recordScreens_ = true;
  Key(KeyF10);
  EXPECT_EQ(Show(c), KeyEscape);
  EXPECT_EQ(c.win, 0);
  EXPECT_TRUE(keys().ScreenShowed("UNABLE TO OPEN DATA FILE PLAYERS ERROR 101"));
  EXPECT_FALSE(FileDefinitions[PlayersFile].indexOpen[1]);
}

TEST_F(LookupWindowTest, AGeometryWithoutRoomForALineOpensNothing) {
  CloseAll();
  Call c;
  c.geometry = LookupGeometry(10, 5, 11, 40);  // frame and heading only
  // No key is queued: the call has to give up by itself without waiting for input.
  EXPECT_EQ(Show(c), KeyEscape);
  EXPECT_EQ(c.win, 0);
  EXPECT_EQ(TheToolkit.HighestWindow, 0);
  EXPECT_FALSE(FileDefinitions[PlayersFile].indexOpen[1]);
  EXPECT_FALSE(FileDefinitions[PlayersFile].dataOpen);
}

// ---------------------------------------------------------------------------------------------
// Refilling and nesting

TEST_F(LookupWindowTest, FillLookupPageShowsChangedRecordsAndEachWindowKeepsItsOwnState) {
  AddRoster(1, 3);
  AddRoster(2, 3, "Back");
  Call left;
  left.geometry = LookupGeometry(8, 3, 21, 38);
  left.startKey = RosterPrefix(1, 1);
  left.prefixLength = 5;
  left.exitKeys = {KeyRight};
  Key(KeyDown);
  Key(KeyRight);
  ASSERT_EQ(Show(left), KeyRight);

  Call right;
  // The two windows stand side by side and are open together, so each needs its own prefix and bar
  // line.
  right.geometry = LookupGeometry(8, 43, 21, 78);
  right.startKey = RosterPrefix(1, 2);
  right.prefixLength = 5;
  right.exitKeys = {KeyLeft};
  Key(KeyLeft);
  ASSERT_EQ(Show(right), KeyLeft);
  ASSERT_NE(left.win, right.win);

  // A player added to franchise 1 shows in the left window only when it is refilled.
  AddPlayer(Player("Player00").OnRoster(1, 1));
  // Four lines are now filled, Player00 sorting first, and the last argument becomes the bar's
  // line. Only the left window is touched; the right one keeps its list and prefix.
  EXPECT_EQ(FillLookupPage(left.win, RosterPrefix(1, 1), 5, 0, 2), 4);
  EXPECT_EQ(Names(left.win)[0], "Player00");
  EXPECT_EQ(ScreenLine(left.win, 1).substr(0, 8), "Player00");
  EXPECT_EQ(LookupLevelOf(left.win).currentLine, 2);
  EXPECT_EQ(Names(right.win)[0], "Back01");
  EXPECT_EQ(LookupLevelOf(right.win).prefix, RosterPrefix(1, 2));
  EXPECT_EQ(LookupLevelOf(left.win).prefix, RosterPrefix(1, 1));
  // 0 stands for no window, as after a failed opening, and fills nothing.
  EXPECT_EQ(FillLookupPage(0, "", 0, 0, 1), 0);

  // Once closed, its slot may hold another window: that one is not refilled.
  CloseWindow(left.win);
  const int other = OpenWindow(2, 2, 6, 30, ListScheme);
  // The freed slot is given out again, so the old number now means an ordinary window. The next
  // check shows that refilling depends on more than the number being in use.
  ASSERT_EQ(other, left.win);
  EXPECT_EQ(FillLookupPage(other, RosterPrefix(1, 1), 5, 0, 1), 0);
  EXPECT_EQ(GetListCell(1, 1, other), "");
}

}  // namespace
