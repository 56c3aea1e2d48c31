// The screen report walked down from the franchises to one play's record and back up.
#include "reports/screen_report.h"

#include <gtest/gtest.h>

#include "machine/keys.h"
#include "reports/season_tables.h"
#include "reports/small_league.h"

namespace {

class ScreenReportTest : public reportstest::ReportTest {
 protected:
  // The totals are read before any key is queued (their progress box polls the keyboard).
  void SetUp() override {
    ReportTest::SetUp();
    ASSERT_TRUE(LoadSeasonTotals(totals));
  }
  void Typed(const std::string& text) {
    keys().Delay(1);
    testkit::TypeEach(keys(), text);
  }
  void Run() {
    m.console->recordScreens_ = true;
    ScreenReport(totals);
  }
  bool Showed(const std::string& text) { return m.console->ScreenShowed(text); }
};

TEST_F(ScreenReportTest, DownToOnePlayAndBackUp) {
  // Bears lead (22 starting points); week 2 of the Bears; Anderson first by name; his one play.
  Typed("\r");
  Typed("\r");  // the report week, 2, is on the bar
  Typed("\r");
  Typed("\r");
  Typed("\r");  // closes the play's record
  Typed("\x1b\x1b\x1b\x1b");  // play window, players, weeks, franchises: one Escape each
  Run();
  EXPECT_TRUE(Showed("Select Franchise"));
  EXPECT_TRUE(Showed("Bears                     22       2        24"));
  EXPECT_TRUE(Showed("Bears               Strt 22 NStrt 2"));
  EXPECT_TRUE(Showed("     Week    Start     NStrt     Total"));
  EXPECT_TRUE(Showed("       1        7        0          7"));
  EXPECT_TRUE(Showed("  Bears  Wk: 02  Start: 15  NStart: 2"));
  EXPECT_TRUE(Showed("Anderson Morten"));
  EXPECT_TRUE(Showed("Anderson Morten K  Wk: 02 Strt: No  Pnts: 2"));
  EXPECT_TRUE(Showed("***  ZOR Scoring Play  ***"));
  EXPECT_TRUE(Showed("Name..: Anderson Morten"));
  EXPECT_TRUE(Showed("Yards.: 45"));
  EXPECT_TRUE(Showed("Fran..: Bears"));
  EXPECT_TRUE(Showed("Week....: 02"));
  EXPECT_EQ(TheReports.week.Text(), "02");
}

// F10 in the player window finds by the order shown: a typed name, or a position from a list.
TEST_F(ScreenReportTest, PlayersAreFoundByNameOrPosition) {
  Typed("\r\r");  // the Bears, week 2
  testkit::PressEach(keys(), KeyF10);
  Typed("Ri\r");
  Typed("\r");  // Rice's plays
  Typed("\x1b");
  testkit::PressEach(keys(), KeyF9);  // the position order
  testkit::PressEach(keys(), KeyDown);
  Typed("\r");
  testkit::PressEach(keys(), KeyF10);
  testkit::PressEach(keys(), KeyDown, 4);  // the fifth position: the kicker
  Typed("\r");
  Typed("\r");  // Anderson's plays
  Typed("\x1b\x1b\x1b\x1b");
  Run();
  EXPECT_TRUE(Showed("ENTER Player Name TO FIND"));
  EXPECT_TRUE(Showed("Rice Jerry      WR  Wk: 02 Strt: Yes Pnts: 15"));
  EXPECT_TRUE(Showed("SELECT POSITION"));
  EXPECT_TRUE(Showed("Anderson Morten K  Wk: 02 Strt: No  Pnts: 2"));
}

// A franchise without weekly records that week shows an empty player window; a player without
// plays an empty play window.
TEST_F(ScreenReportTest, EmptyWeeksAndPlayersShowEmptyWindows) {
  testkit::PressEach(keys(), KeyDown, 2);  // the Colts
  Typed("\r\r");                          // week 2: Kelly Jim, no plays
  Typed("\r");
  Typed("\x1b\x1b\x1b\x1b");
  Run();
  EXPECT_TRUE(Showed("Kelly Jim       QB  Wk: 02 Strt: Yes Pnts: 0"));
}

TEST_F(ScreenReportTest, TheReportWeekIsTheWeekBeforeTheCurrentOne) {
  struct Case {
    const char* current;
    const char* week;
  } cases[] = {{"01", "01"}, {"10", "09"}, {"03", "02"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    TheLeague.CurrentWeek = Week::FromText(c.current);
    Typed("\x1b");
    Run();
    EXPECT_EQ(TheReports.week.Text(), c.week);
  }
}

}  // namespace
