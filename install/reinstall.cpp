#include "install/reinstall.h"

#include <map>

#include "install/batch_install.h"
#include "install/game_file.h"
#include "install/journal.h"
#include "install/slot_table.h"

namespace {

// Each slot's installed mod by the history: the newest install not undone, unless an
// uninstall came after it. A restore leaves it wanted: that is what reinstall is for.
std::map<int32_t, SlotChange> InstalledMods(const std::vector<JournalEntry>& entries) {
    const std::vector<bool> undone = UndoneEntries(entries);
    std::map<int32_t, SlotChange> wanted;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (undone[i] || entries[i].undoes >= 0) continue;
        for (const SlotChange& change : entries[i].slots) {
            const bool installed = entries[i].operation == "install" || entries[i].operation == "reinstall";
            if (installed && !change.kept.empty()) {
                wanted[change.slot] = change;
            } else if (entries[i].operation == "uninstall") {
                wanted.erase(change.slot);
            }
        }
    }
    return wanted;
}

}  // namespace

std::vector<ModFile> CarsToReinstall(const std::string& gameFolder, std::string& why) {
    const std::string dataPath = GlobalDataPath(gameFolder);
    std::vector<ModFile> mods;
    const Journal journal = ReadJournal(dataPath, true);
    if (!journal.reason.empty()) {
        why = journal.reason;
        return mods;
    }
    PlainData data;
    const bool read = ReadGlobalData(dataPath, data).Ok();
    for (const auto& [slot, change] : InstalledMods(journal.entries)) {
        CarConfig now;
        if (read && ReadSlotRecord(data, slot, now) && RecordHash(now) == change.written) continue;
        // A kept copy is a loose car file, never an archive.
        mods.push_back(ReadModFiles({KeptCopyPath(dataPath, change.kept)}).front());
    }
    if (mods.empty()) why = "Every car that the history says is installed is in its slot.";
    return mods;
}

Outcome ReinstallCars(const std::string& gameFolder) {
    if (gameFolder.empty()) return Refused(std::string(), std::string());
    std::string why;
    const std::vector<ModFile> mods = CarsToReinstall(gameFolder, why);
    if (mods.empty()) return Done(WithReason("Nothing to reinstall", why));
    return InstallCarConfigs(gameFolder, mods, "reinstall");
}
