// zorvale: the league commissioner's program.
#include "shell/program.h"

int main(int argc, char** argv) { return RunProgram(argc, argv); }
