// The program's entry: the Linux command line, the machine set-up, then the program itself.
#pragma once

int RunProgram(int argc, char** argv);
