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
#include <cwchar>

#include "platform/ansi_path_win32.h"
#include "report/unusable_name.h"
#include "ui/application.h"
#include "ui/filter_block.h"

namespace {

HWND OwnerWindow() { return currentApplication ? currentApplication->window : nullptr; }

// The folder the browser opens at. Wine's browser may still move its selection to a
// folder of its own after it has taken ours: until ours has been shown once, a
// selection elsewhere is answered with ours again, a few times at most.
struct BrowseStart {
    const std::string& folder;
    int retries = 3;
};

int CALLBACK BrowseCallback(HWND dialog, UINT message, LPARAM item, LPARAM startData) {
    BrowseStart& start = *reinterpret_cast<BrowseStart*>(startData);
    if (start.folder.empty()) return 0;
    if (message == BFFM_INITIALIZED) {
        SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(start.folder.c_str()));
    } else if (message == BFFM_SELCHANGED && start.retries > 0) {
        char selected[MAX_PATH] = {};
        const bool onDisk = item && SHGetPathFromIDListA(reinterpret_cast<PCIDLIST_ABSOLUTE>(item), selected);
        std::string wanted = start.folder;
        if (wanted.size() > 3 && wanted.back() == '\\') wanted.pop_back();
        if (onDisk && lstrcmpiA(selected, wanted.c_str()) == 0) {
            start.retries = 0;
        } else {
            --start.retries;
            SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(start.folder.c_str()));
        }
    }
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

// The open-file dialog into `path`; false when cancelled.
bool ShowOpenDialog(const std::vector<std::string>& filters, const std::string& defaultExtension, DWORD flags,
                    wchar_t* path, DWORD pathLength) {
    const std::wstring filterBlock = WideFromAnsi(BuildFilterBlock(filters));
    const std::wstring wideExtension = WideFromAnsi(defaultExtension);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(OPENFILENAMEW);
    dialog.hwndOwner = OwnerWindow();
    dialog.lpstrFilter = filterBlock.c_str();
    dialog.lpstrFile = path;
    dialog.nMaxFile = pathLength - 1;
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | flags;
    dialog.lpstrDefExt = wideExtension.empty() ? nullptr : wideExtension.c_str();
    return GetOpenFileNameW(&dialog) != FALSE;
}

}  // namespace

std::string PickFile(const std::vector<std::string>& filters, const std::string& defaultExtension) {
    wchar_t path[MAX_PATH] = {};
    if (!ShowOpenDialog(filters, defaultExtension, 0, path, MAX_PATH)) return std::string();
    return UsableAnsiPath(path);
}

std::vector<std::string> PickFiles(const std::vector<std::string>& filters) {
    // Room for many names: the folder, then each name, each ending in a NUL.
    std::vector<wchar_t> buffer(32768, L'\0');
    std::vector<std::string> paths;
    if (!ShowOpenDialog(filters, "", OFN_ALLOWMULTISELECT, buffer.data(), static_cast<DWORD>(buffer.size()))) {
        return paths;
    }
    const std::wstring first(buffer.data());
    const wchar_t* name = buffer.data() + first.size() + 1;
    // One file comes as its whole path; several as the folder followed by the names.
    std::vector<std::wstring> chosen;
    if (!*name) chosen.push_back(first);
    for (; *name; name += std::wcslen(name) + 1) {
        chosen.push_back(first + (first.back() == L'\\' ? L"" : L"\\") + name);
    }
    for (const std::wstring& path : chosen) {
        const std::string usable = UsableAnsiPath(path);
        if (!usable.empty()) paths.push_back(usable);
    }
    return paths;
}

std::string PickFolder(const std::string& title, const std::string& initialFolder) {
    return BrowseForFolder(title, initialFolder).folder;
}

FolderChoice BrowseForFolder(const std::string& title, const std::string& initialFolder) {
    const ComApartment apartment;
    char path[MAX_PATH] = {};
    BROWSEINFOA browse{};
    browse.hwndOwner = OwnerWindow();
    browse.pidlRoot = nullptr;
    browse.pszDisplayName = path;
    browse.lpszTitle = title.c_str();
    browse.ulFlags = BIF_DONTGOBELOWDOMAIN | BIF_EDITBOX | BIF_NEWDIALOGSTYLE | BIF_NONEWFOLDERBUTTON;
    browse.lpfn = &BrowseCallback;
    BrowseStart start{initialFolder};
    browse.lParam = reinterpret_cast<LPARAM>(&start);
    browse.iImage = 0;
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderA(&browse);
    if (!chosen) return {};
    // An item without a file-system path (a virtual folder) has no usable answer.
    wchar_t widePath[MAX_PATH] = {};
    const bool hasPath = SHGetPathFromIDListW(chosen, widePath) != FALSE;
    CoTaskMemFree(chosen);
    if (!hasPath) return {FolderPick::notOnDisk, std::string()};
    const std::string folder = UsableAnsiPath(widePath);
    // A path with no room left for the backslash cannot be used either.
    if (folder.empty() || folder.size() >= sizeof path) return {FolderPick::refused, std::string()};
    std::memcpy(path, folder.c_str(), folder.size() + 1);
    if (!PathAddBackslashA(path)) return {FolderPick::refused, std::string()};
    return {FolderPick::chosen, path};
}
