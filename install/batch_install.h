// Several mods into one game at once: one lock, one read, the install plan made again
// on what the file holds now, then one backup step and one rewrite of the whole file.
// What `rimsetter-cli install MOD... GAME_FOLDER` and the Garage's Install write.
#pragma once

#include <string>
#include <vector>

#include "install/install_plan.h"
#include "install/outcome.h"

// All or none: when the plan refuses any mod, nothing is written and the outcome is
// refused, naming each refused one with its reason. Done: first line "Installation
// successful", then one line per slot. The file is backed up and rewritten (unpacked)
// only when that changes it.
// `operation` names the change in the game's history.
Outcome InstallCarConfigs(const std::string& gameFolder, const std::vector<ModFile>& mods,
                          const char* operation = "install");

// The Garage's Install: the rows of a plan the player saw, `picked` (one flag per row,
// missing ones false) those ticked. The picked ones go in as InstallCarConfigs puts them, all or none, so
// a game changed since the plan was made is refused with its reasons; the message
// then names every row left out, with its reason.
Outcome InstallPicked(const std::string& gameFolder, const std::vector<PlanRow>& rows, std::vector<bool> picked);
