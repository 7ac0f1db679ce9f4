// Some rejections are silent in the window (an unknown extension, a ".u2cfg" header
// with a wrong magic or a negative slot); a script still needs to hear about them.
#include "cli/load_for_command.h"

#include "cli/console_messages.h"
#include "config/car_config_loader.h"

std::unique_ptr<CarConfig> LoadForCommand(const std::string& filePath, std::string& creatorText, int32_t& slot) {
    const int before = MessagesShown();
    std::unique_ptr<CarConfig> record = LoadCarConfig(filePath, creatorText, slot);
    if (!record && MessagesShown() == before) ShowError(UnreadableConfigurationText(filePath));
    return record;
}
