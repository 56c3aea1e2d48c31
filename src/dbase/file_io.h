// Host file access for the engine: whole reads and writes at a byte position, with the host's
// failures turned into engine error numbers.
#pragma once
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace dbase {

// Opens an existing file for reading and writing (read only when writing is refused);
// readOnly tells which. Returns an error number.
[[nodiscard]] int OpenHostFile(const std::string& path, int& fd, bool& readOnly);
// What the opening learnt of the file: which file it is, and its length then.
struct HostFileFacts {
  dev_t device = 0;
  ino_t inode = 0;
  off_t length = 0;
};
[[nodiscard]] int OpenHostFile(const std::string& path, int& fd, bool& readOnly, HostFileFacts& facts);
// Creates or empties a file for reading and writing.
[[nodiscard]] int CreateHostFile(const std::string& path, int& fd);
// Reads exactly n bytes at pos: ShortRead when the file ends first.
[[nodiscard]] int ReadAt(int fd, void* buffer, size_t n, off_t pos);
// Reads up to n bytes at pos, fewer at the end of the file; got tells how many.
[[nodiscard]] int ReadUpTo(int fd, void* buffer, size_t n, off_t pos, size_t& got);
// Writes exactly n bytes at pos: DiskFull when the host has no room.
[[nodiscard]] int WriteAt(int fd, const void* buffer, size_t n, off_t pos);
// For tests of what a failed write leaves behind: while set, every WriteAt first asks the fault,
// and a non-zero error number makes that write fail with it, writing nothing. nullptr: none.
using WriteFault = int (*)(off_t pos, size_t n);
void SetWriteFault(WriteFault fault);
[[nodiscard]] int HostFileLength(int fd, off_t& length);
// Forces what was written to the file onto the disk (fsync), so that a power cut loses none of
// it: WriteFailed when the host cannot.
[[nodiscard]] int SyncHostFile(int fd);
// For tests of what is forced and when: while set, every SyncHostFile first tells the observer the
// descriptor it forces. nullptr: none.
using SyncObserver = void (*)(int fd);
void SetSyncObserver(SyncObserver observer);
// Begins writing the file's changed pages out to the disk without waiting for them, so that a
// forcing later finds the work under way or done; a hint only (nothing where the host has none).
void StartHostWriteBack(int fd);
// The same for a file or directory by path, open or not; a missing one has nothing to force.
[[nodiscard]] int SyncHostPath(const std::string& path);
// The directory holding a file, for a name made or moved there since the last forcing.
[[nodiscard]] int SyncHostDirectoryOf(const std::string& path);
// Closes a file of the engine. What was written through it and not forced yet is remembered (by
// the file, not its name), so that a forcing "if written" of the closed file still happens.
[[nodiscard]] int CloseHostFile(int fd);
// The forcings at the end of a pass: only a file written (or cut) since its last forcing, open or
// closed, and a directory a file was made in since; Ok at once, forcing nothing, otherwise.
[[nodiscard]] int SyncHostFileIfWritten(int fd);
[[nodiscard]] int SyncHostPathIfWritten(const std::string& path);
[[nodiscard]] int SyncHostDirectoryIfChanged(const std::string& path);
// The file at the path is about to be replaced by another under its name (or removed): what was
// remembered of it unforced is forgotten, so the memory holds only files that are still there.
void ForgetHostFile(const std::string& path);
// The same for a file known by its device and inode.
void ForgetHostFile(dev_t device, ino_t inode);
// Files written and not forced yet, remembered for the forcings at the end of a pass.
size_t UnforcedHostFiles();
// Whether anything written is not forced yet: an open file written since its forcing, or a closed
// one remembered unforced; of one file, open or by path.
bool AnythingUnforced();
bool HostFileUnforced(int fd);
bool HostPathUnforced(const std::string& path);
// Each open file written since its forcing, every file remembered unforced in the directory
// holding path, and that directory itself when a name was made in it, forced onto the disk: what
// the end of a run does, so that nothing it wrote waits on the system's own write-back. The first
// error.
[[nodiscard]] int SyncEverythingWrittenBeside(const std::string& path);
// What tells one start of the machine from the next (the kernel's boot id); "" where the host
// says nothing. A file written and not forced survives a kill of the program, not a restart.
std::string HostBootIdentity();
// Forcings since the program started, and the seconds they took (what durability costs).
uint64_t HostSyncs();
double HostSyncSeconds();
[[nodiscard]] int CutHostFile(int fd, off_t length);
// Room on the disk for n bytes at pos, taken before they are written (the file's length stays):
// DiskFull when there is none, NotReserved where the host file system cannot set room aside.
constexpr int NotReserved = -1;
[[nodiscard]] int ReserveHostSpace(int fd, off_t pos, size_t n);
// A write the caller keeps in memory for now meets a test's WriteFault, as the write itself would.
[[nodiscard]] int HeldWriteFault(off_t pos, size_t n);
// Little-endian numbers inside header and block buffers.
uint32_t Get32(const unsigned char* p);
uint16_t Get16(const unsigned char* p);
void Put32(unsigned char* p, uint32_t v);
void Put16(unsigned char* p, uint16_t v);

}  // namespace dbase
