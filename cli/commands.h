// The six commands of rimsetter-cli. Each returns the process exit status; arguments
// have already been checked for presence by the argument parser.
#pragma once

#include <string>

int RunShow(const std::string& filePath, bool asJson);
int RunInstall(const std::string& filePath, const std::string& gameFolder);
int RunUnpack(const std::string& dataPath);
int RunRestore(const std::string& gameFolder);
int RunDecode(const std::string& blockPath, const std::string& outPath);
int RunPack(const std::string& inPath, const std::string& outPath);
