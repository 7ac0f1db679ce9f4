// show: the window's twelve property rows, aligned for a person, or one JSON object
// for scripts with the same rows and the values behind them as numbers.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/load_for_command.h"
#include "config/windows_1252.h"
#include "config/property_rows.h"
#include "config/record_fields.h"
#include "platform/console_output.h"

namespace {

// The shortest decimal that reads back as the same float, as a double: a diameter
// stored as 0.35f comes out as 0.35, not 0.3499999940395355. Infinities and NaN have
// no JSON form and come out as null.
nlohmann::ordered_json FloatNumber(float value) {
    char text[64];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    double number = 0;
    const std::from_chars_result read = std::from_chars(text, written.ptr, number);
    if (written.ec != std::errc() || read.ec != std::errc()) return nullptr;
    return number;
}

nlohmann::ordered_json Wheel(const CarConfig& record, const WheelField& wheel) {
    nlohmann::ordered_json values;
    for (const WheelValue& value : wheelValues) values[value.key] = FloatNumber(WheelValueOf(record, wheel, value));
    return values;
}

void PrintJson(const CarConfig& record, const std::string& creatorText, int32_t slot,
               const std::vector<PropertyRow>& rows) {
    nlohmann::ordered_json rowArray = nlohmann::ordered_json::array();
    for (const PropertyRow& row : rows) {
        rowArray.push_back({{"property", row.property}, {"value", Windows1252ToUtf8(row.value)}});
    }
    nlohmann::ordered_json object = {{"creator", Windows1252ToUtf8(creatorText)}, {"slot", slot}};
    for (const TextField& field : textFields) object[field.key] = Windows1252ToUtf8(TextOf(record, field));
    nlohmann::ordered_json wheels;
    for (const WheelField& wheel : wheelFields) wheels[wheel.key] = Wheel(record, wheel);
    object["wheels"] = wheels;
    object["rows"] = rowArray;
    PrintLine(stdout, object.dump(2), TextCoding::utf8);
}

// Values go out as the terminal expects them: in a Windows console as the characters
// the window shows; control characters as "?", as list --all shows them.
void PrintAligned(const std::vector<PropertyRow>& rows) {
    size_t width = 0;
    for (const PropertyRow& row : rows) width = std::max(width, row.property.size());
    for (const PropertyRow& row : rows) {
        const std::string property = row.property + std::string(width - row.property.size(), ' ');
        PrintLine(stdout, property + "  " + PrintableConsoleText(row.value), TextCoding::windows1252);
    }
}


int RunShow(const std::string& filePath, bool asJson) {
    std::string creatorText;
    int32_t slot = 0;
    const std::unique_ptr<CarConfig> record = LoadForCommand(filePath, creatorText, slot);
    if (!record) return 1;
    const std::vector<PropertyRow> rows = BuildPropertyRows(*record, creatorText);
    if (asJson) {
        PrintJson(*record, creatorText, slot, rows);
    } else {
        PrintAligned(rows);
    }
    return 0;
}

}  // namespace

Command AddShowCommand(CLI::App& app) {
    struct Options {
        std::string file;
        bool asJson = false;
    };
    const auto options = std::make_shared<Options>();
    CLI::App* command = app.add_subcommand("show", "Print the twelve property rows of a .u2cfg or .u2car file");
    AddPath(command, "FILE", options->file, "Configuration file, or an archive (.zip, .7z, .rar) that holds one");
    command->add_flag("--json", options->asJson, "One JSON object instead of aligned rows");
    return {command, [options] { return NativePaths({&options->file}) ? RunShow(options->file, options->asJson) : 1; }};
}
