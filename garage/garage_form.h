// Rimsetter Garage: every car in a game's slot table with what Rimsetter changed, and
// the ways back (one slot, or the whole file from the backup), plus export of any car
// as a configuration file. Every change goes through the install core.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "garage/properties_window.h"
#include "install/slot_list.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/list_view.h"
#include "ui/status.h"

class GarageForm final : public Application {
public:
    GarageForm() = default;
    // Releases the controls; their windows are already gone.
    ~GarageForm();

    void OnCommand(uint16_t identifier, uint16_t code) override;
    void OnSize() override;
    bool OnCreate() override;

    // After Create: the keyboard focus on the list, and the game folder given on the
    // command line opened when there is one.
    void Start(const std::string& folderArgument);
    // Reads the game folder's slot table and backup and shows them; the folder ends in
    // a backslash.
    void OpenGameFolder(const std::string& folder);

    // The commands of the four buttons.
    void OnChooseClicked();
    void OnUninstallClicked();
    void OnExportClicked();
    void OnRestoreClicked();
    // The property rows of the selected car in a window of their own.
    void ShowSelectedProperties();

    std::unique_ptr<Status> statusBar;
    std::unique_ptr<ListView> listView;
    std::unique_ptr<Button> chooseButton;
    std::unique_ptr<Button> uninstallButton;
    std::unique_ptr<Button> exportButton;
    std::unique_ptr<Button> restoreButton;
    std::unique_ptr<PropertiesWindow> propertiesWindow;
    std::string gameFolder;  // empty until a folder is chosen
    bool backupUsable = false;
    std::vector<ListedSlot> slots;  // slot k at index k

private:
    // Reads the list and the backup's state again, with the same slot selected when
    // `keepSelection`.
    void Reload(bool keepSelection);
    void ShowSlots(int32_t selectSlot);
    void UpdateButtons();
    void OnRowActivated(IListItem* row);
    // The listed slot of the selected row, or null.
    const ListedSlot* SelectedSlot() const;
};

// The window's title.
extern const char* const garageWindowTitle;
