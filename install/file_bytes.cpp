#include "install/file_bytes.h"

#include <cstdio>
#include <new>

#include "platform/file_system.h"

bool ReadFileWhole(const std::string& path, FileBytes& file) {
    const OpenedFile opened = OpenForReading(path);
    std::FILE* const in = opened.file.get();
    uint64_t size = 0;
    if (!in || FileSize(in, size).Failed() || size > SIZE_MAX) return false;
    file.size = static_cast<size_t>(size);
    file.bytes.reset(new (std::nothrow) uint8_t[file.size ? file.size : 1]);
    size_t got = 0;
    if (!file.bytes || ReadFromFile(in, file.bytes.get(), file.size, got).Failed() || got != file.size) return false;
    // A file that grew while we read it would come out cut short.
    return std::fgetc(in) == EOF && std::ferror(in) == 0;
}

FileSource::FileSource(const std::string& path) : file_(OpenForReading(path).file) {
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
