/*
 * Declaration helpers shared by the commands through CLI11. They cover a non-empty check for
 * paths, a help formatter, the mods-then-game-folder positional, the --sync flag, and the
 * conversion of given paths into the OS's form before a command runs.
 */
#include "cli/command_options.h"

#include <algorithm>

#include "platform/command_line.h"
#include "report/unusable_name.h"

const CLI::Validator& NonEmpty() {
    // One validator shared by every option; CLI11 takes an empty returned string as valid and any
    // other string as the error text.
    static const CLI::Validator nonEmpty(
        [](std::string& value) { return value.empty() ? std::string("must not be empty") : std::string(); }, "", "");
    return nonEmpty;
}

CLI::Option* AddPath(CLI::App* command, const std::string& name, std::string& value, const std::string& what) {
    return command->add_option(name, value, what)->required()->check(NonEmpty());
}

namespace {

class Formatter final : public CLI::Formatter {
public:
    std::string make_option_usage(const CLI::Option* option) const override {
        const std::string name = make_option_name(option, true);
        // Names holding "..." print as they are, bracketed when optional; every other option keeps
        // the base usage form.
        if (name.find("...") == std::string::npos) return CLI::Formatter::make_option_usage(option);
        return option->get_required() ? name : "[" + name + "]";
    }
};

}  // namespace

std::shared_ptr<CLI::Formatter> UsageFormatter() { return std::make_shared<Formatter>(); }

CLI::Option* AddModsAndGameFolder(CLI::App* command, std::vector<std::string>& paths, const std::string& what) {
    // expected(2, -1) means at least one mod plus the folder, with no upper bound.
    return command->add_option("MOD... GAME_FOLDER", paths, what)
        ->required()
        ->expected(2, -1)
        ->check(NonEmpty());
}

std::string TakeGameFolder(std::vector<std::string>& paths) {
    // Needs a non-empty paths, which the parser's minimum of two ensures: from "a.u2car b.u2car
    // game" it returns "game" and leaves the two mods.
    std::string folder = paths.back();
    paths.pop_back();
    return folder;
}

void AddSync(CLI::App* command, bool& sync) {
    command->add_flag("--sync", sync, "Return only once the written file is on the disk");
}

Durability DurabilityOf(bool sync) { return sync ? Durability::synced : Durability::cached; }

bool NativePaths(std::initializer_list<std::string*> paths) {
    // all_of stops at the first failing path, so any later paths stay as given.
    return std::all_of(paths.begin(), paths.end(), [](std::string* path) { return NativePath(*path); });
}

bool NativePaths(std::vector<std::string>& paths) {
    return std::all_of(paths.begin(), paths.end(), [](std::string& path) { return NativePath(path); });
}

bool NativeFolder(std::string& folder) {
    folder = FolderArgument(folder);
    return NativePath(folder);
}
