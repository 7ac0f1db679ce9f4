/*
 * Gives each test its own temp folder, named from the steady clock and a process-wide counter so
 * two made in the same tick still differ, and removes it in the destructor. WriteFileBytes reports
 * no failure, and ReadFileBytes returns empty when the file won't open.
 */
#include "tests/support/scratch_dir.h"

#include <atomic>
#include <chrono>
#include <fstream>

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    root_ = fs::temp_directory_path() /
            ("rimsetter-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    // Throws filesystem_error if the folder cannot be made.
    fs::create_directories(root_);
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // Tests may leave files read-only; make them removable first.
    for (const auto& entry : fs::recursive_directory_iterator(root_, ignored)) {
        fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
    }
    // Errors are ignored, so a folder that cannot be removed does not fail the test.
    fs::remove_all(root_, ignored);
}

std::string ScratchDir::Path(const std::string& name) const { return (root_ / name).string(); }

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    // In one read: game data files are megabytes, too many for a byte-wise iterator.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return {};
    // The file is opened at its end, so tellg gives the size; gcount trims the buffer if the read
    // came up short.
    std::vector<uint8_t> bytes(static_cast<size_t>(file.tellg()));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(file.gcount()));
    return bytes;
}
