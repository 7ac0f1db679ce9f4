// pack: a file as one JDLZ container block made by our encoder, written whole or not
// at all.
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/console_messages.h"
#include "codec/jdlz_encoder.h"
#include "install/atomic_file.h"
#include "install/file_bytes.h"

namespace {

int RunPack(const std::string& inPath, const std::string& outPath, Durability durability) {
    FileBytes data;
    if (const SystemError cause = ReadFileWhole(inPath, data); cause.Failed()) {
        ShowSystemError("Failed to open the file: " + inPath, cause);
        return 1;
    }
    // A block of nothing does not decode: the game reads a size of 0 as failure.
    if (data.size == 0) {
        ShowError("The file is empty: " + inPath);
        return 1;
    }
    // The header's size fields are 32 bits wide, and the block can outgrow its data
    // by one flag byte in eight.
    if (data.size > (UINT32_MAX - 64) / 9 * 8) {
        ShowError("The file is too large for one container block: " + inPath);
        return 1;
    }
    std::vector<uint8_t> block;
    try {
        block = EncodeJdlz(data.bytes.get(), data.size);
    } catch (const std::bad_alloc&) {
        ShowError("Not enough memory to pack the file: " + inPath);
        return 1;
    }
    if (const SystemError cause = WriteFileWhole(outPath, block.data(), block.size(), durability); cause.Failed()) {
        ShowSystemError("Failed to write the file: " + outPath, cause);
        return 1;
    }
    ShowDone("JDLZ block written (" + std::to_string(block.size()) + " bytes): " + outPath);
    return 0;
}

}  // namespace

Command AddPackCommand(CLI::App& app) {
    struct Options {
        std::string in;
        std::string out;
        bool sync = false;
    };
    const auto options = std::make_shared<Options>();
    CLI::App* command = app.add_subcommand("pack", "Pack a file into one JDLZ container block");
    AddPath(command, "IN_FILE", options->in, "Plain data");
    AddPath(command, "OUT_FILE", options->out, "Where the block goes");
    AddSync(command, options->sync);
    return {command, [options] {
                if (!NativePaths({&options->in, &options->out})) return 1;
                return RunPack(options->in, options->out, DurabilityOf(options->sync));
            }};
}
