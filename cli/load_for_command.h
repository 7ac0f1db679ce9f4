// The loader as the commands use it: the same record and messages, plus a message of
// ours for the files the loader rejects without a word.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config/car_config.h"

std::unique_ptr<CarConfig> LoadForCommand(const std::string& filePath, std::string& creatorText, int32_t& slot);
