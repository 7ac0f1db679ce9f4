/*
 * Prints the rows line by line with every column but the last padded to its widest cell, counted
 * in characters rather than bytes, and with trailing spaces trimmed.
 */
#include "cli/aligned_table.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/console_output.h"

namespace {

// Width on screen: UTF-8 continuation bytes take no column of their own.
size_t Columns(const std::string& text) {
    size_t columns = 0;
    // Every byte not of the form 10xxxxxx counts: "é" is the two bytes C3 A9, which make one
    // column.
    for (const char c : text) columns += (static_cast<uint8_t>(c) & 0xC0) != 0x80;
    return columns;
}

}  // namespace

void PrintAlignedTable(const std::vector<std::vector<std::string>>& rows, bool numberFirst) {
    if (rows.empty()) return;
    // Each row needs at least as many cells as the titles row; the last column gets no width
    // because it is never padded.
    const size_t count = rows.front().size();
    std::vector<size_t> widths(count);
    for (const std::vector<std::string>& line : rows) {
        for (size_t i = 0; i + 1 < count; ++i) widths[i] = std::max(widths[i], Columns(line[i]));
    }
    for (const std::vector<std::string>& line : rows) {
        const std::string padding(widths[0] - Columns(line[0]), ' ');
        // The padding goes before the first cell to right-align numbers, and after it otherwise.
        std::string out = numberFirst ? padding + line[0] : line[0] + padding;
        for (size_t i = 1; i < count; ++i) {
            out += "  " + line[i];
            if (i + 1 < count) out += std::string(widths[i] - Columns(line[i]), ' ');
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        PrintLine(stdout, out, TextCoding::windows1252);
    }
}
