// The benchmark programs' command lines: `--help` answers with the usage, and an option a
// program does not know is refused (exit 2) before anything runs or is written.
#pragma once

// `known` tells the program's own options (with their values) apart. Returns the exit
// status when the program should stop here (0 after --help, 2 on an unknown option),
// or -1 to go on.
int CheckBenchOptions(int argc, char** argv, const char* usage, bool (*known)(const char* arg));
