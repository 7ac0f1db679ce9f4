// Crash-safe file replacement: the new content goes into a temporary file beside the
// target, is flushed to disk and only then takes the target's place in one atomic
// step. On any failure the temporary file is removed and the target is left as it was,
// and errno (GetLastError() on Windows) holds the cause of the step that failed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// `target` gets exactly `length` bytes of `data` and keeps its permissions.
bool WriteFileAtomically(const std::string& target, const uint8_t* data, size_t length);

// Bytes that replace part of a copy: `length` bytes of `bytes` at `offset`.
struct CopyPatch {
    uint64_t offset = 0;
    const uint8_t* bytes = nullptr;
    size_t length = 0;
};

// `target` gets the content of `source`, streamed in chunks (and `patch` laid over it
// when given, which must lie inside the copy). `source` may be `target` itself.
// Permissions are those of `target` when it exists, otherwise those of `source`.
bool CopyFileAtomically(const std::string& source, const std::string& target, const CopyPatch* patch = nullptr);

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
