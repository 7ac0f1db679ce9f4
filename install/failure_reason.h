// The second half of every failure message: after the fixed first line and a blank
// line, why it failed in a player's words and what to do. The core builds the whole
// text once; the window's message box and the command line show it as it is.
#pragma once

#include <cstdint>
#include <string>

#include "config/car_config.h"
#include "install/game_file.h"
#include "install/outcome.h"
#include "platform/system_error.h"

// Why `path` could not be read as the game's data, from the failed read.
std::string ReadFailureReason(const std::string& path, const GameFileRead& read);

// The outcome of a failed read of the game file `path`, with the OS's cause.
Outcome GameFileUnreadable(const std::string& path, const GameFileRead& read);

// Why the existing file `path` could not be opened for writing or replaced.
std::string WriteFailureReason(const std::string& path, SystemError error);
// Why the new file `path` could not be made (its absence is no reason then).
std::string CreateFailureReason(const std::string& path, SystemError error);

// A slot that does not hold the mod's car: the slot, the car it holds (when it holds
// one: `current` is null for a slot outside the file) and the car the mod is for.
std::string OtherCarReason(int32_t slot, const CarConfig* current, const CarConfig& mod);
// The same, worded for taking a car back out.
std::string NotInstalledReason(int32_t slot, const CarConfig& current, const CarConfig& mod);
// Taking a car back out when its slot holds the same car from another mod, `current`.
std::string OtherModReason(int32_t slot, const CarConfig& current);

// After a change: where Windows keeps a per-user copy of the game file that the game
// reads instead, and what to do; empty when there is none.
std::string VirtualStoreNote(const std::string& dataPath);
