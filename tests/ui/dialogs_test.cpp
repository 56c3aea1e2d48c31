// The week prompt, the abort question, the required-field check and the number helpers.
#include "ui/dialogs.h"

#include <gtest/gtest.h>

#include "ui/colours.h"
#include "machine/keys.h"
#include "base/league_state.h"
#include "machine/keyboard.h"
#include "ui/input.h"
#include "ui/messages.h"
#include "ui/windows.h"
#include "testkit/scripted.h"
#include "testkit/screen_toolkit.h"
#include "ui/toolkit.h"
#include "testkit/screen_fixture.h"

namespace {

// TheLeague and the toolkit are shared by the whole process, so they are reset before and after
// each test; otherwise a LatestWeek or a MessageShown flag would carry over into the next one.
class EnterWeekTest : public testkit::ScriptedTest {
 protected:
  void SetUp() override {
    ScriptedTest::SetUp();
    testkit::ResetSharedState();
    // The error boxes are gone when EnterWeek returns, so the tests search the recorded screens
    // for their text.
    m.console->recordScreens_ = true;
  }
  void TearDown() override { testkit::ResetSharedState(); }
};

TEST_F(EnterWeekTest, RefusesWeeksPastTheLatestAndBadNumbers) {
  TheLeague.LatestWeek = Week{5};
  Week week{3};
  // One Del empties the field in each round because the prompt offers week 3 again as the single
  // character "3". All keys are queued before the call, since EnterWeek returns only once a week
  // is accepted or the prompt is left.
  for (const char* bad : {"6", "0", "21", "x"}) {
    keys().Extended(KeyDel);
    keys().Type(bad);
    keys().Plain(KeyEnter);
    keys().Delay(2500);  // the error box closes by itself
  }
  keys().Extended(KeyDel);
  keys().Type("5");
  keys().Plain(KeyEnter);
  EnterWeek("Enter Current Week", week);
  // The latest week itself is accepted (5 against a limit of 5), and Text pads it to two digits.
  EXPECT_EQ(week.Text(), "05");
  EXPECT_TRUE(m.console->ScreenShowed("Can't Be Greater Than Latest Week (05)"));
  EXPECT_TRUE(m.console->ScreenShowed("Invalid Week"));
  // No key left over means that none of the four refused entries ended the prompt early.
  EXPECT_EQ(m.console->Pending(), 0u);
}

TEST_F(EnterWeekTest, NoWeekPostedRefusesEveryWeek) {
  // With the latest week at 0 even week 1 is too high.
  TheLeague.LatestWeek = Week{0};
  Week week{1};
  for (const char* w : {"1", "20"}) {
    keys().Extended(KeyDel);
    keys().Type(w);
    keys().Plain(KeyEnter);
    keys().Delay(2500);
  }
  // After an error box the field counts as being edited, so Escape needs the field emptied first.
  keys().Extended(KeyDel);
  keys().Plain(KeyEscape);
  EnterWeek("Enter Current Week", week);
  EXPECT_EQ(week.Text(), "01") << "Escape leaves the week alone";
  EXPECT_TRUE(m.console->ScreenShowed("Can't Be Greater Than Latest Week (00)"));
}

TEST_F(EnterWeekTest, AnEarlierBoxOfAnotherScreenDoesNotHoldThePrompt) {
  TheLeague.LatestWeek = Week{5};
  Week week{3};
  keys().Extended(KeyF10);
  ShowMessage("The ZOR Was Unable to Score All the Plays", MessageErrorWait);
  keys().Type("x");
  (void)WaitKey();  // the screen in between took a key
  // A single Escape is enough only if the earlier box no longer marks the field as being edited;
  // otherwise it would be ignored and the script would run out of keys.
  keys().Plain(KeyEscape);
  EnterWeek("Enter Current Week", week);
  EXPECT_EQ(week.Text(), "03");
  EXPECT_EQ(m.console->Pending(), 0u);
}

TEST_F(EnterWeekTest, ThePromptOffersTheStartingWeekAgainAfterARefusal) {
  TheLeague.LatestWeek = Week{9};
  Week week{7};
  keys().Extended(KeyDel);
  keys().Type("12");
  keys().Plain(KeyEnter);
  keys().Delay(2500);
  keys().Plain(KeyEnter);  // accept what is offered
  EnterWeek("Enter Current Week", week);
  // 12 is over the limit of 9 and refused; the bare Enter then takes the 7 offered again, so
  // nothing of the 12 remains.
  EXPECT_EQ(week.Text(), "07");
  bool offeredSeven = false;
  for (const auto& screen : m.console->screens_)
    if (screen.find("Enter Current Week") != std::string::npos && screen.find(".7  ") != std::string::npos) offeredSeven = true;
  EXPECT_TRUE(offeredSeven) << "the week is offered without its leading zero";
}

class CheckAbortTest : public screentest::ScreenTest {};

TEST_F(CheckAbortTest, OnlyEscapeAnsweredYesStops) {
  // CheckAbort polls: with no keystroke waiting it returns false at once. PushKeystroke supplies
  // the key it polls, as {character, 0} or {0, extended code}, while keys() answers the question
  // that Escape opens.
  ResetWindows();
  EXPECT_FALSE(CheckAbort("ABORT ROUTINE")) << "nothing typed";
  PushKeystroke({'a', 0});
  EXPECT_FALSE(CheckAbort("ABORT ROUTINE"));
  EXPECT_EQ(KeystrokesWaiting(), 0) << "the key is consumed";
  PushKeystroke({0, KeyF1});
  EXPECT_FALSE(CheckAbort("ABORT ROUTINE"));
  PushKeystroke({KeyEscape, 0});
  keys().Plain(KeyEnter);  // NO is highlighted
  EXPECT_FALSE(CheckAbort("ABORT ROUTINE"));
  PushKeystroke({KeyEscape, 0});
  keys().Type("Y");
  keys().Plain(KeyEnter);
  EXPECT_TRUE(CheckAbort("ABORT ROUTINE"));
}

class RequiredFieldsTest : public screentest::ScreenTest {};

TEST_F(RequiredFieldsTest, AllFilledReturnsZeroAndShowsNothing) {
  ResetWindows();
  const int win = OpenWindow(5, 5, 15, 60, FormScheme);
  std::string required = "0102";
  // The strings hold two-digit entries side by side: field numbers, rows, columns and widths.
  // Field numbers index values directly, so element 0 is unused.
  const std::vector<std::string> values = {"", "Smith", "QB"};
  EXPECT_EQ(CheckRequiredFields(win, required, values, "0102", "0304", "1010", "0502"), 0);
  // The number of a filled field is overwritten with two blanks, so the string keeps its length.
  EXPECT_EQ(required, "    ");
  EXPECT_EQ(testkit::Row(8, 15, 5), "     ");
}

TEST_F(RequiredFieldsTest, MissingFieldsAreMarkedThenBlanked) {
  ResetWindows();
  m.console->recordScreens_ = true;
  const int win = OpenWindow(5, 5, 15, 60, FormScheme);
  std::string required = "010203";
  const std::vector<std::string> values = {"", "Smith", " ", ""};
  keys().Delay(1);
  keys().Extended(KeyF10);
  EXPECT_EQ(CheckRequiredFields(win, required, values, "010203", "030405", "101010", "050204"), 2);
  // Field 1 is filled and blanked out; field 2 holds one blank, which counts as missing just like
  // the empty field 3.
  EXPECT_EQ(required, "  0203");
  EXPECT_TRUE(m.console->ScreenShowed("Incomplete Record"));
  // The marks are as wide as the field, four for field 3, and are gone again on return, so only
  // the recorded screens have them.
  EXPECT_TRUE(m.console->ScreenShowed("xxxx"));
  // Field 2 at window row 4, column 10: screen row 8, column 14.
  EXPECT_EQ(testkit::Row(8, 14, 2), "  ");
  EXPECT_EQ(testkit::Attr(8, 14), TheToolkit.BodyAttr[FormScheme]);
}

TEST(NumberHelpers, IntValueReadsAsTheProgramDoes) {
  struct Case { const char* text; long value; };
  // Blanks are skipped even between sign and digits, and reading stops at the first other
  // character: "12.9" gives 12, and text without digits gives 0.
  const Case cases[] = {{"", 0},       {"  42", 42}, {"-7x", -7},  {"+3", 3},
                        {"1 2 3", 123}, {"12.9", 12}, {"abc", 0},  {"- 5", -5}};
  for (const auto& c : cases) EXPECT_EQ(IntValue(c.text), c.value) << c.text;
  long n = 5;
  AddTo(n, 3);
  SubtractFrom(n, 10);
  EXPECT_EQ(n, -2);
  std::vector<std::string> list = {"keep", "a", "b"};
  // Element 0 and the size of the list stay; only the elements from 1 on are emptied.
  ClearList(list);
  EXPECT_EQ(list, (std::vector<std::string>{"keep", "", ""}));
}

}  // namespace
