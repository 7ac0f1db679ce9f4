// The game's history: one line of JSON per change Rimsetter made to GlobalB.lzc, kept in
// GLOBAL/Rimsetter/journal.jsonl beside the backup. An entry is written after the change
// it records is on the disk, under the game's lock, by replacing the journal whole, so a
// crash loses at most the newest entry and never leaves half of one. A record's entry
// holds only the bytes that changed, both ways, and a hash of the record written, so
// that a thousand entries stay a few megabytes and the file can be checked against them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "config/car_config.h"

// Bytes of a record that one change replaced: `before` by `after`, from `at`.
struct ChangedBytes {
    uint32_t at = 0;
    std::string before;
    std::string after;
};

// What one change did to one slot, and the mod that did it (empty for a restore or an
// uninstall).
struct SlotChange {
    int32_t slot = 0;
    std::string file;     // the mod's file name, without its folder
    std::string creator;
    uint64_t written = 0;  // RecordHash of the record left in the slot
    std::vector<ChangedBytes> bytes;
    // The copy of the mod file kept in the history's folder, relative to it
    // ("mods/<hash>/<file>"); empty when none was kept.
    std::string kept;
    std::string modPath;  // where the mod file was read from; not written to the journal
};

struct JournalEntry {
    std::string time;       // UTC, "2026-12-17T22:40:35Z"
    // "install", "uninstall", "restore", "unpack", "new-backup", "undo", "reinstall"
    std::string operation;
    std::vector<SlotChange> slots;
    int64_t undoes = -1;    // an undo: the number (from 0) of the entry it took back
};

// The change from `before` to `after` in `slot`, as an entry keeps it.
SlotChange RecordChange(int32_t slot, const CarConfig& before, const CarConfig& after, const std::string& modPath,
                        const std::string& creator);

// FNV-1a of the record's 2192 bytes: tells a record Rimsetter wrote from any other.
uint64_t RecordHash(const CarConfig& record);

// The current time as an entry writes it.
std::string JournalTime();

// GLOBAL/Rimsetter/ beside `dataPath`, and the journal in it.
std::string HistoryFolder(const std::string& dataPath);
std::string JournalPath(const std::string& dataPath);
// The newest write to each slot, beside the journal, so that a list reads a few lines
// instead of a thousand entries; used only while it matches the journal.
std::string IndexPath(const std::string& dataPath);

// One line of the journal, ending in a newline.
std::string JournalLine(const JournalEntry& entry);
// False when `line` is no entry of ours.
bool ParseJournalLine(const std::string& line, JournalEntry& entry);

enum class JournalState { missing, usable, damaged, tooLarge, unreadable };

// What the journal says, read line by line (never whole, so memory stays small), and
// why it cannot be used when it cannot. A journal that cannot be used counts as empty.
struct Journal {
    JournalState state = JournalState::missing;
    std::string reason;                      // the journal named, and what to do; empty when usable or missing
    std::map<int32_t, SlotChange> lastWrite;  // each slot's newest recorded change, with its entry's time
    std::map<int32_t, std::string> lastTime;
    std::vector<JournalEntry> entries;  // with `keepEntries`: every entry, oldest first
};
Journal ReadJournal(const std::string& dataPath, bool keepEntries = false);

// One flag per entry: taken back by a later undo.
std::vector<bool> UndoneEntries(const std::vector<JournalEntry>& entries);

// Journals beyond this size are set aside unread: a thousand changes take a few MB.
constexpr uint64_t largestJournal = 64u << 20;

// The history's folder joined with a `kept` name.
std::string KeptCopyPath(const std::string& dataPath, const std::string& kept);

// Adds `entry` to the journal of `dataPath`; only under the game's lock. Each mod file
// named by a slot's `modPath` is first kept, byte for byte, under a folder named after
// its content's hash, so two mods of one file name never meet and one mod is kept once. A journal that
// cannot be used is first set aside (renamed, never deleted) and a new one started.
// False when the entry could not be written: the history then lacks it, and the
// change it records stands.
bool AppendJournal(const std::string& dataPath, JournalEntry entry);
