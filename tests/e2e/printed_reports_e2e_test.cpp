// The printed reports in a real terminal: the weekly winning report to a file shown in the
// viewer, then to the printer.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/system_layout.h"
#include "testkit/e2e_league.h"
#include "testkit/pdf_reader.h"
#include "testkit/pty_rig.h"
#include "testkit/scripted.h"

namespace {

// Overwrites bytes of an existing file at a position counted from 1. Opening for both in and out
// keeps the rest of the file, where out alone would empty it. The text isn't padded, so bytes
// after it stay as they were. The stream closes on return, so the change is in the file before a
// program started later reads it.
void WriteAt(const std::string& file, int position, const std::string& text) {
  std::fstream sys(file, std::ios::in | std::ios::out | std::ios::binary);
  sys.seekp(position - 1);
  sys.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Doesn't wait for the result: the caller must wait for the next screen before it chooses again.
void Choose(testkit::PtyRig& rig, const std::string& letter) {
  rig.Type(letter);
  rig.Key(VTERM_KEY_ENTER);
}

// A new league of two franchises in week 3, one week updated; its directory.
std::string LeagueOfTwo(const testkit::TempDirectory& dir) {
  const std::string league = testkit::NewLeague(dir, "E2E LEAGUE");
  const std::string sys = league + "/SYSTEMP.DAT";
  WriteAt(sys, FranchiseNamesPos, "Aces");
  WriteAt(sys, FranchiseNamesPos + FranchiseSlotSize, "Bears");
  WriteAt(sys, CurrentWeekPos, "03");
  WriteAt(sys, LatestWeekPos, "02");
  return league;
}

// From the main menu: the reports to the printer on letter paper, the weekly winning report in
// that many copies. False when a screen on the way did not come.
bool PrintWeeklyWinning(testkit::PtyRig& rig, const std::string& copies) {
  Choose(rig, "H");
  if (!rig.WaitForText("Output To")) return false;
  Choose(rig, "P");
  if (!rig.WaitForText("Select Paper Option")) return false;
  Choose(rig, "8");
  if (!rig.WaitForText("Select Option")) return false;
  Choose(rig, "A");
  if (!rig.WaitForText("Weekly Winning Report")) return false;
  Choose(rig, "B");
  if (!rig.WaitForText("How Many Copies?")) return false;
  Choose(rig, copies);
  return true;
}

TEST(PrintedReportsInTerminal, TheWeeklyWinningReportGoesToTheViewerAndToThePrinter) {
  testkit::TempDirectory dir;
  const std::string league = LeagueOfTwo(dir);
  testkit::PtyOptions options = testkit::InLeague(league, {"S"});
  const std::string printer = dir.path() + "/printer.out";
  options.env.push_back({"ZORVALE_PRINTER", printer});
  testkit::PtyRig rig(options);
  ASSERT_TRUE(rig.Started());
  ASSERT_TRUE(testkit::CreateRosterAndShowMenu(rig));

  Choose(rig, "H");
  ASSERT_TRUE(rig.WaitForText("Output To"));
  Choose(rig, "S");
  ASSERT_TRUE(rig.WaitForText("Weekly Reports"));
  Choose(rig, "A");
  ASSERT_TRUE(rig.WaitForText("Weekly Winning Report"));
  Choose(rig, "B");
  ASSERT_TRUE(rig.WaitForText("WEEKLY WINNING REPORT"));
  EXPECT_TRUE(rig.WaitForText("Week: 2 1992 Season"));
  EXPECT_TRUE(rig.ScreenHas("Aces"));
  rig.Key(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(rig.WaitForText("MAIN REPORT MENU"));
  EXPECT_NE(testkit::ReadFile(league + "/WEEKWIN.PRN").find("WEEKLY WINNING REPORT"), std::string::npos);

  // Printer Options is reached with the cursor keys: H chooses All Reports.
  Choose(rig, "X");
  ASSERT_TRUE(rig.WaitForText("Printer Options"));
  rig.Type("G");
  rig.Key(VTERM_KEY_DOWN);
  rig.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(rig.WaitForText("Output To"));
  Choose(rig, "P");
  ASSERT_TRUE(rig.WaitForText("Select Paper Option"));
  Choose(rig, "8");
  ASSERT_TRUE(rig.WaitForText("Select Option"));
  Choose(rig, "A");
  ASSERT_TRUE(rig.WaitForText("Weekly Winning Report"));
  Choose(rig, "B");
  ASSERT_TRUE(rig.WaitForText("How Many Copies?"));
  Choose(rig, "1");
  ASSERT_TRUE(rig.WaitForText("MAIN REPORT MENU"));
  ASSERT_TRUE(rig.WaitFor([&] { return testkit::ReadFile(printer).find('\f') != std::string::npos; }, "the printout"));
  const std::string printed = testkit::ReadFile(printer);
  EXPECT_NE(printed.find("WEEKLY WINNING REPORT"), std::string::npos);
  EXPECT_NE(printed.find("SEASON STANDINGS REPORT"), std::string::npos);
  EXPECT_NE(printed.find("Bears"), std::string::npos);
}

// A printed report whose queue refuses it gets the printer dialog; F10 once the queue works sends
// the same job, as PDF.
TEST(PrintedReportsInTerminal, AQueueThatRefusesTheJobGetsThePrinterDialogAndF10SendsIt) {
  testkit::TempDirectory dir;
  const std::string league = LeagueOfTwo(dir);
  // A stand-in for lp that refuses while the file "offline" exists, saying why, else keeps the job.
  const std::string lp = dir.path() + "/lp", job = dir.path() + "/job.pdf", offline = dir.path() + "/offline";
  dir.Write("lp", "#!/bin/sh\n[ -e '" + offline + "' ] && { echo 'lp: Destination \"Office\" is not accepting jobs.' >&2; exit 1; }\ncat > '" + job + "'\n");
  chmod(lp.c_str(), 0755);
  dir.Write("offline", "");
  testkit::PtyOptions options = testkit::InLeague(league, {"S"});
  options.env.push_back({"ZORVALE_PRINTER", "cups:Office"});
  options.env.push_back({"ZORVALE_LP", lp});
  testkit::PtyRig rig(options);
  ASSERT_TRUE(rig.Started());
  ASSERT_TRUE(testkit::CreateRosterAndShowMenu(rig));

  ASSERT_TRUE(PrintWeeklyWinning(rig, "2"));
  ASSERT_TRUE(rig.WaitForText("PRINTER IS NOT READY"));
  EXPECT_TRUE(rig.WaitForText("lp: Destination \"Office\" is not accepting jobs.")) << "the reason, in the box";
  EXPECT_TRUE(rig.ScreenHas("READY PRINTER AND PRESS F10 TO CONTINUE"));
  EXPECT_FALSE(std::filesystem::exists(job));
  std::filesystem::remove(offline);
  rig.FunctionKey(10);
  EXPECT_TRUE(rig.WaitForText("SENT TO Office")) << "where the job went";
  ASSERT_TRUE(rig.WaitForText("MAIN REPORT MENU"));
  ASSERT_TRUE(rig.WaitFor([&] { return std::filesystem::exists(job); }, "the job"));
  EXPECT_FALSE(rig.ScreenHas("PRINTER IS NOT READY"));
  EXPECT_EQ(testkit::PdfPageCount(job), 2) << "two copies of a one-page report, one job";
  EXPECT_NE(testkit::PdfLayoutText(job).find("WEEKLY WINNING REPORT"), std::string::npos);
}

// With no CUPS printer the job becomes a PDF file in the league, and the commissioner is told its
// name.
TEST(PrintedReportsInTerminal, WithoutAPrinterThePdfInTheLeagueIsNamed) {
  testkit::TempDirectory dir;
  const std::string league = LeagueOfTwo(dir);
  testkit::PtyOptions options = testkit::InLeague(league, {"S"});
  options.env.push_back({"CUPS_SERVER", dir.path() + "/no-scheduler.sock"});
  testkit::PtyRig rig(options);
  ASSERT_TRUE(rig.Started());
  ASSERT_TRUE(testkit::CreateRosterAndShowMenu(rig));
  ASSERT_TRUE(PrintWeeklyWinning(rig, "1"));
  ASSERT_TRUE(rig.WaitForText("WRITTEN TO zorvale-"));
  std::string written;
  for (const auto& entry : std::filesystem::directory_iterator(league))
    if (entry.path().extension() == ".pdf") written = entry.path().filename().string();
  ASSERT_FALSE(written.empty());
  EXPECT_TRUE(rig.ScreenHas("WRITTEN TO " + written)) << "the file's own name";
  EXPECT_NE(testkit::PdfLayoutText(league + "/" + written).find("WEEKLY WINNING REPORT"), std::string::npos);
}

}  // namespace
