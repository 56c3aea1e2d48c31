// Other programs run from a test: what they print, how they end, whether they are there.
#pragma once
#include <string>

namespace testkit {

// Everything the shell command writes to its standard output ("" when it cannot be started).
std::string CommandOutput(const std::string& command);
// Runs the shell command with its standard error joined to its output, which lands in output;
// its exit status, -1 when it cannot be started or does not exit normally.
int RunCommand(const std::string& command, std::string& output);
// Whether a program of that name is found on the search path.
bool ProgramInstalled(const std::string& program);

}  // namespace testkit
