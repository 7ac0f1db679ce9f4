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
    if (PathExists(target_)) {
        error_ = WritableFileError(target_);
        if (error_.Failed()) return;
    }
    for (int attempt = 0; attempt < temporaryNameAttempts && !file_; ++attempt) {
        path_ = TemporaryFileName(target_, ProcessId(), attempt);
        OpenedFile created = CreateNewFile(path_);
        file_ = std::move(created.file);
        error_ = created.error;
        if (!file_ && !PathExists(path_)) break;
    }
    created_ = file_ != nullptr;
    // Pieces are large: they go to the file straight from the caller's buffer.
    if (created_) std::setvbuf(file_.get(), nullptr, _IONBF, 0);
}

ReplacingFile::~ReplacingFile() {
    file_.reset();
    if (created_ && !committed_) static_cast<void>(RemoveTemporaryFile(path_));
}

bool ReplacingFile::Take(const uint8_t* bytes, size_t length) {
    if (!writeFailed_ && file_) {
        error_ = WriteToFile(file_.get(), bytes, length);
        writeFailed_ = error_.Failed();
    } else {
        writeFailed_ = true;
    }
    return !writeFailed_;
}

SystemError ReplacingFile::Commit(const std::string& permissionsFrom, Durability durability) {
    if (!file_ || writeFailed_) return error_;
    // Permissions come first, so that what reaches the disk already has them.
    if (!permissionsFrom.empty()) {
        error_ = CopyPermissions(permissionsFrom, file_.get(), path_);
        if (error_.Failed()) return error_;
    }
    if (durability == Durability::synced) {
        error_ = FlushToDisk(file_.get());
        if (error_.Failed()) return error_;
    }
    error_ = CloseFile(std::move(file_));
    if (error_.Failed()) return error_;
    if (permissionsFrom.empty()) {
        error_ = ApplyDefaultPermissions(path_);
        if (error_.Failed()) return error_;
    }
    error_ = ReplaceAtomically(path_, target_, durability);
    committed_ = !error_.Failed();
    return error_;
}

SystemError ReplacingFile::CommitOutput(Durability durability) {
    return Commit(PathExists(target_) ? target_ : std::string(), durability);
}

std::string TemporaryFileName(const std::string& target, unsigned long process, int attempt) {
    return target + "." + std::to_string(process) + "-" + std::to_string(attempt) + ".tmp";
}

SystemError WriteFileAtomically(const std::string& target, const uint8_t* data, size_t length) {
    const bool exists = PathExists(target);
    ReplacingFile file(target);
    return file.Take(data, length) ? file.Commit(exists ? target : std::string(), Durability::synced) : file.Error();
}

SystemError CopyFileAtomically(const std::string& source, const std::string& target, const CopyPatch* patch) {
    const std::string permissionsFrom = PathExists(target) ? target : source;
    ReplacingFile pending(target);
    {
        const OpenedFile in = OpenForReading(source);
        if (!in.file) return in.error;
        uint8_t chunk[65536];
        uint64_t copied = 0;
        size_t got = 0;
        SystemError read;
        while (!(read = ReadFromFile(in.file.get(), chunk, sizeof chunk, got)).Failed() && got > 0) {
            if (patch) ApplyPatch(*patch, copied, chunk, got);
            if (!pending.Take(chunk, got)) return pending.Error();
            copied += got;
        }
        if (read.Failed()) return read;
        if (patch && copied < patch->offset + patch->length) return UnexpectedEndError();
    }
    return pending.Commit(permissionsFrom, Durability::synced);
}

SystemError AppendFileAtomically(const std::string& target, const uint8_t* tail, size_t length) {
    const bool exists = PathExists(target);
    ReplacingFile pending(target);
    if (exists) {
        const OpenedFile in = OpenForReading(target);
        if (!in.file) return in.error;
        uint8_t chunk[65536];
        size_t got = 0;
        SystemError read;
        while (!(read = ReadFromFile(in.file.get(), chunk, sizeof chunk, got)).Failed() && got > 0) {
            if (!pending.Take(chunk, got)) return pending.Error();
        }
        if (read.Failed()) return read;
    }
    return pending.Take(tail, length) ? pending.Commit(exists ? target : std::string(), Durability::synced)
                                      : pending.Error();
}

SystemError WriteFileWhole(const std::string& path, const uint8_t* data, size_t length, Durability durability) {
    ReplacingFile file(path);
    return file.Take(data, length) ? file.CommitOutput(durability) : file.Error();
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
