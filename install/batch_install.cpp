// The whole file is held decoded in memory while the records are laid into it, so the
// batch costs what one install of a packed file costs, whatever its length.
#include "install/batch_install.h"

#include <cstring>

#include "config/record_fields.h"
#include "install/backup.h"
#include "install/failure_reason.h"
#include "install/game_file.h"
#include "install/game_lock.h"
#include "install/slot_table.h"
#include "platform/path_names.h"

namespace {

// "slot03.u2car (slot 3): why", the slot left out when the file gave none.
std::string Named(const ModFile& mod, const std::string& why) {
    // The slot number appears only when the file was loaded, because `mod.slot` is read only then.
    const std::string slot = mod.loaded ? " (slot " + std::to_string(mod.slot) + ")" : "";
    return mod.label + slot + ": " + why;
}

// `leftOut` closes every message: the mods the player did not have written.
Outcome WriteMods(const std::string& gameFolder, const std::vector<ModFile>& mods, const std::string& leftOut,
                  const char* operation) {
    // An empty game folder gives a refusal with no texts.
    if (gameFolder.empty()) return Refused(std::string(), std::string());
    const std::string dataPath = GlobalDataPath(gameFolder);
    const std::string nothing = "ERROR: No mod was installed: " + dataPath;
    if (mods.empty()) return Refused(nothing, WithReason("No mod was given.", leftOut));
    const GameLock lock(dataPath);
    if (lock.Busy()) return GameBusy(dataPath);

    PlainData data;
    const GameFileRead read = ReadGlobalData(dataPath, data);
    if (!read.Ok()) return GameFileUnreadable(dataPath, read);

    // The plan is made again on the bytes just read under the lock, so a game changed since the
    // player's plan is judged as it is now.
    const std::vector<PlanRow> plan = PlanInstall(data, nullptr, mods);
    std::string refusals;
    for (const PlanRow& row : plan) {
        // Every refused row is gathered, separated by blank lines, so the player sees all reasons
        // at once rather than only the first.
        if (!row.ready) refusals += (refusals.empty() ? "" : "\n\n") + Named(row, row.reason);
    }
    if (!refusals.empty()) {
        return Refused(nothing,
                       WithReason(refusals + "\n\nNothing was written: every mod goes in, or none.", leftOut));
    }

    // A file read in the decoded state starts as changed, so it is rewritten even when every
    // record is equal.
    bool changes = read.state == GameFileState::decoded;
    std::string lines = "Installation successful";
    JournalEntry entry = {std::string(), operation, {}};
    for (const PlanRow& row : plan) {
        uint8_t* slot = data.bytes.get() + SlotPosition(row.slot);
        // Every planned row goes into the history entry, including ones whose bytes already match.
        entry.slots.push_back(RecordChange(row.slot, row.current, row.mod, row.modPath, row.creator));
        // The comparison must come before the copy below, because afterwards the slot always
        // equals the mod.
        changes = changes || std::memcmp(slot, row.mod.bytes, CarConfig::size) != 0;
        std::memcpy(slot, row.mod.bytes, CarConfig::size);
        lines += "\nslot " + std::to_string(row.slot) + ": " + ShownName(row.mod) + " (" + row.label + ")";
    }
    if (changes) {
        // `data.size` is the decoded length, which installs never change, so it is what a backup
        // must match.
        const Outcome written = ChangeGameFile(
            dataPath, data.size,
            {"ERROR: Failed to open the file: " + dataPath, "ERROR: Failed to back up the file: " + dataPath,
             "ERROR: Failed to write the file: " + dataPath},
            [&] { return SaveGlobalData(dataPath, data); }, entry);
        // A failed or refused change returns as it is, without the left-out list.
        if (written.kind != OutcomeKind::done) return written;
    }
    return Done(WithReason(WithReason(lines, leftOut), VirtualStoreNote(dataPath)));
}

// Why a row the player saw is not written: its plan's reason, or that it was not ticked.
std::string LeftOutReason(const std::vector<PlanRow>& rows, const std::vector<bool>& picked, size_t index) {
    // A row not ticked because it shares a slot names the ticked row that takes that slot.
    // Otherwise the reason is the plan's own, or just "Not ticked." for a ready row.
    const PlanRow& row = rows[index];
    if (row.sharesSlot) {
        for (size_t other = 0; other < rows.size(); ++other) {
            if (picked[other] && rows[other].slot == row.slot) {
                return "Not ticked: slot " + std::to_string(row.slot) + " takes " + rows[other].label +
                       ", ticked instead.";
            }
        }
    }
    return row.ready ? "Not ticked." : row.reason;
}

}  // namespace

Outcome InstallCarConfigs(const std::string& gameFolder, const std::vector<ModFile>& mods, const char* operation) {
    return WriteMods(gameFolder, mods, std::string(), operation);
}

Outcome InstallPicked(const std::string& gameFolder, const std::vector<PlanRow>& rows, std::vector<bool> picked) {
    // Missing flags become false, so `picked[other]` in LeftOutReason stays in range.
    picked.resize(rows.size(), false);
    std::vector<ModFile> mods;
    std::string leftOut;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (picked[i]) {
            mods.push_back(rows[i]);
        } else {
            leftOut += "\n\n" + Named(rows[i], LeftOutReason(rows, picked, i));
        }
    }
    // The "Left out:" heading is added only when some row was not ticked.
    if (!leftOut.empty()) leftOut = "Left out:" + leftOut;
    // Ticking nothing still goes through WriteMods, which refuses with "No mod was given."
    // followed by the left-out list.
    return WriteMods(gameFolder, mods, leftOut, "install");
}
