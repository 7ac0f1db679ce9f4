// Whether the game's backup can be put back: the garage offers restore and uninstall
// only then.
#pragma once

#include <string>

// GlobalB.lzc.bak of `gameFolder` is a regular file that reads as a game file (packed
// or not).
bool BackupIsUsable(const std::string& gameFolder);
