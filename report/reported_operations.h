// The operations that tell the user their outcome themselves, as the window programs
// call them: each runs its quiet form in config/ or install/ and shows what it
// returns through ShowMessage, so that nothing below this layer shows anything.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config/car_config.h"
#include "config/car_config_loader.h"
#include "platform/file_system.h"

// Null on failure; creatorText and slot are written only on success. The failure's
// message, when it has one, has been shown.
std::unique_ptr<CarConfig> LoadCarConfig(const std::string& filePath, std::string& creatorText, int32_t& slot);

// True when the record has been written and "Installation successful" shown; false in
// every other case, each reported (an empty gameFolder: silently).
bool InstallCarConfig(const std::string& gameFolder, const CarConfig& record, int32_t slot);

// RestoreGame, reported. The values are the command line's exit codes.
enum class RestoreResult : int {
    restored = 0,
    noBackup = 1,  // no GlobalB.lzc.bak, or an empty gameFolder
    failed = 2,    // the backup cannot be read or GlobalB.lzc cannot be replaced
};
RestoreResult RestoreGlobalData(const std::string& gameFolder);

// UninstallCar, reported; true when done. gameFolder as for InstallCarConfig.
bool UninstallCarConfig(const std::string& gameFolder, const CarConfig& record, int32_t slot);
bool UninstallSlot(const std::string& gameFolder, int32_t slot);

// ExportCar with its failure reported; true when done.
bool ExportSlot(const std::string& gameFolder, int32_t slot, ConfigFormat format, const std::string& creator,
                const std::string& outPath, Durability durability);
