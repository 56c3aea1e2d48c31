// DOS drive and file services over the Linux file system.
// The league directory (the working directory) is drive C:, the current drive; other letters are
// the directories named by ZORVALE_DRIVE_A, ZORVALE_DRIVE_B, ... File names are looked up without
// regard to case, and new files get the upper-case names the program uses.
#pragma once
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

// Character code of the current drive letter (67 = C).
int CurrentDrive();
// Free bytes on the drive named by the first letter of the text (either case); 0 when invalid.
int64_t DiskFree(std::string_view drive);
// True when the name is an existing file (or directory).
bool FileExists(std::string_view name);
// True when the name is an existing file that this process may write (not read only, not
// immutable, not on a read-only mount).
bool FileWritable(std::string_view name);
// True when the name is a symbolic link (to whatever it leads).
bool FileIsLink(std::string_view name);
// Size in bytes; -1 when not found.
int64_t FileSize(std::string_view name);
// Reads the whole file; false when it cannot be read.
bool LoadFile(std::string_view name, std::string& buffer);
// Major version x 100 + minor version.
int DosVersion();
// Modification time of a file; false when not found.
bool GetFileTime(std::string_view name, std::time_t& when);
// Sets the time to the whole second.
bool SetFileTime(std::string_view name, std::time_t when);
// True when the file's modification time is a whole second, as SetFileTime leaves it: a file
// written since has a fraction (on hosts that keep one).
bool FileTimeWholeSecond(std::string_view name);
bool DeleteFile(std::string_view name);
// Copies in 4096-byte blocks; false on any failure (the partial target is removed).
bool CopyFile(std::string_view from, std::string_view to);
// Largest free block of memory in bytes (the memory the system reports available).
int64_t FreeMemory();

// The host path of a DOS name ("B:\\X.PRN", "players.dat", "C:PLAY.1"). An existing file is found
// whatever its case; a new one gets the name upper-cased. Empty when the drive is not valid.
std::string HostPath(std::string_view dosName);

// What a host file operation came to: errno's number, 0 when done.
struct [[nodiscard]] HostResult {
  int errorNumber = 0;
  explicit operator bool() const { return errorNumber == 0; }
};

// Writes the bytes to a host file under a temporary name beside it, forces them to the disk and
// renames the file into place, so that a failure (a full disk) leaves no file, or the earlier
// one, under the name. The new name reaches the disk too: the directory is forced after the rename.
HostResult WriteHostFileWhole(const std::string& hostPath, std::string_view bytes);

// Whether a host path names a regular file that can be read; false with the reason ("is a
// directory, not a file", "is a device, not a file", ...) in why. Never blocks on a pipe.
[[nodiscard]] bool RegularFileReadable(const std::string& hostPath, std::string& why);
// Reads a regular host file of at most limit bytes whole; false with the reason in why (not a
// regular file, larger than the limit, unreadable).
[[nodiscard]] bool ReadRegularFile(const std::string& hostPath, int64_t limit, std::string& bytes, std::string& why);
// For tests of what is forced and when: while set, every forcing onto the disk first tells the
// observer the descriptor it forces. nullptr: none.
using HostSyncObserver = void (*)(int fd);
void SetHostSyncObserver(HostSyncObserver observer);
