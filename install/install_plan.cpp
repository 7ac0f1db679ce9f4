// The plan asks the questions the installer asks at its write (the loader, the slot,
// the identity test) on data already read, so that a ready row goes in unless the
// game changes in between.
#include "install/install_plan.h"

#include <cstring>
#include <map>

#include "config/car_config_loader.h"
#include "config/record_fields.h"
#include "install/mod_files.h"
#include "install/slot_table.h"
#include "platform/path_names.h"

namespace {

constexpr size_t floatSize = 4;

// Compared as stored, so that a value the rows show alike (0 and -0) still counts.
bool WheelDiffers(const CarConfig& a, const CarConfig& b, const WheelField& wheel) {
    for (const WheelValue& value : wheelValues) {
        const size_t at = wheel.offset + value.offset;
        if (std::memcmp(a.bytes + at, b.bytes + at, floatSize) != 0) return true;
    }
    return false;
}

// Bytes no property row shows: everything but the wheel values and the texts. The room
// after a text's NUL counts only when the text itself is the same.
bool OtherBytesDiffer(const CarConfig& a, const CarConfig& b) {
    CarConfig left = a;
    CarConfig right = b;
    for (const WheelField& wheel : wheelFields) {
        for (const WheelValue& value : wheelValues) {
            std::memset(left.bytes + wheel.offset + value.offset, 0, floatSize);
            std::memset(right.bytes + wheel.offset + value.offset, 0, floatSize);
        }
    }
    for (const TextField& text : textFields) {
        if (TextOf(a, text) == TextOf(b, text)) continue;
        std::memset(left.bytes + text.offset, 0, text.room);
        std::memset(right.bytes + text.offset, 0, text.room);
    }
    return std::memcmp(left.bytes, right.bytes, CarConfig::size) != 0;
}

// The loader's own text, without the label that marks it as an error on its own.
std::string LoadFailure(const std::string& modPath, const std::string& message) {
    if (message.empty()) return UnreadableConfigurationText(modPath);
    const std::string label = "ERROR: ";
    return message.compare(0, label.size(), label) == 0 ? message.substr(label.size()) : message;
}

PlanRow PlanOne(const PlainData& game, const PlainData* backup, const ModFile& file) {
    PlanRow row;
    static_cast<ModFile&>(row) = file;
    if (!row.loaded) {
        row.reason = row.failure;
        return row;
    }
    row.slotInFile = ReadSlotRecord(game, row.slot, row.current);
    if (row.slotInFile) row.currentState = CompareWithBackup(backup, row.slot, row.current).state;
    row.reason = InstallRefusal(row.slotInFile ? &row.current : nullptr, row.mod, row.slot);
    if (!row.reason.empty()) return row;
    row.ready = true;
    row.changes = ChangedProperties(row.current, row.mod);
    return row;
}

// Two mods that could each go into one slot: one slot takes one car, so neither is
// ready until the player picks one. A mod refused for its own reason claims no slot.
void RefuseSharedSlots(std::vector<PlanRow>& rows) {
    std::map<int32_t, std::vector<size_t>> bySlot;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].ready) bySlot[rows[i].slot].push_back(i);
    }
    for (const auto& entry : bySlot) {
        if (entry.second.size() < 2) continue;
        for (const size_t i : entry.second) {
            // Each names the first other mod for the slot.
            const size_t other = entry.second[i == entry.second[0] ? 1 : 0];
            rows[i].ready = false;
            rows[i].sharesSlot = true;
            rows[i].reason = SharedSlotRefusal(entry.first, rows[other].label);
        }
    }
}

}  // namespace

std::vector<ModFile> ReadModFiles(const std::vector<std::string>& modPaths) {
    std::vector<ModFile> files;
    for (const ModSource& source : ExpandModPaths(modPaths)) {
        ModFile file;
        file.modPath = source.path;
        file.given = source.given;
        file.entry = source.entry;
        file.label = ModLabel(source);
        file.shownPath = ModShownPath(source);
        const LoadedConfig loaded = LoadModFile(source);
        if (loaded.record) {
            file.loaded = true;
            file.mod = *loaded.record;
            file.creator = loaded.creatorText;
            file.slot = loaded.slot;
        } else {
            file.failure = LoadFailure(file.shownPath, loaded.message);
        }
        files.push_back(std::move(file));
    }
    return files;
}

std::vector<PlanRow> PlanInstall(const PlainData& game, const PlainData* backup, const std::vector<ModFile>& mods) {
    std::vector<PlanRow> rows;
    rows.reserve(mods.size());
    for (const ModFile& mod : mods) rows.push_back(PlanOne(game, backup, mod));
    RefuseSharedSlots(rows);
    return rows;
}

std::string SharedSlotRefusal(int32_t slot, const std::string& otherLabel) {
    return "It names slot " + std::to_string(slot) + ", as " + otherLabel +
           " does: one slot takes one car.\nChoose one of the two mods for this slot.";
}

std::vector<std::string> ChangedProperties(const CarConfig& from, const CarConfig& to) {
    std::vector<std::string> changes;
    std::vector<std::string> wheels;
    for (const WheelField& wheel : wheelFields) {
        if (WheelDiffers(from, to, wheel)) wheels.push_back(wheel.change);
    }
    if (wheels.size() == wheelFields.size()) {
        changes.push_back("wheels");
    } else {
        changes.insert(changes.end(), wheels.begin(), wheels.end());
    }
    for (const TextField& text : textFields) {
        if (TextOf(from, text) != TextOf(to, text)) changes.push_back(text.change);
    }
    if (OtherBytesDiffer(from, to)) changes.push_back("other data");
    return changes;
}
