// list: the game's car slot table as it stands, read from GlobalB.lzc packed or not,
// and never written. The table's length is stored nowhere, so the listing stops at the
// first slot that does not hold a car's names (or, with --all, at the end of the file).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/aligned_table.h"
#include "cli/commands.h"
#include "cli/windows_1252.h"
#include "install/game_file.h"
#include "install/game_state.h"
#include "platform/console_output.h"
#include "report/show_outcome.h"

namespace {

void PrintTable(const std::vector<ListedSlot>& rows) {
    std::vector<std::vector<std::string>> cells = {{"slot", "car name", "model name", "path", ""}};
    for (const ListedSlot& row : rows) {
        cells.push_back({std::to_string(row.slot), PrintableConsoleText(row.record.carName()),
                         PrintableConsoleText(row.record.modelName()), PrintableConsoleText(row.record.path()),
                         row.state == SlotState::changed ? "changed" : ""});
    }
    PrintAlignedTable(cells, true);
}

void PrintJson(const std::vector<ListedSlot>& rows) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const ListedSlot& row : rows) {
        nlohmann::ordered_json changed = nullptr;
        if (row.state != SlotState::unknown) changed = row.state == SlotState::changed;
        array.push_back({{"slot", row.slot},
                         {"carName", Windows1252ToUtf8(row.record.carName())},
                         {"modelName", Windows1252ToUtf8(row.record.modelName())},
                         {"path", Windows1252ToUtf8(row.record.path())},
                         {"changed", changed}});
    }
    PrintLine(stdout, array.dump(2), TextCoding::utf8);
}

}  // namespace

int RunList(const std::string& gameFolder, bool asJson, bool all) {
    const GameState state = ReadGameState(gameFolder, all);
    if (state.read.kind != OutcomeKind::done) {
        ShowOutcome(state.read);
        return ExitStatus(state.read);
    }
    // The cars are listed all the same, as the garage lists them, only not compared.
    if (!state.backupReason.empty()) {
        PrintLine(stderr,
                  WithReason("Not compared with the backup, which cannot be used: " + GlobalDataBackupPath(gameFolder),
                             state.backupReason),
                  TextCoding::ansi);
    }
    if (asJson) {
        PrintJson(state.slots);
    } else {
        PrintTable(state.slots);
    }
    return 0;
}
