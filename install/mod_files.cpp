/*
 * Turns the paths a player gave into ModSource values and loads each one. ExpandModPaths passes
 * loose files through unchanged, scans each archive once and fans it out into one source per car
 * entry, carrying any refusal as a finished message. LoadModFile then returns that message, reads
 * a loose file from disk, or parses the archived bytes under the shown path.
 */
#include "install/mod_files.h"

#include <utility>

#include "install/mod_archive.h"
#include "platform/path_names.h"

std::vector<ModSource> ExpandModPaths(const std::vector<std::string>& paths) {
    std::vector<ModSource> mods;
    for (size_t given = 0; given < paths.size(); ++given) {
        ModSource mod;
        mod.path = paths[given];
        // All cars taken from one archive share this index; e.g. an archive given second yields
        // sources that all have given 1.
        mod.given = given;
        if (!IsModArchivePath(mod.path)) {
            mods.push_back(std::move(mod));
            continue;
        }
        ArchiveScan scan = ScanModArchive(mod.path);
        if (!scan.message.empty()) {
            // A refused archive stays one source with an empty entry, so it is labelled like a
            // loose file but loads as its message alone.
            mod.message = scan.message;
            mods.push_back(std::move(mod));
            continue;
        }
        for (ArchivedCar& car : scan.cars) {
            ModSource archived;
            archived.path = mod.path;
            archived.given = given;
            archived.entry = car.entry;
            // The bytes are moved, since the scan is dropped after this loop.
            archived.bytes = std::move(car.bytes);
            if (!car.refusal.empty()) {
                archived.message = "ERROR: Not read as a car: " + ModShownPath(archived) + "\n\n" + car.refusal;
            }
            mods.push_back(std::move(archived));
        }
    }
    return mods;
}

std::string ModLabel(const ModSource& mod) {
    return mod.entry.empty() ? FileName(mod.path) : FileName(mod.path) + ArchiveEntryMark() + mod.entry;
}

std::string ModShownPath(const ModSource& mod) {
    return mod.entry.empty() ? mod.path : mod.path + ArchiveEntryMark() + mod.entry;
}

LoadedConfig LoadModFile(const ModSource& mod) {
    if (!mod.message.empty()) {
        LoadedConfig refused;
        refused.message = mod.message;
        return refused;
    }
    if (mod.entry.empty()) return ReadCarConfig(mod.path);
    return ReadCarConfigBytes(ModShownPath(mod), mod.bytes.data(), mod.bytes.size());
}
