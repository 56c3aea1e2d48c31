// mkleague: builds the delivered league files at build time.
//   mkleague ASSETS_DIR SIMPLEX.JHF OUT_DIR
#include <cstdio>
#include <string>

#include "league_build.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: mkleague ASSETS_DIR SIMPLEX.JHF OUT_DIR\n");
    return 2;
  }
  std::string error;
  if (!BuildLeagueFiles(argv[1], argv[2], argv[3], error)) {
    std::fprintf(stderr, "mkleague: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
