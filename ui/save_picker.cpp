#include "ui/save_picker.h"

#include <windows.h>
#include <commdlg.h>

#include "ui/application.h"
#include "ui/filter_block.h"

std::string PickSaveFile(const std::vector<std::string>& filters, const std::string& defaultExtension,
                         const std::string& fileName) {
    const std::string filterBlock = BuildFilterBlock(filters);
    char path[MAX_PATH] = {};
    fileName.copy(path, MAX_PATH - 1);
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof(OPENFILENAMEA);
    dialog.hwndOwner = currentApplication ? currentApplication->window : nullptr;
    dialog.lpstrFilter = filterBlock.c_str();
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH - 1;
    dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOREADONLYRETURN;
    dialog.lpstrDefExt = defaultExtension.c_str();
    if (!GetSaveFileNameA(&dialog)) return std::string();
    return path;
}
