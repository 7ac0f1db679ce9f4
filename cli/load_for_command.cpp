// Some rejections are silent in the window (an unknown extension, a ".u2cfg" header
// with a wrong magic or a negative slot); a script still needs to hear about them.
#include "cli/load_for_command.h"

#include "cli/console_messages.h"
#include "config/car_config_loader.h"
#include "config/show_message.h"
#include "install/mod_files.h"

namespace {

bool Load(const ModFile& mod, LoadedConfig& loaded) {
    loaded = LoadModFile(mod);
    if (loaded.record) return true;
    if (loaded.message.empty()) {
        ShowError(UnreadableConfigurationText(ModShownPath(mod)));
    } else {
        ShowMessage(loaded.message, "");
    }
    return false;
}

}  // namespace

std::unique_ptr<CarConfig> LoadForCommand(const std::string& filePath, std::string& creatorText, int32_t& slot) {
    const std::vector<ModFile> mods = ExpandModPaths({filePath});
    if (mods.size() > 1) {
        std::string names;
        for (const ModFile& mod : mods) names += "\n" + mod.entry;
        ShowError("The archive holds more than one car: " + filePath + "\n\nIt holds:" + names +
                  "\nThis command takes one car: unpack the one you mean and give its file.");
        return nullptr;
    }
    LoadedConfig loaded;
    if (!Load(mods[0], loaded)) return nullptr;
    creatorText = loaded.creatorText;
    slot = loaded.slot;
    return std::move(loaded.record);
}

bool LoadCarsForCommand(const std::vector<std::string>& filePaths, std::vector<CarToInstall>& cars) {
    for (const ModFile& mod : ExpandModPaths(filePaths)) {
        LoadedConfig loaded;
        // The loader has said why; nothing is written.
        if (!Load(mod, loaded)) return false;
        CarToInstall car;
        car.label = ModLabel(mod);
        car.record = *loaded.record;
        car.slot = loaded.slot;
        cars.push_back(car);
    }
    return true;
}
