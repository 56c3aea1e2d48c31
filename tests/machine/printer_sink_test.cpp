// The printer sinks of the ZORVALE_PRINTER setting: raw file, piped command, PDF files, a CUPS
// queue through lp (here a stand-in lp that keeps what it is given), and the default.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "machine/printer.h"
#include "testkit/command.h"
#include "testkit/full_disk.h"
#include "testkit/pdf_reader.h"
#include "testkit/scripted.h"

namespace {

class PrinterSinkTest : public testkit::ScriptedTest {
 protected:
  void TearDown() override {
    // The variables live in the process and would otherwise choose the printer of the tests that
    // run after this one.
    for (const char* name : {"ZORVALE_PRINTER", "ZORVALE_LP", "CUPS_SERVER", "ZORVALE_PAPER"}) unsetenv(name);
  }
  void UseSetting(const std::string& setting) {
    setenv("ZORVALE_PRINTER", setting.c_str(), 1);
    machine::CurrentPlatform().printer = machine::MakeSettingsPrinter();
  }
  // Sends a job; -1 when every character was taken.
  int Print(const std::string& text) {
    int sent = 0;
    PrinterWrite(1, text, sent);
    return sent;
  }
  // A stand-in for lp: its arguments one to a line in lp.args, the job in lp.job; exits with
  // the status given.
  // What it says on its error output, when given.
  void FakeLp(int status = 0, const std::string& says = "") {
    // Both output files are written anew on each run, so they show the latest call alone. The text
    // in says is put between single quotes in the script and so must not contain one itself.
    dir.Write("fake-lp", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" + dir.path() + "/lp.args\"\ncat > \"" +
                             dir.path() + "/lp.job\"\n" + (says.empty() ? "" : "echo '" + says + "' >&2\n") +
                             "exit " + std::to_string(status) + "\n");
    // The script is started as a program, so it needs execute permission.
    chmod((dir.path() + "/fake-lp").c_str(), 0755);
    setenv("ZORVALE_LP", (dir.path() + "/fake-lp").c_str(), 1);
  }
  std::vector<std::string> PdfFiles(const std::string& in) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(in))
      if (entry.path().extension() == ".pdf") files.push_back(entry.path().string());
    // A directory iterator gives names in no set order. The test with two jobs relies on the
    // sorted names following the order in which the jobs were written.
    std::sort(files.begin(), files.end());
    return files;
  }
};

