#include "reports/reports_and_graphs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <string>

#include "machine/keys.h"
#include "reports/small_league.h"
#include "testkit/screen_fixture.h"
#include "base/league_state.h"

namespace {

using reportstest::ReportTest;

class ReportsMenuTest : public ReportTest {
 protected:
  // Keys as a person types them, each once the program waits for it.
  void Typed(const std::string& text) {
    keys().Delay(1);
    testkit::TypeEach(keys(), text);
  }
  void Run() {
    m.console->recordScreens_ = true;
    ReportsAndGraphs();
  }
  std::string Weekwin() { return reportstest::ReportLines(dir.Read("WEEKWIN.PRN"), 85); }
};

TEST_F(ReportsMenuTest, TheReportWeekIsTheWeekBeforeTheCurrentOne) {
  struct Case {
    const char* current;
    const char* keys;
    const char* week;
  };
  TheLeague.LatestWeek = Week{17};
  const Case cases[] = {
      {"01", "", "01"}, {"09", "", "08"}, {"03", "", "02"},
      // At the end of the season the week is asked for; Escape keeps 17.
      {"17", "5\r", "05"}, {"17", "\x1b", "17"},
  };
  for (const Case& c : cases) {
    TheLeague.CurrentWeek = Week::FromText(c.current);
    Typed(std::string(c.keys) + "S\rX\r");
    Run();
    EXPECT_EQ(TheReports.week.Text(), c.week) << "current week " << c.current;
  }
}

TEST_F(ReportsMenuTest, ALeagueWithoutFranchisesIsSentBack) {
  testkit::SetFranchises({});
  Run();
  EXPECT_TRUE(m.console->ScreenShowed("You Need to Set Up Some Franchises"));
}

TEST_F(ReportsMenuTest, StoppingTheFirstReadingGoesBackToTheMainMenu) {
  keys().Plain(KeyEscape);  // waiting while the player records are read
  Typed("Y\r");
  Run();
  EXPECT_TRUE(m.console->ScreenShowed("ABORT PROCESS"));
  EXPECT_FALSE(m.console->ScreenShowed("Output To"));
}

TEST_F(ReportsMenuTest, AReportToTheScreenIsWrittenToItsFileAndShownInTheViewer) {
  // Screen; Weekly Reports; Weekly Winning Report; the viewer; back out.
  Typed("S\rA\rB\r\x1bX\rX\r");
  Run();
  EXPECT_TRUE(m.console->ScreenShowed("WEEKLY WINNING REPORT"));
  EXPECT_TRUE(m.console->ScreenShowed("[ WEEKWIN.PRN ]"));
  EXPECT_NE(Weekwin().find("Bears                          15                   2"), std::string::npos) << Weekwin();
  EXPECT_EQ(m.printer->printed, "");
}

TEST_F(ReportsMenuTest, CopiesArePrintedEachFromPageOne) {
  // Printer on 8 1/2 x 11 paper; Franchise Standings, Weekly Standings; two copies.
  Typed("P\r8\rC\rD\r2\rX\rX\r");
  Run();
  const std::string& printed = m.printer->printed;
  const size_t first = printed.find("PAGE 1");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(printed.find("PAGE 1", first + 1), std::string::npos);
  EXPECT_EQ(printed.find("PAGE 2"), std::string::npos);
  EXPECT_EQ(m.printer->jobs, 1);
  EXPECT_FALSE(dir.Read("WEEKWIN.PRN").size() > 0);
}

TEST_F(ReportsMenuTest, NoCopiesPrintNothing) {
  for (const char* answer : {"0\r", "\x1b"}) {
    m.printer->printed.clear();
    Typed(std::string("P\r8\rA\rB\r") + answer + "X\rX\r");
    Run();
    EXPECT_EQ(m.printer->printed, "") << answer;
  }
}

TEST_F(ReportsMenuTest, ReportFilesGoToDriveBWhenTheLeagueSaysSo) {
  TheLeague.ReportDrive = "B:";
  ASSERT_EQ(mkdir((dir.path() + "/driveb").c_str(), 0755), 0);
  setenv("ZORVALE_DRIVE_B", (dir.path() + "/driveb").c_str(), 1);
  Typed("S\rA\rB\r\x1bX\rX\r");
  Run();
  EXPECT_NE(dir.Read("driveb/WEEKWIN.PRN").find("WEEKLY WINNING REPORT"), std::string::npos);
  EXPECT_EQ(dir.Read("WEEKWIN.PRN"), "");
  // Without a drive B the file cannot be made, and the program says so.
  unsetenv("ZORVALE_DRIVE_B");
  Typed("S\rA\rB\r");
  keys().Delay(1);
  keys().Extended(KeyF10);
  Typed("X\rX\r");
  Run();
  EXPECT_TRUE(m.console->ScreenShowed("ERROR CREATING B:WEEKWIN.PRN"));
}

TEST_F(ReportsMenuTest, AReportFileOnAFullDiskIsReportedAndNotShown) {
  ASSERT_EQ(symlink("/dev/full", (dir.path() + "/WEEKWIN.PRN").c_str()), 0);
  Typed("S\rA\rB\r");
  keys().Delay(1);
  keys().Extended(KeyF10);
  Typed("X\rX\r");
  Run();
  EXPECT_TRUE(m.console->ScreenShowed("ERROR WRITING WEEKWIN.PRN"));
  EXPECT_FALSE(m.console->ScreenShowed("[ WEEKWIN.PRN ]"));
}

TEST_F(ReportsMenuTest, APrinterThatIsNotReadyCanBeReadiedOrGivenUp) {
  // Given up: Escape in the printer dialog stops the report and its remaining copies.
  m.printer->acceptLimit = 30;
  Typed("P\r8\rA\rB\r2\r\x1bX\rX\r");
  Run();
  EXPECT_TRUE(m.console->ScreenShowed("PRINTER IS NOT READY"));
  EXPECT_EQ(m.printer->printed.size(), 30u);
  EXPECT_EQ(m.printer->printed.find("WEEKLY WINNING REPORT"), std::string::npos);

  // Readied: F10 goes on from the first character the printer did not take.
  m.printer->printed.clear();
  m.printer->acceptLimit = 30;
  screentest::OnWait() = [this] {
    if (m.console->ScreenShowed("PRINTER IS NOT READY")) m.printer->acceptLimit = -1;
  };
  Typed("P\r8\rA\rB\r1\r");
  keys().Delay(1);
  keys().Extended(KeyF10);
  Typed("X\rX\r");
  Run();
  screentest::OnWait() = nullptr;
  const std::string& printed = m.printer->printed;
  EXPECT_NE(printed.find("WEEKLY WINNING REPORT"), std::string::npos);
  EXPECT_EQ(printed.find("PAGE 1"), printed.rfind("PAGE 1"));
  EXPECT_EQ(printed.find("ZORVALE"), printed.rfind("ZORVALE"));
}

}  // namespace
