// League set-up in a real terminal, as a new commissioner does it: name, eight franchises with
// divisions and playoffs, the options, positions, play types and point rules; then a second start
// finds every value back on the screens and in SYSTEMP.DAT.
#include <gtest/gtest.h>

#include <string>

#include "testkit/e2e_league.h"

namespace {

using testkit::PtyRig;

// A menu item by its letter.
void Option(PtyRig& rig, const char* letter) {
  rig.Type(letter);
  rig.Key(VTERM_KEY_ENTER);
}

// An ESC byte also begins the sequences that terminals send for cursor and function keys, so the
// pause keeps the next key from being read together with it.
void Escape(PtyRig& rig) {
  rig.Key(VTERM_KEY_ESCAPE);
  rig.WaitForQuiet();
}

// Not for text that fills its field: the cursor has then moved on already, and Enter would act on
// the next field.
void Answer(PtyRig& rig, const std::string& text) {
  rig.Type(text);
  rig.Key(VTERM_KEY_ENTER);
}

// The order counts: the name at index k is expected in franchise slot k of SYSTEMP.DAT.
const char* const Franchises[] = {"Bears", "Lions", "Colts", "Dolphins", "Eagles", "Falcons", "Giants", "Hawks"};

// A failed ASSERT leaves only this function, so the caller has to look at HasFatalFailure before
// it goes on.
void SetUpTheLeague(PtyRig& rig) {
  Option(rig, "A");
  ASSERT_TRUE(rig.WaitForText("Set Player Point Assignments"));
  Option(rig, "A");
  ASSERT_TRUE(rig.WaitForText("Enter The Name of Your League"));
  Answer(rig, "Sunday Stompers");
  ASSERT_TRUE(rig.WaitForText("Select Option"));

  Option(rig, "B");
  ASSERT_TRUE(rig.WaitForText("FRANCHISE SET UP AND DRAFT ORDER"));
  for (const char* name : Franchises) Answer(rig, name);
  rig.FunctionKey(2);
  ASSERT_TRUE(rig.WaitForText("Do You Want to Use Divisions"));
  rig.Key(VTERM_KEY_ENTER);  // Yes
  ASSERT_TRUE(rig.WaitForText("ESC=Setup Menu"));
  ASSERT_TRUE(rig.WaitForText("Giants"));
  Answer(rig, "East");
  Answer(rig, "West");
  Escape(rig);
  ASSERT_TRUE(rig.WaitForText("Select Number of Weeks of Playoffs"));
  rig.Type("B");
  rig.Key(VTERM_KEY_ENTER);
  // Waits for the text to go away; an Escape sent while the playoff menu is still open could close
  // that instead of the division screen.
  ASSERT_TRUE(rig.WaitFor([&] { return !rig.ScreenHas("Weeks of Playoffs"); }, "the playoff menu closed"));
  Escape(rig);
  ASSERT_TRUE(rig.WaitForText("Select Option"));

  Option(rig, "C");
  ASSERT_TRUE(rig.WaitForText("Suppress Warning Messages"));
  rig.Key(VTERM_KEY_ENTER);  // No, where nothing was stored
  ASSERT_TRUE(rig.WaitForText("Select Option"));
  Option(rig, "D");
  ASSERT_TRUE(rig.WaitForText("Franchise 1 to 8, 8 to 1, 1 to 8 etc"));
  rig.Key(VTERM_KEY_DOWN);
  rig.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(rig.WaitForText("Select Option"));

  Option(rig, "F");
  ASSERT_TRUE(rig.WaitForText("USER-DEFINED POSITIONS"));
  // The quarterbacks' two numbers, looked for after the restart on the screen and at position 424
  // of the file.
  Answer(rig, "2");
  Answer(rig, "1");
  // The two answers left the cursor one row down, so Up returns to the first row before Right
  // crosses to the other column.
  rig.Key(VTERM_KEY_UP);
  rig.Key(VTERM_KEY_RIGHT);  // the first user-defined row
  rig.Type("IK");            // a full field moves on by itself
  Answer(rig, "Kick Returners");
  Answer(rig, "2");
  Answer(rig, "1");
  rig.Type("PR");
  Answer(rig, "Punt Returners");
  Answer(rig, "1");
  Answer(rig, "1");
  ASSERT_TRUE(rig.WaitForText("Punt Returners"));
  Escape(rig);
  ASSERT_TRUE(rig.WaitForText("Select Option"));

  Option(rig, "G");
  ASSERT_TRUE(rig.WaitForText("USER-DEFINED PLAY TYPES"));
  Answer(rig, "Two Point Play");
  Answer(rig, "Long Bomb");
  Escape(rig);
  ASSERT_TRUE(rig.WaitForText("Select Option"));
  Option(rig, "X");
  ASSERT_TRUE(rig.WaitForText("MAIN MENU"));

  // The league has no point table yet: the first visit makes it.
  Option(rig, "A");
  ASSERT_TRUE(rig.WaitForText("Set Player Point Assignments"));
  Option(rig, "H");
  ASSERT_TRUE(rig.WaitForText("INSERT=Add"));
  rig.Key(VTERM_KEY_INS);
  ASSERT_TRUE(rig.WaitForText("Lower Range:"));
  // The second answer picks the play type: 1 brings up Run/TD, 5 Field Goal and 17 Quarterback
  // Sacks.
  Answer(rig, "1");
  Answer(rig, "1");
  rig.Key(VTERM_KEY_ENTER);  // empty ranges
  rig.Key(VTERM_KEY_ENTER);
  Answer(rig, "6");
  rig.Key(VTERM_KEY_END);
  ASSERT_TRUE(rig.WaitForText("Run/TD"));
  rig.Key(VTERM_KEY_INS);
  ASSERT_TRUE(rig.WaitForText("END=Save"));
  Answer(rig, "1");
  Answer(rig, "5");
  Answer(rig, "40");
  Answer(rig, "99");
  Answer(rig, "5");
  rig.Key(VTERM_KEY_END);
  ASSERT_TRUE(rig.WaitForText("Field Goal"));
  // Sacks cost points: two ranges below zero, the second lower.
  struct Sack {
    const char *lower, *upper, *points;
  };
  // The higher range is entered first, so finding the lower one on top after the restart shows
  // sorting, not the order of entry.
  for (const Sack& sack : {Sack{"-7", "-1", "-2"}, Sack{"-20", "-8", "-3"}}) {
    rig.Key(VTERM_KEY_INS);
    ASSERT_TRUE(rig.WaitForText("END=Save"));
    Answer(rig, "1");
    rig.Type("17");  // a full field moves on by itself
    for (const char* bound : {sack.lower, sack.upper}) {
      rig.Type(bound);
      // The field is three characters wide: "-20" fills it and moves on, while "-7", "-1" and "-8"
      // need Enter.
      if (std::string(bound).size() < 3) rig.Key(VTERM_KEY_ENTER);
    }
    Answer(rig, sack.points);
    rig.Key(VTERM_KEY_END);
    ASSERT_TRUE(rig.WaitForText("Quarterback Sacks"));
  }
  Escape(rig);
  ASSERT_TRUE(rig.WaitForText("Select Option"));
  Option(rig, "X");
  ASSERT_TRUE(rig.WaitForText("MAIN MENU"));
  Option(rig, "X");
  ASSERT_TRUE(rig.WaitForExit());
}

TEST(LeagueSetUpInTerminal, ANewLeagueIsSetUpAndFoundAgainAfterARestart) {
  testkit::TempDirectory dir;
  const std::string league = testkit::NewLeague(dir);
  {
    PtyRig rig(testkit::InLeague(league, {"S"}));
    ASSERT_TRUE(rig.Started());
    // The league starts without a roster, so the first start has to make one before the menu
    // comes.
    ASSERT_TRUE(testkit::CreateRosterAndShowMenu(rig));
    SetUpTheLeague(rig);
    if (HasFatalFailure()) return;
  }

  // The first program has ended by now, so whatever is on the screens from here on was read back
  // from the league's files.
  PtyRig rig(testkit::InLeague(league, {"S"}));
  ASSERT_TRUE(rig.Started());
  ASSERT_TRUE(rig.WaitForText("Sunday Stompers"));
  ASSERT_TRUE(rig.WaitForText("Select Option"));
  Option(rig, "A");
  ASSERT_TRUE(rig.WaitForText("Set Player Point Assignments"));
  Option(rig, "B");
  ASSERT_TRUE(rig.WaitForText("Hawks"));
  for (const char* name : Franchises) EXPECT_TRUE(rig.ScreenHas(name)) << name;
  rig.FunctionKey(1);  // the help of the franchise name field
  ASSERT_TRUE(rig.WaitForText("The name of one franchise"));
  Escape(rig);
  // The first Escape closes only the help. The second must wait for that, as it is meant for the
  // franchise screen.
  ASSERT_TRUE(rig.WaitFor([&] { return !rig.ScreenHas("The name of one franchise"); }, "the help closed"));
  Escape(rig);
  ASSERT_TRUE(rig.WaitForText("Select Option"));
  Option(rig, "F");
  ASSERT_TRUE(rig.WaitForText("Punt Returners"));
  EXPECT_TRUE(rig.RowText(11).find("IK Kick Returners") != std::string::npos) << rig.RowText(11);
  // The cursor is in the first field, whose value the editor shows from its left end.
  EXPECT_TRUE(rig.RowText(11).find("QB-Quarterbacks...: 2        1") != std::string::npos) << rig.RowText(11);
  // The total expected is 2 and 1, the quarterbacks' own numbers, not the 5 and 3 that would come
  // of adding Kick Returners (2, 1) and Punt Returners (1, 1).
  EXPECT_TRUE(rig.RowText(23).find("TOTAL PLAYERS..:     2       1") != std::string::npos) << rig.RowText(23);
  Escape(rig);
  ASSERT_TRUE(rig.WaitForText("Select Option"));
  Option(rig, "G");
  ASSERT_TRUE(rig.WaitForText("Two Point Play"));
  EXPECT_TRUE(rig.ScreenHas("Long Bomb"));
  Escape(rig);
  ASSERT_TRUE(rig.WaitForText("Select Option"));
  Option(rig, "H");
  ASSERT_TRUE(rig.WaitForText("Run/TD"));
  EXPECT_TRUE(rig.ScreenHas("Field Goal"));
  // What the two ranges left empty became; typed bounds are shown with leading zeros, 40 as 040.
  EXPECT_TRUE(rig.ScreenHas("001      999"));
  EXPECT_TRUE(rig.ScreenHas("040      099"));
  // The lowest range of a play type first.
  int lower = 0, higher = 0;
  for (int row = 1; row <= 25; ++row) {
    if (rig.RowText(row).find("-20      -08") != std::string::npos) lower = row;
    if (rig.RowText(row).find("-07      -01") != std::string::npos) higher = row;
  }
  EXPECT_NE(lower, 0);
  EXPECT_EQ(higher, lower + 1);
  Escape(rig);
  ASSERT_TRUE(rig.WaitForText("Select Option"));
  Option(rig, "X");
  ASSERT_TRUE(rig.WaitForText("MAIN MENU"));
  Option(rig, "X");
  // The file is read only after the program has ended, when it can write no more.
  ASSERT_TRUE(rig.WaitForExit());

  const std::string sys = testkit::ReadFile(league + "/SYSTEMP.DAT");
  // Positions count from 1: at(28, 20) takes the 20 bytes from offset 27. A position beyond the
  // end makes substr throw, which fails the test.
  auto at = [&sys](int position, int width) { return sys.substr(static_cast<size_t>(position - 1), static_cast<size_t>(width)); };
  // 25 characters of name and a line end make 27 bytes, so the first franchise begins at 28.
  EXPECT_EQ(at(1, 27), "Sunday Stompers          \r\n");
  // Slots are 22 bytes apart: Bears at 28, Lions at 50, Hawks at 182. Only the name itself is
  // compared, not its padding.
  for (int k = 0; k < 8; ++k) EXPECT_EQ(at(28 + 22 * k, 20).substr(0, std::string(Franchises[k]).size()), Franchises[k]);
  // The ninth slot, at 204, stays blank: eight names were given.
  EXPECT_EQ(at(28 + 22 * 8, 20), std::string(20, ' '));
  EXPECT_EQ(at(384, 1), "2");
  EXPECT_EQ(at(387, 1), "2");
  EXPECT_EQ(at(424, 4), "2 1 ");
  // Two characters of code, 15 of name and two numbers of two characters each make 21; the next
  // row begins 23 bytes on, at 485.
  EXPECT_EQ(at(462, 21), "IKKick Returners 2 1 ");
  EXPECT_EQ(at(485, 21), "PRPunt Returners 1 1 ");
  // The first type entered lies in the seventh slot of 27 bytes, at 877, and the second in the
  // eighth, at 904.
  EXPECT_EQ(at(715 + 6 * 27, 25), "Two Point Play           ");
  EXPECT_EQ(at(715 + 7 * 27, 9), "Long Bomb");
  // 15 characters and a line end are 17 bytes, which puts West at 1056.
  EXPECT_EQ(at(1039, 17), "East           \r\n");
  EXPECT_EQ(at(1056, 4), "West");
  EXPECT_EQ(at(1107, 2), "13");
}

}  // namespace
