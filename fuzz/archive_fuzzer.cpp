// Any bytes as a mod archive: our reader over libarchive, then the loader on every car
// file it takes out. The limits are the programs' own, so a bomb is cut where it is cut
// for the player.
#include <cstdint>
#include <string>

#include "config/car_config_loader.h"
#include "report/show_message.h"
#include "install/mod_archive.h"

void ShowMessage(const std::string&, const std::string&) {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ArchiveScan scan = ScanModArchive(data, size, "fuzz.zip");
    for (const ArchivedCar& car : scan.cars) {
        if (!car.refusal.empty()) continue;
        // An exact copy, so that ASan sees a read past the entry's end.
        const std::vector<uint8_t> exact(car.bytes);
        ReadCarConfigBytes("fuzz.zip > " + car.entry, exact.data(), exact.size());
    }
    return 0;
}
