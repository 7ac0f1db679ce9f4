/*
 * Helpers shared by the command-line tests: text helpers even out the program's line ends, byte
 * helpers build and decode container blocks, and LoadSample reads a file through the core's
 * loader. The Cli fixture writes one demo folder per suite into a static ScratchDir and copies it
 * into each test's own work_ folder. Run starts the program as a child process.
 */
#include "tests/cli/cli_fixture.h"

#include <algorithm>
#include <sstream>

#include "codec/codec.h"
#include "codec/container_header.h"
#include "config/car_config_loader.h"
#include "report/reported_operations.h"
#include "tests/support/message_recorder.h"
#include "tools/demo_game.h"

namespace fs = std::filesystem;

std::string WithoutCr(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

std::string AsWritten(const std::string& text) {
#ifdef _WIN32
    std::string written;
    for (const char c : text) written += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return written;
#else
    return text;
#endif
}

std::string FirstLineOf(const std::string& text) {
    const std::string plain = WithoutCr(text);
    // Without any "\n", find gives npos, and npos + 1 wraps to 0, so the result is empty; for
    // "a\n\nb" it is "a\n".
    return plain.substr(0, plain.find('\n') + 1);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(WithoutCr(text));
    // getline drops each line end and adds no element after a final one: "a\n\nb\n" gives {"a",
    // "", "b"}.
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    names.erase("GlobalB.lzc.lock");
    names.erase("Rimsetter");
    return names;
}

Bytes FromText(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes DecodeWhole(const Bytes& block) {
    const ContainerHeader header = ReadContainerHeader(block.data());
    Bytes out(header.uncompressedSize);
    EXPECT_NE(Decode(block.data(), block.size(), out.data(), out.size()), 0u);
    return out;
}

Sample LoadSample(const std::string& path) {
    Sample sample;
    sample.record = LoadCarConfig(path, sample.creator, sample.slot);
    EXPECT_TRUE(sample.record) << path;
    EXPECT_TRUE(TakeMessageTexts().empty()) << path;
    return sample;
}

void Cli::SetUpTestSuite() {
    demo_ = std::make_unique<ScratchDir>();
    std::string error;
    ASSERT_TRUE(WriteDemoFolder(demo_->Root().string(), 1, error)) << error;
}

void Cli::TearDownTestSuite() { demo_.reset(); }

// The members are built before this body runs, so work_ exists here, and each test starts from an
// unchanged copy under work_/demo.
Cli::Cli() { fs::copy(demo_->Root(), work_.Root() / "demo", fs::copy_options::recursive); }

ChildResult Cli::Run(const std::vector<std::string>& args) {
    return RunChild(cliProgram, args, captures_.Root().string());
}

std::string Cli::Path(const std::string& relative) const {
    return (work_.Root() / relative).make_preferred().string();
}
