// The one way a file is replaced: the new content goes into a temporary file of this
// run beside the target, and takes the target's place in one atomic rename only once
// it is complete. On any failure the temporary file is removed and the target is left
// as it was, and the result is the system's cause of the step that failed. An existing
// target that is read-only or not a file is refused: a rename would replace it all the
// same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "codec/jdlz_stream.h"
#include "platform/file_system.h"

// The new content of `target`, written in pieces.
class ReplacingFile final : public IByteSink {
public:
    explicit ReplacingFile(std::string target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // False when the target is refused or no temporary file could be made beside it.
    bool IsOpen() const { return file_ != nullptr; }
    bool Take(const uint8_t* bytes, size_t length) override;
    // True once a piece could not be written.
    bool WriteFailed() const { return writeFailed_; }
    // The cause of the first failure: the refusal, the temporary file, or a write.
    SystemError Error() const { return error_; }

    // Gives the file the permissions of `permissionsFrom` (empty: the usual ones of a
    // new file) before it is flushed, flushes it to disk when `synced`, closes it and
    // renames it over the target.
    SystemError Commit(const std::string& permissionsFrom, Durability durability);
    // The command line's outputs: one that replaces an existing file keeps that one's
    // permissions. They are made again from their input, so they wait for the disk
    // only when the user asks (--sync).
    SystemError CommitOutput(Durability durability);

private:
    std::string target_;
    std::string path_;
    File file_;
    SystemError error_;
    bool created_ = false;
    bool writeFailed_ = false;
    bool committed_ = false;
};

// `target` gets exactly `length` bytes of `data`, keeps its permissions (a new one gets
// the usual ones) and is synced.
SystemError WriteFileAtomically(const std::string& target, const uint8_t* data, size_t length);

// Bytes that replace part of a copy: `length` bytes of `bytes` at `offset`.
struct CopyPatch {
    uint64_t offset = 0;
    const uint8_t* bytes = nullptr;
    size_t length = 0;
};

// `target` gets the content of `source`, streamed in chunks (and `patch` laid over it
// when given, which must lie inside the copy), synced. `source` may be `target` itself.
// Permissions are those of `target` when it exists, otherwise those of `source`.
SystemError CopyFileAtomically(const std::string& source, const std::string& target, const CopyPatch* patch = nullptr);

// `target` gets its own content (none when it does not exist) followed by `length`
// bytes of `tail`, streamed through a new file, synced: an append that a crash leaves
// either done or not done.
SystemError AppendFileAtomically(const std::string& target, const uint8_t* tail, size_t length);

// `length` bytes of `data` as the command line's output `path` (CommitOutput).
SystemError WriteFileWhole(const std::string& path, const uint8_t* data, size_t length, Durability durability);

// The names a writer tries, in order, for its temporary file beside `target`: of its
// own process, so that no two runs share one, and numbered, so that a leftover of a
// dead run with the same process number does not block it.
constexpr int temporaryNameAttempts = 64;
std::string TemporaryFileName(const std::string& target, unsigned long process, int attempt);

// Removes the temporary files that runs which died left beside `target`: ours, named
// after it, and "<target>.tmp" of earlier versions. Read-only ones too, and empty
// folders under such a name; anything else is left alone. Only safe while no run of
// ours can be writing them (under the game's lock).
void RemoveStaleTemporaryFiles(const std::string& target);
