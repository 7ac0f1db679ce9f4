// The garage's entry point: the window, the game folder of the command line (for a
// desktop shortcut), the message loop with keyboard navigation, then the teardown.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "garage/garage_form.h"
#include "platform/command_line.h"
#include "platform/path_names.h"
#include "ui/keyboard.h"

namespace {

// The folder of a desktop shortcut. A name the code page cannot hold has been refused,
// with its reason, and the garage starts with no folder.
std::string GameFolderArgument() {
    const std::vector<std::string> args = Utf8Arguments(__argc, __argv);
    if (args.empty()) return std::string();
    std::string folder = FolderArgument(args[0]);
    if (folder.empty() || !NativePath(folder)) return std::string();
    return EndsInSeparator(folder) ? folder : folder + '\\';
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    GarageForm form;
    if (!form.Create(garageWindowTitle, 720, 460)) return -1;
    form.Start(GameFolderArgument());
    return RunKeyboardMessageLoop();
}
