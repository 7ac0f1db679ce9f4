// Any bytes as a configuration file; the first byte picks the format.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "config/car_config_loader.h"
#include "report/reported_operations.h"
#include "report/show_message.h"

// Empty, so the loader's messages go nowhere.
void ShowMessage(const std::string&, const std::string&) {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The process id keeps parallel fuzzing processes off each other's file.
    static const std::string base = "/tmp/rimsetter-load-fuzz-" + std::to_string(getpid());
    const std::string path = base + ((data[0] & 1) ? ".u2car" : ".u2cfg");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    // Byte 0 only picks the extension; the rest is the file.
    std::fwrite(data + 1, 1, size - 1, file);
    std::fclose(file);
    std::string creator;
    int32_t slot = 0;
    // The result is not checked: only crashes and sanitizer reports count.
    LoadCarConfig(path, creator, slot);
    std::remove(path.c_str());
    return 0;
}
