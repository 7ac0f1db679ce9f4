// What the commands share to declare themselves: each command's file adds it to the
// program with its own options and hands back what runs it once it is parsed.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "platform/file_system.h"

// The exit status for wrong arguments, from the parser or from a command's own checks.
constexpr int usageError = 2;

// A command as the parser holds it, and what runs it when it was the one given.
struct Command {
    CLI::App* app;
    std::function<int()> run;
};

// An empty path would name the current folder or the file system's root.
const CLI::Validator& NonEmpty();

// A path that must be given.
CLI::Option* AddPath(CLI::App* command, const std::string& name, std::string& value, const std::string& what);

// The help's form: a positional whose name already shows its repetition ("MOD...
// GAME_FOLDER") is not marked repeated again as a whole. Set before the commands are
// added, which take their program's formatter.
std::shared_ptr<CLI::Formatter> UsageFormatter();

// MOD... GAME_FOLDER: one or more files, then the one game folder.
CLI::Option* AddModsAndGameFolder(CLI::App* command, std::vector<std::string>& paths, const std::string& what);
// The game folder of such `paths`, taken off their end.
std::string TakeGameFolder(std::vector<std::string>& paths);

// --sync, for outputs that are made again from their input and so do not wait for the
// disk unless asked.
void AddSync(CLI::App* command, bool& sync);
Durability DurabilityOf(bool sync);

// The paths in the OS's own form (NativePath); false, with the reason shown, when one
// has none. Folder arguments are first taken as the user meant them (FolderArgument).
bool NativePaths(std::initializer_list<std::string*> paths);
bool NativePaths(std::vector<std::string>& paths);
bool NativeFolder(std::string& folder);
