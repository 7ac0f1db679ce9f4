/*
 * Reads a plain file either whole, into a buffer sized by the file's length, or in pieces through
 * FileSource for a decoder. FileSource keeps only the first error it meets, whether from opening
 * or from any read, so a caller can check ReadFailed once at the end. Peek reads the file's start
 * and then rewinds, so it belongs before the first Give.
 */
#include "install/file_bytes.h"

#include <cstdio>
#include <new>

#include "platform/file_system.h"

SystemError ReadFileWhole(const std::string& path, FileBytes& file) {
    const OpenedFile opened = OpenForReading(path);
    std::FILE* const in = opened.file.get();
    if (!in) return opened.error;
    uint64_t size = 0;
    if (const SystemError error = FileSize(in, size); error.Failed()) return error;
    if (size > SIZE_MAX) return OutOfMemoryError();
    file.size = static_cast<size_t>(size);
    // A zero-byte file still gets a one-byte buffer, so a null pointer here can only mean the
    // allocation failed.
    file.bytes.reset(new (std::nothrow) uint8_t[file.size ? file.size : 1]);
    if (!file.bytes) return OutOfMemoryError();
    size_t got = 0;
    if (const SystemError error = ReadFromFile(in, file.bytes.get(), file.size, got); error.Failed()) return error;
    // A file that shrank or grew while we read it would come out cut short.
    if (got != file.size || std::fgetc(in) != EOF || std::ferror(in) != 0) return UnexpectedEndError();
    return {};
}

FileSource::FileSource(const std::string& path) {
    OpenedFile opened = OpenForReading(path);
    file_ = std::move(opened.file);
    error_ = opened.error;
    // The decoder asks for large pieces and keeps them in its own buffer.
    if (file_) std::setvbuf(file_.get(), nullptr, _IONBF, 0);
}

size_t FileSource::Peek(uint8_t* to, size_t room) {
    size_t got = 0;
    if (const SystemError error = ReadFromFile(file_.get(), to, room, got); error.Failed() && !error_.Failed()) error_ = error;
    // Rewinding lets the first Give start at byte 0; a failed rewind is recorded as a short read.
    if (std::fseek(file_.get(), 0, SEEK_SET) != 0 && !error_.Failed()) error_ = UnexpectedEndError();
    return got;
}

bool FileSource::Give(uint8_t* to, size_t room, size_t& got) {
    got = 0;
    if (const SystemError error = ReadFromFile(file_.get(), to, room, got); error.Failed() && !error_.Failed()) error_ = error;
    return !error_.Failed();
}