TEST_F(PrinterSinkTest, RawFileAndPipedCommandGetTheBytesAsSent) {
  UseSetting(dir.path() + "/out.prn");
  EXPECT_EQ(Print("ONE\r\n"), -1);
  EXPECT_TRUE(PrinterEndJob());
  Print("TWO\r\n");
  PrinterEndJob();
  // Ending a job does not start the file afresh; the second job follows the first.
  EXPECT_EQ(dir.Read("out.prn"), "ONE\r\nTWO\r\n");

  UseSetting("/nonexistent-dir/x.prn");
  EXPECT_EQ(Print("X"), 0) << "a sink that cannot be opened is a printer that is not ready";
  EXPECT_EQ(PrinterProblem(), "/nonexistent-dir/x.prn: No such file or directory");

  // What the command says would land on the program's screen: it goes nowhere.
  UseSetting("|echo request id is 7; echo oops >&2; cat > " + dir.path() + "/piped.prn");
  // Empties the buffer first, or test output still waiting in it could end up in the captured file
  // and spoil the check that the screen stays empty.
  fflush(stdout);
  // Keeps copies of the real output and error descriptors, so they can be put back after 1 and 2
  // have been pointed at the capture file.
  const int screen = dup(1), screenErrors = dup(2);
  const int capture = open((dir.path() + "/screen").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(capture, 1);
  dup2(capture, 2);
  EXPECT_EQ(Print("JOB\f"), -1);
  // cat runs until its input ends, so the job is ended while the capture is still in place; what
  // the command says up to its finish is caught too.
  PrinterEndJob();
  dup2(screen, 1);
  dup2(screenErrors, 2);
  for (int fd : {screen, screenErrors, capture}) close(fd);
  EXPECT_EQ(dir.Read("piped.prn"), "JOB\f");
  EXPECT_EQ(dir.Read("screen"), "");
}

TEST_F(PrinterSinkTest, PdfDirectoryGetsOneFilePerJob) {
  std::filesystem::create_directory(dir.path() + "/printed");
  UseSetting("pdf:" + dir.path() + "/printed");
  EXPECT_EQ(Print("FIRST PAGE\r\n\fSECOND PAGE\r\n\f"), -1);
  EXPECT_TRUE(PrinterEndJob()) << "a form feed does not end the job";
  // The note is read before the next job ends, as it tells of the latest job only.
  const std::string firstNote = PrinterDelivery();
  Print("ANOTHER JOB\r\n");
  EXPECT_TRUE(PrinterEndJob());
  const std::string secondNote = PrinterDelivery();
  EXPECT_TRUE(PrinterEndJob()) << "an empty job writes nothing";
  EXPECT_EQ(PrinterDelivery(), "") << "nothing written, nothing to tell";
  const auto files = PdfFiles(dir.path() + "/printed");
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(firstNote, "WRITTEN TO " + files[0]) << "the commissioner is told the file's name";
  EXPECT_EQ(secondNote, "WRITTEN TO " + files[1]);
  EXPECT_EQ(std::filesystem::path(files[0]).filename().string().rfind("zorvale-", 0), 0u);
  EXPECT_EQ(testkit::PdfPageCount(files[0]), 2);
  EXPECT_EQ(testkit::PdfPageCount(files[1]), 1);
  EXPECT_NE(testkit::PdfLayoutText(files[1]).find("ANOTHER JOB"), std::string::npos);

  UseSetting("pdf:" + dir.path() + "/missing");
  EXPECT_EQ(Print("X"), 0) << "no such directory: the printer is not ready";
  EXPECT_EQ(PrinterProblem(), dir.path() + "/missing: No such file or directory");
  // An ordinary file stands where the directory should be, which gives a different reason from a
  // missing path.
  dir.Write("plain", "");
  UseSetting("pdf:" + dir.path() + "/plain");
  EXPECT_EQ(Print("X"), 0);
  EXPECT_EQ(PrinterProblem(), dir.path() + "/plain: Not a directory");
}

TEST_F(PrinterSinkTest, AFullDiskLeavesNoHalfFileAndKeepsTheJob) {
  std::filesystem::create_directory(dir.path() + "/printed");
  UseSetting("pdf:" + dir.path() + "/printed");
  Print("KEPT ON A FULL DISK\r\n");
  {
    // The limit lasts as long as this object, so the inner block ends it before the retry below.
    testkit::FullDiskAt full(100);
    ASSERT_TRUE(full.Set());
    EXPECT_FALSE(PrinterEndJob()) << "a full disk is a printer that is not ready";
    // The file it could not write and the system's word for it (the limit stands in for a full disk).
    EXPECT_EQ(PrinterProblem().rfind(dir.path() + "/printed/zorvale-", 0), 0u) << PrinterProblem();
    EXPECT_NE(PrinterProblem().find(".pdf: File too large"), std::string::npos) << PrinterProblem();
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path() + "/printed")) << "no part of a file is left";
  EXPECT_TRUE(PrinterEndJob()) << "with room again the same job is written";
  const auto files = PdfFiles(dir.path() + "/printed");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_NE(testkit::PdfLayoutText(files[0]).find("KEPT ON A FULL DISK"), std::string::npos);
}

