// The 16-byte header in front of every game container block, and the magics of the
// five kinds as the little-endian numbers their four bytes form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr uint32_t jdlzMagic = 0x5A4C444A;  // "JDLZ"
constexpr uint32_t huffMagic = 0x46465548;  // "HUFF"
constexpr uint32_t rfpkMagic = 0x4B504652;  // "RFPK"
constexpr uint32_t compMagic = 0x504D4F43;  // "COMP"
constexpr uint32_t rawwMagic = 0x57574152;  // "RAWW"

constexpr size_t containerHeaderSize = 16;

struct ContainerHeader {
    uint32_t magic = 0;
    uint8_t version = 0;
    uint8_t headerSize = 0;
    uint16_t flags = 0;
    uint32_t uncompressedSize = 0;
    uint32_t totalSize = 0;
};
static_assert(sizeof(ContainerHeader) == containerHeaderSize, "container header is 16 bytes");

// Both take exactly containerHeaderSize bytes.
ContainerHeader ReadContainerHeader(const uint8_t* bytes);
void WriteContainerHeader(const ContainerHeader& header, uint8_t* bytes);

// For encoders: fills in the header of a block whose first containerHeaderSize bytes
// were reserved for it, with headerSize 16 and totalSize the block's length.
void FinishContainerBlock(std::vector<uint8_t>& block, uint32_t magic, uint8_t version, uint16_t flags,
                          uint32_t uncompressedSize);
