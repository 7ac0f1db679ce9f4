#include "tests/support/install_sample.h"

#include <cstdint>
#include <memory>

#include "config/car_config_loader.h"
#include "install/car_installer.h"
#include "report/reported_operations.h"
#include "report/show_outcome.h"

bool InstallSample(const std::string& gameFolder, const std::string& samplePath) {
    std::string creator;
    int32_t slot = 0;
    const std::unique_ptr<CarConfig> record = LoadCarConfig(samplePath, creator, slot);
    // Named in the game's history as the command line and the garage name their mods.
    return record && ShowOutcome(InstallCar(gameFolder, *record, slot, samplePath, creator));
}
