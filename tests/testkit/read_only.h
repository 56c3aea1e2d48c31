// A file this process cannot write, for tests of read-only league files: its write permission
// taken away, or (for root, whom permissions do not stop) the file made immutable. Put back on
// leaving. Set() is false where neither can be done (a file system without the flag).
#pragma once
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace testkit {

class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(std::string path) : path_(std::move(path)) {
    struct stat st;
    if (stat(path_.c_str(), &st) != 0) return;
    mode_ = st.st_mode & 07777;
    if (geteuid() != 0) {
      set_ = chmod(path_.c_str(), mode_ & ~mode_t(0222)) == 0;
      return;
    }
    immutable_ = set_ = SetImmutable(true);
  }
  ~ReadOnlyFile() {
    if (!set_) return;
    if (immutable_) SetImmutable(false);
    else chmod(path_.c_str(), mode_);
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  bool Set() const { return set_ && access(path_.c_str(), W_OK) != 0; }

 private:
  bool SetImmutable(bool on) {
    const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return ok;
  }
  std::string path_;
  mode_t mode_ = 0;
  bool set_ = false;
  bool immutable_ = false;
};

}  // namespace testkit
