/*
 * Wrappers that run the quiet load, install, restore, uninstall and export operations, show any
 * message those return, and hand the window programs and the command line a plain result.
 */
#include "report/reported_operations.h"

#include "install/car_installer.h"
#include "install/car_uninstaller.h"
#include "install/slot_export.h"
#include "report/show_message.h"
#include "report/show_outcome.h"

std::unique_ptr<CarConfig> LoadCarConfig(const std::string& filePath, std::string& creatorText, int32_t& slot) {
    LoadedConfig loaded = ReadCarConfig(filePath);
    // A message is shown whenever there is one, even beside a loaded record.
    if (!loaded.message.empty()) ShowMessage(loaded.message, "");
    if (loaded.record) {
        creatorText = loaded.creatorText;
        slot = loaded.slot;
    }
    // The caller owns the record. It is null when loading failed, and then creatorText and slot
    // are untouched.
    return std::move(loaded.record);
}

bool InstallCarConfig(const std::string& gameFolder, const CarConfig& record, int32_t slot) {
    return ShowOutcome(InstallCar(gameFolder, record, slot));
}

RestoreResult RestoreGlobalData(const std::string& gameFolder) {
    const Outcome outcome = RestoreGame(gameFolder);
    ShowOutcome(outcome);
    if (outcome.kind == OutcomeKind::done) return RestoreResult::restored;
    // refused maps to exit code 1, and any other failure to 2.
    return outcome.kind == OutcomeKind::refused ? RestoreResult::noBackup : RestoreResult::failed;
}

bool UninstallCarConfig(const std::string& gameFolder, const CarConfig& record, int32_t slot) {
    return ShowOutcome(UninstallCar(gameFolder, slot, &record));
}

bool UninstallSlot(const std::string& gameFolder, int32_t slot) {
    return ShowOutcome(UninstallCar(gameFolder, slot, nullptr));
}

bool ExportSlot(const std::string& gameFolder, int32_t slot, ConfigFormat format, const std::string& creator,
                const std::string& outPath, Durability durability) {
    return ShowOutcome(ExportCar(gameFolder, slot, format, creator, outPath, durability));
}
