/*
 * Reads and writes the garage's settings as string values under one key of HKEY_CURRENT_USER.
 * ReadText gives "" when a value is missing or does not fit in MAX_PATH bytes, and WriteText drops
 * a value it cannot write, so a failed setting is simply lost. Lengths are kept as comma-separated
 * decimal text.
 */
#include "garage/game_folder_setting.h"

#include <windows.h>

#include <cstdlib>

namespace {

const char* const settingsKey = "Software\\Rimsetter";
const char* const folderValue = "GameFolder";
const char* const sizeValue = "WindowSize";
const char* const columnsValue = "ColumnWidths";
// Lengths beyond this are taken as damage, not as a window.
constexpr long longestLength = 100000;

std::string ReadText(const char* value) {
    char text[MAX_PATH] = {};
    DWORD size = sizeof text - 1;
    if (RegGetValueA(HKEY_CURRENT_USER, settingsKey, value, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS) {
        return std::string();
    }
    return text;
}

void WriteText(const char* value, const std::string& text) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, settingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
        return;
    }
    RegSetValueExA(key, value, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
}

}  // namespace

std::string RememberedGameFolder() {
    const std::string text = ReadText(folderValue);
    // The folder is read back with a trailing backslash, added when missing; "" stays "".
    if (text.empty() || text.back() == '\\') return text;
    return text + '\\';
}

void RememberGameFolder(const std::string& folder) { WriteText(folderValue, folder); }

std::string JoinLengths(const std::vector<int>& lengths) {
    std::string text;
    for (int length : lengths) text += (text.empty() ? "" : ",") + std::to_string(length);
    return text;
}

std::vector<int> SplitLengths(const std::string& text) {
    std::vector<int> lengths;
    const char* at = text.c_str();
    while (*at) {
        char* end = nullptr;
        const long length = std::strtol(at, &end, 10);
        if (end == at) break;
        if (length > 0 && length <= longestLength) lengths.push_back(static_cast<int>(length));
        // A number out of range is left out but reading goes on; any character but a comma after a
        // number ends it: "720,-5,460" gives 720 and 460, "720,x,460" only 720.
        at = *end == ',' ? end + 1 : end;
        if (*end != ',' && *end) break;
    }
    return lengths;
}

GarageLayout RememberedLayout() {
    GarageLayout layout;
    const std::vector<int> size = SplitLengths(ReadText(sizeValue));
    // Anything but exactly two numbers leaves the size at 0 by 0.
    if (size.size() == 2) {
        layout.width = size[0];
        layout.height = size[1];
    }
    layout.columnWidths = SplitLengths(ReadText(columnsValue));
    return layout;
}

void RememberLayout(const GarageLayout& layout) {
    WriteText(sizeValue, JoinLengths({layout.width, layout.height}));
    WriteText(columnsValue, JoinLengths(layout.columnWidths));
}
