// demo: a game folder to practise on, the same bytes as make_demo writes for the tests
// and the tour, so that a modder who installed only this program has one in seconds.
// It never writes over an earlier demo: that one may hold work the modder wants.
#include <cstdio>
#include <memory>
#include <string>

#include "cli/commands.h"
#include "cli/console_messages.h"
#include "platform/file_system.h"
#include "platform/path_names.h"
#include "tools/demo_game.h"

namespace {

constexpr uint32_t demoSeed = 1;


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

}  // namespace

Command AddDemoCommand(CLI::App& app) {
    const auto folder = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand("demo", "Write a demo game folder and sample configurations to practise on");
    AddPath(command, "FOLDER", *folder, "Where FOLDER/game and FOLDER/samples are made");
    command->footer("FOLDER/game/GLOBAL/GlobalB.lzc is a packed game file of our own with 40 cars in its slot\n"
                    "table, not the game's; FOLDER/samples holds slot03.u2car and slot07.u2cfg, which install,\n"
                    "other_car.u2car, whose slot holds another car, and broken.u2car, which does not load.\n"
                    "Refused (exit status 1) when FOLDER/game or FOLDER/samples exists already.");
    return {command, [folder] { return NativeFolder(*folder) ? RunDemo(*folder) : 1; }};
}
