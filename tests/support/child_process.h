// Runs a program as a child process and collects what it printed, for tests that check
// a real binary from the outside (exit status, standard output, standard error).
#pragma once

#include <string>
#include <vector>

struct ChildResult {
    int exitCode = -1;  // -1 when the program could not be started or did not exit normally; `err` then says why
    std::string out;
    std::string err;
};

// Both streams are captured through files in `captureFolder`, so a chatty child can
// never block on a full pipe.
ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                     const std::string& captureFolder);
