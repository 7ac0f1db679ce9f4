// The loader. The two formats answer their failures differently (".u2cfg" rejects a
// bad header silently, ".u2car" says so); the texts are the program's own. The readers
// return the message instead of showing it, so that a caller can tell a silent
// refusal from a reported one.
#include "config/car_config_loader.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "codec/byte_order.h"
#include "codec/codec.h"
#include "codec/container_header.h"
#include "config/config_file_format.h"
#include "config/equals_no_case.h"
#include "platform/file_system.h"
#include "platform/unique_file.h"

namespace {

bool ReadU2cfg(const std::string& filePath, LoadedConfig& loaded) {
    File file(OpenForReading(filePath).file);
    if (!file) return false;

    // Bytes that a short file does not supply keep these values.
    uint8_t header[u2cfg::headerSize] = {};
    WriteLe32(header + u2cfg::magicOffset, u2cfg::magic);
    WriteLe32(header + u2cfg::headerLengthOffset, u2cfg::headerSize);
    std::memcpy(header + u2cfg::creatorOffset, u2cfg::defaultCreator, std::strlen(u2cfg::defaultCreator));
    // A short header is read as far as it goes; the record read below then fails.
    [[maybe_unused]] const size_t headerBytes = std::fread(header, 1, sizeof header, file.get());

    const int32_t fileSlot = static_cast<int32_t>(ReadLe32(header + u2cfg::slotOffset));
    if (ReadLe32(header + u2cfg::magicOffset) != u2cfg::magic || fileSlot < 0) return false;

    std::unique_ptr<CarConfig> record(new (std::nothrow) CarConfig());
    if (!record || std::fread(record->bytes, 1, CarConfig::size, file.get()) != CarConfig::size) {
        loaded.message = "ERROR: Failed to load the file: " + filePath;
        return false;
    }
    loaded.record = std::move(record);
    loaded.creatorText = ReadFixedText(header + u2cfg::creatorOffset, u2cfg::creatorRoom);
    loaded.slot = fileSlot;
    return true;
}

// Reads from the current position to the end of the file into `buffer` after its
// first `offset` bytes.
bool ReadRest(std::FILE* file, std::vector<uint8_t>& buffer, size_t offset) {
    try {
        buffer.resize(offset);
        uint8_t chunk[65536];
        size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) buffer.insert(buffer.end(), chunk, chunk + got);
        return std::ferror(file) == 0;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool ReadU2car(const std::string& filePath, LoadedConfig& loaded) {
    OpenedFile opened = OpenForReading(filePath);
    File file(std::move(opened.file));
    if (!file) {
        loaded.message = "ERROR: Failed to open the file: " + filePath + SystemErrorNote(opened.error);
        return false;
    }

    uint8_t header[u2car::headerSize] = {};
    const size_t headerRead = std::fread(header, 1, sizeof header, file.get());
    // A header cut short has no room for a payload: the same answer as a wrong magic.
    if (ReadLe32(header) != u2car::magic || headerRead < sizeof header) {
        loaded.message = "ERROR: The file is corrputed or not supported: " + filePath;
        return false;
    }

    std::vector<uint8_t> block;
    const bool payloadRead = ReadRest(file.get(), block, containerHeaderSize);
    file.reset();

    std::unique_ptr<CarConfig> record;
    if (payloadRead && block.size() - containerHeaderSize <= UINT32_MAX - containerHeaderSize) {
        for (size_t i = containerHeaderSize; i < block.size(); ++i) {
            block[i] = static_cast<uint8_t>(block[i] + u2car::restoreAddend);
        }
        ContainerHeader jdlz;
        jdlz.magic = jdlzMagic;
        jdlz.version = 2;
        jdlz.headerSize = containerHeaderSize;
        jdlz.uncompressedSize = CarConfig::size;
        jdlz.totalSize = static_cast<uint32_t>(block.size());
        WriteContainerHeader(jdlz, block.data());

        record.reset(new (std::nothrow) CarConfig());
        if (record && Decode(block.data(), block.size(), record->bytes, CarConfig::size) == 0) record.reset();
    }
    if (!record) {
        loaded.message = "ERROR: Can't process file: " + filePath + "\r\nProbably corrupted.";
        return false;
    }
    loaded.record = std::move(record);
    loaded.creatorText = ReadFixedText(header + u2car::creatorOffset, u2car::creatorRoom);
    loaded.slot = static_cast<int32_t>(ReadLe32(header + u2car::slotOffset));
    return true;
}

}  // namespace

std::string FindExtension(const std::string& path) {
    const size_t separator = path.find_last_of("\\/");
    const size_t componentStart = separator == std::string::npos ? 0 : separator + 1;
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < componentStart) return std::string();
    return path.substr(dot);
}

ConfigFormat FormatOfPath(const std::string& path) {
    const std::string extension = FindExtension(path);
    if (EqualsNoCase(extension, ".u2cfg")) return ConfigFormat::u2cfg;
    if (EqualsNoCase(extension, ".u2car")) return ConfigFormat::u2car;
    return ConfigFormat::none;
}

LoadedConfig ReadCarConfig(const std::string& filePath) {
    LoadedConfig loaded;
    if (filePath.empty()) return loaded;
    switch (FormatOfPath(filePath)) {
        case ConfigFormat::u2cfg: ReadU2cfg(filePath, loaded); break;
        case ConfigFormat::u2car: ReadU2car(filePath, loaded); break;
        case ConfigFormat::none: break;
    }
    return loaded;
}

std::string UnreadableConfigurationText(const std::string& filePath) {
    return "Not a configuration file that can be read: " + filePath;
}
