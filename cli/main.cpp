// rimsetter-cli: the core's commands for scripts and for players without the window.
// The interface is stable: exit 0 on success, 1 when the command fails, 2 for a usage
// error; "unpack" exits with the unpacking code itself (callers rely on it), where 2
// means an empty file.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "platform/command_line.h"
#include "platform/console_output.h"
#include "report/unusable_name.h"

namespace {

// Every command, in the order the help lists them. Each declares its own options in its
// own file; a command is added and dispatched here only, so none can be parsed and then
// fall through to another.
constexpr Command (*commandTable[])(CLI::App&) = {
    AddShowCommand, AddInstallCommand, AddUnpackCommand, AddRestoreCommand, AddDecodeCommand, AddPackCommand,
    AddListCommand, AddExportCommand,  AddSetCommand,    AddUninstallCommand, AddDiffCommand, AddDemoCommand,
    AddStatusCommand, AddNewBackupCommand, AddUndoCommand, AddReinstallCommand,
};

// A first argument that is no option and names no command: CLI11 would only say that a
// command is required.
bool IsUnknownCommand(const std::vector<Command>& commands, const std::string& first) {
    if (first.empty() || first[0] == '-') return false;
    return std::none_of(commands.begin(), commands.end(),
                        [&first](const Command& command) { return command.app->check_name(first); });
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Shows, installs and uninstalls car configuration mods for Need for Speed: Underground 2,\n"
                 "lists, exports and edits cars for modders, writes a demo game to practise on, and decodes and\n"
                 "packs the game's container blocks.",
                 "rimsetter-cli");
    app.set_version_flag("--version", "rimsetter-cli " RIMSETTER_VERSION);
    app.require_subcommand(1);
    app.failure_message([](const CLI::App* failed, const CLI::Error& e) {
        return "ERROR: " + std::string(e.what()) + "\n" + failed->help();
    });
    // A command takes the program's formatter, and its footer unless it has one of its
    // own, when it is added: they get the note on paths, not the exit statuses, which
    // only the program's help and unpack's tell apart.
    app.formatter(UsageFormatter());
    const std::string pathsNote =
        "A path that begins with '-' (or, in the Windows program, with '/') goes after \"--\",\n"
        "which ends the options: rimsetter-cli show -- -odd.u2car. Under Wine the Windows\n"
        "program wants Windows paths: a Linux file /home/me/car.u2car is Z:\\home\\me\\car.u2car.";
    app.footer(pathsNote);
    std::vector<Command> commands;
    for (const auto add : commandTable) commands.push_back(add(app));
    app.footer("Exit status: 0 success, 1 failure (the reason on standard error), 2 wrong arguments (with\n"
               "the usage). unpack has codes of its own, where 2 means an empty file: see unpack --help.\n"
               "\n" +
               pathsNote);

    // Parsed from UTF-8 everywhere; each command turns its paths back into the OS's form.
    std::vector<std::string> args = Utf8Arguments(argc, argv);
    if (!args.empty() && IsUnknownCommand(commands, args[0])) {
        PrintLine(stderr, "ERROR: Unknown command: " + args[0], TextCoding::utf8);
        std::fputs(app.help().c_str(), stderr);
        return usageError;
    }
    std::reverse(args.begin(), args.end());
    try {
        app.parse(args);
    } catch (const CLI::ParseError& e) {
        // --help and --version end here too, with status 0.
        return app.exit(e) == 0 ? 0 : usageError;
    }
    for (const Command& command : commands) {
        if (command.app->parsed()) return command.run();
    }
    return usageError;
}
