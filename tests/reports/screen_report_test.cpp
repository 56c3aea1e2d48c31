// The screen report walked down from the franchises to one play's record and back up.
#include "reports/screen_report.h"

#include <gtest/gtest.h>

#include "machine/keys.h"
#include "reports/season_tables.h"
#include "reports/small_league.h"

namespace {

class ScreenReportTest : public reportstest::ReportTest {
 protected:
  void Typed(const std::string& text) {
    keys().Delay(1);
    testkit::TypeEach(keys(), text);
  }
  void Run() {
    m.console->recordScreens_ = true;
    ASSERT_TRUE(LoadSeasonTotals(totals));
    ScreenReport(totals);
  }
  bool Showed(const std::string& text) { return m.console->ScreenShowed(text); }
};

TEST_F(ScreenReportTest, DownToOnePlayAndBackUp) {
  // Bears lead (22 starting points); week 2 of the Bears; Anderson first by name; his one play.
  Typed("\r");
  testkit::PressEach(keys(), KeyDown);  // week 1 is on the bar; week 2
  Typed("\r");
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
  EXPECT_EQ(ReportWeek, "02");
}

TEST_F(ScreenReportTest, TheReportWeekIsTheWeekBeforeTheCurrentOne) {
  struct Case {
    const char* current;
    const char* week;
  } cases[] = {{"01", "01"}, {"10", "09"}, {"03", "02"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    TheLeague.CurrentWeek = c.current;
    Typed("\x1b");
    Run();
    EXPECT_EQ(ReportWeek, c.week);
  }
}

}  // namespace
