// The commands of rimsetter-cli. Each returns the process exit status; arguments
// have already been checked for presence by the argument parser. Paths are in the
// OS's own 8-bit form, texts that go into a file in UTF-8.
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"

// The exit status for wrong arguments, from the parser or from a command's own checks.
constexpr int usageError = 2;

int RunShow(const std::string& filePath, bool asJson);
// One file installs as the window does; several are written all or none.
int RunInstall(const std::vector<std::string>& filePaths, const std::string& gameFolder);
int RunUnpack(const std::string& dataPath);
int RunRestore(const std::string& gameFolder);
// Outputs are made again from their input: they wait for the disk only when `synced`.
int RunDecode(const std::string& blockPath, const std::string& outPath, Durability durability);
int RunPack(const std::string& inPath, const std::string& outPath, Durability durability);
int RunList(const std::string& gameFolder, bool asJson, bool all);
int RunExport(const std::string& gameFolder, const std::string& slotText, const std::string& outPath,
              const std::string& creator, bool all, Durability durability);
int RunSet(const std::string& filePath, const std::vector<std::string>& assignments, const std::string& outPath,
           Durability durability);
int RunUninstall(const std::string& filePath, const std::string& gameFolder);
int RunUninstallSlot(const std::string& slotText, const std::string& gameFolder);
int RunDemo(const std::string& outputFolder);
// `shownPaths`: the mods as given, in UTF-8, for the JSON output.
int RunDiff(const std::vector<std::string>& modPaths, const std::vector<std::string>& shownPaths,
            const std::string& gameFolder, bool asJson);
