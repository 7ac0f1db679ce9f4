// Open-file dialog and folder browser. Each call shows one modal dialog owned by the
// current application's window and keeps nothing afterwards.
#include "ui/pickers.h"

#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>
#include <shlwapi.h>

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
    const std::string filterBlock = BuildFilterBlock(filters);
    char path[MAX_PATH] = {};
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof(OPENFILENAMEA);
    dialog.hwndOwner = OwnerWindow();
    dialog.lpstrFilter = filterBlock.c_str();
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH - 1;
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST;
    dialog.lpstrDefExt = defaultExtension.c_str();
    if (!GetOpenFileNameA(&dialog)) return std::string();
    return path;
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
    // An item without a file-system path (a virtual folder) would leave its display
    // name in the buffer; a path with no room for the backslash cannot be used either.
    const bool hasPath = SHGetPathFromIDListA(chosen, path) && PathAddBackslashA(path);
    CoTaskMemFree(chosen);
    return hasPath ? std::string(path) : std::string();
}
