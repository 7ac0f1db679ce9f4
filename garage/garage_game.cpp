/*
 * Reads a game folder's GlobalB.lzc state once into a GarageGame and turns that read into the
 * texts the garage shows. ReadGarageGame stamps the data file and its backup first. It then takes
 * the slots, backup state and outside changes from ReadGameState, and compares the two files byte
 * for byte only when the backup is usable and their sizes match. StateText, OriginRows and
 * StatusBackupLine turn a slot, or the whole read, into column, property and status-bar text.
 * BackupText picks its line from BackupTexts by the BackupLine indexes, so the order of those
 * texts and that enum must stay in step.
 */
#include "garage/garage_game.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "install/game_file.h"
#include "install/game_state.h"
#include "platform/file_system.h"
#include "report/show_outcome.h"

namespace {

// A file whose attributes cannot be read, such as a missing one, gives a stamp with exists false
// and zero size and time.
FileStamp StampFile(const std::string& path) {
    FileStamp stamp;
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &attributes)) return stamp;
    stamp.exists = true;
    // The two 32-bit halves are joined into one value: a 5 GiB file (high 1, low 0x40000000) gives
    // 0x140000000.
    stamp.size = (static_cast<uint64_t>(attributes.nFileSizeHigh) << 32) | attributes.nFileSizeLow;
    // The raw FILETIME ticks are joined the same way; stamps only compare them for equality.
    stamp.lastWrite = (static_cast<uint64_t>(attributes.ftLastWriteTime.dwHighDateTime) << 32) |
                      attributes.ftLastWriteTime.dwLowDateTime;
    return stamp;
}

// Indexes into BackupTexts, in the same order as its lines.
enum BackupLine : size_t { usableLine, missingLine, unusableLine, otherGameLine };

const std::string& BackupText(BackupState state) {
    switch (state) {
        case BackupState::usable: return BackupTexts()[usableLine];
        case BackupState::missing: return BackupTexts()[missingLine];
        case BackupState::otherGame: return BackupTexts()[otherGameLine];
        // Every state not named above falls to the unusable line.
        default: return BackupTexts()[unusableLine];
    }
}

// Byte for byte, read in blocks; false when either cannot be read.
bool SameBytes(const std::string& pathA, const std::string& pathB) {
    const OpenedFile a = OpenForReading(pathA);
    // B is opened only when A opened, so a missing A costs no second open.
    const OpenedFile b = a.file ? OpenForReading(pathB) : OpenedFile{};
    bool same = a.file && b.file;
    constexpr size_t blockLength = 1 << 16;
    std::vector<uint8_t> blockA(blockLength), blockB(blockLength);
    while (same) {
        size_t readA = 0;
        size_t readB = 0;
        same = !ReadFromFile(a.file.get(), blockA.data(), blockLength, readA).Failed() &&
               !ReadFromFile(b.file.get(), blockB.data(), blockLength, readB).Failed() && readA == readB &&
               std::memcmp(blockA.data(), blockB.data(), readA) == 0;
        // A short block from A means its end; equal lengths were already checked. Two 70000-byte
        // files read 65536 and then 4464 bytes each and stop, and two empty files read 0 and count
        // as the same.
        if (readA < blockLength) break;
    }
    return same;
}

}  // namespace

const std::vector<std::string>& BackupTexts() {
    // Keep this order in step with BackupLine.
    static const std::vector<std::string> texts = {"Backup: GLOBAL\\GlobalB.lzc.bak",
                                                   "No backup yet: Rimsetter has not changed this game",
                                                   "GLOBAL\\GlobalB.lzc.bak cannot be used: not a game file",
                                                   "GLOBAL\\GlobalB.lzc.bak is of an older game file: the game was replaced"};
    return texts;
}

std::string StateText(const GameSlot& listed) {
    switch (listed.origin.standing) {
        case SlotStanding::original: return "original";
        // A journal entry written without the mod's name (an undo) still knows the bytes.
        case SlotStanding::installed: return listed.origin.file.empty() ? "installed" : "installed: " + listed.origin.file;
        case SlotStanding::other: return "changed by another program";
        // Any other standing leaves the State cell empty.
        default: return std::string();
    }
}

std::vector<PropertyRow> OriginRows(const GameSlot& listed) {
    std::vector<PropertyRow> rows = BuildPropertyRows(listed.record, listed.origin.creator);
    if (listed.origin.standing == SlotStanding::installed) {
        // Goes after the first row, so BuildPropertyRows must return at least one.
        rows.insert(rows.begin() + 1, {{"Mod file", listed.origin.file}, {"Installed", listed.origin.time}});
    }
    return rows;
}

std::string StatusBackupLine(const GarageGame& game) {
    // For 3 bytes in 1 range this gives the backup line then "; another program changed 3 bytes
    // outside the car slots, in 1 range".
    if (game.outside.bytes == 0) return game.backupText;
    return game.backupText + "; another program changed " + std::to_string(game.outside.bytes) +
           (game.outside.bytes == 1 ? " byte" : " bytes") + " outside the car slots, in " +
           std::to_string(game.outside.ranges) + (game.outside.ranges == 1 ? " range" : " ranges");
}

GameStamps StampGame(const std::string& gameFolder) {
    return {StampFile(GlobalDataPath(gameFolder)), StampFile(GlobalDataBackupPath(gameFolder))};
}

bool ReadGarageGame(const std::string& gameFolder, GarageGame& game) {
    // Reset first, so nothing from an earlier read survives a failed one.
    game = GarageGame();
    // Stamped before the read, so a write during the read still shows later as a changed stamp.
    game.stamps = StampGame(gameFolder);
    GameState state = ReadGameState(gameFolder, false);
    game.backup = state.backup;
    game.backupUsable = state.backup == BackupState::usable;
    game.outside = state.outside;
    game.backupText = BackupText(state.backup);
    // The backup fields are already set, so the status bar can still describe the backup after a
    // failed read.
    if (state.read.kind != OutcomeKind::done) return ShowOutcome(state.read);
    // Only files of one size can be equal: the common case costs no read.
    game.fileIsBackup = game.backupUsable && game.stamps.data.size == game.stamps.backup.size &&
                        SameBytes(GlobalDataPath(gameFolder), GlobalDataBackupPath(gameFolder));
    game.slots = std::move(state.slots);
    return true;
}
