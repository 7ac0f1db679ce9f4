// Reads of the plain files that the commands take (decode, pack, set): whole, or in
// pieces for a decoder. Their outputs are written through install/atomic_file.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "codec/jdlz_stream.h"
#include "platform/system_error.h"
#include "platform/unique_file.h"

// A file's bytes, read whole. Not zero-filled first: the read writes every byte.
struct FileBytes {
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;
};

// Why the file cannot be opened or read whole, or does not fit in memory; none when read.
SystemError ReadFileWhole(const std::string& path, FileBytes& file);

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
    // True once opening or a read has failed, and why.
    bool ReadFailed() const { return error_.Failed(); }
    SystemError Error() const { return error_; }

private:
    File file_;
    SystemError error_;
};
