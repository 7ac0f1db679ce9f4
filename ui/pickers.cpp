// Open-file dialog and folder browser. Each call shows one modal dialog owned by the
// current application's window and keeps nothing afterwards. The chosen path is read
// in wide characters and taken only when the ANSI code page holds it exactly: the
// ANSI forms of the shell would hand over a look-alike ("Lódz gra" for "Łódź gra"),
// which may name another folder that exists.
#include "ui/pickers.h"

#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <cstring>

#include "platform/ansi_path_win32.h"
#include "ui/application.h"
#include "ui/filter_block.h"

namespace {

HWND OwnerWindow() { return currentApplication ? currentApplication->window : nullptr; }

int CALLBACK BrowseCallback(HWND dialog, UINT message, LPARAM, LPARAM initialFolder) {
    if (message == BFFM_INITIALIZED && initialFolder) SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, initialFolder);
    return 0;
}

// The folder browser's new style needs COM in a single-threaded apartment on this
// thread; released again only when this call was the one that set it up.
class ComApartment {
public:
    ComApartment() : initialised(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComApartment() {
        if (initialised) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool initialised;
};

}  // namespace

std::string PickFile(const std::vector<std::string>& filters, const std::string& defaultExtension) {
    const std::wstring filterBlock = WideFromAnsi(BuildFilterBlock(filters));
    const std::wstring wideExtension = WideFromAnsi(defaultExtension);
    wchar_t path[MAX_PATH] = {};
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(OPENFILENAMEW);
    dialog.hwndOwner = OwnerWindow();
    dialog.lpstrFilter = filterBlock.c_str();
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH - 1;
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST;
    dialog.lpstrDefExt = wideExtension.c_str();
    if (!GetOpenFileNameW(&dialog)) return std::string();
    return UsableAnsiPath(path);
}

std::string PickFolder(const std::string& title, const std::string& initialFolder) {
    const ComApartment apartment;
    char path[MAX_PATH] = {};
    BROWSEINFOA browse{};
    browse.hwndOwner = OwnerWindow();
    browse.pidlRoot = nullptr;
    browse.pszDisplayName = path;
    browse.lpszTitle = title.c_str();
    browse.ulFlags = BIF_DONTGOBELOWDOMAIN | BIF_EDITBOX | BIF_NEWDIALOGSTYLE | BIF_NONEWFOLDERBUTTON;
    browse.lpfn = &BrowseCallback;
    browse.lParam = reinterpret_cast<LPARAM>(initialFolder.c_str());
    browse.iImage = 0;
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderA(&browse);
    if (!chosen) return std::string();
    // An item without a file-system path (a virtual folder) has no usable answer.
    wchar_t widePath[MAX_PATH] = {};
    const bool hasPath = SHGetPathFromIDListW(chosen, widePath) != FALSE;
    CoTaskMemFree(chosen);
    if (!hasPath) return std::string();
    const std::string folder = UsableAnsiPath(widePath);
    // A path with no room left for the backslash cannot be used either.
    if (folder.empty() || folder.size() >= sizeof path) return std::string();
    std::memcpy(path, folder.c_str(), folder.size() + 1);
    return PathAddBackslashA(path) ? std::string(path) : std::string();
}
