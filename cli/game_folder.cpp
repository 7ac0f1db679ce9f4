// Windows also accepts "/" as a separator, so a folder ending in one is left alone.
#include "cli/game_folder.h"

#include "platform/file_system.h"

std::string WithTrailingSeparator(const std::string& folder) {
    const char last = folder.back();
    if (last == NativeSeparator() || last == '/') return folder;
    return folder + NativeSeparator();
}
