// The preview reads the game once and asks the same questions the installer asks at
// its write (the loader, the slot, the identity test), so that "ready" means the
// install goes through unless the game changes in between.
#include "install/install_preview.h"

#include <cstring>
#include <map>
#include <memory>

#include "config/car_config_loader.h"
#include "install/backup.h"
#include "install/batch_install.h"
#include "install/failure_reason.h"
#include "install/game_file.h"
#include "install/mod_files.h"
#include "install/slot_table.h"

const std::array<const char*, previewColumnCount> previewColumnTitles = {
    "Slot", "Now in the slot", "Mod", "Created by", "What changes", "Result"};

namespace {

struct TextField {
    const char* name;
    size_t offset;
    size_t room;
};

const TextField textFields[] = {
    {"car name", carField::carName, carField::carNameRoom},
    {"model name", carField::modelName, carField::modelNameRoom},
    {"path", carField::path, carField::pathRoom},
};

struct WheelField {
    const char* name;
    size_t offset;
};

// In the order of the property rows: the rear left wheel before the rear right one.
const WheelField wheelFields[] = {
    {"front left wheel", carField::frontLeftWheel},
    {"front right wheel", carField::frontRightWheel},
    {"rear left wheel", carField::rearLeftWheel},
    {"rear right wheel", carField::rearRightWheel},
};

const size_t wheelValueOffsets[] = {carField::wheelX, carField::wheelY, carField::wheelZ, carField::wheelDiameter};
constexpr size_t floatSize = 4;

// Compared as stored, so that a value the rows show alike (0 and -0) still counts.
bool WheelDiffers(const CarConfig& a, const CarConfig& b, size_t block) {
    for (const size_t value : wheelValueOffsets) {
        if (std::memcmp(a.bytes + block + value, b.bytes + block + value, floatSize) != 0) return true;
    }
    return false;
}

// Bytes no property row shows: everything but the wheel values and the texts. The room
// after a text's NUL counts only when the text itself is the same.
bool OtherBytesDiffer(const CarConfig& a, const CarConfig& b) {
    CarConfig left = a;
    CarConfig right = b;
    for (const WheelField& wheel : wheelFields) {
        for (const size_t value : wheelValueOffsets) {
            std::memset(left.bytes + wheel.offset + value, 0, floatSize);
            std::memset(right.bytes + wheel.offset + value, 0, floatSize);
        }
    }
    for (const TextField& text : textFields) {
        if (ReadFixedText(a.bytes + text.offset, text.room) == ReadFixedText(b.bytes + text.offset, text.room)) {
            continue;
        }
        std::memset(left.bytes + text.offset, 0, text.room);
        std::memset(right.bytes + text.offset, 0, text.room);
    }
    return std::memcmp(left.bytes, right.bytes, CarConfig::size) != 0;
}

// The car as a player knows it: its name, or its model name when it has none.
std::string ShownName(const CarConfig& record) {
    return record.carName().empty() ? record.modelName() : record.carName();
}

std::string OneLine(const std::string& text) {
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        line += text[i] == '\n' || text[i] == '\r' ? ' ' : text[i];
    }
    return line;
}

// The loader's own text, without the label that marks it as an error on its own.
std::string LoadFailure(const std::string& modPath, const std::string& message) {
    if (message.empty()) return UnreadableConfigurationText(modPath);
    const std::string label = "ERROR: ";
    return message.compare(0, label.size(), label) == 0 ? message.substr(label.size()) : message;
}

void PreviewOne(const PlainData& game, const PlainData* backup, const ModFile& file, ModPreview& row) {
    row.modPath = file.path;
    row.given = file.given;
    row.entry = file.entry;
    row.label = ModLabel(file);
    row.shownPath = ModShownPath(file);
    const LoadedConfig loaded = LoadModFile(file);
    if (!loaded.record) {
        row.reason = LoadFailure(row.shownPath, loaded.message);
        return;
    }
    row.loaded = true;
    row.mod = *loaded.record;
    row.creator = loaded.creatorText;
    row.slot = loaded.slot;
    row.slotInFile = ReadSlotRecord(game, row.slot, row.current);
    if (row.slotInFile && backup) {
        CarConfig original;
        const bool same = ReadSlotRecord(*backup, row.slot, original) &&
                          std::memcmp(original.bytes, row.current.bytes, CarConfig::size) == 0;
        row.currentState = same ? SlotState::original : SlotState::changed;
    }
    row.reason = InstallRefusal(row.slotInFile ? &row.current : nullptr, row.mod, row.slot);
    if (!row.reason.empty()) return;
    row.ready = true;
    row.changes = ChangedProperties(row.current, row.mod);
}

