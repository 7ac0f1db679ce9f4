// Rimsetter Garage: every car in a game's slot table with where it came from, and the
// ways in and back (install mods, one slot, the whole file from the backup, undo and
// reinstall from the game's history), plus export of any car as a configuration file.
// Every change goes through the install core. The window follows the game file: it
// reads it again when it changes behind the window's back, and before every question.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "garage/garage_arguments.h"
#include "garage/garage_game.h"
#include "garage/properties_window.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/dpi_window.h"
#include "ui/list_view.h"
#include "ui/status.h"

class GarageForm final : public DpiWindow<Application> {
public:
    GarageForm();
    // Releases the controls; the windows are already gone.
    ~GarageForm();

    void OnCommand(uint16_t identifier, uint16_t code) override;
    void OnSize() override;
    // Keeps the window's size and the column widths for the next start.
    void OnClose() override;
    bool OnCreate() override;
    // Reads the game again when it changed while the window was in the background.
    void OnActivated() override;
    // Dropped mods go to the install preview.
    void OnFilesDropped(const std::vector<std::string>& paths) override;

    // After Create: the keyboard focus on the list, the game of the command line or the
    // one shown last, and the mods of the command line offered for install.
    void Start(const GarageArguments& arguments);
    // Shows the game in `folder` (ending in a backslash) and remembers it. A folder
    // that holds no readable game is refused with its reason; the game shown stays.
    void OpenGameFolder(const std::string& folder);
    // Reads the shown game again, keeping the selection, the scroll position and the
    // sort order.
    void Refresh();
    // Refresh, when the game file or its backup changed since the last read.
    void RefreshWhenChanged();
    // The install preview for `modPaths`; asks for the game folder first when none is
    // shown.
    void InstallMods(const std::vector<std::string>& modPaths);

    // The commands of the buttons and keys.
    void OnChooseClicked();
    void OnInstallModsClicked();
    void OnUninstallClicked();
    void OnExportClicked();
    void OnOpenFolderClicked();
    void OnRestoreClicked();
    // The History menu: Undo (Ctrl+Z), Reinstall cars, Make this the original.
    void OnUndoClicked();
    void OnReinstallClicked();
    void OnNewBackupClicked();
    // Delete in the list: Uninstall on a changed row, on any other the reason why not.
    void OnDeletePressed();
    // The property rows of the selected car in a window of their own.
    void ShowSelectedProperties();

    std::unique_ptr<Status> statusBar;
    std::unique_ptr<ListView> listView;
    std::unique_ptr<Button> chooseButton;
    std::unique_ptr<Button> installModsButton;
    std::unique_ptr<Button> uninstallButton;
    std::unique_ptr<Button> exportButton;
    std::unique_ptr<Button> openFolderButton;
    std::unique_ptr<Button> restoreButton;
    std::unique_ptr<PropertiesWindow> propertiesWindow;
    std::string gameFolder;  // empty until a game is shown
    GarageGame game;

private:
    void LayOutForDpi() override;
    std::vector<Button*> RowButtons() const;
    void AddHistoryMenu();
    void ShowGame(GarageGame next, int32_t selectSlot, int topRow);
    void ShowStatus();
    void UpdateButtons();
    void UpdatePropertiesWindow();
    void OnRowActivated(IListItem* row);
    void OnSorted(int32_t column, bool ascending);
    // The listed slot of the selected row, or null.
    const GameSlot* SelectedSlot() const;

    int32_t sortColumn = -1;
    bool sortedAscending = true;
    int32_t propertiesSlot = -1;
    // Set once the columns have their widths (kept or fitted to the first game): a read
    // again leaves the player's widths as they are.
    bool columnsSized = false;
};

// The History menu's items, by the command each sends.
enum class HistoryCommand : uint16_t { undo = 201, reinstall, newBackup };

// The window's title.
extern const char* const garageWindowTitle;
// The status bar's hint while no game is shown.
extern const char* const chooseGameHint;

// Keys of the garage window (F5, Delete, Ctrl+Z), for the message loop.
HACCEL CreateGarageAccelerators();
