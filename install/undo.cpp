/*
 * Takes back the newest journal entry that changed slots and is not already undone. PlanUndo reads
 * the journal and the game file, checks that each slot still holds what that entry wrote, rebuilds
 * each earlier record from the kept before bytes and patches it into its copy. UndoLastChange
 * takes the game lock, plans again, then writes the patched file and records an undo entry through
 * ChangeGameFile.
 */
#include "install/undo.h"

#include <algorithm>
#include <cstring>
#include <utility>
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
    // Marks entries taken back by later undo entries, so that repeated undos step further back.
    const std::vector<bool> undone = UndoneEntries(entries);
    // Walks from the newest entry; the unsigned i-- > 0 form stops after index 0.
    for (size_t i = entries.size(); i-- > 0;) {
        if (entries[i].undoes < 0 && !undone[i] && !entries[i].slots.empty()) return static_cast<int64_t>(i);
    }
    return -1;
}

}  // namespace

UndoPlan PlanUndo(const std::string& gameFolder) {
    UndoPlan plan;
    const std::string dataPath = GlobalDataPath(gameFolder);
    const std::string refused = "ERROR: Nothing was undone: " + dataPath;
    const Journal journal = ReadJournal(dataPath, true);
    if (!journal.reason.empty()) {
        plan.refusal = Refused(refused, journal.reason);
        return plan;
    }
    const int64_t index = EntryToUndo(journal.entries);
    if (index < 0) {
        plan.refusal = Refused(refused, "The history holds no change to undo.");
        return plan;
    }
    const JournalEntry& last = journal.entries[static_cast<size_t>(index)];
    const GameFileRead code = ReadGlobalData(dataPath, plan.data);
    if (!code.Ok()) {
        plan.refusal = GameFileUnreadable(dataPath, code);
        return plan;
    }
    // The undoes field points at the entry being taken back, which is how later calls see it as
    // undone.
    plan.entry = {std::string(), "undo", {}, index};
    plan.summary = "the " + last.operation + " of " + last.time;
    for (const SlotChange& change : last.slots) {
        CarConfig now;
        // A missing slot or a hash mismatch refuses the whole undo; the caller writes nothing, so
        // slots patched so far never reach the disk.
        if (!ReadSlotRecord(plan.data, change.slot, now) || RecordHash(now) != change.written) {
            plan.refusal = Refused(refused, "Slot " + std::to_string(change.slot) +
                                                " was changed by another program after the " + last.operation +
                                                " of " + last.time +
                                                ", so undoing it would throw that work away.\nUninstall the car instead.");
            return plan;
        }
        CarConfig before = now;
        // Each run restores the bytes kept from before the change at its offset; bytes outside the
        // runs stay as they are now.
        for (const ChangedBytes& run : change.bytes) {
            std::memcpy(before.bytes + run.at, run.before.data(), run.before.size());
        }
        std::memcpy(plan.data.bytes.get() + SlotPosition(change.slot), before.bytes, CarConfig::size);
        plan.entry.slots.push_back(RecordChange(change.slot, now, before, std::string(), std::string()));
        plan.summary += "\nslot " + std::to_string(change.slot) + ": " + before.carName();
    }
    return plan;
}

Outcome UndoLastChange(const std::string& gameFolder) {
    if (gameFolder.empty()) return Refused(std::string(), std::string());
    const std::string dataPath = GlobalDataPath(gameFolder);
    // Held for the rest of the call; planning again under it catches any change made since a
    // window's earlier plan.
    const GameLock lock(dataPath);
    if (lock.Busy()) return GameBusy(dataPath);
    UndoPlan plan = PlanUndo(gameFolder);
    // The refusal stays done only when planning found no reason to stop.
    if (plan.refusal.kind != OutcomeKind::done) return plan.refusal;
    const std::string failed = "ERROR: Failed to write the file: " + dataPath;
    const Outcome written =
        ChangeGameFile(dataPath, plan.data.size, {failed, failed, failed},
                       [&] { return SaveGlobalData(dataPath, plan.data); }, std::move(plan.entry));
    if (written.kind != OutcomeKind::done) return written;
    return Done(WithReason("Undo successful: " + plan.summary, VirtualStoreNote(dataPath)));
}
