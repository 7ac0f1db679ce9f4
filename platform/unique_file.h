// A C stream that closes itself when it goes out of scope, so that every early return
// of a file operation releases its handle, keeping the cause of the failure that led
// there.
#pragma once

#include <cstdio>
#include <memory>

#include "platform/file_system.h"

struct FileCloser {
    void operator()(std::FILE* file) const {
        const KeptError kept;
        std::fclose(file);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;
