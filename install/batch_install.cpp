// The whole file is held decoded in memory while the records are laid into it, so the
// batch costs what one install of a packed file costs, whatever its length.
#include "install/batch_install.h"

#include <cstring>

#include "install/backup.h"
#include "install/failure_reason.h"
#include "install/game_file.h"
#include "install/game_lock.h"
#include "install/slot_table.h"

namespace {

std::string CarName(const CarConfig& record) {
    return record.carName().empty() ? record.modelName() : record.carName();
}

// Why `car` may not be installed with the others; empty when it may.
std::string Refusal(const PlainData& data, const std::vector<CarToInstall>& cars, size_t index) {
    const CarToInstall& car = cars[index];
    for (size_t other = 0; other < cars.size(); ++other) {
        if (other != index && cars[other].slot == car.slot) {
            return SharedSlotRefusal(car.slot, cars[other].label);
        }
    }
    CarConfig current;
    const bool inFile = ReadSlotRecord(data, car.slot, current);
    return InstallRefusal(inFile ? &current : nullptr, car.record, car.slot);
}

}  // namespace

std::string SharedSlotRefusal(int32_t slot, const std::string& otherLabel) {
    return "It names slot " + std::to_string(slot) + ", as " + otherLabel +
           " does: one slot takes one car.\nChoose one of the two mods for this slot.";
}

Outcome InstallCarConfigs(const std::string& gameFolder, const std::vector<CarToInstall>& cars) {
    if (gameFolder.empty()) return Refused(std::string(), std::string());
    const std::string dataPath = GlobalDataPath(gameFolder);
    const std::string nothing = "ERROR: No mod was installed: " + dataPath;
    if (cars.empty()) return Refused(nothing, "No mod was given.");
    const GameLock lock(dataPath);
    if (lock.Busy()) return GameBusy(dataPath);

    PlainData data;
    const GameFileRead read = ReadGlobalData(dataPath, data);
    if (!read.Ok()) return GameFileUnreadable(dataPath, read);

    std::string refusals;
    for (size_t index = 0; index < cars.size(); ++index) {
        const std::string why = Refusal(data, cars, index);
        if (why.empty()) continue;
        if (!refusals.empty()) refusals += "\n\n";
        refusals += cars[index].label + " (slot " + std::to_string(cars[index].slot) + "): " + why;
    }
    if (!refusals.empty()) return Refused(nothing, refusals + "\n\nNothing was written: every mod goes in, or none.");

    bool changes = read.state == GameFileState::decoded;
    std::string lines = "Installation successful";
    for (const CarToInstall& car : cars) {
        uint8_t* slot = data.bytes.get() + SlotPosition(car.slot);
        changes = changes || std::memcmp(slot, car.record.bytes, CarConfig::size) != 0;
        std::memcpy(slot, car.record.bytes, CarConfig::size);
        lines += "\nslot " + std::to_string(car.slot) + ": " + CarName(car.record) + " (" + car.label + ")";
    }
    if (changes) {
        const Outcome written = ChangeGameFile(
            dataPath, data.size,
            {"ERROR: Failed to open the file: " + dataPath, "ERROR: Failed to back up the file: " + dataPath,
             "ERROR: Failed to write the file: " + dataPath},
            [&] { return SaveGlobalData(dataPath, data); });
        if (written.kind != OutcomeKind::done) return written;
    }
    return Done(WithReason(lines, VirtualStoreNote(dataPath)));
}
