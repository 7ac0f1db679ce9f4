// The main program of the benchmarks that run on a demo folder (rimsetter-cli demo DIR),
// given with --demo=DIR beside Google Benchmark's own flags.
#pragma once

#include <filesystem>
#include <string>

// Takes --demo=, makes a scratch folder of this process, runs `prepare` with both, then
// the registered benchmarks; the scratch folder is removed afterwards. Exit status 2
// without --demo.
int RunOnDemo(int argc, char** argv, const char* program,
              void (*prepare)(const std::string& demo, const std::filesystem::path& scratch));
