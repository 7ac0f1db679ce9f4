// Windows also accepts "/" as a separator, so a folder ending in one is left alone.
#include "cli/game_folder.h"

#include "platform/command_line.h"
#include "platform/file_system.h"

std::string WithTrailingSeparator(const std::string& folder) {
    if (EndsInSeparator(folder)) return folder;
    return folder + NativeSeparator();
}
