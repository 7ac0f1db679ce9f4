// The loader as the commands use it: the same record and messages, plus a message of
// ours for the files the loader rejects without a word. Archives are opened here, for
// every command that takes a mod.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/car_config.h"
#include "install/install_plan.h"

// One car: a loose file, or an archive that holds exactly one.
std::unique_ptr<CarConfig> LoadForCommand(const std::string& filePath, std::string& creatorText, int32_t& slot);

// Every car of the files given, an archive's in its order, labelled as messages name
// them; false, with the first failure shown, when any of them cannot be read.
bool LoadModsForCommand(const std::vector<std::string>& filePaths, std::vector<ModFile>& mods);
