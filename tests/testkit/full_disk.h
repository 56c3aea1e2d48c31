// A disk that is full from a given file size on: writes past it fail as they would on a full
// disk (the process's file-size limit, with the signal it raises ignored). Put back on leaving.
#pragma once
#include <sys/resource.h>

#include <csignal>
#include <cstdint>

namespace testkit {

class FullDiskAt {
 public:
  explicit FullDiskAt(uint64_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit full = saved_;
    full.rlim_cur = static_cast<rlim_t>(bytes);
    set_ = setrlimit(RLIMIT_FSIZE, &full) == 0;
  }
  ~FullDiskAt() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  FullDiskAt(const FullDiskAt&) = delete;
  FullDiskAt& operator=(const FullDiskAt&) = delete;
  bool Set() const { return set_; }

 private:
  struct rlimit saved_ {};
  void (*previous_)(int) = SIG_DFL;
  bool set_ = false;
};

}  // namespace testkit
