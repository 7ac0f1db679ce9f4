// Unpacking never truncates the game file: the packed file is backed up first, and the
// decoded bytes are written beside it and swapped in atomically. Memory is the packed
// file plus the decoded result; the packed copy is released once decoded.
#include "install/global_data.h"

#include <cstdint>
#include <new>

#include "codec/byte_order.h"
#include "codec/codec.h"
#include "codec/container_header.h"
#include "install/atomic_file.h"
#include "install/backup.h"
#include "install/failure_reason.h"
#include "install/game_lock.h"
#include "platform/file_system.h"
#include "platform/unique_file.h"

namespace {

// A JDLZ token of two input bytes yields at most 4098 bytes, so no block can decode
// to more than 2049 bytes per input byte; a header asking for more is refused before
// anything that large is allocated.
constexpr uint64_t maxJdlzExpansion = 2049;

}  // namespace

int DecodeGlobalData(const std::string& dataPath, PlainData& plain) {
    File file(OpenForReading(dataPath));
    if (!file) return 1;
    uint64_t fileSize = 0;
    if (!FileSize(file.get(), fileSize)) return 1;
    if (fileSize == 0) return 2;

    uint8_t headerBytes[containerHeaderSize] = {};
    headerBytes[5] = containerHeaderSize;
    const size_t headerRead = std::fread(headerBytes, 1, sizeof headerBytes, file.get());
    if (headerRead < 4 || ReadLe32(headerBytes) != jdlzMagic) return 0;

    if (headerRead < containerHeaderSize || fileSize > UINT32_MAX) return 4;
    const ContainerHeader header = ReadContainerHeader(headerBytes);
    const size_t packedSize = static_cast<size_t>(fileSize);
    const size_t plainSize = header.uncompressedSize;
    if (plainSize > (fileSize - containerHeaderSize) * maxJdlzExpansion) return 4;

    std::unique_ptr<uint8_t[]> packed(new (std::nothrow) uint8_t[packedSize]);
    if (!packed || std::fseek(file.get(), 0, SEEK_SET) != 0 ||
        std::fread(packed.get(), 1, packedSize, file.get()) != packedSize) {
        return 4;
    }
    file.reset();

    std::unique_ptr<uint8_t[]> decoded(new (std::nothrow) uint8_t[plainSize]);
    if (!decoded || Decode(packed.get(), packedSize, decoded.get(), plainSize) == 0) return 4;
    plain.bytes = std::move(decoded);
    plain.size = plainSize;
    return 0;
}

bool SaveGlobalData(const std::string& dataPath, const PlainData& plain) {
    // Rename ignores the file's own mode, so a read-only file is refused here.
    return IsWritableFile(dataPath) && WriteFileAtomically(dataPath, plain.bytes.get(), plain.size);
}

int UnpackGlobalData(const std::string& dataPath, std::string* reason) {
    const GameLock lock(dataPath);
    if (lock.Busy()) return 5;
    std::string why;
    PlainData plain;
    int code = DecodeGlobalData(dataPath, plain);
    bool backupMade = false;
    if (code != 0) {
        why = ReadFailureReason(dataPath, code, LastSystemError());
    } else if (!plain.bytes) {
        return 0;
    } else if (!IsWritableFile(dataPath)) {
        // Refused before anything is backed up.
        code = 5;
        why = WriteFailureReason(dataPath, LastSystemError());
    } else if (!EnsureBackup(dataPath, plain.size, backupMade, why)) {
        code = 5;
    } else if (!SaveGlobalData(dataPath, plain)) {
        DropBackupMadeNow(dataPath, backupMade);
        code = 5;
        why = WriteFailureReason(dataPath, LastSystemError());
    }
    if (reason) *reason = why;
    return code;
}
