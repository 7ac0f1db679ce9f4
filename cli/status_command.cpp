// status: the game as Rimsetter sees it, in one place: the game file, the backup, the
// cars Rimsetter installed, the slots and bytes another program changed. Read only.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/console_messages.h"
#include "config/windows_1252.h"
#include "install/game_file.h"
#include "install/game_state.h"
#include "platform/console_output.h"

namespace {

// The four words scripts see; every backup that is there but cannot be used is damaged.
const char* BackupWord(BackupState state) {
    // Any state other than the three named ones reads as "damaged".
    switch (state) {
    case BackupState::missing:
        return "missing";
    case BackupState::usable:
        return "usable";
    case BackupState::otherGame:
        return "other game";
    default:
        return "damaged";
    }
}

// An empty text becomes JSON null rather than "", so scripts can tell an unknown file or creator
// from a name.
nlohmann::ordered_json TextOrNull(const std::string& text) {
    return text.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(Windows1252ToUtf8(text));
}

// Slots split two ways: "other" ones list only their numbers, installed ones become full objects,
// and any other standing appears in neither list.
void PrintJson(const std::string& dataPath, const GameState& state) {
    nlohmann::ordered_json installed = nlohmann::ordered_json::array();
    nlohmann::ordered_json others = nlohmann::ordered_json::array();
    for (const GameSlot& slot : state.slots) {
        // Checked before the continue below, because a slot changed by another program is never an
        // installed one.
        if (slot.origin.standing == SlotStanding::other) others.push_back(slot.slot);
        if (slot.origin.standing != SlotStanding::installed) continue;
        installed.push_back({{"slot", slot.slot},
                             {"carName", Windows1252ToUtf8(slot.record.carName())},
                             {"mod",
                              {{"file", TextOrNull(slot.origin.file)},
                               {"creator", TextOrNull(slot.origin.creator)},
                               {"time", slot.origin.time}}}});
    }
    const nlohmann::ordered_json status = {
        {"gameFile", {{"path", TextOrNull(dataPath)}, {"packed", state.packed}, {"size", state.size}}},
        {"backup", BackupWord(state.backup)},
        {"history", state.journal == JournalState::usable    ? "usable"
                    : state.journal == JournalState::missing ? "missing"
                                                             : "damaged"},
        {"installed", installed},
        {"changedByOtherPrograms", others},
        {"outsideChanges", {{"bytes", state.outside.bytes}, {"ranges", state.outside.ranges}}}};
    PrintLine(stdout, status.dump(2), TextCoding::utf8);
}

void PrintText(const std::string& dataPath, const GameState& state) {
    // The same facts as the JSON for a person, such as "Installed: slot 3 NAME, from FILE by
    // CREATOR, TIME", where an empty file or creator drops its part.
    std::string text = "Game file: " + dataPath + " (" + (state.packed ? "packed" : "unpacked") + ", " +
                       std::to_string(state.size) + " bytes)\nBackup: " + BackupWord(state.backup);
    std::string others;
    for (const GameSlot& slot : state.slots) {
        // Builds a comma-separated list such as "4, 7", printed as "slot 4, 7", or "no slot" when
        // empty.
        if (slot.origin.standing == SlotStanding::other) others += (others.empty() ? "" : ", ") + std::to_string(slot.slot);
        if (slot.origin.standing != SlotStanding::installed) continue;
        text += "\nInstalled: slot " + std::to_string(slot.slot) + " " + PrintableConsoleText(slot.record.carName());
        if (!slot.origin.file.empty()) text += ", from " + PrintableConsoleText(slot.origin.file);
        if (!slot.origin.creator.empty()) text += " by " + PrintableConsoleText(slot.origin.creator);
        text += ", " + slot.origin.time;
    }
    text += "\nChanged by another program: " + (others.empty() ? std::string("no slot") : "slot " + others);
    text += "\nOutside changes: " + std::to_string(state.outside.bytes) + " bytes in " +
            std::to_string(state.outside.ranges) + " ranges";
    // Text output goes in the console's code page, while JSON stays UTF-8 for scripts.
    PrintLine(stdout, text, TextCoding::ansi);
}

int RunStatus(const std::string& gameFolder, bool asJson) {
    const GameState state = ReadGameState(gameFolder, false);
    // A game state that could not be read is reported, and its status returned, before anything is
    // printed to standard output.
    if (state.read.kind != OutcomeKind::done) return ReportOutcome(state.read);
    // Reasons go to standard error so that standard output holds only the report, and the JSON
    // stays parseable.
    if (!state.backupReason.empty()) PrintLine(stderr, state.backupReason, TextCoding::ansi);
    if (!state.journalReason.empty()) PrintLine(stderr, state.journalReason, TextCoding::ansi);
    const std::string dataPath = GlobalDataPath(gameFolder);
    if (asJson) {
        PrintJson(dataPath, state);
    } else {
        PrintText(dataPath, state);
    }
    // A damaged or missing backup or history is still status 0: the command reports state and
    // changes nothing.
    return 0;
}

}  // namespace

Command AddStatusCommand(CLI::App& app) {
    struct Options {
        std::string folder;
        bool asJson = false;
    };
    const auto options = std::make_shared<Options>();
    CLI::App* command = app.add_subcommand("status", "Tell what Rimsetter and other programs changed in the game");
    AddPath(command, "GAME_FOLDER", options->folder, "The game's install folder");
    command->add_flag("--json", options->asJson, "One JSON object instead of text");
    command->footer("Nothing is written. The backup is \"usable\", \"missing\", \"damaged\" or \"other game\" (the\n"
                    "game file was replaced since). A car counts as installed only while its slot holds the\n"
                    "record that the history says Rimsetter wrote there. \"outsideChanges\" counts the bytes\n"
                    "outside the car slots that differ from the backup, and the ranges they form.");
    // A folder that cannot be turned into the OS's form fails with 1, since 2 is kept for usage
    // errors.
    return {command, [options] {
                return NativeFolder(options->folder) ? RunStatus(options->folder, options->asJson) : 1;
            }};
}
