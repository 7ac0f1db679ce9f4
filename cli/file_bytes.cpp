// Whole-file reads and all-or-nothing writes. A write goes to a fresh file beside the
// target (same folder, so the final rename stays on one file system) and replaces the
// target only once it is complete and on disk. Unlike the installer's writer, whose
// target is always GlobalB.lzc, the target here is any path the user names: the
// temporary file is created exclusively, so that no file of the user's is overwritten.
#include "cli/file_bytes.h"

#include <cstdio>
#include <memory>
#include <new>

#include "platform/default_permissions.h"
#include "platform/file_system.h"
#include "platform/unique_file.h"

namespace {

// A stale file of ours from an interrupted run keeps its name taken; the next
// number is tried instead, a bounded number of times.
constexpr int tempNameAttempts = 64;

}  // namespace

bool ReadFileWhole(const std::string& path, std::vector<uint8_t>& bytes) {
    File file(OpenForReading(path));
    uint64_t size = 0;
    if (!file || !FileSize(file.get(), size) || size > SIZE_MAX) return false;
    try {
        bytes.assign(static_cast<size_t>(size), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return false;
    // A file that grew while we read it would come out cut short.
    return std::fgetc(file.get()) == EOF && std::ferror(file.get()) == 0;
}

bool WriteFileWhole(const std::string& path, const uint8_t* data, size_t length) {
    std::string temp;
    File file;
    for (int attempt = 0; attempt < tempNameAttempts && !file; ++attempt) {
        temp = path + ".part" + (attempt == 0 ? std::string() : std::to_string(attempt));
        file.reset(CreateNewFile(temp));
    }
    if (!file) return false;

    bool written = std::fwrite(data, 1, length, file.get()) == length && FlushToDisk(file.get());
    written = std::fclose(file.release()) == 0 && written;
    // A file we replace keeps its permissions; a new one gets the usual ones.
    if (written) written = PathExists(path) ? CopyPermissions(path, temp) : ApplyDefaultPermissions(temp);
    if (written && ReplaceAtomically(temp, path)) return true;
    std::remove(temp.c_str());
    return false;
}
