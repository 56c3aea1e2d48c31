// A report printed through a CUPS queue of the test's own scheduler arrives there as one PDF job.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "machine/printer.h"
#include "testkit/cups_scheduler.h"
#include "testkit/pdf_reader.h"
#include "testkit/scripted.h"
#include "ui/report_output.h"

namespace {

TEST(ReportPrinting, AReportReachesACupsQueueAsOnePdfJob) {
  testkit::CupsScheduler cups("Zorvale_Test");
  ASSERT_TRUE(cups.Running()) << cups.Error();
  testkit::TempDirectory dir;
  machine::InstallScriptedPlatform();
  setenv("CUPS_SERVER", cups.Server().c_str(), 1);
  cupsSetServer(nullptr);  // libcups reads the server setting again
  setenv("ZORVALE_PRINTER", "cups:Zorvale_Test", 1);
  setenv("ZORVALE_PAPER", "letter", 1);
  machine::CurrentPlatform().printer = machine::MakeSettingsPrinter();
  // Two copies of a two-page report: one job, titled with the report's name.
  StartReportOutput(0, 40);
  PrinterJobTitle("Weekly Winning Report");
  for (int copy = 1; copy <= 2; ++copy) {
    ReportWrite(1, "WEEKLY WINNING REPORT", 1);
    ReportWrite(1, "\f", 1);
    ReportWrite(5, "PAGE TWO", 1);
    ReportWrite(1, "\f", 1);
  }
  EXPECT_TRUE(EndPrintJob());
  EXPECT_EQ(PrinterDelivery().rfind("SENT TO Zorvale_Test (JOB ", 0), 0u) << PrinterDelivery();
  cups_job_t* listed = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &listed, "Zorvale_Test", 0, CUPS_WHICHJOBS_ALL);
  ASSERT_EQ(count, 1) << cupsLastErrorString();
  EXPECT_STREQ(listed[0].title, "Weekly Winning Report");
  cupsFreeJobs(count, listed);
  for (const char* name : {"CUPS_SERVER", "ZORVALE_PRINTER", "ZORVALE_PAPER"}) unsetenv(name);

  const auto jobs = cups.WaitForJobs(1);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(testkit::ReadFile(jobs[0]).rfind("%PDF-", 0), 0u);
  EXPECT_EQ(testkit::PdfPageCount(jobs[0]), 4);
  const auto words = testkit::PdfWords(jobs[0]);
  EXPECT_EQ(testkit::FindPdfWord(words, "WEEKLY").page, 1);
  EXPECT_EQ(testkit::FindPdfWord(words, "TWO").page, 2);
}

// A queue the scheduler does not have, or a scheduler gone when the job is sent: the printer is
// not ready, and CUPS's reason says why.
TEST(ReportPrinting, CupsGivesTheReasonForARefusedJob) {
  testkit::TempDirectory dir;
  machine::InstallScriptedPlatform();
  std::optional<testkit::CupsScheduler> cups(std::in_place, "Office");
  ASSERT_TRUE(cups->Running()) << cups->Error();
  setenv("CUPS_SERVER", cups->Server().c_str(), 1);
  cupsSetServer(nullptr);  // libcups reads the server setting again
  setenv("ZORVALE_PRINTER", "cups:Basement", 1);
  machine::CurrentPlatform().printer = machine::MakeSettingsPrinter();
  int sent = 0;
  PrinterWrite(1, "X", sent);
  EXPECT_EQ(sent, 0) << "no such queue: refused at once";
  EXPECT_EQ(PrinterProblem().rfind("cannot find Basement: ", 0), 0u) << PrinterProblem();

  setenv("ZORVALE_PRINTER", "cups:Office", 1);
  machine::CurrentPlatform().printer = machine::MakeSettingsPrinter();
  PrinterWrite(1, "SENT LATER\r\n", sent);
  EXPECT_EQ(sent, -1) << PrinterProblem();
  cups.reset();
  EXPECT_FALSE(PrinterEndJob()) << "the scheduler has gone";
  EXPECT_FALSE(PrinterProblem().empty());
  EXPECT_NE(PrinterProblem().find("Office"), std::string::npos) << PrinterProblem();
  PrinterCancelJob();
  for (const char* name : {"CUPS_SERVER", "ZORVALE_PRINTER"}) unsetenv(name);
}

TEST(ReportPrinting, WithoutTheSettingAJobGoesToTheDefaultDestination) {
  testkit::CupsScheduler cups("Office");
  ASSERT_TRUE(cups.Running()) << cups.Error();
  ASSERT_TRUE(cups.MakeDefault());
  testkit::TempDirectory dir;
  machine::InstallScriptedPlatform();
  setenv("CUPS_SERVER", cups.Server().c_str(), 1);
  cupsSetServer(nullptr);  // libcups reads the server setting again
  unsetenv("ZORVALE_PRINTER");
  machine::CurrentPlatform().printer = machine::MakeSettingsPrinter();
  StartReportOutput(0, 20);
  ReportWrite(1, "TO THE DEFAULT", 1);
  EXPECT_TRUE(EndPrintJob());
  unsetenv("CUPS_SERVER");
  const auto jobs = cups.WaitForJobs(1);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_NE(testkit::PdfLayoutText(jobs[0]).find("TO THE DEFAULT"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "no PDF file in the league";
}

}  // namespace
