// diff: what installing these mods would do, as the garage's "Install mods" window
// shows it, without writing anything: one row per mod with the car in its slot now,
// what would change, and whether the install would take it.
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/aligned_table.h"
#include "cli/commands.h"
#include "config/windows_1252.h"
#include "config/record_fields.h"
#include "install/install_preview.h"
#include "install/outcome.h"
#include "platform/console_output.h"
#include "platform/path_names.h"
#include "report/show_outcome.h"

namespace {

// Builds one JSON key per entry of textFields, in that order, since ordered_json keeps insertion
// order; each value is the record's Windows-1252 text converted to UTF-8.
nlohmann::ordered_json Car(const CarConfig& record) {
    nlohmann::ordered_json car;
    for (const TextField& field : textFields) car[field.key] = Windows1252ToUtf8(TextOf(record, field));
    return car;
}

// shownPaths is indexed by row.given, so it must hold one entry for each path the rows were built
// from. A row taken from inside an archive gets its entry name appended after a UTF-8 separator.
void PrintJson(const std::vector<PlanRow>& rows, const std::vector<std::string>& shownPaths) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (size_t i = 0; i < rows.size(); ++i) {
        const PlanRow& row = rows[i];
        // All four stay JSON null unless the row fills them. A mod that did not load has no slot,
        // no mod car and no current car, but it still gets a row with its file, ready false and a
        // reason.
        nlohmann::ordered_json slot = nullptr;
        nlohmann::ordered_json now = nullptr;
        nlohmann::ordered_json mod = nullptr;
        nlohmann::ordered_json changes = nullptr;
        if (row.loaded) {
            slot = row.slot;
            mod = Car(row.mod);
            mod["creator"] = Windows1252ToUtf8(row.creator);
        }
        // The current car is shown only when its slot lies inside the game file. An empty state
        // text becomes null rather than "", as happens when there is nothing to compare with.
        if (row.loaded && row.slotInFile) {
            now = Car(row.current);
            const std::string state = SlotStateText(row.currentState);
            now["state"] = state.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(state);
        }
        // Changes are listed only for a ready row; a refused row gives null here and its reason
        // below.
        if (row.ready) changes = row.changes;
        // JSON is UTF-8 on every system, whatever the console's mark is.
        const std::string file = shownPaths[row.given] + (row.entry.empty() ? "" : " \xE2\x80\xBA " + row.entry);
        array.push_back({{"file", file},
                         {"slot", slot},
                         {"nowInSlot", now},
                         {"mod", mod},
                         {"changes", changes},
                         {"ready", row.ready},
                         {"reason", row.ready ? nlohmann::ordered_json(nullptr)
                                              : nlohmann::ordered_json(Windows1252ToUtf8(row.reason))}});
    }
    // Indented by two spaces and always printed as UTF-8, whatever the console uses.
    PrintLine(stdout, array.dump(2), TextCoding::utf8);
}

// The header is "File" followed by previewColumnTitles, and each row is its label followed by the
// previewColumnCount cells from PreviewCells, so every line has the same number of columns.
void PrintTable(const std::vector<PlanRow>& rows) {
    std::vector<std::vector<std::string>> lines(1, {"File"});
    lines[0].insert(lines[0].end(), previewColumnTitles.begin(), previewColumnTitles.end());
    for (const PlanRow& row : rows) {
        std::vector<std::string> line = {PrintableConsolePathText(row.label)};
        const std::array<std::string, previewColumnCount> cells = PreviewCells(row);
        for (size_t i = 0; i < cells.size(); ++i) {
            // The result names files; the other cells hold the records' texts.
            line.push_back(i == cells.size() - 1 ? PrintableConsolePathText(cells[i]) : PrintableConsoleText(cells[i]));
        }
        lines.push_back(line);
    }
    PrintAlignedTable(lines, false);
}


// Any outcome that ShowOutcome does not accept gives status 1 with nothing printed. Otherwise
// every row is printed first, including refused rows. The status is then 0 only when no row is
// refused, and an empty rows vector also gives 0.
int RunDiff(const std::vector<std::string>& modPaths, const std::vector<std::string>& shownPaths,
            const std::string& gameFolder, bool asJson) {
    std::vector<PlanRow> rows;
    if (!ShowOutcome(PreviewInstall(WithTrailingSeparator(gameFolder), modPaths, rows))) return 1;
    if (asJson) {
        PrintJson(rows, shownPaths);
    } else {
        PrintTable(rows);
    }
    for (const PlanRow& row : rows) {
        if (!row.ready) return 1;
    }
    return 0;
}

}  // namespace

Command AddDiffCommand(CLI::App& app) {
    struct Options {
        std::vector<std::string> paths;
        bool asJson = false;
    };
    // Held in a shared_ptr so that the returned callback keeps alive the storage CLI11 parses
    // into, after this function has returned.
    const auto options = std::make_shared<Options>();
    CLI::App* command = app.add_subcommand("diff", "Show what installing these mods would change, writing nothing");
    AddModsAndGameFolder(command, options->paths, "Configuration files or archives, then the game's install folder");
    command->add_flag("--json", options->asJson, "One JSON array instead of aligned columns");
    command->footer("One row per MOD: the slot it is for, the car in that slot now (original or changed next to\n"
                    "GlobalB.lzc.bak, when that is a whole copy of the game file), the mod's car and creator,\n"
                    "the properties that would change, and whether install would take it (\"ready\") or why\n"
                    "not: the slot holds another car, the file does not load, or two mods are for one slot.\n"
                    "GlobalB.lzc is read packed or not and never written. Exit status 0 when every MOD is\n"
                    "ready, 1 when any is refused or the game cannot be read. An archive gives one row per\n"
                    "car file in it, and a refused row when it holds none or cannot be read.");
    return {command, [options] {
                // Works on a copy, because TakeGameFolder changes the vector it is given;
                // options->paths keeps the list as it was parsed.
                std::vector<std::string> mods = options->paths;
                std::string folder = TakeGameFolder(mods);
                // JSON names the mods as they were typed.
                const std::vector<std::string> shownMods = mods;
                // The mod paths are not checked when the folder is refused. Either refusal gives 1
                // and runs nothing.
                return NativeFolder(folder) && NativePaths(mods) ? RunDiff(mods, shownMods, folder, options->asJson) : 1;
            }};
}
