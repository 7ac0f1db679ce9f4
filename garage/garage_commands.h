// The garage's commands, each on the game as it was read just before the click. They
// ask, act through the install core (which reports every outcome of a change itself)
// and tell the window whether to read the game again; they know nothing of the window
// but its handle, which owns the install preview.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "garage/garage_game.h"

// The questions, naming what the change takes out.
std::string UninstallQuestion(const GarageGame& game, int32_t slot);
std::string RestoreQuestion(const GarageGame& game);
std::string NewBackupQuestion();
// What a restore of the whole file would throw away that Rimsetter did not write:
// bytes outside the car slots and slots another program changed; empty when nothing.
std::string WorkLostText(const GarageGame& game);

// Each true when the game file may have changed. An answer given while the file
// changed is refused with its reason.
bool UninstallWithQuestion(const std::string& gameFolder, const GarageGame& game, int32_t slot);
// With work of another program to lose, the question offers the whole backup anyway
// (Yes), only the cars (No) and Cancel.
bool RestoreWithQuestion(const std::string& gameFolder, const GarageGame& game);
// The last recorded change taken back; refused with its reason before any question.
bool UndoWithQuestion(const std::string& gameFolder, const GarageGame& game);
// The cars the history says were installed and are gone, from the kept copies of their
// mod files, through the install preview; why not, shown, when there are none.
bool ReinstallWithPreview(HWND owner, const std::string& gameFolder);
bool NewBackupWithQuestion(const std::string& gameFolder, const GarageGame& game);
void ExportWithSaveDialog(const std::string& gameFolder, const ListedSlot& listed);

// Why Delete takes nothing out of a slot that holds no installed car.
std::string NothingToUninstall(const GarageGame& game, int32_t slot);

// Explorer at `folder`; a failure is reported with its reason.
void OpenInExplorer(const std::string& folder);

// The folder browser, opening at `startAt`; the folder with its backslash, or "".
std::string ChooseGameFolder(const std::string& startAt);
// The open-file dialog for mods, several at once; none when cancelled.
std::vector<std::string> ChooseModFiles();
