// The garage's entry point: the window, the game folder of the command line (for a
// desktop shortcut), the message loop with keyboard navigation, then the teardown.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "garage/garage_form.h"
#include "platform/command_line.h"
#include "ui/keyboard.h"

namespace {

// A folder typed as "C:\Games\NFSU2\" reaches us with its closing quote, escaped by the
// backslash before it; either way the folder ends in one separator.
std::string GameFolderArgument() {
    const std::vector<std::string> args = Utf8Arguments(__argc, __argv);
    if (args.empty()) return std::string();
    std::string folder = NativePath(args[0]);
    if (!folder.empty() && folder.back() == '"') folder.pop_back();
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return folder;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    GarageForm form;
    if (!form.Create(garageWindowTitle, 720, 460)) return -1;
    form.Start(GameFolderArgument());
    return RunKeyboardMessageLoop();
}
