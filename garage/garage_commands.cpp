// The garage's four commands. The core reports every outcome of a change itself; the
// list is read again after each, so it always shows the file as it is.
#include <string>

#include "app/game_folder_prompt.h"
#include "config/car_config_loader.h"
#include "config/show_message.h"
#include "garage/garage_form.h"
#include "install/car_installer.h"
#include "install/car_uninstaller.h"
#include "install/slot_export.h"
#include "platform/ask_yes_no.h"
#include "ui/pickers.h"
#include "ui/save_picker.h"

namespace {

// The model name made fit for a file name: no separators, wildcards or other
// characters that Windows refuses in a name.
std::string ExportFileName(const CarConfig& record) {
    std::string name = record.modelName();
    for (char& c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || std::string("\\/:*?\"<>|").find(c) != std::string::npos) c = '_';
    }
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
    return name.empty() ? "car" : name;
}

}  // namespace

void GarageForm::OnChooseClicked() {
    const std::string folder = PickFolder(installFolderTitle, "");
    if (folder.empty()) return;
    OpenGameFolder(folder);
}

void GarageForm::OnUninstallClicked() {
    const ListedSlot* selected = SelectedSlot();
    if (!selected || selected->state != SlotState::changed) return;
    const int32_t slot = selected->slot;
    if (!AskYesNo("Put back the original car in slot " + std::to_string(slot) + " (" + selected->record.carName() +
                  ")?")) {
        return;
    }
    UninstallSlot(gameFolder, slot);
    Reload(true);
}

void GarageForm::OnExportClicked() {
    const ListedSlot* selected = SelectedSlot();
    if (!selected) return;
    const int32_t slot = selected->slot;
    const std::string path = PickSaveFile({"Packed car configuration (*.u2car)", "*.u2car",
                                           "Plain car configuration (*.u2cfg)", "*.u2cfg"},
                                          "u2car", ExportFileName(selected->record));
    if (path.empty()) return;
    const ConfigFormat format = FormatOfPath(path);
    if (format == ConfigFormat::none) {
        ShowMessage("ERROR: The file name must end in .u2car or .u2cfg: " + path, "");
        return;
    }
    if (ExportSlot(gameFolder, slot, format, "", path)) ShowMessage("Export successful: " + path, "");
    Reload(true);
}

void GarageForm::OnRestoreClicked() {
    if (!backupUsable) return;
    if (!AskYesNo("Put back GlobalB.lzc as it was before the first install? Every car installed since is taken out.")) {
        return;
    }
    RestoreGlobalData(gameFolder);
    Reload(true);
}

void GarageForm::ShowSelectedProperties() {
    const ListedSlot* selected = SelectedSlot();
    if (!selected) return;
    // One at a time: a new one takes the place of the last.
    if (propertiesWindow && IsWindow(propertiesWindow->window)) DestroyWindow(propertiesWindow->window);
    const std::string carName = selected->record.carName();
    const std::string title = "Slot " + std::to_string(selected->slot) + (carName.empty() ? "" : ": " + carName);
    propertiesWindow = std::make_unique<PropertiesWindow>(BuildPropertyRows(selected->record, ""));
    if (propertiesWindow->Create(window, title.c_str(), 460, 330)) SetFocus(propertiesWindow->listView->window);
}
