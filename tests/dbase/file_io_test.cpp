#include "dbase/file_io.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "dbase/errors.h"
#include "testkit/scripted.h"

namespace {

using namespace dbase;

// A file with a byte written through the engine and closed, then forced: nothing is remembered.
void MakeForced(const std::string& name) {
  int fd = -1;
  ASSERT_EQ(CreateHostFile(name, fd), Ok);
  ASSERT_EQ(WriteAt(fd, "x", 1, 0), Ok);
  ASSERT_EQ(CloseHostFile(fd), Ok);
  ASSERT_EQ(SyncHostPathIfWritten(name), Ok);
  ASSERT_EQ(SyncHostPathIfWritten("."), Ok);
}

// How many forcings the forcing "if written" of each name makes.
uint64_t Forcings(const std::string& name) {
  const uint64_t before = HostSyncs();
  EXPECT_EQ(SyncHostPathIfWritten(name), Ok);
  return HostSyncs() - before;
}

// A file written and closed is remembered unforced as the file it is, whatever its name has become
// and whichever file its descriptor stood for before.
TEST(HostFileMemoryTest, AClosedFileIsRememberedAsItselfNotByItsDescriptorsPast) {
  testkit::TempDirectory dir;
  MakeForced("A");
  MakeForced("B");
  ASSERT_EQ(UnforcedHostFiles(), 0u);

  // Opened, written, renamed while open, closed: the file under its new name is the one to force.
  int fd = -1;
  bool readOnly = false;
  ASSERT_EQ(OpenHostFile("A", fd, readOnly), Ok);
  ASSERT_EQ(WriteAt(fd, "y", 1, 0), Ok);
  ASSERT_EQ(std::rename("A", "C"), 0);
  ASSERT_EQ(CloseHostFile(fd), Ok);
  EXPECT_EQ(Forcings("B"), 0u);
  EXPECT_EQ(Forcings("C"), 1u);
  EXPECT_EQ(Forcings("C"), 0u);

  // A descriptor that stood for one file, closed unwritten, then for another made anew and written.
  ASSERT_EQ(OpenHostFile("B", fd, readOnly), Ok);
  const int before = fd;
  ASSERT_EQ(CloseHostFile(fd), Ok);
  ASSERT_EQ(CreateHostFile("D", fd), Ok);
  EXPECT_EQ(fd, before) << "the lowest free descriptor again";
  ASSERT_EQ(WriteAt(fd, "z", 1, 0), Ok);
  ASSERT_EQ(CloseHostFile(fd), Ok);
  EXPECT_EQ(Forcings("B"), 0u);
  EXPECT_EQ(Forcings("D"), 1u);

  // And for one opened after it.
  ASSERT_EQ(OpenHostFile("B", fd, readOnly), Ok);
  ASSERT_EQ(CloseHostFile(fd), Ok);
  ASSERT_EQ(OpenHostFile("C", fd, readOnly), Ok);
  EXPECT_EQ(fd, before);
  ASSERT_EQ(WriteAt(fd, "w", 1, 0), Ok);
  ASSERT_EQ(CloseHostFile(fd), Ok);
  EXPECT_EQ(Forcings("B"), 0u);
  EXPECT_EQ(Forcings("C"), 1u);
}

}  // namespace
