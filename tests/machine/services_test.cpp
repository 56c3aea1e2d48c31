// DOS services, printer port, clock and sound on the scripted machine.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "machine/clock.h"
#include "machine/dos.h"
#include "machine/printer.h"
#include "testkit/scripted.h"

namespace {

class ServicesTest : public testkit::ScriptedTest {};

TEST_F(ServicesTest, NamesAreFoundWhateverTheirCase) {
  dir.Write("players.dat", "x");
  EXPECT_EQ(HostPath("PLAYERS.DAT"), "players.dat");
  EXPECT_EQ(HostPath("C:Players.Dat"), "players.dat");
  EXPECT_EQ(HostPath("newfile.prn"), "NEWFILE.PRN") << "new files get upper-case names";
  EXPECT_TRUE(FileExists("PLAYERS.DAT"));
  EXPECT_EQ(FileSize("Players.dat"), 1);
  EXPECT_EQ(FileSize("MISSING.DAT"), -1);
  EXPECT_FALSE(FileExists("MISSING.DAT"));
  EXPECT_EQ(HostPath("PLAYERS.DA"), "PLAYERS.DA") << "a beginning of a name is not the name";
  EXPECT_EQ(HostPath("PLAYERS.DATX"), "PLAYERS.DATX");

  // A directory whose entries take more than one read of them: every name is found.
  for (int i = 0; i < 400; ++i) dir.Write("week-play-file-number-" + std::to_string(i) + ".dat", "");
  // The lookups wait until all 400 files are there, so that each search runs over the full
  // directory.
  for (int i = 0; i < 400; ++i) {
    const std::string name = "week-play-file-number-" + std::to_string(i) + ".dat";
    ASSERT_EQ(HostPath("WEEK-PLAY-FILE-NUMBER-" + std::to_string(i) + ".DAT"), name);
  }
}

// What a name is, its size and time, comes through a link to what it links to; a link to nothing
// and a directory are no file of a size.
TEST_F(ServicesTest, ANameIsLookedAtThroughItsLink) {
  // Five bytes, while the name TARGET.DAT has ten characters: a symbolic link's own size is the
  // length of the path it holds, so a lookup that stopped at the link would give 10, not 5.
  dir.Write("TARGET.DAT", "12345");
  dir.Write("OTHER.DAT", "1");
  const auto link = [&](const char* to, const char* name) {
    std::filesystem::create_symlink(to, std::filesystem::path(dir.path()) / name);
  };
  link("TARGET.DAT", "LINKED.DAT");
  link("GONE.DAT", "DANGLING.DAT");
  std::filesystem::create_directory(std::filesystem::path(dir.path()) / "FOLDER.DAT");
  struct Case {
    const char* name;
    bool exists;
    int64_t size;
  };
  // FOLDER.DAT exists but has size -1, so a true FileExists does not promise a file with a length.
  for (const Case& c : {Case{"TARGET.DAT", true, 5}, Case{"target.dat", true, 5}, Case{"LINKED.DAT", true, 5},
                        Case{"Linked.Dat", true, 5}, Case{"DANGLING.DAT", false, -1}, Case{"FOLDER.DAT", true, -1},
                        Case{"OTHER.DAT", true, 1}}) {
    EXPECT_EQ(FileExists(c.name), c.exists) << c.name;
    EXPECT_EQ(FileSize(c.name), c.size) << c.name;
  }
  std::time_t target = 0, linked = 0;
  // The time is set on the target and read through the link. 700000000 lies decades back, so the
  // link's own time, that of its creation a moment ago, could not pass for it.
  ASSERT_TRUE(SetFileTime("TARGET.DAT", 700000000));
  ASSERT_TRUE(GetFileTime("TARGET.DAT", target));
  ASSERT_TRUE(GetFileTime("LINKED.DAT", linked));
  EXPECT_EQ(target, 700000000);
  EXPECT_EQ(linked, target);
}

TEST_F(ServicesTest, DriveLettersMapToTheirDirectories) {
  std::filesystem::create_directory(dir.path() + "/diskb");
  dir.Write("diskb/play.1", "abc");
  setenv("ZORVALE_DRIVE_B", (dir.path() + "/diskb").c_str(), 1);
  // Q must have no directory, whatever the environment the tests were started in, or the checks
  // for an unmapped drive would fail.
  unsetenv("ZORVALE_DRIVE_Q");
  EXPECT_EQ(HostPath("B:\\PLAY.1"), dir.path() + "/diskb/play.1");
  EXPECT_EQ(FileSize("b:play.1"), 3);
  EXPECT_GT(DiskFree("b"), 0);
  EXPECT_EQ(DiskFree("Q:"), 0) << "an unmapped drive is not valid";
  EXPECT_EQ(HostPath("Q:X.DAT"), "");
  EXPECT_FALSE(FileExists("Q:X.DAT"));
  EXPECT_GT(DiskFree("C"), 0);
  EXPECT_GT(DiskFree("c:"), 0);
  EXPECT_EQ(DiskFree(""), 0);
  // The mapping is looked up at the time of the call: the same drive that had free space above
  // gives 0 once its variable is gone.
  unsetenv("ZORVALE_DRIVE_B");
  EXPECT_EQ(DiskFree("B"), 0);
}

TEST_F(ServicesTest, TestPlatformSetsFreeSpaceAndMemory) {
  // The table is indexed by drive letter counted from A, so C is entry 2.
  m.dos->diskFree['C' - 'A'] = 99999;
  m.dos->freeMemory = 39999;
  EXPECT_EQ(DiskFree("C"), 99999);
  EXPECT_EQ(FreeMemory(), 39999);
  EXPECT_EQ(CurrentDrive(), 'C');
  EXPECT_EQ(DosVersion(), 622);
}

TEST_F(ServicesTest, CopyDeleteAndFileTimes) {
  std::string big(10000, 'z');
  // Different bytes on both sides of offset 4096 would show a copy that loses, repeats or swaps
  // data where one 4096-byte block meets the next.
  big[4095] = 'a';
  big[4096] = 'b';
  dir.Write("SRC.BIN", big);
  ASSERT_TRUE(CopyFile("src.bin", "DST.BIN"));
  EXPECT_EQ(dir.Read("DST.BIN"), big);
  std::string loaded;
  ASSERT_TRUE(LoadFile("dst.bin", loaded));
  EXPECT_EQ(loaded, big);
  EXPECT_FALSE(CopyFile("NONE.BIN", "X.BIN"));
  EXPECT_FALSE(FileExists("X.BIN"));
  ASSERT_TRUE(SetFileTime("DST.BIN", 700000000));
  std::time_t when = 0;
  ASSERT_TRUE(GetFileTime("dst.bin", when));
  EXPECT_EQ(when, 700000000);
  EXPECT_TRUE(DeleteFile("dst.bin"));
  EXPECT_FALSE(DeleteFile("dst.bin"));
  EXPECT_FALSE(LoadFile("dst.bin", loaded));
}

// A file written whole (an update file, a CSV, a PDF) reaches the disk with its name: its bytes
// are forced before the rename, and the directory after it, as a rebuilt index is.
TEST_F(ServicesTest, AFileWrittenWholeIsForcedThenItsDirectoryAfterTheRename) {
  struct Forced {
    ino_t inode;
    off_t size;
    bool named;  // the file was under its name when this was forced
  };
  // The observer below captures nothing, so what it reads and fills must be static; the list
  // outlives a run of the test and is therefore cleared first.
  static std::vector<Forced> forced;
  static std::string target;
  forced.clear();
  target = dir.path() + "/PLAY.3";
  SetHostSyncObserver([](int fd) {
    struct stat st, named;
    if (fstat(fd, &st) == 0) forced.push_back({st.st_ino, st.st_size, stat(target.c_str(), &named) == 0});
  });
  const HostResult written = WriteHostFileWhole(target, std::string(300, 'x'));
  // Taken off before the first ASSERT, which could leave the test early with the observer still in
  // place.
  SetHostSyncObserver(nullptr);
  ASSERT_TRUE(written) << written.errorNumber;
  struct stat file, directory;
  ASSERT_EQ(stat(target.c_str(), &file), 0);
  ASSERT_EQ(stat(dir.path().c_str(), &directory), 0);
  ASSERT_EQ(forced.size(), 2u);
  // A rename keeps the inode, so the file forced under its temporary name is recognised by the
  // inode now found under the final name.
  EXPECT_EQ(forced[0].inode, file.st_ino);
  EXPECT_EQ(forced[0].size, 300);
  EXPECT_FALSE(forced[0].named) << "the bytes first, under the temporary name";
  EXPECT_EQ(forced[1].inode, directory.st_ino);
  EXPECT_TRUE(forced[1].named) << "the directory after the rename";
}

TEST_F(ServicesTest, PrinterAcceptsOrReportsWhereItStopped) {
  int sent = 0;
  PrinterWrite(1, "HELLO", sent);
  // -1 means that the whole text was taken; otherwise sent is the number of characters that got
  // through, as the 2 for WXYZ below.
  EXPECT_EQ(sent, -1);
  EXPECT_EQ(m.printer->printed, "HELLO");

  m.printer->offers = 0;
  m.printer->acceptLimit = 0;
  PrinterWrite(1, "ABC", sent);
  EXPECT_EQ(sent, 0) << "a printer that is off takes nothing";
  EXPECT_EQ(m.printer->offers, 2) << "the first character is tried twice";

  m.printer->acceptLimit = 2;
  m.printer->printed.clear();
  PrinterWrite(1, "WXYZ", sent);
  EXPECT_EQ(sent, 2);
  EXPECT_EQ(m.printer->printed, "WX");

  m.printer->acceptLimit = -1;
  PrinterWrite(2, "A", sent);
  EXPECT_EQ(sent, 0) << "only LPT1 is connected";
}

TEST_F(ServicesTest, TicksFollowTheVirtualClock) {
  EXPECT_EQ(ClockTicks(), 0);
  // 10000 milliseconds at 18.2 ticks a second make 182 ticks.
  m.clock->Advance(10000);
  EXPECT_EQ(ClockTicks(), 182);
  const double t0 = TimeOfDay();
  // 18 more ticks lead from 182 to at least 200 and take 18 / 18.2, about 0.989 seconds of
  // TimeOfDay.
  WaitTicks(18);
  EXPECT_GE(ClockTicks(), 200);
  EXPECT_NEAR(TimeOfDay() - t0, 18 / 18.2, 0.02);
}

TEST_F(ServicesTest, SoundsRingOnceAndTakeTheirTime) {
  struct Case { int n; int bells; int ticks; };
  // The fields are the sound number, the bells rung and the ticks taken. 0 and 11 ring nothing and
  // take no time.
  const Case cases[] = {{0, 0, 0}, {1, 1, 5}, {6, 1, 4}, {7, 1, 10}, {10, 1, 7}, {11, 0, 0}};
  unsetenv("ZORVALE_SOUND");
  for (const auto& c : cases) {
    m.console->bells_ = 0;
    const int64_t before = ClockTicks();
    PlaySound(c.n);
    EXPECT_EQ(m.console->bells_, c.bells) << c.n;
    EXPECT_GE(ClockTicks() - before, c.ticks) << c.n;
    // One tick of slack, because a wait that begins between two ticks can cross one tick boundary
    // more.
    EXPECT_LE(ClockTicks() - before, c.ticks + 1) << c.n;
  }
  setenv("ZORVALE_SOUND", "off", 1);
  m.console->bells_ = 0;
  PlaySound(3);
  EXPECT_EQ(m.console->bells_, 0);
  unsetenv("ZORVALE_SOUND");
}

}  // namespace