TEST_F(PrinterSinkTest, CupsQueueGetsTheJobAsPdfThroughLp) {
  FakeLp();
  // The queue name reaches lp as one argument, whatever it holds.
  UseSetting("cups:Office;touch " + dir.path() + "/hacked");
  PrinterJobTitle("Weekly Winning Report");
  Print("WEEKLY REPORT\r\n\f");
  ASSERT_TRUE(PrinterEndJob());
  // The script writes one argument to a line, so this match shows that -t and the title came as
  // two arguments and that the blanks in the title did not split it.
  EXPECT_NE(dir.Read("lp.args").find("-t\nWeekly Winning Report\n"), std::string::npos)
      << "the job is titled with the report's name: " << dir.Read("lp.args");
  EXPECT_EQ(dir.Read("lp.job").rfind("%PDF-", 0), 0u);
  EXPECT_NE(dir.Read("lp.args").find("-d\nOffice;touch " + dir.path() + "/hacked\n"), std::string::npos)
      << dir.Read("lp.args");
  // Had the queue name gone through a shell, the semicolon would have ended the lp command and
  // touch would have made this file.
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/hacked"));
  dir.Write("job.pdf", dir.Read("lp.job"));
  EXPECT_NE(testkit::PdfLayoutText(dir.path() + "/job.pdf").find("WEEKLY REPORT"), std::string::npos);

  UseSetting("cups");
  Print("X\r\n");
  ASSERT_TRUE(PrinterEndJob());
  EXPECT_EQ(dir.Read("lp.args").find("-d"), std::string::npos) << "plain cups is the default destination";
  EXPECT_NE(dir.Read("lp.args").find("-t\nZorvale\n"), std::string::npos) << "an untitled job, after a titled one";
}

TEST_F(PrinterSinkTest, AFailingQueueKeepsTheJobForRetryOrCancel) {
  FakeLp(1, "lp: The printer or class does not exist.");
  UseSetting("cups:Office");
  Print("KEPT JOB\r\n");
  EXPECT_FALSE(PrinterEndJob()) << "lp failed: the printer is not ready";
  EXPECT_EQ(PrinterProblem(), "lp: The printer or class does not exist.") << "what lp said is the reason";
  // Rewrites the script under the same path, so the printer that holds the failed job stays in
  // place and can send it again.
  FakeLp(0);
  EXPECT_TRUE(PrinterEndJob()) << "the retry sends the same job";
  dir.Write("job.pdf", dir.Read("lp.job"));
  EXPECT_NE(testkit::PdfLayoutText(dir.path() + "/job.pdf").find("KEPT JOB"), std::string::npos);

  FakeLp(1);
  Print("DROPPED\r\n");
  EXPECT_FALSE(PrinterEndJob());
  EXPECT_EQ(PrinterProblem(), dir.path() + "/fake-lp ended with status 1") << "lp said nothing";
  PrinterCancelJob();
  FakeLp(0);
  // The failing script stored the job before it ended with status 1, so its file has to go first;
  // only then does a missing lp.job prove that nothing was sent after the cancel.
  std::filesystem::remove(dir.path() + "/lp.job");
  EXPECT_TRUE(PrinterEndJob());
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/lp.job")) << "a cancelled job is not sent";

  // The printer made earlier is still in use, so this also shows that the path of lp is looked up
  // when printing and not just when the printer is made.
  setenv("ZORVALE_LP", "/nonexistent/lp", 1);
  EXPECT_EQ(Print("X"), 0) << "no lp: the printer is not ready at once";
  EXPECT_EQ(PrinterProblem(), "/nonexistent/lp: no such program");
}

TEST_F(PrinterSinkTest, WithoutTheSettingAndWithoutCupsJobsArePdfFilesInTheLeague) {
  unsetenv("ZORVALE_PRINTER");
  // Points CUPS at a socket that does not exist, so that a print service on the test machine is
  // not taken as the default.
  setenv("CUPS_SERVER", (dir.path() + "/no-scheduler.sock").c_str(), 1);
  // The printer is made here directly because UseSetting would set the very variable that has to
  // be absent.
  machine::CurrentPlatform().printer = machine::MakeSettingsPrinter();
  Print("DEFAULT\r\n");
  ASSERT_TRUE(PrinterEndJob());
  const auto files = PdfFiles(dir.path());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_NE(testkit::PdfLayoutText(files[0]).find("DEFAULT"), std::string::npos);

  // A job given up after a failure is not written later.
  Print("GIVEN UP\r\n");
  {
    testkit::FullDiskAt full(100);
    EXPECT_FALSE(PrinterEndJob());
  }
  PrinterCancelJob();
  // Destroys the printer, the last moment at which a job still held could be written. The count
  // stays at 1, the file of the first job.
  machine::CurrentPlatform().printer.reset();
  EXPECT_EQ(PdfFiles(dir.path()).size(), 1u);
}

}  // namespace
