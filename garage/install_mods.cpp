// The preview reads the game once; Install hands the ticked rows to the batch install,
// which plans them again under the game's lock, so a game changed while the window was
// open is refused with its reason rather than written blindly.
#include "garage/install_mods.h"

#include <utility>

#include "garage/preview_window.h"
#include "install/batch_install.h"
#include "install/install_preview.h"
#include "install/outcome.h"
#include "platform/path_names.h"
#include "report/show_outcome.h"

bool InstallModsWithPreview(HWND owner, const std::string& gameFolder, const std::vector<std::string>& modPaths) {
    std::vector<PlanRow> rows;
    if (modPaths.empty() || !ShowOutcome(PreviewInstall(gameFolder, modPaths, rows))) return false;
    PreviewWindow preview(std::move(rows));
    if (!preview.RunModal(owner)) return false;
    return ShowOutcome(InstallPicked(gameFolder, preview.rows, preview.Ticked()));
}
