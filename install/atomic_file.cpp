// The temporary file is "<target>.tmp"; a leftover of an interrupted run is removed
// first. Reads of the source finish (and its handle is closed) before the rename,
// because Windows refuses to replace a file that is still open.
#include "install/atomic_file.h"

#include <algorithm>
#include <memory>

#include "platform/file_system.h"
#include "platform/unique_file.h"

namespace {

// Owns the temporary file until it has taken the target's place; removes it otherwise.
class PendingFile {
public:
    explicit PendingFile(const std::string& target) : target_(target), path_(target + ".tmp") {
        std::remove(path_.c_str());
        file_ = CreateNewFile(path_);
        created_ = file_ != nullptr;
    }

    ~PendingFile() {
        if (file_) std::fclose(file_);
        if (created_ && !committed_) std::remove(path_.c_str());
    }

    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    bool Write(const uint8_t* data, size_t length) {
        return file_ && std::fwrite(data, 1, length, file_) == length;
    }

    // Flush, close, take `permissionsFrom`'s permissions, then replace the target.
    bool Commit(const std::string& permissionsFrom) {
        if (!file_) return false;
        const bool flushed = FlushToDisk(file_);
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        if (!flushed || !closed || !CopyPermissions(permissionsFrom, path_)) return false;
        committed_ = ReplaceAtomically(path_, target_);
        return committed_;
    }

private:
    std::string target_;
    std::string path_;
    std::FILE* file_ = nullptr;
    bool created_ = false;
    bool committed_ = false;
};

// Lays the part of `patch` that falls in [offset, offset + length) over `chunk`.
void ApplyPatch(const CopyPatch& patch, uint64_t offset, uint8_t* chunk, size_t length) {
    const uint64_t from = std::max(offset, patch.offset);
    const uint64_t to = std::min(offset + length, patch.offset + patch.length);
    for (uint64_t at = from; at < to; ++at) chunk[at - offset] = patch.bytes[at - patch.offset];
}

}  // namespace

bool WriteFileAtomically(const std::string& target, const uint8_t* data, size_t length) {
    PendingFile pending(target);
    return pending.Write(data, length) && pending.Commit(target);
}

bool CopyFileAtomically(const std::string& source, const std::string& target, const CopyPatch* patch) {
    const std::string permissionsFrom = PathExists(target) ? target : source;
    PendingFile pending(target);
    {
        File in(OpenForReading(source));
        if (!in) return false;
        uint8_t chunk[65536];
        uint64_t copied = 0;
        size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, in.get())) > 0) {
            if (patch) ApplyPatch(*patch, copied, chunk, got);
            if (!pending.Write(chunk, got)) return false;
            copied += got;
        }
        if (std::ferror(in.get())) return false;
        if (patch && copied < patch->offset + patch->length) return false;
    }
    return pending.Commit(permissionsFrom);
}
