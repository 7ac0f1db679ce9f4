/*
 * Shows the save dialog in wide characters. The filters, the extension and the proposed name are
 * widened, and the dialog writes into a zeroed MAX_PATH buffer. The result goes back only through
 * UsableAnsiPath; cancel or failure gives an empty string.
 */
#include "ui/save_picker.h"

#include <windows.h>
#include <commdlg.h>

#include "platform/ansi_path_win32.h"
#include "report/unusable_name.h"
#include "ui/application.h"
#include "ui/filter_block.h"

std::string PickSaveFile(const std::vector<std::string>& filters, const std::string& defaultExtension,
                         const std::string& fileName) {
    const std::wstring filterBlock = WideFromAnsi(BuildFilterBlock(filters));
    const std::wstring wideExtension = WideFromAnsi(defaultExtension);
    wchar_t path[MAX_PATH] = {};
    // At most MAX_PATH - 1 characters are copied; the zeroed rest ends the name.
    WideFromAnsi(fileName).copy(path, MAX_PATH - 1);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(OPENFILENAMEW);
    dialog.hwndOwner = currentApplication ? currentApplication->window : nullptr;
    dialog.lpstrFilter = filterBlock.c_str();
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH - 1;
    dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOREADONLYRETURN;
    dialog.lpstrDefExt = wideExtension.c_str();
    if (!GetSaveFileNameW(&dialog)) return std::string();
    // Read wide and taken only when exact, as PickFile does.
    return UsableAnsiPath(path);
}
