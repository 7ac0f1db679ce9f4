// Some rejections are silent in the window (an unknown extension, a ".u2cfg" header
// with a wrong magic or a negative slot); a script still needs to hear about them.
#include "cli/load_for_command.h"

#include "cli/console_messages.h"
#include "config/car_config_loader.h"
#include "report/show_message.h"

std::unique_ptr<CarConfig> LoadForCommand(const std::string& filePath, std::string& creatorText, int32_t& slot) {
    LoadedConfig loaded = ReadCarConfig(filePath);
    if (!loaded.record) {
        if (loaded.message.empty()) {
            ShowError(UnreadableConfigurationText(filePath));
        } else {
            ShowMessage(loaded.message, "");
        }
        return nullptr;
    }
    creatorText = loaded.creatorText;
    slot = loaded.slot;
    return std::move(loaded.record);
}
