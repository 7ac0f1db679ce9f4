// rimsetter-cli: the core's commands for scripts and for players without the window.
// The interface is stable: exit 0 on success, 1 when the command fails, 2 for a usage
// error; "unpack" exits with the unpacking code itself (callers rely on it), where 2
// means an empty file.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "platform/command_line.h"
#include "platform/console_output.h"

namespace {

// An empty path would name the current folder or the file system's root.
const CLI::Validator nonEmpty(
    [](std::string& value) { return value.empty() ? std::string("must not be empty") : std::string(); }, "", "");

CLI::Option* AddPath(CLI::App* command, const std::string& name, std::string& value, const std::string& what) {
    return command->add_option(name, value, what)->required()->check(nonEmpty);
}

// Every command with what runs it: a command is added and dispatched in one place, so
// none can be parsed and then fall through to another.
struct Command {
    CLI::App* app;
    std::function<int()> run;
};

CLI::App* Add(CLI::App& app, std::vector<Command>& commands, const char* name, std::function<int()> run,
              const char* description) {
    CLI::App* command = app.add_subcommand(name, description);
    commands.push_back({command, std::move(run)});
    return command;
}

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
    app.footer("Exit status: 0 success, 1 failure (the reason on standard error), 2 wrong arguments (with\n"
               "the usage). unpack has codes of its own, where 2 means an empty file: see unpack --help.\n"
               "\n"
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
    bool all = false;
    std::vector<std::string> installPaths;
    std::vector<std::string> mods;  // diff's, and the same as typed for its rows
    std::vector<std::string> shownMods;
    std::string slotText;
    std::string creator;
    std::vector<std::string> assignments;
    std::string uninstallSlot;
    CLI::Option* slotOption = nullptr;
    std::vector<Command> commands;

    CLI::App* show = Add(app, commands, "show", [&] { return RunShow(file, asJson); },
                        "Print the twelve property rows of a .u2cfg or .u2car file");
    AddPath(show, "FILE", file, "Configuration file, or an archive (.zip, .7z, .rar) that holds one");
    show->add_flag("--json", asJson, "One JSON object instead of aligned rows");

    CLI::App* install = Add(app, commands, "install", [&] { return RunInstall(installPaths, folder); },
                        "Write car configurations into their slots of the game's data");
    install->add_option("FILE... GAME_FOLDER", installPaths,
                        "Configuration files or archives (.zip, .7z, .rar), then the game's install folder\n"
                        "(the one holding GLOBAL)")
        ->required()
        ->expected(2, -1)
        ->check(nonEmpty);
    install->footer("With several files, every one is checked first and all are written at once: when any is\n"
                    "refused (another car in its slot, no such slot, two files for one slot, a file that\n"
                    "does not load), nothing is written and each refusal is named (exit status 1).\n"
                    "An archive's car files (.u2car and .u2cfg, in any folder) are read from it, never\n"
                    "unpacked, and installed like the loose files; each is named by the archive and its path in it.");

    CLI::App* unpack = Add(app, commands, "unpack", [&] { return RunUnpack(file); },
                        "Unpack a packed GlobalB.lzc in place; the exit status is its code");
    AddPath(unpack, "GLOBAL_FILE", file, "The global data file");
    unpack->footer("Exit status of unpack, unlike the other commands: 0 unpacked or nothing to do, 1 cannot\n"
                   "be opened, 2 empty, 4 cannot be decoded, 5 cannot be written; wrong arguments give 2 too.\n"
                   "The packed file is first kept as GLOBAL_FILE.bak (never overwritten), so that restore\n"
                   "gives it back; a .bak that is no whole game file is refused with 5.");

    CLI::App* restore = Add(app, commands, "restore", [&] { return RunRestore(folder); },
                        "Put back the GlobalB.lzc saved by the first install");
    AddPath(restore, "GAME_FOLDER", folder, "The game's install folder");

    CLI::App* decode = Add(app, commands, "decode", [&] { return RunDecode(file, out); },
                        "Decode one JDLZ, HUFF, RFPK, COMP or RAWW container block");
    AddPath(decode, "BLOCK_FILE", file, "Container block");
    AddPath(decode, "OUT_FILE", out, "Where the decoded bytes go");

    CLI::App* pack = Add(app, commands, "pack", [&] { return RunPack(file, out); },
                        "Pack a file into one JDLZ container block");
    AddPath(pack, "IN_FILE", file, "Plain data");
    AddPath(pack, "OUT_FILE", out, "Where the block goes");

    CLI::App* list = Add(app, commands, "list", [&] { return RunList(folder, asJson, all); },
                        "List the cars in the slot table of the game's GlobalB.lzc");
    AddPath(list, "GAME_FOLDER", folder, "The game's install folder");
    list->add_flag("--json", asJson, "One JSON array instead of aligned columns");
    list->add_flag("--all", all, "List every whole slot up to the end of the file");
    list->footer("GlobalB.lzc is read packed or not and never written. Each line gives the slot number, car\n"
                 "name, model name and path; where GlobalB.lzc.bak exists, a slot that differs from it is\n"
                 "marked \"changed\" (in JSON \"changed\" is true or false, or null without a backup).\n"
                 "The table's length is stored nowhere: the list starts at byte 7101712 and stops at the\n"
                 "end of the file or before the first slot whose model name or path is not non-empty\n"
                 "printable text ending in a NUL inside its field. --all lists every whole slot instead.");

    CLI::App* exportCommand = Add(app, commands, "export", [&] { return RunExport(folder, slotText, out, creator, all); },
                        "Write the car in one slot of the game as a configuration file");
    AddPath(exportCommand, "GAME_FOLDER", folder, "The game's install folder");
    exportCommand->add_option("SLOT", slotText, "Slot number, 0 or more")->required();
    AddPath(exportCommand, "OUT_FILE", out, "A .u2cfg or .u2car file, written whole or not at all");
    exportCommand->add_option("--creator", creator, "Creator text for the file's header (UTF-8)");
    exportCommand->add_flag("--all", all, "Take any whole slot up to the end of the file, as list --all shows");
    exportCommand->footer("The format follows OUT_FILE's extension. GlobalB.lzc is read packed or not and never\n"
                          "written. The creator text is stored in Windows-1252: at most 191 characters in a\n"
                          ".u2cfg file, 31 in a .u2car file. A slot past the table that list shows is refused\n"
                          "(exit status 1) unless --all is given.");

    CLI::App* set = Add(app, commands, "set", [&] { return RunSet(file, assignments, out); },
                        "Change fields of a configuration file");
    AddPath(set, "FILE", file, "A .u2cfg or .u2car file");
    set->add_option("KEY=VALUE", assignments, "Fields to change")->required();
    set->add_option("--output", out, "Write the result here instead of over FILE")->check(nonEmpty);
    set->footer("Keys, as show --json names them: creator, slot, carName, modelName, path, and\n"
                "frontLeft.x, frontLeft.y, frontLeft.z, frontLeft.diameter, and the same for frontRight,\n"
                "rearLeft and rearRight. Texts are UTF-8 and are stored in Windows-1252: printable\n"
                "characters only, at most 95 for carName, 63 for modelName, 127 for path, 191 for the\n"
                "creator of a .u2cfg and 31 for that of a .u2car; modelName and path not empty. Numbers are\n"
                "finite decimals (1.5, -0.25, 1e-05); slot is a whole number from 0 to 2147483647.\n"
                "The file keeps its format and every byte that no key names. A bad key or value is\n"
                "refused with exit status 2 and nothing is written; the file is replaced whole or not\n"
                "at all. --output must have the same extension as FILE.");

    CLI::App* uninstall = Add(
        app, commands, "uninstall",
        [&] {
            return slotOption->count() > 0 ? RunUninstallSlot(uninstallSlot, folder) : RunUninstall(file, folder);
        },
        "Take this configuration's car back out of the game");
    // FILE GAME_FOLDER, or --slot N GAME_FOLDER: with --slot the one path lands in `file`.
    uninstall->add_option("FILE", file, "The configuration file that was installed (not with --slot)")
        ->check(nonEmpty);
    uninstall->add_option("GAME_FOLDER", folder, "The game's install folder")->check(nonEmpty);
    slotOption =
        uninstall->add_option("--slot", uninstallSlot, "Put back this slot, whatever car it holds, instead of FILE's");
    uninstall->footer("The slot gets back the bytes that GlobalB.lzc.bak holds there; every other byte, and so\n"
                      "every other installed car, stays. Refused (exit status 1, nothing changed) without a\n"
                      "backup that is a whole copy of the game file, or when the slot does not hold this\n"
                      "configuration's car (the same path, letter case aside, as install checks).\n"
                      "uninstall --slot N GAME_FOLDER takes no FILE and puts back slot N whatever it holds.");

    CLI::App* diff = Add(app, commands, "diff", [&] { return RunDiff(mods, shownMods, folder, asJson); },
                         "Show what installing these mods would change, writing nothing");
    diff->add_option("MOD... GAME_FOLDER", mods, "Configuration files or archives, then the game's install folder")
        ->required()
        ->expected(2, -1)
        ->check(nonEmpty);
    diff->add_flag("--json", asJson, "One JSON array instead of aligned columns");
    diff->footer("One row per MOD: the slot it is for, the car in that slot now (original or changed next to\n"
                 "GlobalB.lzc.bak, when that is a whole copy of the game file), the mod's car and creator,\n"
                 "the properties that would change, and whether install would take it (\"ready\") or why\n"
                 "not: the slot holds another car, the file does not load, or two mods are for one slot.\n"
                 "GlobalB.lzc is read packed or not and never written. Exit status 0 when every MOD is\n"
                 "ready, 1 when any is refused or the game cannot be read. An archive gives one row per\n"
                 "car file in it, and a refused row when it holds none or cannot be read.");

    CLI::App* demo = Add(app, commands, "demo", [&] { return RunDemo(folder); },
                        "Write a demo game folder and sample configurations to practise on");
    AddPath(demo, "FOLDER", folder, "Where FOLDER/game and FOLDER/samples are made");
    demo->footer("FOLDER/game/GLOBAL/GlobalB.lzc is a packed game file of our own with 40 cars in its slot\n"
                 "table, not the game's; FOLDER/samples holds slot03.u2car and slot07.u2cfg, which install,\n"
                 "other_car.u2car, whose slot holds another car, and broken.u2car, which does not load.\n"
                 "Refused (exit status 1) when FOLDER/game or FOLDER/samples exists already.");

    // Parsed from UTF-8 everywhere; paths go back to the OS's form below.
    std::vector<std::string> args = Utf8Arguments(argc, argv);
    if (!args.empty() && IsUnknownCommand(commands, args[0])) {
        PrintLine(stderr, "ERROR: Unknown command: " + args[0], TextCoding::utf8);
        std::fputs(app.help().c_str(), stderr);
        return usageError;
    }
    std::reverse(args.begin(), args.end());
    try {
        app.parse(args);
        if (uninstall->parsed()) {
            const bool bySlot = slotOption->count() > 0;
            if (bySlot && !folder.empty()) throw CLI::ArgumentMismatch("With --slot give only GAME_FOLDER");
            if (file.empty() || (!bySlot && folder.empty())) {
                throw CLI::RequiredError(bySlot ? "GAME_FOLDER" : "FILE and GAME_FOLDER");
            }
            if (bySlot) folder = file;
        }
    } catch (const CLI::ParseError& e) {
        // --help and --version end here too, with status 0.
        return app.exit(e) == 0 ? 0 : usageError;
    }

    // The last path of install and diff is the game folder.
    for (std::vector<std::string>* paths : {&installPaths, &mods}) {
        if (paths->empty()) continue;
        folder = paths->back();
        paths->pop_back();
    }
    folder = FolderArgument(folder);
    if (!NativePath(file) || !NativePath(folder) || !NativePath(out)) return 1;
    shownMods = mods;
    for (std::vector<std::string>* paths : {&installPaths, &mods}) {
        for (std::string& path : *paths) {
            if (!NativePath(path)) return 1;
        }
    }
    for (const Command& command : commands) {
        if (command.app->parsed()) return command.run();
    }
    return usageError;
}
