// Whole-file reads and all-or-nothing writes for the commands that take and produce
// plain files (decode, pack, and a slot exported as a configuration file).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "codec/jdlz_stream.h"
#include "platform/unique_file.h"

// A file's bytes, read whole. Not zero-filled first: the read writes every byte.
struct FileBytes {
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;
};

// False when the file cannot be opened or read whole, or does not fit in memory.
bool ReadFileWhole(const std::string& path, FileBytes& file);

// A file's bytes in order, for a decoder that reads it in pieces.
class FileSource final : public IByteSource {
public:
    explicit FileSource(const std::string& path);
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    // The first bytes of the file, up to `room`, without moving on.
    size_t Peek(uint8_t* to, size_t room);
    bool Give(uint8_t* to, size_t room, size_t& got) override;
    // True once a read has failed.
    bool ReadFailed() const { return readFailed_; }

private:
    File file_;
    bool readFailed_ = false;
};

// The bytes of a new file beside `path`, written in pieces, that take the place of
// `path` only once Commit succeeds. Until then `path` is left as it was, and a file
// that is never committed is removed.
class ReplacingFile final : public IByteSink {
public:
    explicit ReplacingFile(std::string path);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // False when no new file could be created beside `path`.
    bool IsOpen() const { return file_ != nullptr; }
    bool Take(const uint8_t* bytes, size_t length) override;
    // True once a piece could not be written.
    bool WriteFailed() const { return writeFailed_; }
    bool Commit();

private:
    std::string path_;
    std::string temp_;
    File file_;
    bool created_ = false;
    bool writeFailed_ = false;
    bool committed_ = false;
};

// Writes `length` bytes to `path` through a ReplacingFile. An existing `path` that is
// read-only or not a file is refused and left as it was.
bool WriteFileWhole(const std::string& path, const uint8_t* data, size_t length);
