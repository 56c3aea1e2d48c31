/*
 * Runs the weekly report procedures over the small test league and checks the text that reaches a
 * report file or the scripted printer. The fixture loads the season totals and the week's plays
 * before a test body starts, and both runners hand them to the procedure in a ReportContext. Three
 * tests add records after that load without loading again, so the lines they look for must come
 * from what the report reads while it runs. Printer output is examined as raw bytes, because pitch
 * sequences and form feeds count there.
 */
#include "reports/weekly_reports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/file_access.h"
#include "machine/keys.h"
#include "reports/season_tables.h"
#include "reports/small_league.h"

namespace {

using reportstest::ExpectedReport;
using reportstest::ReportLines;
using reportstest::ReportTest;
using testkit::AddPlay;
using testkit::AddPlayer;
using testkit::Play;
using testkit::Player;

class WeeklyReportsTest : public ReportTest {
 protected:
  // The base SetUp has to come first: it builds the tables and sets the report week to 2, and the
  // two loads depend on both.
  void SetUp() override {
    ReportTest::SetUp();
    ASSERT_TRUE(LoadSeasonTotals(totals));
    LoadWeekPlays(weekPlays);
  }
  // The report as the printer got it.
  std::string RunToPrinter(bool (*procedure)(ReportContext&)) {
    // Clearing first leaves only this run's bytes, so a test may check what the output starts
    // with.
    m.printer->printed.clear();
    output = ReportOutput{PrinterTarget, LetterPaper, OrdinaryPrinter, ""};
    ReportContext report{totals, weekPlays, output, 0};
    EXPECT_TRUE(procedure(report));
    return m.printer->printed;
  }
};

TEST_F(WeeklyReportsTest, EveryReportFileIsAsItsColumnsSay) {
  struct Case {
    bool (*procedure)(ReportContext&);
    const char* expected;
    int width;
  };
  const Case cases[] = {
      {PrintWeeklyWinning, "WEEKWIN.txt", 85},     {PrintPlayerScoring, "PLAYERS.txt", 80},
      {PrintScoringPlays, "PLAYS.txt", 132},       {PrintStartingWorksheets, "STARTWKS.txt", 80},
      {PrintWaiversAndReserve, "WAIVIR.txt", 80},  {PrintNonDraftedScoring, "NDRFTSCR.txt", 132},
      {PrintTopTwenty, "TOPPLYRS.txt", 80},
  };
  for (const Case& c : cases) {
    bool completed = false;
    const std::string text = RunToFile(c.procedure, &completed);
    EXPECT_TRUE(completed) << c.expected;
    // The width is tested by this comparison too: a line of the wrong length gets "!WIDTH"
    // appended and no longer matches the expected file.
    EXPECT_EQ(ReportLines(text, c.width), ExpectedReport(c.expected)) << c.expected;
    // Pitch sequences never go into a file.
    EXPECT_EQ(text.find_first_of("\x0f\x12\x1b"), std::string::npos) << c.expected;
  }
}

TEST_F(WeeklyReportsTest, SevenStartersAndNineOthersShareNineLines) {
  // Colts start Kelly Jim and six more, and keep nine on the bench.
  AddRecords([] {
    for (int k = 1; k <= 9; ++k) {
      // Six added starters and Kelly Jim make seven on the left, against nine others on the right.
      if (k <= 6) AddPlayer(Player("Starter " + std::to_string(k)).Position(2).OnRoster(3, 2).Starter().Points("1"));
      AddPlayer(Player("Bench " + std::to_string(k)).Position(3).OnRoster(3, 2).Points("2"));
    }
  });
  const std::string text = ReportLines(RunToFile(PrintPlayerScoring), 80);
  const size_t rule = text.find(std::string(80, '-') + "\n", text.find("Franchise: Colts"));
  ASSERT_NE(rule, std::string::npos) << text;
  // The 81 skips the rule's 80 dashes and its line end; the block then runs up to the next dashes.
  const std::string block = text.substr(rule + 81, text.find("---", rule + 81) - rule - 81);
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = block.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(block.substr(at, end - at));
  ASSERT_EQ(lines.size(), 9u) << block;
  for (size_t k = 0; k < 7; ++k) EXPECT_NE(lines[k].substr(0, 4), "    ") << lines[k];
  for (size_t k = 7; k < 9; ++k) EXPECT_EQ(lines[k].substr(0, 41), std::string(41, ' ')) << lines[k];
  for (size_t k = 0; k < 9; ++k) EXPECT_EQ(lines[k].substr(41, 6), "Bench ") << lines[k];
  // The totals: six starters with 1 point and Kelly Jim with 0 give 6, nine others with 2 give 18.
  EXPECT_NE(text.find("                                 6                                       18\n"), std::string::npos)
      << text;
}

TEST_F(WeeklyReportsTest, TopTwentyListsTwentyScorersOfAPositionAndNoneWithoutPoints) {
  AddRecords([] {
    for (int k = 1; k <= 25; ++k)
      AddPlay(PlaysFile, Play("Back " + std::string(1, char('A' + k - 1))).Position(2).Team("Miami").Points(std::to_string(k)).Week(1));
    // Anderson Morten has 2 points in the same position, so only the missing points can keep this
    // player off the list.
    AddPlay(PlaysFile, Play("Zero Kicker").Position(5).Team("Dallas").Points("0").Week(1));
  });
  const std::string text = ReportLines(RunToFile(PrintTopTwenty), 80);
  EXPECT_NE(text.find(" 1     Back Y                       25"), std::string::npos) << text;
  // Sanders Barry's 18 points are among the twenty best of the running backs.
  EXPECT_NE(text.find("\n   20     Back G                        7"), std::string::npos) << text;
  // Back A has 1 point and Back Y 25. With Sanders Barry there are two 18s, so the scores from 25
  // down to 7 fill twenty places and Back F, with 6, would be the 21st.
  EXPECT_EQ(text.find("Back F "), std::string::npos) << text;
  EXPECT_EQ(text.find("\n   21 "), std::string::npos) << text;
  EXPECT_EQ(text.find("Zero Kicker"), std::string::npos) << text;
  // Places start again at 1 in the next position.
  const size_t receivers = text.find("Wide Receivers");
  ASSERT_NE(receivers, std::string::npos);
  // The 16 is the 14 letters and blank of the heading, its line end and one empty line.
  EXPECT_EQ(text.find("    1     Rice Jerry", receivers), receivers + 16) << text;
}

TEST_F(WeeklyReportsTest, TheWeekIsPrintedWithoutItsLeadingZero) {
  TheReports.week = Week{5};
  const std::string text = ReportLines(RunToFile(PrintWaiversAndReserve), 80);
  EXPECT_NE(text.find("Week: 5 1992 Season"), std::string::npos) << text;
  EXPECT_EQ(text.find("Week: 05"), std::string::npos) << text;
}

TEST_F(WeeklyReportsTest, ThePrinterGetsThePitchOfTheReportAndPaper) {
  // A wide report: compressed at its start on 8 1/2 x 11 paper, normal at its end.
  std::string printed = RunToPrinter(PrintScoringPlays);
  EXPECT_EQ(printed.substr(0, 1), "\x0f");
  // Needed before the next check: a missing sequence gives npos, the largest value, which would
  // pass as greater.
  EXPECT_NE(printed.rfind("\x12"), std::string::npos);
  EXPECT_GT(printed.rfind("\x12"), printed.rfind("Total Plays"));
  // On 14 x 11 paper the wide report keeps the normal pitch.
  m.printer->printed.clear();
  // RunToPrinter would set letter paper and the ordinary printer again, so the context is built by
  // hand here.
  output = ReportOutput{PrinterTarget, WidePaper, OrdinaryPrinter, ""};
  ReportContext wide{totals, weekPlays, output, 0};
  ASSERT_TRUE(PrintScoringPlays(wide));
  EXPECT_EQ(m.printer->printed.find('\x0f'), std::string::npos);
  // The laser printer's sequences.
  m.printer->printed.clear();
  output = ReportOutput{PrinterTarget, LetterPaper, LaserPrinter, "100"};
  ReportContext laser{totals, weekPlays, output, 0};
  ASSERT_TRUE(PrintScoringPlays(laser));
  EXPECT_EQ(m.printer->printed.substr(0, 9), "\x1b(s16.67H");
  EXPECT_NE(m.printer->printed.find("\x1b(s10H"), std::string::npos);
  // An 80-column report sends no pitch at all.
  printed = RunToPrinter(PrintPlayerScoring);
  EXPECT_EQ(printed.find_first_of("\x0f\x12\x1b"), std::string::npos);
}

TEST_F(WeeklyReportsTest, APrinterPageEndsAfterFiftyLines) {
  AddRecords([] {
    // Counting from 101 gives names of equal length, and sixty starters are too many for one page.
    for (int k = 1; k <= 60; ++k)
      AddPlayer(Player("Player " + std::to_string(100 + k)).Position(2).OnRoster(2, 2).Starter().Points("1"));
  });
  const std::string printed = RunToPrinter(PrintPlayerScoring);
  const size_t feed = printed.find('\f');
  ASSERT_NE(feed, std::string::npos);
  size_t lines = 0;
  // When no line end is left, find gives npos, which is not below feed, so the loop stops.
  for (size_t at = printed.find("\r\n"); at < feed; at = printed.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, 51u);
  EXPECT_NE(printed.find("PAGE 2", feed), std::string::npos);
  // The new page repeats the franchise's heading.
  EXPECT_NE(printed.find("Franchise: Bears", feed), std::string::npos);
}

TEST_F(WeeklyReportsTest, AStoppedReportSaysSo) {
  // Escape, then YES to "ABORT REPORT".
  keys().Plain(KeyEscape);
  keys().Delay(1);
  keys().Plain(KeyEnter);
  // Starts as true, so the check passes only if RunToFile stored the procedure's false.
  bool completed = true;
  const std::string text = RunToFile(PrintWeeklyWinning, &completed);
  EXPECT_FALSE(completed);
  EXPECT_EQ(text.find("SEASON STANDINGS REPORT"), std::string::npos);
}

}  // namespace
