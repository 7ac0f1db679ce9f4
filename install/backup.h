// GlobalB.lzc.bak, the copy of the game file as it was before Rimsetter's first change.
// Install, unpack, restore and uninstall trust it only when it is one: a regular file
// that reads as a whole game file. One that is not is reported, never used and never
// overwritten, so that the player decides what it is.
#pragma once

#include <cstdint>
#include <string>

#include "install/global_data.h"
#include "platform/system_error.h"

// dataPath + ".bak".
std::string BackupPathOf(const std::string& dataPath);

enum class BackupState { missing, usable, notAFile, unreadable, empty, damaged, tooShort };

struct Backup {
    BackupState state = BackupState::missing;
    PlainData content;  // decoded when packed; kept when usable
    SystemError error;  // the OS's cause when unreadable
};

// `gameSize` is the decoded length of the game file the backup is to stand for, 0 when
// that file cannot be read.
Backup CheckBackup(const std::string& backupPath, uint64_t gameSize);

// Why the backup is not used, and what to do; empty for a usable one.
std::string BackupReason(const std::string& backupPath, const Backup& backup, uint64_t gameSize);

// Just before the first change to `dataPath` (whose decoded length is `gameSize`):
// keeps a usable backup, makes one when there is none. False, with `reason` set and
// nothing changed, when neither is possible. `made` tells whether this call made it.
bool EnsureBackup(const std::string& dataPath, uint64_t gameSize, bool& made, std::string& reason);

// A failed write leaves the file as it was, so a backup made for it alone is dropped:
// kept, it would freeze a copy that a later restore could put back over a file the
// user has replaced since. The OS's cause of the failure is kept for the message.
void DropBackupMadeNow(const std::string& dataPath, bool made);

// True when the game in `gameFolder` (ending in the native separator) has a backup that
// restore would put back: what the window's "Restore original game" button waits for.
bool HasUsableBackup(const std::string& gameFolder);
