// decode: any of the codec's five container kinds, for modders. A failed decode leaves
// nothing behind, and an OUT_FILE that existed stays as it was.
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

// Why the block did not decode, from its first `length` bytes (at most a header's).
std::string BlockReason(const uint8_t* start, size_t length) {
    if (length == 0) return "The file is empty (0 bytes).";
    const uint32_t magic = length >= 4 ? ReadLe32(start) : 0;
    const bool known = magic == jdlzMagic || magic == huffMagic || magic == rfpkMagic || magic == compMagic ||
                       magic == rawwMagic;
    if (!known) {
        std::string hex;
        std::string text;
        for (size_t i = 0; i < length && i < 4; ++i) {
            char digits[4];
            std::snprintf(digits, sizeof digits, "%02X", start[i]);
            hex += (i == 0 ? "" : " ") + std::string(digits);
            text += start[i] >= 0x20 && start[i] < 0x7F ? static_cast<char>(start[i]) : '.';
        }
        return "It begins with " + hex + " (\"" + text + "\"), so it is no container block: those begin with " +
               "JDLZ, HUFF, RFPK, COMP or RAWW.";
    }
    const std::string kind(reinterpret_cast<const char*>(start), 4);
    if (length < containerHeaderSize) {
        return "It holds only " + std::to_string(length) + " bytes, fewer than the " +
               std::to_string(containerHeaderSize) + " of a " + kind + " block's header.";
    }
    return "It is a " + kind + " block, but its content cannot be decoded: it is damaged or cut short.";
}

int RunDecode(const std::string& blockPath, const std::string& outPath, Durability durability) {
    // JDLZ streams from the file; the other kinds are read whole.
    FileSource source(blockPath);
    uint8_t head[containerHeaderSize] = {};
    const size_t headLength = source.IsOpen() ? source.Peek(head, sizeof head) : 0;
    const bool jdlz = headLength >= 4 && ReadLe32(head) == jdlzMagic;
    FileBytes block;
    const SystemError readCause = source.ReadFailed() || jdlz ? source.Error() : ReadFileWhole(blockPath, block);
    if (readCause.Failed()) {
        ShowSystemError("Failed to open the file: " + blockPath, readCause);
        return 1;
    }
    ReplacingFile out(outPath);
    if (!out.IsOpen()) {
        ShowSystemError("Failed to write the file: " + outPath, out.Error());
        return 1;
    }
    const uint32_t result = jdlz ? DecodeJdlzFile(source, out) : DecodeWhole(block, out);
    if (result == 0 && source.ReadFailed()) {
        ShowSystemError("Failed to open the file: " + blockPath, source.Error());
        return 1;
    }
    if (result == 0 && !out.WriteFailed()) {
        ShowError("Can't process file: " + blockPath + "\n\n" + BlockReason(head, headLength));
        return 1;
    }
    if (result == 0) {
        ShowSystemError("Failed to write the file: " + outPath, out.Error());
        return 1;
    }
    if (const SystemError cause = out.CommitOutput(durability); cause.Failed()) {
        ShowSystemError("Failed to write the file: " + outPath, cause);
        return 1;
    }
    ShowDone("Decoded data written (" + std::to_string(result) + " bytes): " + outPath);
    return 0;
}

}  // namespace

Command AddDecodeCommand(CLI::App& app) {
    struct Options {
        std::string block;
        std::string out;
        bool sync = false;
    };
    const auto options = std::make_shared<Options>();
    CLI::App* command = app.add_subcommand("decode", "Decode one JDLZ, HUFF, RFPK, COMP or RAWW container block");
    AddPath(command, "BLOCK_FILE", options->block, "Container block");
    AddPath(command, "OUT_FILE", options->out, "Where the decoded bytes go");
    AddSync(command, options->sync);
    return {command, [options] {
                if (!NativePaths({&options->block, &options->out})) return 1;
                return RunDecode(options->block, options->out, DurabilityOf(options->sync));
            }};
}
