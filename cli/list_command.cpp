// list: the game's car slot table as it stands, read from GlobalB.lzc packed or not,
// and never written. The table's length is stored nowhere, so the listing stops at the
// first slot that does not hold a car's names (or, with --all, at the end of the file).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/aligned_table.h"
#include "cli/commands.h"
#include "cli/console_messages.h"
#include "config/windows_1252.h"
#include "install/game_file.h"
#include "install/game_state.h"
#include "platform/console_output.h"
#include "report/show_outcome.h"

namespace {

// "installed: FILE" names the mod that put the car there, when the history knows it.
std::string StateCell(const SlotOrigin& origin) {
    // An installed slot whose history names no file falls through and shows only the plain
    // standing text.
    if (origin.standing == SlotStanding::installed && !origin.file.empty()) {
        return std::string("installed: ") + PrintableConsoleText(origin.file);
    }
    return SlotStandingText(origin.standing);
}

// The mark column is titled only where there is a backup to compare with.
void PrintTable(const std::vector<GameSlot>& rows) {
    // The header is "changed" when at least one row could be compared with the backup. Otherwise
    // the title is empty, and so is every cell in that column, because only SlotState::changed
    // fills one.
    const bool compared = std::any_of(rows.begin(), rows.end(),
                                      [](const GameSlot& row) { return row.state != SlotState::unknown; });
    std::vector<std::vector<std::string>> cells = {
        {"slot", "car name", "model name", "path", compared ? "changed" : "", "state"}};
    for (const GameSlot& row : rows) {
        cells.push_back({std::to_string(row.slot), PrintableConsoleText(row.record.carName()),
                         PrintableConsoleText(row.record.modelName()), PrintableConsoleText(row.record.path()),
                         row.state == SlotState::changed ? "changed" : "", StateCell(row.origin)});
    }
    PrintAlignedTable(cells, true);
}

// Empty text becomes null, so JSON readers see a missing value rather than "".
nlohmann::ordered_json TextOrNull(const std::string& text) {
    return text.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(Windows1252ToUtf8(text));
}

void PrintJson(const std::vector<GameSlot>& rows) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const GameSlot& row : rows) {
        // null when the slot could not be compared with a backup; otherwise true or false.
        nlohmann::ordered_json changed = nullptr;
        if (row.state != SlotState::unknown) changed = row.state == SlotState::changed;
        nlohmann::ordered_json item = {{"slot", row.slot},
                                       {"carName", Windows1252ToUtf8(row.record.carName())},
                                       {"modelName", Windows1252ToUtf8(row.record.modelName())},
                                       {"path", Windows1252ToUtf8(row.record.path())},
                                       {"changed", changed},
                                       {"state", TextOrNull(SlotStandingText(row.origin.standing))}};
        // Only an installed slot gets a mod object. Its file and creator may still be null when
        // the history lacks them, and time is passed through as stored.
        if (row.origin.standing == SlotStanding::installed) {
            item["mod"] = {{"file", TextOrNull(row.origin.file)},
                           {"creator", TextOrNull(row.origin.creator)},
                           {"time", row.origin.time}};
        }
        array.push_back(item);
    }
    PrintLine(stdout, array.dump(2), TextCoding::utf8);
}


// The game is read once, with all deciding whether the slots stop at the table's end or at the end
// of the file. A failed read is reported and returned before anything is printed.
int RunList(const std::string& gameFolder, bool asJson, bool all) {
    const GameState state = ReadGameState(gameFolder, all);
    if (state.read.kind != OutcomeKind::done) {
        return ReportOutcome(state.read);
    }
    // The cars are listed all the same, as the garage lists them, only not compared.
    if (!state.backupReason.empty()) {
        PrintLine(stderr,
                  WithReason("Not compared with the backup, which cannot be used: " + GlobalDataBackupPath(gameFolder),
                             state.backupReason),
                  TextCoding::ansi);
    }
    if (!state.journalReason.empty()) PrintLine(stderr, state.journalReason, TextCoding::ansi);
    // Printed only when some bytes were changed by something else.
    if (state.outside.bytes > 0) PrintLine(stderr, OutsideChangesNote(state.outside), TextCoding::ansi);
    if (asJson) {
        PrintJson(state.slots);
    } else {
        PrintTable(state.slots);
    }
    return 0;
}

}  // namespace

Command AddListCommand(CLI::App& app) {
    struct Options {
        std::string folder;
        bool asJson = false;
        bool all = false;
    };
    // Shared with the callback, which outlives this function and reads the parsed folder and
    // flags.
    const auto options = std::make_shared<Options>();
    CLI::App* command = app.add_subcommand("list", "List the cars in the slot table of the game's GlobalB.lzc");
    AddPath(command, "GAME_FOLDER", options->folder, "The game's install folder");
    command->add_flag("--json", options->asJson, "One JSON array instead of aligned columns");
    command->add_flag("--all", options->all, "List every whole slot up to the end of the file");
    command->footer("GlobalB.lzc is read packed or not and never written. Each line gives the slot number, car\n"
                    "name, model name and path; where GlobalB.lzc.bak exists, a slot that differs from it is\n"
                    "marked \"changed\" (in JSON \"changed\" is true or false, or null without a backup).\n"
                    "The state column tells where each car came from: \"original\" (the backup's car),\n"
                    "\"installed\" (the record Rimsetter last wrote there, with its mod's file when known) or\n"
                    "\"other\" (another program changed it); empty without a usable backup. In JSON \"state\"\n"
                    "is one of those or null, and an installed slot has \"mod\": {\"file\", \"creator\", \"time\"}.\n"
                    "The table's length is stored nowhere: the list starts at byte 7101712 and stops at the\n"
                    "end of the file or before the first slot whose model name or path is not non-empty\n"
                    "printable text ending in a NUL inside its field. --all lists every whole slot instead.");
    // A refused folder gives 1 without reading anything.
    return {command, [options] {
                return NativeFolder(options->folder) ? RunList(options->folder, options->asJson, options->all) : 1;
            }};
}
