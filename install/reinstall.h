// Reinstall: every car that the history says was installed, and that a restore, a game
// update or another program has since taken out, goes back in from the copy of its mod
// file kept in the history's folder, so the player's mod files may be gone. The cars go
// in as a batch install puts them: the same identity check, all or none.
#pragma once

#include <string>
#include <vector>

#include "install/install_plan.h"
#include "install/outcome.h"

// The kept mods that the history says are installed and whose slots hold another record
// now, as read from their kept copies; `why` says why there are none when empty.
std::vector<ModFile> CarsToReinstall(const std::string& gameFolder, std::string& why);

Outcome ReinstallCars(const std::string& gameFolder);
