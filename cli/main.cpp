// rimsetter-cli: the core's commands for scripts and for players without the window.
// The interface is stable: exit 0 on success, 1 when the command fails, 2 for a usage
// error; "unpack" exits with the unpacking code itself.
#include <string>

#include <CLI/CLI.hpp>

#include "cli/commands.h"

namespace {

constexpr int usageError = 2;

// An empty path would name the current folder or the file system's root.
const CLI::Validator nonEmpty(
    [](std::string& value) { return value.empty() ? std::string("must not be empty") : std::string(); }, "", "");

CLI::Option* AddPath(CLI::App* command, const std::string& name, std::string& value, const std::string& what) {
    return command->add_option(name, value, what)->required()->check(nonEmpty);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Shows and installs car configuration mods for Need for Speed: Underground 2, and\n"
                 "decodes and packs the game's container blocks.",
                 "rimsetter-cli");
    app.set_version_flag("--version", "rimsetter-cli " RIMSETTER_VERSION);
    app.require_subcommand(1);
    app.footer("Exit status: 0 success, 1 failure (the reason on standard error), 2 wrong arguments.\n"
               "A path that begins with '-' (or, in the Windows program, with '/') goes after \"--\",\n"
               "which ends the options: rimsetter-cli show -- -odd.u2car. Under Wine the Windows\n"
               "program wants Windows paths: a Linux file /home/me/car.u2car is Z:\\home\\me\\car.u2car.");
    app.failure_message([](const CLI::App* failed, const CLI::Error& e) {
        return "ERROR: " + std::string(e.what()) + "\n" + failed->help();
    });

    std::string file;
    std::string folder;
    std::string out;
    bool asJson = false;

    CLI::App* show = app.add_subcommand("show", "Print the twelve property rows of a .u2cfg or .u2car file");
    AddPath(show, "FILE", file, "Configuration file");
    show->add_flag("--json", asJson, "One JSON object instead of aligned rows");

    CLI::App* install = app.add_subcommand("install", "Write a car configuration into its slot of the game's data");
    AddPath(install, "FILE", file, "Configuration file");
    AddPath(install, "GAME_FOLDER", folder, "The game's install folder (the one holding GLOBAL)");

    CLI::App* unpack = app.add_subcommand("unpack", "Unpack a packed GlobalB.lzc in place; the exit status is its code");
    AddPath(unpack, "GLOBAL_FILE", file, "The global data file");
    unpack->footer("Exit status: 0 unpacked or nothing to do, 1 cannot be opened, 2 empty, 4 cannot be decoded,\n"
                   "5 cannot be written.");

    CLI::App* restore = app.add_subcommand("restore", "Put back the GlobalB.lzc saved by the first install");
    AddPath(restore, "GAME_FOLDER", folder, "The game's install folder");

    CLI::App* decode = app.add_subcommand("decode", "Decode one JDLZ, HUFF, RFPK, COMP or RAWW container block");
    AddPath(decode, "BLOCK_FILE", file, "Container block");
    AddPath(decode, "OUT_FILE", out, "Where the decoded bytes go");

    CLI::App* pack = app.add_subcommand("pack", "Pack a file into one JDLZ container block");
    AddPath(pack, "IN_FILE", file, "Plain data");
    AddPath(pack, "OUT_FILE", out, "Where the block goes");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end here too, with status 0.
        return app.exit(e) == 0 ? 0 : usageError;
    }

    if (show->parsed()) return RunShow(file, asJson);
    if (install->parsed()) return RunInstall(file, folder);
    if (unpack->parsed()) return RunUnpack(file);
    if (restore->parsed()) return RunRestore(folder);
    if (decode->parsed()) return RunDecode(file, out);
    return RunPack(file, out);
}
