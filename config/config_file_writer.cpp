// Writers for both formats, the inverse of the loader; they make our fixtures and
// sample files.
#include <algorithm>
#include <cstring>

#include "codec/byte_order.h"
#include "codec/container_header.h"
#include "codec/jdlz_encoder.h"
#include "config/config_file_format.h"

namespace {

void PutCreator(uint8_t* field, size_t room, const std::string& creator) {
    std::memcpy(field, creator.data(), std::min(creator.size(), room - 1));
}

}  // namespace

std::vector<uint8_t> BuildU2cfgFile(const CarConfig& record, int32_t slot, const std::string& creator) {
    std::vector<uint8_t> file(u2cfg::headerSize + CarConfig::size, 0);
    WriteLe32(&file[u2cfg::magicOffset], u2cfg::magic);
    WriteLe32(&file[u2cfg::headerLengthOffset], u2cfg::headerSize);
    WriteLe32(&file[u2cfg::slotOffset], static_cast<uint32_t>(slot));
    PutCreator(&file[u2cfg::creatorOffset], u2cfg::creatorRoom, creator);
    std::memcpy(&file[u2cfg::headerSize], record.bytes, CarConfig::size);
    return file;
}

std::vector<uint8_t> BuildU2carFile(const CarConfig& record, int32_t slot, const std::string& creator) {
    const std::vector<uint8_t> block = EncodeJdlz(record.bytes, CarConfig::size);
    std::vector<uint8_t> file(u2car::headerSize, 0);
    WriteLe32(&file[0], u2car::magic);
    WriteLe32(&file[u2car::slotOffset], static_cast<uint32_t>(slot));
    PutCreator(&file[u2car::creatorOffset], u2car::creatorRoom, creator);
    // The file keeps the block's data part only; the loader rebuilds the header.
    for (size_t i = containerHeaderSize; i < block.size(); ++i) {
        file.push_back(static_cast<uint8_t>(block[i] - u2car::restoreAddend));
    }
    return file;
}
