#include "install/undo.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "install/backup.h"
#include "install/failure_reason.h"
#include "install/game_file.h"
#include "install/game_lock.h"
#include "install/journal.h"
#include "install/slot_table.h"

namespace {

// The newest entry that changed slots and is neither an undo nor undone; -1 when none.
int64_t EntryToUndo(const std::vector<JournalEntry>& entries) {
    const std::vector<bool> undone = UndoneEntries(entries);
    for (size_t i = entries.size(); i-- > 0;) {
        if (entries[i].undoes < 0 && !undone[i] && !entries[i].slots.empty()) return static_cast<int64_t>(i);
    }
    return -1;
}

}  // namespace

Outcome UndoLastChange(const std::string& gameFolder) {
    if (gameFolder.empty()) return Refused(std::string(), std::string());
    const std::string dataPath = GlobalDataPath(gameFolder);
    const GameLock lock(dataPath);
    if (lock.Busy()) return GameBusy(dataPath);
    const std::string refused = "ERROR: Nothing was undone: " + dataPath;
    const Journal journal = ReadJournal(dataPath, true);
    if (!journal.reason.empty()) return Refused(refused, journal.reason);
    const int64_t index = EntryToUndo(journal.entries);
    if (index < 0) return Refused(refused, "The history holds no change to undo.");
    const JournalEntry& last = journal.entries[static_cast<size_t>(index)];

    PlainData data;
    const GameFileRead code = ReadGlobalData(dataPath, data);
    if (!code.Ok()) return GameFileUnreadable(dataPath, code);
    JournalEntry undo = {std::string(), "undo", {}, index};
    std::string lines = "Undo successful: the " + last.operation + " of " + last.time;
    for (const SlotChange& change : last.slots) {
        CarConfig now;
        if (!ReadSlotRecord(data, change.slot, now) || RecordHash(now) != change.written) {
            return Refused(refused, "Slot " + std::to_string(change.slot) + " was changed by another program after the " +
                                        last.operation + " of " + last.time +
                                        ", so undoing it would throw that work away.\nUninstall the car instead.");
        }
        CarConfig before = now;
        for (const ChangedBytes& run : change.bytes) {
            std::memcpy(before.bytes + run.at, run.before.data(), run.before.size());
        }
        std::memcpy(data.bytes.get() + SlotPosition(change.slot), before.bytes, CarConfig::size);
        undo.slots.push_back(RecordChange(change.slot, now, before, std::string(), std::string()));
        lines += "\nslot " + std::to_string(change.slot) + ": " + before.carName();
    }
    const std::string failed = "ERROR: Failed to write the file: " + dataPath;
    const Outcome written = ChangeGameFile(dataPath, data.size, {failed, failed, failed},
                                           [&] { return SaveGlobalData(dataPath, data); }, undo);
    if (written.kind != OutcomeKind::done) return written;
    return Done(WithReason(lines, VirtualStoreNote(dataPath)));
}
