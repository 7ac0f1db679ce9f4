// Reading whole files keeps the callers simple: the unpacked game file is a few MB, and
// the packed one has to be decoded in memory anyway. Memory for a packed file is the
// packed bytes plus the decoded result; the packed copy is released once decoded.
#include "install/game_file.h"

#include <cstdio>
#include <new>

#include "codec/byte_order.h"
#include "codec/codec.h"
#include "codec/container_header.h"
#include "install/atomic_file.h"
#include "platform/file_system.h"
#include "platform/path_names.h"
#include "platform/unique_file.h"

namespace {

// One pass over the file: its header decides; a packed file is decoded, a plain one
// read whole only when `wholeWhenPlain`.
int Read(const std::string& path, PlainData& data, bool wholeWhenPlain, bool* packedFile) {
    File file(OpenForReading(path));
    if (!file) return 1;
    uint64_t fileSize = 0;
    if (!FileSize(file.get(), fileSize)) return 1;
    if (fileSize == 0) return 2;

    uint8_t headerBytes[containerHeaderSize] = {};
    headerBytes[5] = containerHeaderSize;
    const size_t headerRead = std::fread(headerBytes, 1, sizeof headerBytes, file.get());
    const bool packed = headerRead >= 4 && ReadLe32(headerBytes) == jdlzMagic;
    if (packedFile) *packedFile = packed;
    if (!packed && !wholeWhenPlain) return 0;
    if (packed && (headerRead < containerHeaderSize || fileSize > UINT32_MAX)) return 4;
    if (fileSize > SIZE_MAX) return 1;

    const size_t size = static_cast<size_t>(fileSize);
    std::unique_ptr<uint8_t[]> whole(new (std::nothrow) uint8_t[size]);
    if (!whole || std::fseek(file.get(), 0, SEEK_SET) != 0 || std::fread(whole.get(), 1, size, file.get()) != size) {
        return packed ? 4 : 1;
    }
    file.reset();
    if (!packed) {
        data.bytes = std::move(whole);
        data.size = size;
        return 0;
    }

    const ContainerHeader header = ReadContainerHeader(headerBytes);
    const size_t plainSize = header.uncompressedSize;
    // A header asking for more than the payload can give is refused before anything
    // that large is allocated.
    if (plainSize > (fileSize - containerHeaderSize) * jdlzMaxExpansion) return 4;
    std::unique_ptr<uint8_t[]> decoded(new (std::nothrow) uint8_t[plainSize]);
    if (!decoded || Decode(whole.get(), size, decoded.get(), plainSize) == 0) return 4;
    data.bytes = std::move(decoded);
    data.size = plainSize;
    return 0;
}

}  // namespace

std::string GlobalDataPath(const std::string& gameFolder) {
    return WithTrailingSeparator(gameFolder) + "GLOBAL" + NativeSeparator() + "GlobalB.lzc";
}

std::string GlobalDataBackupPath(const std::string& gameFolder) { return BackupPathOf(GlobalDataPath(gameFolder)); }

std::string BackupPathOf(const std::string& dataPath) { return dataPath + ".bak"; }

int DecodeGlobalData(const std::string& dataPath, PlainData& plain) { return Read(dataPath, plain, false, nullptr); }

int ReadGlobalData(const std::string& path, PlainData& data, bool* packed) { return Read(path, data, true, packed); }

bool SaveGlobalData(const std::string& dataPath, const PlainData& plain) {
    return WriteFileAtomically(dataPath, plain.bytes.get(), plain.size);
}
