// demo: a game folder to practise on, the same bytes as make_demo writes for the tests
// and the tour, so that a modder who installed only this program has one in seconds.
// It never writes over an earlier demo: that one may hold work the modder wants.
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "cli/console_messages.h"
#include "platform/file_system.h"
#include "platform/path_names.h"
#include "tools/demo_game.h"

namespace {

constexpr uint32_t demoSeed = 1;

}  // namespace

int RunDemo(const std::string& outputFolder) {
    const std::string folder = WithTrailingSeparator(outputFolder);
    for (const char* part : {"game", "samples"}) {
        if (PathExists(folder + part)) {
            ShowError(std::string("The folder already holds a demo's ") + part + ": " + folder + part +
                      "\n\nRemove it first, or choose another folder.");
            return 1;
        }
    }
    std::string error;
    if (!WriteDemoFolder(outputFolder, demoSeed, error)) {
        ShowError("Failed to write the demo: " + error);
        return 1;
    }
    const std::string game = folder + "game";
    const std::string report = "Demo game written: " + game + " (" + std::to_string(demoSlotCount) + " cars)\n" +
                               "Sample configurations: " + folder + "samples\n" + "Next: rimsetter-cli list " + game;
    std::printf("%s\n", report.c_str());
    return 0;
}