// Two ready mods for one slot: the player has to choose, so neither goes in.
void RefuseSharedSlots(std::vector<ModPreview>& rows) {
    std::map<int32_t, std::vector<size_t>> bySlot;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].ready) bySlot[rows[i].slot].push_back(i);
    }
    for (const auto& entry : bySlot) {
        if (entry.second.size() < 2) continue;
        for (const size_t i : entry.second) {
            // The install would name the first other mod for the slot; so does the preview.
            const size_t other = entry.second[i == entry.second[0] ? 1 : 0];
            rows[i].ready = false;
            rows[i].changes.clear();
            rows[i].reason = SharedSlotRefusal(entry.first, rows[other].label);
        }
    }
}

}  // namespace

std::vector<std::string> ChangedProperties(const CarConfig& from, const CarConfig& to) {
    std::vector<std::string> changes;
    std::vector<std::string> wheels;
    for (const WheelField& wheel : wheelFields) {
        if (WheelDiffers(from, to, wheel.offset)) wheels.push_back(wheel.name);
    }
    if (wheels.size() == sizeof wheelFields / sizeof wheelFields[0]) {
        changes.push_back("wheels");
    } else {
        changes.insert(changes.end(), wheels.begin(), wheels.end());
    }
    for (const TextField& text : textFields) {
        if (ReadFixedText(from.bytes + text.offset, text.room) != ReadFixedText(to.bytes + text.offset, text.room)) {
            changes.push_back(text.name);
        }
    }
    if (OtherBytesDiffer(from, to)) changes.push_back("other data");
    return changes;
}

std::vector<ModPreview> PreviewMods(const PlainData& game, const PlainData* backup,
                                    const std::vector<std::string>& modPaths) {
    const std::vector<ModFile> files = ExpandModPaths(modPaths);
    std::vector<ModPreview> rows(files.size());
    for (size_t i = 0; i < files.size(); ++i) PreviewOne(game, backup, files[i], rows[i]);
    RefuseSharedSlots(rows);
    return rows;
}

Outcome PreviewInstall(const std::string& gameFolder, const std::vector<std::string>& modPaths,
                       std::vector<ModPreview>& rows) {
    const std::string dataPath = GlobalDataPath(gameFolder);
    PlainData game;
    const int code = ReadGlobalData(dataPath, game);
    if (code != 0) return GameFileUnreadable(dataPath, code);
    // A backup that restore would not trust tells nothing about what is original.
    const Backup backup = CheckBackup(GlobalDataBackupPath(gameFolder), game.size);
    rows = PreviewMods(game, backup.state == BackupState::usable ? &backup.content : nullptr, modPaths);
    return Done(std::string());
}

std::array<std::string, previewColumnCount> PreviewCells(const ModPreview& row) {
    std::array<std::string, previewColumnCount> cells;
    if (row.loaded) {
        cells[0] = std::to_string(row.slot);
        cells[2] = ShownName(row.mod);
        cells[3] = row.creator;
    }
    if (row.loaded && row.slotInFile) {
        const std::string state = SlotStateText(row.currentState);
        cells[1] = ShownName(row.current) + (state.empty() ? "" : " (" + state + ")");
    }
    if (row.ready) {
        std::string changes;
        for (const std::string& change : row.changes) changes += (changes.empty() ? "" : ", ") + change;
        cells[4] = changes.empty() ? "nothing: already installed" : changes;
    }
    cells[5] = row.ready ? "ready" : "refused: " + OneLine(row.reason);
    return cells;
}
