// The report line writer: lines to files and to the printer, page breaks, the printer dialog and
// Escape.
#include "ui/report_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "machine/keys.h"
#include "machine/keyboard.h"
#include "machine/printer.h"
#include "testkit/scripted.h"
#include "testkit/screen_fixture.h"

namespace {

class ReportOutputTest : public screentest::ScreenTest {};

// The third argument of ReportWrite ends the line when it is 1; with 0 the text stays pending and
// a later write may add to it. "0123456789" fills columns 20 to 29, so "NEXT" at column 10 forces
// it out first, while "B" at column 3 fits after "A".
TEST_F(ReportOutputTest, TextLeftOfTheLineEndSendsThePendingLineFirst) {
  const int channel = OpenReportFile("R.PRN");
  // A channel of 0 means the opening failed, and StartReportOutput takes 0 as the printer, so a
  // failure has to stop the test here.
  ASSERT_GT(channel, 0);
  StartReportOutput(channel, 40);
  ReportWrite(20, "0123456789", 0);  // ends at column 30
  ReportWrite(10, "NEXT", 1);
  ReportWrite(1, "A", 0);
  ReportWrite(3, "B", 1);  // right of the pending text: same line
  ASSERT_TRUE(CloseReportFile(channel));
  const std::string pad20(19, ' ');
  // Each line is padded to the width of 40 before its line end: 19 + 10 + 11, 9 + 4 + 27 and 3 +
  // 37.
  EXPECT_EQ(dir.Read("R.PRN"),
            pad20 + "0123456789" + std::string(11, ' ') + "\r\n" +
            std::string(9, ' ') + "NEXT" + std::string(27, ' ') + "\r\n" +
            "A B" + std::string(37, ' ') + "\r\n");
}

TEST_F(ReportOutputTest, TextPastTheWidthIsCut) {
  const int channel = OpenReportFile("W.PRN");
  StartReportOutput(channel, 5);
  // Width 5 leaves columns 4 and 5, so "AB" is kept and the other four letters are dropped, not
  // carried to a next line.
  ReportWrite(4, "ABCDEF", 1);
  CloseReportFile(channel);
  EXPECT_EQ(dir.Read("W.PRN"), "   AB\r\n");
}

TEST_F(ReportOutputTest, FormFeedInAFileGivesFiveBlankLinesThenTheLine) {
  const int channel = OpenReportFile("F.PRN");
  StartReportOutput(channel, 4);
  // In a file the form feed counts as an ordinary character of its line: it takes column 1 and
  // three blanks pad the line to width 4.
  ReportWrite(1, "\f", 1);
  CloseReportFile(channel);
  std::string expected;
  for (int i = 0; i < 5; ++i) expected += "    \r\n";
  expected += "\f   \r\n";
  EXPECT_EQ(dir.Read("F.PRN"), expected);
}

TEST_F(ReportOutputTest, PrinterGetsLinesAndAFormFeedAlone) {
  StartReportOutput(0, 10);
  EXPECT_EQ(TheReport.PrinterWidth, 15);
  TheReport.PrintedLines = 0;
  ReportWrite(1, "LINE", 1);
  // On the printer a text that begins with a form feed sends that one character and nothing else:
  // "HEADING", the padding and the line end are dropped. It still counts as a line, hence the 2
  // below.
  ReportWrite(1, "\fHEADING", 1);
  EXPECT_EQ(m.printer->printed, "LINE      \r\n\f");
  EXPECT_EQ(TheReport.PrintedLines, 2);
}

// A printer that is off for the two tries of one character and then comes back on.
class OffOncePrinter : public machine::PrinterSink {
 public:
  // Offers 1 to 3 take "A", "B" and "C"; offers 4 and 5 are both for "D" and are refused, which
  // brings up the dialog. Offer 6 is "D" again after F10. A refused character is counted but not
  // added to printed.
  int Offer(unsigned char c) override {
    ++offers;
    if (offers == 4 || offers == 5) return 0x18;
    printed += static_cast<char>(c);
    return 0x90;
  }
  int offers = 0;
  std::string printed;
};

TEST_F(ReportOutputTest, F10AfterTheRefusingPrinterPrintsOnlyTheRest) {
  auto sink = std::make_unique<OffOncePrinter>();
  // The platform takes ownership on the move, so the plain pointer has to be fetched before it; it
  // stays good while the platform keeps this sink.
  OffOncePrinter* printer = sink.get();
  machine::CurrentPlatform().printer = std::move(sink);
  m.console->recordScreens_ = true;
  StartReportOutput(0, 6);
  keys().Delay(1);
  keys().Plain('q');  // ignored by the dialog
  keys().Extended(KeyF10);
  ReportWrite(1, "ABCDEF", 1);
  EXPECT_EQ(printer->printed, "ABCDEF\r\n");
  EXPECT_TRUE(m.console->ScreenShowed("PRINTER IS NOT READY"));
  EXPECT_TRUE(m.console->ScreenShowed("OR PRESS ESCAPE TO ABORT PRINTING"));
  EXPECT_FALSE(TheReport.ReportAborted);
  EXPECT_EQ(m.console->Pending(), 0u);
}

TEST_F(ReportOutputTest, EscapeAtThePrinterDialogAbortsTheReport) {
  StartReportOutput(0, 4);
  m.printer->acceptLimit = 0;
  keys().Delay(1);  // typed once the dialog is up, not before the line
  keys().Plain(KeyEscape);
  ReportWrite(1, "X", 1);
  EXPECT_TRUE(TheReport.ReportAborted);
  // The printer accepts characters again from here, so the empty output after "MORE" comes from
  // ReportAborted and not from a refusal.
  m.printer->acceptLimit = -1;
  ReportWrite(1, "MORE", 1);
  EXPECT_EQ(m.printer->printed, "");
  ReportWrite(1, "\f", 1);
  EXPECT_EQ(m.printer->printed, "\f") << "an aborted report still ejects the page";
}

TEST_F(ReportOutputTest, AJobThatCannotBeDeliveredGetsThePrinterDialog) {
  m.console->recordScreens_ = true;
  StartReportOutput(0, 4);
  ReportWrite(1, "X", 1);
  // Fails one delivery; the second attempt, made on F10, succeeds, and jobs counts both.
  m.printer->jobFailures = 1;
  keys().Delay(1);
  keys().Extended(KeyF10);
  EXPECT_TRUE(EndPrintJob()) << "F10 sends the job again";
  EXPECT_TRUE(m.console->ScreenShowed("PRINTER IS NOT READY"));
  EXPECT_EQ(m.printer->jobs, 2);
  EXPECT_EQ(m.printer->cancelled, 0);

  m.printer->jobFailures = 1;
  keys().Delay(1);
  keys().Plain(KeyEscape);
  EXPECT_FALSE(EndPrintJob());
  EXPECT_EQ(m.printer->cancelled, 1) << "Escape drops the job";
  EXPECT_TRUE(TheReport.ReportAborted);
}

// The printer's reason is a line of its own in the dialog; after a delivered job the commissioner
// is told where it went.
TEST_F(ReportOutputTest, ThePrinterDialogGivesTheReasonAndADeliveredJobSaysWhereItWent) {
  m.console->recordScreens_ = true;
  StartReportOutput(0, 4);
  ReportWrite(1, "X", 1);
  m.printer->jobFailures = 1;
  m.printer->problem = "/home/league: No space left on device";
  keys().Delay(1);
  keys().Extended(KeyF10);
  m.printer->delivery = "WRITTEN TO zorvale-2027-01-02-101500.pdf";
  EXPECT_TRUE(EndPrintJob());
  EXPECT_TRUE(m.console->ScreenShowed("PRINTER IS NOT READY"));
  EXPECT_TRUE(m.console->ScreenShowed("/home/league: No space left on device"));
  EXPECT_TRUE(m.console->ScreenShowed("READY PRINTER AND PRESS F10 TO CONTINUE"));
  EXPECT_TRUE(m.console->ScreenShowed("OR PRESS ESCAPE TO ABORT PRINTING"));
  EXPECT_TRUE(m.console->ScreenShowed("WRITTEN TO zorvale-2027-01-02-101500.pdf"));
  EXPECT_EQ(ScreenDump().find("WRITTEN TO"), std::string::npos) << "the note closes by itself";

  // A reason too long for the box loses its middle, keeping what failed and why; its "!" cannot
  // split it into lines.
  m.printer->jobFailures = 1;
  m.printer->problem = "/home/office!laser/" + std::string(100, 'x') + ": Permission denied";
  keys().Delay(1);
  keys().Extended(KeyF10);
  m.printer->delivery = "WRITTEN TO /home/" + std::string(100, 'y') + "/zorvale-2027-01-02-101600.pdf";
  EXPECT_TRUE(EndPrintJob());
  // The first 12 characters are kept, then "...", then the end of the text. For the reason these
  // are "/home/office", so the "!" falls in the removed middle; for the note they are "WRITTEN TO
  // /".
  EXPECT_TRUE(m.console->ScreenShowed("/home/office...xxxx"));
  EXPECT_TRUE(m.console->ScreenShowed("xxx: Permission denied"));
  EXPECT_FALSE(m.console->ScreenShowed(std::string(80, 'x')));
  EXPECT_TRUE(m.console->ScreenShowed("WRITTEN TO /...yyyy"));
  EXPECT_TRUE(m.console->ScreenShowed("yyyy/zorvale-2027-01-02-101600.pdf")) << "the file's name stays";
}

TEST_F(ReportOutputTest, EscapeAsksAndNoContinues) {
  const int channel = OpenReportFile("E.PRN");
  StartReportOutput(channel, 3);
  // Escape is already waiting when ReportWrite looks for it; the keys scripted after it answer the
  // question. NO lets "ONE" through, YES drops "TWO" and the line after it.
  PushKeystroke({KeyEscape, 0});
  keys().Extended(KeyDown);   // NO
  keys().Plain(KeyEnter);
  ReportWrite(1, "ONE", 1);
  EXPECT_FALSE(TheReport.ReportAborted);
  PushKeystroke({KeyEscape, 0});
  keys().Plain(KeyEnter);      // YES is highlighted first
  ReportWrite(1, "TWO", 1);
  EXPECT_TRUE(TheReport.ReportAborted);
  ReportWrite(1, "SIX", 1);
  CloseReportFile(channel);
  EXPECT_EQ(dir.Read("E.PRN"), "ONE\r\n");
  EXPECT_GE(m.console->bells_, 2);
}

TEST_F(ReportOutputTest, AFullDiskIsReportedWhenTheFileCloses) {
  // Linux's /dev/full opens normally but fails writes with a disk-full error, so the channel is
  // valid and the trouble comes later.
  ASSERT_EQ(symlink("/dev/full", (dir.path() + "/FULL.PRN").c_str()), 0);
  const int channel = OpenReportFile("FULL.PRN");
  ASSERT_GT(channel, 0);
  StartReportOutput(channel, 80);
  // 200 lines of 82 bytes make 16,400 bytes; the failure shows in the result of CloseReportFile.
  for (int i = 0; i < 200; ++i) ReportWrite(1, "A LINE THAT DOES NOT FIT ON THE DISK", 1);
  EXPECT_FALSE(CloseReportFile(channel));
}

TEST_F(ReportOutputTest, ReportFileOnAMissingDriveCannotBeOpened) {
  unsetenv("ZORVALE_DRIVE_B");
  EXPECT_EQ(OpenReportFile("B:X.PRN"), 0);
}

}  // namespace

namespace {

// The printer path end to end: report lines through the port to the sink the settings name.
TEST(ReportPrinterPath, LinesReachThePrinterSinkOfTheSettings) {
  testkit::TempDirectory dir;
  machine::InstallScriptedPlatform();
  // Set before MakeSettingsPrinter builds the sink from the settings; the sink is assigned after
  // InstallScriptedPlatform so that it replaces the scripted printer.
  setenv("ZORVALE_PRINTER", (dir.path() + "/printer.out").c_str(), 1);
  machine::CurrentPlatform().printer = machine::MakeSettingsPrinter();
  StartReportOutput(0, 10);
  ReportWrite(1, "WEEK 1", 0);
  ReportWrite(8, "OK", 1);
  ReportWrite(1, "\f", 1);
  PrinterEndJob();
  unsetenv("ZORVALE_PRINTER");
  EXPECT_EQ(dir.Read("printer.out"), "WEEK 1 OK \r\n\f");
}

}  // namespace
