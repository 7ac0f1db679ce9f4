// Reading whole files keeps the callers simple: the unpacked game file is a few MB,
// and the packed one has to be decoded in memory anyway.
#include "install/slot_table.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "config/equals_no_case.h"
#include "platform/file_system.h"
#include "platform/unique_file.h"

uint64_t SlotPosition(int32_t slot) { return carSlotTableOffset + static_cast<uint64_t>(slot) * CarConfig::size; }

bool IsSameCar(const CarConfig& a, const CarConfig& b) { return EqualsNoCase(a.path(), b.path()); }

int ReadGlobalData(const std::string& path, PlainData& data) {
    const int code = DecodeGlobalData(path, data);
    if (code != 0 || data.bytes) return code;

    File file(OpenForReading(path));
    uint64_t size = 0;
    if (!file || !FileSize(file.get(), size) || size > SIZE_MAX) return 1;
    if (size == 0) return 2;
    data.bytes.reset(new (std::nothrow) uint8_t[static_cast<size_t>(size)]);
    data.size = static_cast<size_t>(size);
    if (!data.bytes || std::fread(data.bytes.get(), 1, data.size, file.get()) != data.size) {
        data = PlainData();
        return 1;
    }
    return 0;
}

bool ReadSlotRecord(const PlainData& data, int32_t slot, CarConfig& record) {
    if (slot < 0 || SlotPosition(slot) + CarConfig::size > data.size) return false;
    std::memcpy(record.bytes, data.bytes.get() + SlotPosition(slot), CarConfig::size);
    return true;
}
