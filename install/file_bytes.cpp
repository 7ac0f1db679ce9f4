// Whole-file reads and all-or-nothing writes. A write goes to a fresh file beside the
// target (same folder, so the final rename stays on one file system) and replaces the
// target only once it is complete. Unlike the installer's writer, whose target is
// always GlobalB.lzc, the target here is any path the user names: the temporary file
// is created exclusively, so that no file of the user's is overwritten.
//
// A new file is not synced to disk before the rename. Against anything the program
// meets (a fault in the data, a full disk, being killed) OUT_FILE is still whole or
// absent. Only a power cut in the seconds after a run could leave it short, and what
// it holds is made again from the input, which these commands never change. Syncing a
// 44 MB output took 70 to 110 ms here, against about 150 ms for the whole decode
// without it. A file that replaces an existing one may be the user's only copy (set
// edits in place), so that one is synced.
#include "install/file_bytes.h"

#include <cstdio>
#include <new>

#include "platform/default_permissions.h"
#include "platform/file_system.h"

namespace {

// A stale file of ours from an interrupted run keeps its name taken; the next
// number is tried instead, a bounded number of times.
constexpr int tempNameAttempts = 64;

}  // namespace

bool ReadFileWhole(const std::string& path, FileBytes& file) {
    File in(OpenForReading(path));
    uint64_t size = 0;
    if (!in || !FileSize(in.get(), size) || size > SIZE_MAX) return false;
    file.size = static_cast<size_t>(size);
    file.bytes.reset(new (std::nothrow) uint8_t[file.size ? file.size : 1]);
    if (!file.bytes || std::fread(file.bytes.get(), 1, file.size, in.get()) != file.size) return false;
    // A file that grew while we read it would come out cut short.
    return std::fgetc(in.get()) == EOF && std::ferror(in.get()) == 0;
}

FileSource::FileSource(const std::string& path) : file_(OpenForReading(path)) {
    // The decoder asks for large pieces and keeps them in its own buffer.
    if (file_) std::setvbuf(file_.get(), nullptr, _IONBF, 0);
}

size_t FileSource::Peek(uint8_t* to, size_t room) {
    const size_t got = std::fread(to, 1, room, file_.get());
    readFailed_ = readFailed_ || std::ferror(file_.get()) != 0 || std::fseek(file_.get(), 0, SEEK_SET) != 0;
    return got;
}

bool FileSource::Give(uint8_t* to, size_t room, size_t& got) {
    got = std::fread(to, 1, room, file_.get());
    readFailed_ = readFailed_ || std::ferror(file_.get()) != 0;
    return !readFailed_;
}

ReplacingFile::ReplacingFile(std::string path) : path_(std::move(path)) {
    // A rename would replace a read-only file too; its mode says it is not to change.
    if (PathExists(path_) && !IsWritableFile(path_)) return;
    for (int attempt = 0; attempt < tempNameAttempts && !file_; ++attempt) {
        temp_ = path_ + ".part" + (attempt == 0 ? std::string() : std::to_string(attempt));
        file_.reset(CreateNewFile(temp_));
    }
    created_ = file_ != nullptr;
    // Pieces are large: they go to the file straight from the caller's buffer.
    if (created_) std::setvbuf(file_.get(), nullptr, _IONBF, 0);
}

ReplacingFile::~ReplacingFile() {
    const KeptError kept;
    file_.reset();
    if (created_ && !committed_) RemoveTemporaryFile(temp_);
}

bool ReplacingFile::Take(const uint8_t* bytes, size_t length) {
    writeFailed_ = writeFailed_ || !file_ || std::fwrite(bytes, 1, length, file_.get()) != length;
    return !writeFailed_;
}

bool ReplacingFile::Commit() {
    if (!file_) return false;
    // A file that is replaced may be the user's only copy (set edits in place): its
    // successor reaches the disk before the rename, so a power cut cannot leave it empty.
    // A file we replace keeps its permissions, given before the flush so that the synced
    // file has them; a new one gets the usual ones.
    const bool replacing = PathExists(path_);
    if (replacing && (!CopyPermissions(path_, file_.get(), temp_) || !FlushToDisk(file_.get()))) return false;
    const bool closed = std::fclose(file_.release()) == 0;
    if (!closed || (!replacing && !ApplyDefaultPermissions(temp_))) return false;
    committed_ = ReplaceAtomically(temp_, path_);
    return committed_;
}

bool WriteFileWhole(const std::string& path, const uint8_t* data, size_t length) {
    ReplacingFile file(path);
    return file.Take(data, length) && file.Commit();
}
