// Some rejections are silent in the window (an unknown extension, a ".u2cfg" header
// with a wrong magic or a negative slot); a script still needs to hear about them.
#include "cli/load_for_command.h"

#include "cli/console_messages.h"

namespace {

// False, with the first mod's reason as the loader words it, when any gave no record.
bool AllLoaded(const std::vector<ModFile>& mods) {
    for (const ModFile& mod : mods) {
        if (!mod.loaded) {
            ShowError(mod.failure);
            return false;
        }
    }
    return true;
}

}  // namespace

std::unique_ptr<CarConfig> LoadForCommand(const std::string& filePath, std::string& creatorText, int32_t& slot) {
    const std::vector<ModFile> mods = ReadModFiles({filePath});
    if (mods.size() > 1) {
        std::string names;
        for (const ModFile& mod : mods) names += "\n" + mod.entry;
        ShowError("The archive holds more than one car: " + filePath + "\n\nIt holds:" + names +
                  "\nThis command takes one car: unpack the one you mean and give its file.");
        return nullptr;
    }
    if (!AllLoaded(mods)) return nullptr;
    creatorText = mods[0].creator;
    slot = mods[0].slot;
    return std::make_unique<CarConfig>(mods[0].mod);
}

bool LoadModsForCommand(const std::vector<std::string>& filePaths, std::vector<ModFile>& mods) {
    mods = ReadModFiles(filePaths);
    return AllLoaded(mods);
}
