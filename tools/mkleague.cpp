// mkleague: builds the delivered league files at build time.
//   mkleague ASSETS_DIR OUT_DIR
#include <cstdio>
#include <string>

#include "league_build.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkleague ASSETS_DIR OUT_DIR\n");
    return 2;
  }
  std::string error;
  if (!BuildLeagueFiles(argv[1], argv[2], error)) {
    std::fprintf(stderr, "mkleague: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
