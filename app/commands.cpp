// The two commands of the main window: open a configuration file and show it, and
// install the loaded record into the game.
#include "app/main_form.h"

#include <commctrl.h>

#include "config/car_config_loader.h"
#include "install/car_installer.h"
#include "report/reported_operations.h"
#include "ui/pickers.h"

namespace {

void SetStatusText(Status& statusBar, const std::string& text) {
    SendMessageA(statusBar.window, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace

void MainForm::OnSelectClicked() {
    const std::string path = PickFile({"NFS:U2 CarConfig", "*.u2cfg;*.u2car"}, "*.*");
    if (path.empty()) return;
    carConfig.reset();
    carConfig = LoadCarConfig(path, creatorText, carSlot);
    ShowProperties();
    SetStatusText(*statusBar, path);
    // Nothing to install after a file that did not load.
    EnableWindow(installButton->window, carConfig ? TRUE : FALSE);
}

void MainForm::OnInstallClicked() {
    if (!carConfig) return;
    const std::string folder = PickFolder(installFolderTitle, "");
    if (folder.empty()) return;
    // A failure has been reported by the installer; everything stays for another try.
    if (!InstallCarConfig(folder, *carConfig, carSlot)) return;
    carConfig.reset();
    ShowProperties();
    SetStatusText(*statusBar, "");
    EnableWindow(installButton->window, FALSE);
}
