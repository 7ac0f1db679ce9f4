// The two configuration file formats: ".u2cfg" (212-byte header, plain record) and
// ".u2car" (40-byte header, scrambled JDLZ payload).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "config/car_config.h"

namespace u2cfg {
constexpr uint32_t magic = 0x11223344;
constexpr size_t headerSize = 212;
constexpr size_t magicOffset = 0;
constexpr size_t headerLengthOffset = 8;
constexpr size_t slotOffset = 12;
constexpr size_t creatorOffset = 20;
constexpr size_t creatorRoom = 192;
constexpr const char* defaultCreator = "Quillmark by Halvard";
}  // namespace u2cfg

namespace u2car {
constexpr uint32_t magic = 0x20474643;  // "CFG "
constexpr size_t headerSize = 40;
constexpr size_t slotOffset = 4;
constexpr size_t creatorOffset = 8;
constexpr size_t creatorRoom = 32;
// Added to every stored payload byte (mod 256) to restore the JDLZ data; the writer
// subtracts it. Part of the format: a file made for another value does not decode.
constexpr uint8_t restoreAddend = 0x3C;
}  // namespace u2car

// Whole files as the editor would write them; creator texts longer than their field
// are cut to leave room for the NUL.
std::vector<uint8_t> BuildU2cfgFile(const CarConfig& record, int32_t slot, const std::string& creator);
std::vector<uint8_t> BuildU2carFile(const CarConfig& record, int32_t slot, const std::string& creator);
