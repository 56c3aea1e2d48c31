// The file viewer in a real terminal, started with --view: a file scrolls with the keys and the
// search finds text.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "testkit/command.h"
#include "testkit/pty_rig.h"
#include "testkit/scripted.h"

namespace {

// Runs the viewer on files written into temporary directories. The first two tests drive it
// through a terminal rig and judge it by the rows on the screen; the last runs it as a plain
// command and judges it by exit code and output. In the terminal tests a key is followed by a wait
// for what it changes, because the program draws in its own time and the next expected line counts
// from there.
TEST(ViewerInTerminal, FileScrollsWithTheKeys) {
  testkit::TempDirectory dir;
  {
    // The inner block closes the stream, so all 100 lines are on disk before the viewer starts.
    std::ofstream out(dir.path() + "/R.PRN", std::ios::binary);
    char buf[64];
    for (int i = 1; i <= 100; ++i) {
      std::snprintf(buf, sizeof buf, "Line %04d\tcolumn nine%s\r\n", i, i == 60 ? " Needle" : "");
      out << buf;
    }
  }
  testkit::PtyOptions options;
  options.directory = dir.path();
  // Typed in lower case although the file is R.PRN: the name must be matched without regard to
  // case.
  options.args = {"--view", "r.prn"};
  testkit::PtyRig rig(options);
  ASSERT_TRUE(rig.Started());
  ASSERT_TRUE(rig.WaitForRowText(2, "Line 0001"));
  EXPECT_TRUE(rig.ScreenHas("[ R.PRN ]"));
  EXPECT_TRUE(rig.ScreenHas("[F3-Search]"));
  EXPECT_EQ(rig.RowText(2).substr(17, 11), "column nine");  // the tab to column 17 of the text
  rig.Key(VTERM_KEY_DOWN);
  ASSERT_TRUE(rig.WaitForRowText(2, "Line 0002"));
  rig.Key(VTERM_KEY_PAGEDOWN);
  // Text fills rows 2 to 23, 22 lines, so a page takes the top from 2 to 24, and the end puts 100
  // - 21 = 79 there.
  ASSERT_TRUE(rig.WaitForRowText(2, "Line 0024"));
  rig.Key(VTERM_KEY_END);
  ASSERT_TRUE(rig.WaitForRowText(2, "Line 0079"));
  EXPECT_TRUE(rig.WaitForRowText(23, "Line 0100"));
  rig.Key(VTERM_KEY_PAGEUP);
  ASSERT_TRUE(rig.WaitForRowText(2, "Line 0057"));
  rig.Key(VTERM_KEY_UP);
  ASSERT_TRUE(rig.WaitForRowText(2, "Line 0056"));
  rig.Key(VTERM_KEY_RIGHT);
  ASSERT_TRUE(rig.WaitForRowText(2, "ine 0056"));
  rig.Key(VTERM_KEY_HOME);
  ASSERT_TRUE(rig.WaitForRowText(2, "Line 0001"));
  rig.FunctionKey(3);
  ASSERT_TRUE(rig.WaitForText("Enter Search Text:"));
  rig.Type("needle");
  rig.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(rig.WaitForRowText(3, "Line 0060"));
  // The match is highlighted: "Needle" begins at text column 29, after 16 columns up to the tab
  // stop, 11 of "column nine" and a blank, and the text starts on screen column 2.
  EXPECT_EQ(rig.Attr(3, 2 + 28), 0x70);
  rig.Click(23, 80);
  ASSERT_TRUE(rig.WaitForRowText(2, "Line 0060"));
  rig.Key(VTERM_KEY_ESCAPE);
  EXPECT_TRUE(rig.WaitForExit());
}

// A path given on the command line is a host path, absolute or relative to where it was typed.
TEST(ViewerInTerminal, AnAbsolutePathFromAnotherDirectoryIsShown) {
  testkit::TempDirectory files;
  testkit::TempDirectory elsewhere;
  std::ofstream(files.path() + "/Notes.txt", std::ios::binary) << "First line\r\n";
  testkit::PtyOptions options;
  options.directory = elsewhere.path();
  options.args = {"--view", files.path() + "/Notes.txt"};
  testkit::PtyRig rig(options);
  ASSERT_TRUE(rig.Started());
  ASSERT_TRUE(rig.WaitForRowText(2, "First line"));
  rig.Key(VTERM_KEY_ESCAPE);
  int status = -1;
  EXPECT_TRUE(rig.WaitForExit(&status));
  EXPECT_EQ(status, 0);
}

TEST(ViewerCommand, WhatCannotBeShownIsSaidAndEndsWithAFailure) {
  testkit::TempDirectory dir;
  const std::string program = std::string(ZORVALE_BINARY_DIR) + "/zorvale --view ";
  // Opening a pipe that has no writer would block, so the viewer has to refuse it by its type.
  const std::string fifo = dir.path() + "/PIPE.PRN";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string argument;
    std::string said;
  } cases[] = {
      {dir.path(), "is a directory, not a file"},
      {dir.path() + "/NOSUCH.PRN", "does not exist"},
      {"/dev/zero", "'/dev/zero' is a device, not a file"},
      {"/dev/urandom", "'/dev/urandom' is a device, not a file"},
      {fifo, "is a pipe, not a file"},
  };
  for (const Case& c : cases) {
    std::string output;
    EXPECT_EQ(testkit::RunCommand(program + c.argument, output), 1) << c.argument;
    EXPECT_NE(output.find(c.said), std::string::npos) << output;
  }
}

}  // namespace
