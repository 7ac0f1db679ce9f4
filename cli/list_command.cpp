// list: the game's car slot table as it stands, read from GlobalB.lzc packed or not,
// and never written. The table's length is stored nowhere, so the listing stops at the
// first slot that does not hold a car's names (or, with --all, at the end of the file).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/console_messages.h"
#include "cli/game_folder.h"
#include "cli/listed_slots.h"
#include "cli/windows_1252.h"
#include "install/car_installer.h"
#include "install/slot_table.h"
#include "platform/file_system.h"

namespace {

enum class Change { unknown, same, changed };  // unknown: there is no backup to compare with

struct SlotRow {
    int32_t slot = 0;
    CarConfig record;
    Change change = Change::unknown;
};

bool Load(const std::string& path, PlainData& data) {
    if (ReadGlobalData(path, data) == 0) return true;
    ShowError("Unable to process the file: " + path);
    return false;
}

std::vector<SlotRow> Rows(const PlainData& data, const PlainData* backup, bool all) {
    std::vector<SlotRow> rows;
    SlotRow row;
    for (; row.slot < INT32_MAX && ReadSlotRecord(data, row.slot, row.record); ++row.slot) {
        if (!all && !HoldsCar(row.record)) break;
        if (backup) {
            CarConfig original;
            const bool same = ReadSlotRecord(*backup, row.slot, original) &&
                              std::memcmp(original.bytes, row.record.bytes, CarConfig::size) == 0;
            row.change = same ? Change::same : Change::changed;
        }
        rows.push_back(row);
    }
    return rows;
}

// Width on screen: UTF-8 continuation bytes take no column of their own.
size_t Columns(const std::string& text) {
    size_t columns = 0;
    for (const char c : text) columns += (static_cast<uint8_t>(c) & 0xC0) != 0x80;
    return columns;
}

void PrintTable(const std::vector<SlotRow>& rows) {
    std::vector<std::vector<std::string>> cells = {{"slot", "car name", "model name", "path", ""}};
    for (const SlotRow& row : rows) {
        cells.push_back({std::to_string(row.slot), PrintableConsoleText(row.record.carName()), PrintableConsoleText(row.record.modelName()),
                         PrintableConsoleText(row.record.path()), row.change == Change::changed ? "changed" : ""});
    }
    size_t widths[4] = {};
    for (const std::vector<std::string>& line : cells) {
        for (size_t i = 0; i < 4; ++i) widths[i] = std::max(widths[i], Columns(line[i]));
    }
    for (const std::vector<std::string>& line : cells) {
        std::string out = std::string(widths[0] - Columns(line[0]), ' ') + line[0];
        for (size_t i = 1; i < 5; ++i) {
            out += "  " + line[i];
            if (i < 4) out += std::string(widths[i] - Columns(line[i]), ' ');
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        std::printf("%s\n", out.c_str());
    }
}

void PrintJson(const std::vector<SlotRow>& rows) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const SlotRow& row : rows) {
        nlohmann::ordered_json changed = nullptr;
        if (row.change != Change::unknown) changed = row.change == Change::changed;
        array.push_back({{"slot", row.slot},
                         {"carName", Windows1252ToUtf8(row.record.carName())},
                         {"modelName", Windows1252ToUtf8(row.record.modelName())},
                         {"path", Windows1252ToUtf8(row.record.path())},
                         {"changed", changed}});
    }
    std::printf("%s\n", array.dump(2).c_str());
}

}  // namespace

int RunList(const std::string& gameFolder, bool asJson, bool all) {
    const std::string folder = WithTrailingSeparator(gameFolder);
    PlainData data;
    if (!Load(GlobalDataPath(folder), data)) return 1;
    PlainData backup;
    const bool hasBackup = PathExists(GlobalDataBackupPath(folder));
    if (hasBackup && !Load(GlobalDataBackupPath(folder), backup)) return 1;

    const std::vector<SlotRow> rows = Rows(data, hasBackup ? &backup : nullptr, all);
    if (asJson) {
        PrintJson(rows);
    } else {
        PrintTable(rows);
    }
    return 0;
}
