// Plain decoders that the fuzzers hold the shipped ones against: one token at a time,
// every read and write tested, every match copied byte by byte. They give the results
// the shipped decoders gave before those grew their fast loops, faults included.
#pragma once

#include <cstddef>
#include <cstdint>

// Like DecodeJdlz, DecodeComp and DecodeRfpk. `written` is where the output stopped,
// for COMP and RefPack, whose wide copies may change a few bytes past it.
uint32_t ReferenceDecodeJdlz(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity);
uint32_t ReferenceDecodeComp(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity);
uint32_t ReferenceDecodeRfpk(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity,
                             size_t& written);
