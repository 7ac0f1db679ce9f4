// Each run writes to temporary files of its own, "<target>.<process>-<n>.tmp", created
// exclusively, so two runs never share one, no leftover can block a later run and no
// file of the user's is overwritten. Reads of the source finish (and its handle is
// closed) before the rename, because Windows refuses to replace a file that is still
// open.
//
// The command line's outputs are not synced unless --sync asks, new or replacing.
// Against anything the program meets (a fault in the data, a full disk, being killed)
// OUT_FILE is still whole, old or new, or absent. Only a power cut in the seconds after
// a run could leave it short, and what it holds is made again from the input, which
// those commands never change. Syncing a 44 MB output took 70 to 110 ms here, against
// about 150 ms for the whole decode without it. The game file and its backup are
// always synced, and so is the folder after their rename.
#include "install/atomic_file.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/default_permissions.h"
#include "platform/file_system.h"
#include "platform/path_names.h"
#include "platform/unique_file.h"

namespace {

// Lays the part of `patch` that falls in [offset, offset + length) over `chunk`.
void ApplyPatch(const CopyPatch& patch, uint64_t offset, uint8_t* chunk, size_t length) {
    const uint64_t from = std::max(offset, patch.offset);
    const uint64_t to = std::min(offset + length, patch.offset + patch.length);
    for (uint64_t at = from; at < to; ++at) chunk[at - offset] = patch.bytes[at - patch.offset];
}

// "<target name>.tmp", or "<target name>.<digits>-<digits>.tmp".
bool IsTemporaryNameOf(const std::string& name, const std::string& targetName) {
    const std::string suffix = ".tmp";
    if (name.size() < targetName.size() + suffix.size() || name.compare(0, targetName.size(), targetName) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    const std::string middle = name.substr(targetName.size(), name.size() - targetName.size() - suffix.size());
    if (middle.empty()) return true;
    const size_t dash = middle.find('-');
    const auto digits = [&middle](size_t from, size_t to) {
        return from < to && std::all_of(middle.begin() + static_cast<std::ptrdiff_t>(from),
                                         middle.begin() + static_cast<std::ptrdiff_t>(to),
                                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
    };
    return middle[0] == '.' && dash != std::string::npos && digits(1, dash) && digits(dash + 1, middle.size());
}

}  // namespace

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {
    if (PathExists(target_) && !IsWritableFile(target_)) return;
    for (int attempt = 0; attempt < temporaryNameAttempts && !file_; ++attempt) {
        path_ = TemporaryFileName(target_, ProcessId(), attempt);
        file_ = CreateNewFile(path_);
        const KeptError kept;
        if (!file_ && !PathExists(path_)) break;
    }
    created_ = file_ != nullptr;
    // Pieces are large: they go to the file straight from the caller's buffer.
    if (created_) std::setvbuf(file_, nullptr, _IONBF, 0);
}

ReplacingFile::~ReplacingFile() {
    const KeptError kept;
    if (file_) std::fclose(file_);
    if (created_ && !committed_) RemoveTemporaryFile(path_);
}

bool ReplacingFile::Take(const uint8_t* bytes, size_t length) {
    writeFailed_ = writeFailed_ || !file_ || !WriteToFile(file_, bytes, length);
    return !writeFailed_;
}

bool ReplacingFile::Commit(const std::string& permissionsFrom, Durability durability) {
    if (!file_ || writeFailed_) return false;
    // Permissions come first, so that what reaches the disk already has them.
    if (!permissionsFrom.empty() && !CopyPermissions(permissionsFrom, file_, path_)) return false;
    if (durability == Durability::synced && !FlushToDisk(file_)) return false;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed || (permissionsFrom.empty() && !ApplyDefaultPermissions(path_))) return false;
    committed_ = ReplaceAtomically(path_, target_, durability);
    return committed_;
}

bool ReplacingFile::CommitOutput(Durability durability) {
    return Commit(PathExists(target_) ? target_ : std::string(), durability);
}

std::string TemporaryFileName(const std::string& target, unsigned long process, int attempt) {
    return target + "." + std::to_string(process) + "-" + std::to_string(attempt) + ".tmp";
}

bool WriteFileAtomically(const std::string& target, const uint8_t* data, size_t length) {
    ReplacingFile file(target);
    return file.Take(data, length) && file.Commit(target, Durability::synced);
}

bool CopyFileAtomically(const std::string& source, const std::string& target, const CopyPatch* patch) {
    const std::string permissionsFrom = PathExists(target) ? target : source;
    ReplacingFile pending(target);
    {
        File in(OpenForReading(source));
        if (!in) return false;
        uint8_t chunk[65536];
        uint64_t copied = 0;
        size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, in.get())) > 0) {
            if (patch) ApplyPatch(*patch, copied, chunk, got);
            if (!pending.Take(chunk, got)) return false;
            copied += got;
        }
        if (std::ferror(in.get())) return false;
        if (patch && copied < patch->offset + patch->length) return false;
    }
    return pending.Commit(permissionsFrom, Durability::synced);
}

bool WriteFileWhole(const std::string& path, const uint8_t* data, size_t length, Durability durability) {
    ReplacingFile file(path);
    return file.Take(data, length) && file.CommitOutput(durability);
}

void RemoveStaleTemporaryFiles(const std::string& target) {
    const size_t cut = target.find_last_of(NativeSeparator());
    const std::string folder = cut == std::string::npos ? "." : target.substr(0, cut + 1);
    const std::string targetName = cut == std::string::npos ? target : target.substr(cut + 1);
    const std::string prefix = cut == std::string::npos ? "" : folder;
    for (const std::string& name : FolderNames(folder)) {
        if (IsTemporaryNameOf(name, targetName)) RemoveTemporaryFile(prefix + name);
    }
}
