#include "garage/game_folder_setting.h"

#include <windows.h>

namespace {

const char* const settingsKey = "Software\\Rimsetter";
const char* const folderValue = "GameFolder";

}  // namespace

std::string RememberedGameFolder() {
    char folder[MAX_PATH] = {};
    DWORD size = sizeof folder - 1;
    if (RegGetValueA(HKEY_CURRENT_USER, settingsKey, folderValue, RRF_RT_REG_SZ, nullptr, folder, &size) !=
        ERROR_SUCCESS) {
        return std::string();
    }
    const std::string text(folder);
    if (text.empty() || text.back() == '\\') return text;
    return text + '\\';
}

void RememberGameFolder(const std::string& folder) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, settingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
        return;
    }
    RegSetValueExA(key, folderValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                   static_cast<DWORD>(folder.size() + 1));
    RegCloseKey(key);
}
