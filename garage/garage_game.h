// A game as the garage shows it: its cars, the state of each next to the backup, the
// backup's own car names, and what the backup is. Read in one place, so that every
// view and every question starts from the same read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/property_rows.h"
#include "install/game_state.h"
#include "install/slot_list.h"

// What a file on disk looked like when it was read: a change to it since shows in
// its size or its last write.
struct FileStamp {
    bool exists = false;
    uint64_t size = 0;
    uint64_t lastWrite = 0;

    bool operator==(const FileStamp& other) const {
        return exists == other.exists && size == other.size && lastWrite == other.lastWrite;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

struct GameStamps {
    FileStamp data;
    FileStamp backup;

    bool operator!=(const GameStamps& other) const { return data != other.data || backup != other.backup; }
};

// GlobalB.lzc of `gameFolder` and its backup as they are now.
GameStamps StampGame(const std::string& gameFolder);

struct GarageGame {
    std::vector<GameSlot> slots;  // slot k at index k
    BackupState backup = BackupState::missing;
    bool backupUsable = false;
    OutsideChanges outside;  // against a usable backup
    bool fileIsBackup = false;  // GlobalB.lzc holds the backup's very bytes: nothing to restore
    std::string backupText;  // the status bar's line about the backup
    GameStamps stamps;  // taken before the read
};

// The State column: "installed: FILE", "changed by another program", "original", or
// nothing without a usable backup.
std::string StateText(const GameSlot& listed);

// Where the car came from, as the properties window shows it: the creator, and for an
// installed car its mod file and when it went in.
std::vector<PropertyRow> OriginRows(const GameSlot& listed);

// The status bar's line: the backup's, and what another program changed outside the
// car slots.
std::string StatusBackupLine(const GarageGame& game);

// Every line backupText can hold, so that the status bar makes room for the widest.
const std::vector<std::string>& BackupTexts();

// Reads the game in `gameFolder` (ending in a backslash), each file once. False when
// GlobalB.lzc cannot be read, reported through ShowMessage; `game` then holds no cars.
bool ReadGarageGame(const std::string& gameFolder, GarageGame& game);
