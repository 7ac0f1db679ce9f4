// GlobalB.lzc.bak, the copy of the game file as it was before Rimsetter's first change,
// and the one step through which every change is written. A backup is trusted only
// when it is one: a regular file that reads as a whole game file. One that is not is
// reported, never used and never overwritten, so that the player decides what it is.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "install/game_file.h"
#include "install/journal.h"
#include "install/outcome.h"
#include "platform/system_error.h"

// otherGame: a whole game file, but not as long as the game file now, so of another
// version of it (a patch or a reinstall came since): kept, never compared with, and
// nothing is changed until the player takes a new backup or restores the whole file.
enum class BackupState { missing, usable, notAFile, unreadable, empty, damaged, tooShort, otherGame };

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

// Why a backup of `backupSize` decoded bytes does not describe a game file of `gameSize`.
std::string ReplacedGameReason(uint64_t gameSize, uint64_t backupSize);

// The first lines of the ways a change can fail, as each operation words them.
struct ChangeTexts {
    std::string notWritable;  // the game file may not be changed (checked before any backup)
    std::string noBackup;     // no usable backup can be kept, and none made
    std::string notWritten;   // the write itself failed
};

// The one way the game file at `dataPath` is changed, once a change is certain:
// refuses a file that may not be changed, keeps a usable backup or makes one of the
// file as it is now (`gameSize`: its decoded length), runs `write` (which returns the
// system's cause of its failure), and drops a backup
// made now when `write` fails, since the file is then as it was and a backup frozen
// now could later be put back over a file the player has replaced since. With
// `checked`, a usable backup the caller has read, no backup is looked at or made.
// Once the write is on the disk, `entry` goes into the game's history (its time set
// now); a history that cannot be written loses the entry, never the change.
// Done with an empty message: the caller words success.
Outcome ChangeGameFile(const std::string& dataPath, uint64_t gameSize, const ChangeTexts& texts,
                       const std::function<SystemError()>& write, JournalEntry entry, const Backup* checked = nullptr);

// Takes the game file as it is now as the backup, after a patch or a reinstall replaced
// it: the old backup is kept beside it, renamed with the date ("GlobalB.lzc.bak" ->
// "GlobalB.lzc.2026-12-17T22-40-35Z.bak"), never deleted. Refused when the game file
// cannot be read whole.
Outcome MakeNewBackup(const std::string& gameFolder);
