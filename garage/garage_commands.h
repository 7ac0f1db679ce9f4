// The garage's commands, each on the game as it was read just before the click. They
// ask, act through the install core (which reports every outcome of a change itself)
// and tell the window whether to read the game again; they know nothing of the window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "garage/garage_game.h"

// The questions, naming what the change takes out.
std::string UninstallQuestion(const GarageGame& game, int32_t slot);
std::string RestoreQuestion(const GarageGame& game);

// Each true when the game file may have changed. An answer given while the file
// changed is refused with its reason.
bool UninstallWithQuestion(const std::string& gameFolder, const GarageGame& game, int32_t slot);
bool RestoreWithQuestion(const std::string& gameFolder, const GarageGame& game);
void ExportWithSaveDialog(const std::string& gameFolder, const ListedSlot& listed);

// Why Delete takes nothing out of a slot that holds no installed car.
std::string NothingToUninstall(const GarageGame& game, int32_t slot);

// Explorer at `folder`; a failure is reported with its reason.
void OpenInExplorer(const std::string& folder);

// The folder browser, opening at `startAt`; the folder with its backslash, or "".
std::string ChooseGameFolder(const std::string& startAt);
// The open-file dialog for mods, several at once; none when cancelled.
std::vector<std::string> ChooseModFiles();
