#include "testkit/command.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

namespace testkit {

namespace {

// The pclose status of the command, -1 when it cannot be started; its standard output in output.
int Run(const std::string& command, std::string& output) {
  output.clear();
  FILE* p = popen(command.c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
  return pclose(p);
}

}  // namespace

std::string CommandOutput(const std::string& command) {
  std::string output;
  Run(command, output);
  return output;
}

int RunCommand(const std::string& command, std::string& output) {
  const int status = Run(command + " 2>&1", output);
  return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool ProgramInstalled(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace testkit
