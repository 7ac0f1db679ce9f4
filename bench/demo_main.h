// The main program of the benchmarks that run on a demo folder (rimsetter-cli demo DIR),
// given with --demo=DIR beside Google Benchmark's own flags.
#pragma once

#include <filesystem>
#include <string>

// Takes --demo=, makes a scratch folder of this process, runs `prepare` with both, then
// the registered benchmarks; the scratch folder is removed afterwards. --help shows
// `usage` (exit status 0); without --demo, or with an option of neither this program nor
// Google Benchmark, the usage goes to standard error (exit status 2).
int RunOnDemo(int argc, char** argv, const char* usage,
              void (*prepare)(const std::string& demo, const std::filesystem::path& scratch));
