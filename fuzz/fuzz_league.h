// What the fuzz targets that work in a league directory share: the directory, made once, entered
// for each input (the fuzzer's own directory is the working directory again between inputs, as
// its corpus paths may be relative).
#pragma once
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <string_view>

#include "data/file_access.h"
#include "data/file_definitions.h"

namespace fuzzleague {

inline std::string Directory() {
  static const std::string dir = [] {
    char name[] = "/tmp/zorvale-fuzz-XXXXXX";
    return std::string(mkdtemp(name) != nullptr ? name : "");
  }();
  return dir;
}

class InLeague {
 public:
  InLeague() : home_(open(".", O_RDONLY | O_DIRECTORY)) {
    if (home_ < 0 || Directory().empty() || chdir(Directory().c_str()) != 0) __builtin_trap();
  }
  ~InLeague() {
    if (fchdir(home_) != 0) __builtin_trap();
    close(home_);
  }
  InLeague(const InLeague&) = delete;
  InLeague& operator=(const InLeague&) = delete;

 private:
  int home_;
};


inline void WriteFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fuzzleague
