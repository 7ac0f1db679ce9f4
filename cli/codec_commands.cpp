// decode and pack: the codec's five container kinds for modders. A failed decode
// leaves nothing behind, and an OUT_FILE that existed stays as it was.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/console_messages.h"
#include "codec/byte_order.h"
#include "codec/codec.h"
#include "codec/container_header.h"
#include "codec/jdlz_encoder.h"
#include "codec/jdlz_stream.h"
#include "install/atomic_file.h"
#include "install/file_bytes.h"

namespace {

// JDLZ is read, decoded and written in pieces through two buffers, large enough that
// reads and writes are few and small enough to stay in the cache: fresh memory costs a
// page fault per page touched, more than decoding the page's bytes.
constexpr size_t jdlzInput = 128u << 10;
constexpr size_t jdlzWindow = 256u << 10;

struct FreeDeleter {
    void operator()(uint8_t* p) const { std::free(p); }
};

// The room the block's decoded bytes may need, or 0 when no buffer can hold them.
// HUFF, RFPK and RAWW write exactly uncompressedSize bytes. COMP ignores that field
// and ends at totalSize: a stored payload is totalSize - 16 bytes, and a stream grows
// by at most compMaxExpansion. The payload never extends past what the file holds,
// which also bounds a lying totalSize.
size_t OutputRoom(const FileBytes& block) {
    const ContainerHeader header = ReadContainerHeader(block.bytes.get());
    uint64_t room = header.uncompressedSize;
    if (header.magic == compMagic) {
        uint64_t payload = header.totalSize < block.size ? header.totalSize : block.size;
        payload = payload > containerHeaderSize ? payload - containerHeaderSize : 0;
        room = payload * compMaxExpansion;
    }
    return room <= SIZE_MAX ? static_cast<size_t>(room) : 0;
}

// Decodes a kind other than JDLZ whole, then writes it.
uint32_t DecodeWhole(const FileBytes& block, ReplacingFile& out) {
    const size_t room = block.size < containerHeaderSize ? 0 : OutputRoom(block);
    // Zero-filled: a COMP match at offset 0 keeps what the buffer held. calloc leaves a
    // large room untouched until the decoder writes it.
    std::unique_ptr<uint8_t, FreeDeleter> plain(room == 0 ? nullptr : static_cast<uint8_t*>(std::calloc(room, 1)));
    const uint32_t result = plain ? Decode(block.bytes.get(), block.size, plain.get(), room) : 0;
    return result != 0 && out.Take(plain.get(), result) ? result : 0;
}

uint32_t DecodeJdlzFile(FileSource& block, ReplacingFile& out) {
    std::unique_ptr<uint8_t[]> input(new (std::nothrow) uint8_t[jdlzInput]);
    std::unique_ptr<uint8_t[]> window(new (std::nothrow) uint8_t[jdlzWindow]);
    if (!input || !window) return 0;
    return DecodeJdlzInPieces(block, {input.get(), jdlzInput, window.get(), jdlzWindow}, out);
}

}  // namespace

int RunDecode(const std::string& blockPath, const std::string& outPath) {
    // JDLZ streams from the file; the other kinds are read whole.
    FileSource source(blockPath);
    uint8_t magic[4] = {};
    const bool jdlz = source.IsOpen() && source.Peek(magic, sizeof magic) == sizeof magic && ReadLe32(magic) == jdlzMagic;
    FileBytes block;
    if (!source.IsOpen() || source.ReadFailed() || (!jdlz && !ReadFileWhole(blockPath, block))) {
        ShowError("Failed to open the file: " + blockPath);
        return 1;
    }
    ReplacingFile out(outPath);
    if (!out.IsOpen()) {
        ShowError("Failed to write the file: " + outPath);
        return 1;
    }
    const uint32_t result = jdlz ? DecodeJdlzFile(source, out) : DecodeWhole(block, out);
    if (result == 0 && source.ReadFailed()) {
        ShowError("Failed to open the file: " + blockPath);
        return 1;
    }
    if (result == 0 && !out.WriteFailed()) {
        ShowError("Can't process file: " + blockPath);
        return 1;
    }
    if (result == 0 || out.CommitOutput().Failed()) {
        ShowError("Failed to write the file: " + outPath);
        return 1;
    }
    std::printf("%lu\n", static_cast<unsigned long>(result));
    return 0;
}

int RunPack(const std::string& inPath, const std::string& outPath) {
    FileBytes data;
    if (!ReadFileWhole(inPath, data)) {
        ShowError("Failed to open the file: " + inPath);
        return 1;
    }
    // A block of nothing does not decode: the game reads a size of 0 as failure.
    if (data.size == 0) {
        ShowError("The file is empty: " + inPath);
        return 1;
    }
    // The header's size fields are 32 bits wide, and the block can outgrow its data
    // by one flag byte in eight.
    if (data.size > (UINT32_MAX - 64) / 9 * 8) {
        ShowError("The file is too large for one container block: " + inPath);
        return 1;
    }
    std::vector<uint8_t> block;
    try {
        block = EncodeJdlz(data.bytes.get(), data.size);
    } catch (const std::bad_alloc&) {
        ShowError("Not enough memory to pack the file: " + inPath);
        return 1;
    }
    if (WriteFileWhole(outPath, block.data(), block.size()).Failed()) {
        ShowError("Failed to write the file: " + outPath);
        return 1;
    }
    return 0;
}
