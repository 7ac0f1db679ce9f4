// Reading whole files keeps the callers simple: the unpacked game file is a few MB, and
// the packed one has to be decoded in memory anyway. Memory for a packed file is the
// packed bytes plus the decoded result; the packed copy is released once decoded.
#include "install/game_file.h"

#include <new>

#include "codec/byte_order.h"
#include "codec/codec.h"
#include "codec/container_header.h"
#include "install/atomic_file.h"
#include "platform/file_system.h"
#include "platform/path_names.h"

namespace {

GameFileRead Failure(GameFileState state, SystemError cause = SystemError{}) { return {state, cause}; }

// One pass over the file: its header decides; a packed file is decoded, a plain one
// read whole only when `wholeWhenPlain`.
GameFileRead Read(const std::string& path, PlainData& data, bool wholeWhenPlain) {
    OpenedFile opened = OpenForReading(path);
    if (!opened.file) return Failure(GameFileState::cannotRead, opened.error);
    std::FILE* const file = opened.file.get();
    uint64_t fileSize = 0;
    if (const SystemError error = FileSize(file, fileSize); error.Failed()) {
        return Failure(GameFileState::cannotRead, error);
    }
    if (fileSize == 0) return Failure(GameFileState::empty);

    uint8_t headerBytes[containerHeaderSize] = {};
    headerBytes[5] = containerHeaderSize;
    size_t headerRead = 0;
    if (const SystemError error = ReadFromFile(file, headerBytes, sizeof headerBytes, headerRead); error.Failed()) {
        return Failure(GameFileState::cannotRead, error);
    }
    const bool packed = headerRead >= 4 && ReadLe32(headerBytes) == jdlzMagic;
    if (!packed && !wholeWhenPlain) return {GameFileState::notPacked, SystemError{}};
    if (packed && (headerRead < containerHeaderSize || fileSize > UINT32_MAX)) {
        return Failure(GameFileState::cannotDecode);
    }
    // Only a 32-bit build meets a file larger than its memory can address.
    if (fileSize > SIZE_MAX) return Failure(GameFileState::cannotRead);

    const size_t size = static_cast<size_t>(fileSize);
    std::unique_ptr<uint8_t[]> whole(new (std::nothrow) uint8_t[size]);
    if (!whole) return Failure(packed ? GameFileState::cannotDecode : GameFileState::cannotRead);
    size_t got = 0;
    SystemError error = SeekTo(file, 0);
    if (!error.Failed()) error = ReadFromFile(file, whole.get(), size, got);
    if (!error.Failed() && got != size) error = UnexpectedEndError();
    if (error.Failed()) return packed ? Failure(GameFileState::cannotDecode) : Failure(GameFileState::cannotRead, error);
    opened.file.reset();
    if (!packed) {
        data.bytes = std::move(whole);
        data.size = size;
        return {GameFileState::stored, SystemError{}};
    }

    const ContainerHeader header = ReadContainerHeader(headerBytes);
    const size_t plainSize = header.uncompressedSize;
    // A header asking for more than the payload can give is refused before anything
    // that large is allocated.
    if (plainSize > (fileSize - containerHeaderSize) * jdlzMaxExpansion) return Failure(GameFileState::cannotDecode);
    std::unique_ptr<uint8_t[]> decoded(new (std::nothrow) uint8_t[plainSize]);
    if (!decoded || Decode(whole.get(), size, decoded.get(), plainSize) == 0) {
        return Failure(GameFileState::cannotDecode);
    }
    data.bytes = std::move(decoded);
    data.size = plainSize;
    return {GameFileState::decoded, SystemError{}};
}

}  // namespace

std::string GlobalDataPath(const std::string& gameFolder) {
    return WithTrailingSeparator(gameFolder) + "GLOBAL" + NativeSeparator() + "GlobalB.lzc";
}

std::string GlobalDataBackupPath(const std::string& gameFolder) { return BackupPathOf(GlobalDataPath(gameFolder)); }

std::string BackupPathOf(const std::string& dataPath) { return dataPath + ".bak"; }

GameFileRead DecodeGlobalData(const std::string& dataPath, PlainData& plain) { return Read(dataPath, plain, false); }

GameFileRead ReadGlobalData(const std::string& path, PlainData& data) { return Read(path, data, true); }

SystemError SaveGlobalData(const std::string& dataPath, const PlainData& plain) {
    return WriteFileAtomically(dataPath, plain.bytes.get(), plain.size);
}
