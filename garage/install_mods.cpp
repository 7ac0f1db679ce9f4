// The preview reads the game once; Install hands the ready mods to the batch install,
// which checks each slot again under the game's lock, so a game changed while the
// window was open is refused with its reason rather than written blindly.
#include "garage/install_mods.h"

#include <utility>

#include "garage/preview_window.h"
#include "install/batch_install.h"
#include "install/install_preview.h"
#include "install/outcome.h"
#include "platform/path_names.h"

bool InstallModsWithPreview(HWND owner, const std::string& gameFolder, const std::vector<std::string>& modPaths) {
    std::vector<ModPreview> rows;
    if (modPaths.empty() || !ShowOutcome(PreviewInstall(gameFolder, modPaths, rows))) return false;
    PreviewWindow preview(std::move(rows));
    if (!preview.RunModal(owner)) return false;
    std::vector<CarToInstall> cars;
    for (const ModPreview& row : preview.rows) {
        if (!row.ready) continue;
        CarToInstall car;
        car.label = row.label;
        car.record = row.mod;
        car.slot = row.slot;
        cars.push_back(car);
    }
    return ShowOutcome(InstallCarConfigs(gameFolder, cars));
}
