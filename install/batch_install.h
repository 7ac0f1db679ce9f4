// Several mods into one game at once, all or none: one lock, one read, every car
// checked before anything is written, then one backup step and one rewrite of the
// whole file. What the Garage's preview and `rimsetter-cli install MOD... GAME_FOLDER`
// write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/car_config.h"
#include "install/outcome.h"

struct CarToInstall {
    std::string label;  // the mod's file name, for messages
    CarConfig record;
    int32_t slot = 0;
};

// Every car is checked first: its slot lies inside the file and holds the same car by
// the installer's identity test, and no other car of the batch names that slot. When
// any is refused, nothing is written and the outcome is refused, naming each refused
// one with its reason. Done: first line "Installation successful", then one line per
// slot. The file is backed up and rewritten (unpacked) only when that changes it.
Outcome InstallCarConfigs(const std::string& gameFolder, const std::vector<CarToInstall>& cars);

// Why a car is refused when `otherLabel`, another car of the batch, names its slot too.
std::string SharedSlotRefusal(int32_t slot, const std::string& otherLabel);
