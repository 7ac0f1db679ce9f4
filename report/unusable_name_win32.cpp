// The refusal of a name the code page cannot hold, in a library of its own: a program
// that only converts paths need not bring a way to show messages.
#include <windows.h>

#include "platform/ansi_path_win32.h"
#include "report/show_message.h"
#include "report/unusable_name.h"

void ShowUnusableName(const std::wstring& wide) {
    // In UTF-8, so that the name shows as the user sees it rather than as "????".
    const int wideLength = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string name(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, &name[0], length, nullptr, nullptr);
    ShowMessageUtf8("ERROR: The name of this folder or file holds characters this program cannot use: " + name +
                    "\n\nRename the folder or file, or move the game to a folder whose name holds only "
                    "letters of the language Windows uses for programs that are not Unicode (Control "
                    "Panel, Region, Administrative), then try again.");
}

std::string UsableAnsiPath(const std::wstring& chosen) {
    std::string path;
    if (ExactAnsiPath(chosen, path)) return path;
    ShowUnusableName(chosen);
    return std::string();
}

bool NativePath(std::string& path) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
    if (length <= 1) return true;
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, &wide[0], length);
    wide.resize(static_cast<size_t>(length - 1));
    std::string native;
    if (!ExactAnsiPath(wide, native)) {
        ShowUnusableName(wide);
        return false;
    }
    path = native;
    return true;
}
