// Field-by-field little-endian access to the container header.
#include "codec/container_header.h"

#include "codec/byte_order.h"

// Each field is read byte by byte at its fixed offset (magic 0, version 4, headerSize 5, flags 6,
// uncompressedSize 8, totalSize 12), so neither host order nor the struct's layout matters; bytes
// must hold all 16.
ContainerHeader ReadContainerHeader(const uint8_t* bytes) {
    ContainerHeader header;
    header.magic = ReadLe32(bytes);
    header.version = bytes[4];
    header.headerSize = bytes[5];
    header.flags = ReadLe16(bytes + 6);
    header.uncompressedSize = ReadLe32(bytes + 8);
    header.totalSize = ReadLe32(bytes + 12);
    return header;
}

void WriteContainerHeader(const ContainerHeader& header, uint8_t* bytes) {
    WriteLe32(bytes, header.magic);
    bytes[4] = header.version;
    bytes[5] = header.headerSize;
    WriteLe16(bytes + 6, header.flags);
    WriteLe32(bytes + 8, header.uncompressedSize);
    WriteLe32(bytes + 12, header.totalSize);
}

void FinishContainerBlock(std::vector<uint8_t>& block, uint32_t magic, uint8_t version, uint16_t flags,
                          uint32_t uncompressedSize) {
    ContainerHeader header;
    header.magic = magic;
    header.version = version;
    header.headerSize = containerHeaderSize;
    header.flags = flags;
    header.uncompressedSize = uncompressedSize;
    // totalSize is the block's length at this call, so the payload must already be appended: a
    // stored COMP of 10 bytes gives 16 + 10 = 26.
    header.totalSize = static_cast<uint32_t>(block.size());
    WriteContainerHeader(header, block.data());
}
