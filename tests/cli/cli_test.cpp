// Guards rimsetter-cli from the outside: the real binary runs as a child process on a
// copy of the demo game folder (natively, and as the Windows build under Wine). It
// checks every command's success path, each exit status and text, the JSON shape, and
// that failed commands leave no file behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "codec/byte_order.h"
#include "codec/container_header.h"
#include "config/car_config_loader.h"
#include "config/config_file_format.h"
#include "tests/cli/cli_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scratch_dir.h"
#include "tools/demo_game.h"

namespace {

namespace fs = std::filesystem;

// Each command name only has to occur somewhere in the top-level help; the version line is
// compared whole once its CRs are removed.
TEST_F(Cli, HelpAndVersionExitWithZero) {
    const ChildResult help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* command :
         {"show", "install", "unpack", "restore", "decode", "pack", "list", "export", "set", "uninstall", "demo",
          "diff"}) {
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
    }
    const ChildResult version = Run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // RIMSETTER_VERSION is joined to the literals beside it at compile time, so it must expand to
    // a string literal.
    EXPECT_EQ(WithoutCr(version.out), "rimsetter-cli " RIMSETTER_VERSION "\n");
    const ChildResult showHelp = Run({"show", "--help"});
    EXPECT_EQ(showHelp.exitCode, 0);
    EXPECT_NE(showHelp.out.find("--json"), std::string::npos);
}

// The commands that --help lists, by name.
std::vector<std::string> HelpCommands(const std::string& help) {
    std::vector<std::string> names;
    const std::vector<std::string> lines = Lines(help);
    auto line = std::find(lines.begin(), lines.end(), "Subcommands:");
    // Names are read from the lines after "Subcommands:" up to the first empty line; without that
    // heading, line stays at end and the list is empty.
    for (line = line == lines.end() ? line : line + 1; line != lines.end() && !line->empty(); ++line) {
        std::istringstream words(*line);
        std::string name;
        // operator>> skips the indentation, so a line "  show   Print a file" gives "show".
        words >> name;
        names.push_back(name);
    }
    return names;
}

// Each command's help says what belongs to it: unpack's own exit codes only where
// they are told apart, one game folder after the mods.
TEST_F(Cli, EachHelpSaysWhatBelongsToItsCommand) {
    const std::vector<std::string> commands = HelpCommands(Run({"--help"}).out);
    // Without this check, a help text whose list could not be found would let the loop below pass
    // with nothing checked.
    ASSERT_NE(std::find(commands.begin(), commands.end(), "unpack"), commands.end()) << "the help's list of commands";
    const std::string unpackNote = "unpack has codes of its own";
    for (const std::string& command : commands) {
        const ChildResult help = Run({command, "--help"});
        EXPECT_EQ(help.exitCode, 0) << command;
        // The note about unpack's own exit codes belongs only to the top-level help, which is
        // checked after the loop; no command's own help may carry it.
        EXPECT_EQ(help.out.find(unpackNote), std::string::npos) << command;
        EXPECT_NE(help.out.find("Usage: rimsetter-cli " + command), std::string::npos) << command;
    }
    EXPECT_NE(Run({"--help"}).out.find(unpackNote), std::string::npos);
    // The usage line must match a whole line exactly, with MOD... before the single GAME_FOLDER.
    for (const char* command : {"install", "diff"}) {
        const std::vector<std::string> lines = Lines(Run({command, "--help"}).out);
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            std::string("Usage: rimsetter-cli ") + command + " [OPTIONS] MOD... GAME_FOLDER"),
                  lines.end())
            << command;
    }
}

// The README's list of commands, read as a newcomer reads it, names every command that
// the program's help lists.
TEST_F(Cli, TheReadmeListsEveryCommand) {
    // RIMSETTER_README is a path given to the build as a macro; the file is read line by line,
    // with no Markdown parser.
    std::ifstream readme(RIMSETTER_README);
    ASSERT_TRUE(readme) << RIMSETTER_README;
    std::string line;
    // Skips to the exact heading line, then to the opening code fence; any line that starts with
    // "```" counts as a fence, for the opening and the closing alike.
    while (std::getline(readme, line) && line != "## Command-line companion") {
    }
    while (std::getline(readme, line) && line.rfind("```", 0) != 0) {
    }
    std::set<std::string> listed;
    while (std::getline(readme, line) && line.rfind("```", 0) != 0) {
        std::istringstream words(line);
        std::string program;
        std::string command;
        // Only lines whose first word is rimsetter-cli count, and their second word is taken as
        // the command: "rimsetter-cli show FILE" adds "show".
        if (words >> program >> command && program == "rimsetter-cli") listed.insert(command);
    }
    // An empty set means that the heading or its fenced block was not found.
    ASSERT_FALSE(listed.empty()) << "no list of commands under \"## Command-line companion\"";
    for (const std::string& command : HelpCommands(Run({"--help"}).out)) {
        // listed is a set, so the count is 0 or 1; a command that the help shows and the README
        // lacks is reported by name.
        EXPECT_EQ(listed.count(command), 1u) << command << " is missing from the README's list";
    }
}

TEST_F(Cli, WrongArgumentsGetUsageAndExitWithTwo) {
    // Every malformed call, from no arguments at all to an empty path or an extra operand, must
    // exit with 2, write only to standard error and show the usage.
    const std::string file = SampleFile("slot03.u2car");
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"frobnicate", file},
        {"show"},
        {"show", file, file},
        {"show", "--colour", file},
        {"show", ""},
        {"install", file},
        {"install", file, ""},
        {"unpack"},
        {"restore", Game(), Game()},
        {"decode", file},
        {"pack", file, "", "x"},
    };
    for (const std::vector<std::string>& args : cases) {
        const ChildResult result = Run(args);
        // A short label keeps full paths out of the failure messages: {"show", file, file} is
        // shown as "show ... (3)".
        const std::string shown = args.empty() ? "(none)" : args[0] + " ... (" + std::to_string(args.size()) + ")";
        EXPECT_EQ(result.exitCode, 2) << shown;
        EXPECT_EQ(result.err.rfind("ERROR: ", 0), 0u) << shown;
        EXPECT_NE(result.err.find("Usage"), std::string::npos) << shown;
        EXPECT_EQ(result.out, "") << shown;
    }
    // None of the refused calls may have left a file beside the game's data file.
    EXPECT_EQ(Names(GlobalFolder()), std::set<std::string>{"GlobalB.lzc"});
    // A command missing from the table cannot fall through to another: a name that is
    // no command is named as such.
    EXPECT_EQ(FirstLineOf(Run({"frobnicate", file}).err), "ERROR: Unknown command: frobnicate\n");
}

// demo writes make_demo's folder, byte for byte, and never over an earlier one.
TEST_F(Cli, DemoWritesTheDemoFolderOnce) {
    // The target folder does not exist yet; the command creates it, with game and samples inside.
    const ChildResult result = Run({"demo", Path("practice")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(Lines(result.out).at(0), "Demo game written: " + Path("practice/game") + " (40 cars)");
    size_t files = 0;
    // The fixture's folder was written by the same code with seed 1, so each regular file must
    // match byte for byte at the same relative path; five files are expected in all.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Path("demo"))) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), Path("demo"));
        EXPECT_TRUE(ReadFileBytes((fs::path(Path("practice")) / relative).string()) ==
                    ReadFileBytes(entry.path().string()))
            << relative;
        ++files;
    }
    EXPECT_EQ(files, 5u);
    EXPECT_EQ(Names(Path("practice")), (std::set<std::string>{"game", "samples"}));

    // Again into the same folder: refused, and the changed game stays as it is.
    WriteFileBytes(Path("practice/game/GLOBAL/GlobalB.lzc"), FromText("my work"));
    // The data file was replaced just before, so any second write would show: the refused run must
    // leave "my work" in place.
    const ChildResult again = Run({"demo", Path("practice")});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(Lines(again.err).at(0), "ERROR: The folder already holds a demo's game: " + Path("practice/game"));
    EXPECT_TRUE(ReadFileBytes(Path("practice/game/GLOBAL/GlobalB.lzc")) == FromText("my work"));
}

TEST_F(Cli, ShowPrintsTheTwelveRowsAligned) {
    const Sample sample = LoadSample(SampleFile("slot03.u2car"));
    const ChildResult result = Run({"show", SampleFile("slot03.u2car")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const std::vector<std::string> lines = Lines(result.out);
    // Twelve rows, one per property, with nothing before or after them.
    ASSERT_EQ(lines.size(), 12u);
    const char* properties[] = {"Created by", "Car name", "Model name", "Path"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(lines[i].rfind(properties[i], 0), 0u) << lines[i];
    // Every value starts in the same column, just after the longest property and two spaces.
    const size_t column = std::string("Front right wheel position X, Y, Z").size() + 2;
    EXPECT_EQ(lines[0].substr(column), sample.creator);
    EXPECT_EQ(lines[3].substr(column), sample.record->path());
    for (const std::string& line : lines) {
        EXPECT_EQ(line.substr(column - 2, 2), "  ") << line;
        // A space at the value's column would mean that the padding is too wide for that row.
        EXPECT_NE(line[column], ' ') << line;
    }
}

// The game's texts are Windows-1252. A Windows console shows them in its ANSI code page,
// byte for byte; elsewhere the terminal expects UTF-8, which the plain form prints as
// the JSON form does. "--" ends the options, so a path may look like one.
TEST_F(Cli, ShowPrintsTheGameTextsForTheConsole) {
    // A default CarConfig with only the car name set; the creator is passed to BuildU2cfgFile, and
    // 0xE9 is é in Windows-1252.
    CarConfig record;
    std::memcpy(record.bytes + carField::carName, "Caf\xE9", 4);
    WriteFileBytes(Path("accent.u2cfg"), BuildU2cfgFile(record, 0, "Ren\xE9"));
#ifdef _WIN32
    // é as the program should print it: the same single byte for the Windows console, and its
    // two-byte UTF-8 form elsewhere.
    const std::string e = "\xE9";
#else
    const std::string e = "\xC3\xA9";
#endif
    for (const std::vector<std::string>& args : {std::vector<std::string>{"show", Path("accent.u2cfg")},
                                                 std::vector<std::string>{"show", "--", Path("accent.u2cfg")}}) {
        const ChildResult result = Run(args);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const std::vector<std::string> lines = Lines(result.out);
        ASSERT_EQ(lines.size(), 12u);
        // The value ends each line, so the last 3 + e.size() bytes are compared: 4 on Windows and
        // 5 elsewhere.
        EXPECT_EQ(lines[0].substr(lines[0].size() - 3 - e.size()), "Ren" + e) << lines[0];
        EXPECT_EQ(lines[1].substr(lines[1].size() - 3 - e.size()), "Caf" + e) << lines[1];
    }
    // The JSON form carries UTF-8 on every platform, Windows included.
    const nlohmann::json json = nlohmann::json::parse(Run({"show", "--json", Path("accent.u2cfg")}).out);
    EXPECT_EQ(json.at("creator"), "Ren\xC3\xA9");

    // After "--", a name that begins with "-" is read as a path rather than an option; neither
    // file is expected to exist, so each fails to open with exit 1 and the system's reason.
    for (const char* odd : {"-odd.u2car", "/odd.u2car"}) {
        const ChildResult result = Run({"show", "--", odd});
        EXPECT_EQ(result.exitCode, 1) << odd;
        EXPECT_EQ(FirstLineOf(result.err), std::string("ERROR: Failed to open the file: ") + odd + "\n");
        EXPECT_NE(result.err.find("The system says: "), std::string::npos) << result.err;
    }
}

// A hand-made file may hold anything: show prints control characters as "?", as list
// --all does, so that the terminal never acts on them.
TEST_F(Cli, ShowPrintsControlCharactersAsQuestionMarks) {
    CarConfig record;
    // Nine bytes that mix control bytes, an escape sequence, DEL and a byte above 0x7F with
    // printable text.
    std::memcpy(record.bytes + carField::carName, "A\x01\x1B[2J\x7F\x81Z", 9);
    std::memcpy(record.bytes + carField::modelName, "M\x9B\x9D", 3);
    WriteFileBytes(Path("odd.u2cfg"), BuildU2cfgFile(record, 0, "\abell\tand tab"));
    const ChildResult result = Run({"show", Path("odd.u2cfg")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 12u);
#ifdef _WIN32
    const std::string quote = "\x9B";
#else
    const std::string quote = "\xE2\x80\xBA";
#endif
    // 0x01, ESC, DEL and 0x81 each become "?" while "[2J" stays, and so do BEL and TAB in the
    // creator; 0x9B prints as the console's byte or its UTF-8 form, and 0x9D becomes "?".
    const std::pair<size_t, std::string> expected[] = {{0, "?bell?and tab"}, {1, "A??[2J??Z"}, {2, "M" + quote + "?"}};
    for (const auto& [line, value] : expected) {
        EXPECT_EQ(lines[line].substr(lines[line].size() - value.size()), value) << lines[line];
    }
    // Bytes from 0x80 up stay allowed, since the accented and quoted characters use them.
    for (const char c : WithoutCr(result.out)) {
        const uint8_t byte = static_cast<uint8_t>(c);
        EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte != 0x7F)) << static_cast<int>(byte);
    }
}

TEST_F(Cli, ShowJsonCarriesTheRecordAndTheRows) {
    // One sample of each file kind, .u2car and .u2cfg, each compared with what the core's loader
    // reads from it.
    for (const char* name : {"slot03.u2car", "slot07.u2cfg"}) {
        SCOPED_TRACE(name);
        const Sample sample = LoadSample(SampleFile(name));
        const ChildResult result = Run({"show", "--json", SampleFile(name)});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const nlohmann::json json = nlohmann::json::parse(result.out);
        ASSERT_TRUE(json.is_object());
        EXPECT_EQ(json.at("creator"), sample.creator);
        EXPECT_EQ(json.at("slot"), sample.slot);
        EXPECT_EQ(json.at("carName"), sample.record->carName());
        EXPECT_EQ(json.at("modelName"), sample.record->modelName());
        EXPECT_EQ(json.at("path"), sample.record->path());

        const std::pair<const char*, WheelBlock> wheels[] = {
            {"frontLeft", sample.record->frontLeftWheel()},
            {"frontRight", sample.record->frontRightWheel()},
            {"rearLeft", sample.record->rearLeftWheel()},
            {"rearRight", sample.record->rearRightWheel()},
        };
        // Exactly four wheels, each with exactly four members, so that no extra key can slip in
        // unnoticed.
        ASSERT_EQ(json.at("wheels").size(), 4u);
        for (const auto& [key, wheel] : wheels) {
            const nlohmann::json& w = json.at("wheels").at(key);
            ASSERT_EQ(w.size(), 4u) << key;
            const std::pair<const char*, float> values[] = {
                {"x", wheel.x}, {"y", wheel.y}, {"z", wheel.z}, {"diameter", wheel.diameter}};
            for (const auto& [field, value] : values) {
                ASSERT_TRUE(w.at(field).is_number()) << key << "." << field;
                // The number goes through double and back to float, so the JSON must keep enough
                // digits for the same float to come back.
                EXPECT_EQ(static_cast<float>(w.at(field).get<double>()), value) << key << "." << field;
            }
        }

        // The rows are those the aligned form prints, property and value alike.
        const std::vector<std::string> lines = Lines(Run({"show", SampleFile(name)}).out);
        const nlohmann::json& rows = json.at("rows");
        ASSERT_EQ(rows.size(), lines.size());
        // The property must be a prefix of the printed line and the value a suffix; the padding
        // between them is not compared.
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string property = rows[i].at("property");
            const std::string value = rows[i].at("value");
            EXPECT_EQ(lines[i].substr(0, property.size()), property);
            EXPECT_EQ(lines[i].substr(lines[i].size() - value.size()), value);
        }
    }
}

TEST_F(Cli, ShowFailuresGoToStandardErrorWithStatusOne) {
    WriteFileBytes(Path("notes.txt"), FromText("not a car"));
    WriteFileBytes(Path("bad.u2cfg"), Bytes(2404, 0x55));
    // A directory named like a car file must fail to open, just as a missing file does.
    fs::create_directories(Path("folder.u2car"));
    const std::string broken = SampleFile("broken.u2car");
    // Line breaks as the platform writes them, the window's CR LF too; a message that
    // ends in "The system says: " goes on with the system's words.
    const std::string systemSays = "\n\nThe system says: ";
    const std::pair<std::string, std::string> cases[] = {
        {broken, "ERROR: Can't process file: " + broken + "\nProbably corrupted.\n"},
        {Path("missing.u2car"), "ERROR: Failed to open the file: " + Path("missing.u2car") + systemSays},
        {Path("folder.u2car"), "ERROR: Failed to open the file: " + Path("folder.u2car") + systemSays},
        // Refused silently by the loader: our own message.
        {Path("notes.txt"), "ERROR: Not a configuration file that can be read: " + Path("notes.txt") + "\n"},
        {Path("bad.u2cfg"), "ERROR: Not a configuration file that can be read: " + Path("bad.u2cfg") + "\n"},
    };
    for (const auto& [file, message] : cases) {
        for (const char* flag : {"", "--json"}) {
            std::vector<std::string> args = {"show", file};
            // The flag goes just after "show", giving {"show", "--json", file}; the empty flag
            // adds nothing.
            if (*flag) args.insert(args.begin() + 1, flag);
            const ChildResult result = Run(args);
            EXPECT_EQ(result.exitCode, 1) << file;
            // A message that ends in systemSays is checked only as a prefix, because the system's
            // own words follow and vary; more than two further bytes are required, since a Windows
            // line end alone is two.
            const bool saysWhy = message.size() > systemSays.size() &&
                                 message.compare(message.size() - systemSays.size(), systemSays.size(), systemSays) == 0;
            if (saysWhy) {
                // err is compared raw here, so AsWritten turns the expected LF into CR LF on
                // Windows.
                EXPECT_EQ(result.err.rfind(AsWritten(message), 0), 0u) << result.err;
                EXPECT_GT(result.err.size(), AsWritten(message).size() + 2) << result.err;
            } else {
                EXPECT_EQ(result.err, AsWritten(message));
            }
            // Failure paths print nothing on standard output, with or without --json.
            EXPECT_EQ(result.out, "");
        }
    }
}

TEST_F(Cli, InstallWritesTheRecordAndRestorePutsTheOriginalBack) {
    const Bytes packed = ReadFileBytes(DataFile());
    const Sample slot3 = LoadSample(SampleFile("slot03.u2car"));
    const Sample slot7 = LoadSample(SampleFile("slot07.u2cfg"));

    // The game folder without and with its trailing separator.
    ChildResult result = Run({"install", SampleFile("slot03.u2car"), Game()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(WithoutCr(result.out), "Installation successful\n");
    EXPECT_EQ(result.err, "");
    // preferred_separator is '\\' on Windows and '/' elsewhere; appending it gives the game folder
    // with a trailing separator.
    result = Run({"install", SampleFile("slot07.u2cfg"), Game() + static_cast<char>(fs::path::preferred_separator)});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(WithoutCr(result.out), "Installation successful\n");

    // After an install, the data file is stored unpacked: the decoded original with each record
    // copied over its slot at slotTableOffset + slot * CarConfig::size, so slot 3 starts at
    // slotTableOffset + 3 * CarConfig::size.
    Bytes expected = DecodeWhole(packed);
    std::copy(slot3.record->bytes, slot3.record->bytes + CarConfig::size,
              expected.begin() + static_cast<std::ptrdiff_t>(slotTableOffset + 3 * CarConfig::size));
    std::copy(slot7.record->bytes, slot7.record->bytes + CarConfig::size,
              expected.begin() + static_cast<std::ptrdiff_t>(slotTableOffset + 7 * CarConfig::size));
    EXPECT_TRUE(ReadFileBytes(DataFile()) == expected) << "only the two slots change";

    // Restore brings back the packed bytes exactly, so the backup must hold the file as it was
    // before the first install.
    result = Run({"restore", Game()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(ReadFileBytes(DataFile()) == packed);
}

TEST_F(Cli, FailedInstallsReportAndLeaveNothingBehind) {
    const Bytes packed = ReadFileBytes(DataFile());

    // Files the loader refuses: the game folder is not touched at all.
    for (const char* name : {"broken.u2car", "missing.u2cfg"}) {
        // Both files are refused before the game file is opened, so the file stays packed and no
        // backup appears.
        const ChildResult result = Run({"install", SampleFile(name), Game()});
        EXPECT_EQ(result.exitCode, 1) << name;
        EXPECT_EQ(result.err.rfind("ERROR: ", 0), 0u) << name;
        EXPECT_EQ(result.out, "") << name;
        EXPECT_EQ(Names(GlobalFolder()), std::set<std::string>{"GlobalB.lzc"}) << name;
        EXPECT_TRUE(ReadFileBytes(DataFile()) == packed) << name;
    }

    // A folder that is not the game's.
    fs::create_directory(Path("empty"));
    ChildResult result = Run({"install", SampleFile("slot03.u2car"), Path("empty")});
    EXPECT_EQ(result.exitCode, 1);
    // The message names the place where the data file would be, and the reason follows after a
    // blank line; nothing is created in the empty folder.
    EXPECT_EQ(FirstLineOf(result.err), "ERROR: Unable to process the file: " +
                                           (fs::path(Path("empty")) / "GLOBAL" / "GlobalB.lzc").string() + "\n");
    EXPECT_NE(WithoutCr(result.err).find("\n\nThere is no \"GLOBAL\" folder"), std::string::npos) << result.err;
    EXPECT_TRUE(Names(Path("empty")).empty());

    // A slot holding another car: the file is left unpacked, with its backup, and
    // holds no half-written record or temporary file.
    result = Run({"install", SampleFile("other_car.u2car"), Game()});
    // Here the refusal comes after unpacking: the data file equals the decoded original, and a
    // .bak sits beside it.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(FirstLineOf(result.err), "ERROR: Mod installation failed, error code: 0\n");
    EXPECT_NE(result.err.find("Slot 5 holds"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(ReadFileBytes(DataFile()) == DecodeWhole(packed));
    EXPECT_EQ(Names(GlobalFolder()), (std::set<std::string>{"GlobalB.lzc", "GlobalB.lzc.bak"}));
}

// Several mods at once: all or none. One refused (or not loading) keeps every byte,
// the packing included; a ready batch writes each slot and says so, a line per slot.
TEST_F(Cli, InstallOfSeveralModsIsAllOrNone) {
    const Bytes packed = ReadFileBytes(DataFile());
    // Unlike the single install above, a batch with one refused mod leaves the file packed and
    // makes no backup, whether the mod is refused for its slot or fails to load.
    for (const char* refused : {"other_car.u2car", "broken.u2car"}) {
        const ChildResult result = Run({"install", SampleFile("slot03.u2car"), SampleFile(refused), Game()});
        EXPECT_EQ(result.exitCode, 1) << refused;
        EXPECT_EQ(result.err.rfind("ERROR: ", 0), 0u) << refused;
        EXPECT_EQ(result.out, "") << refused;
        EXPECT_TRUE(ReadFileBytes(DataFile()) == packed) << refused;
        EXPECT_EQ(Names(GlobalFolder()), std::set<std::string>{"GlobalB.lzc"}) << refused;
    }
    ChildResult result = Run({"install", SampleFile("slot03.u2car"), SampleFile("other_car.u2car"), Game()});
    // The batch's error names the data file, then each refused mod with its slot and reason.
    EXPECT_EQ(FirstLineOf(result.err), "ERROR: No mod was installed: " + DataFile() + "\n");
    EXPECT_NE(result.err.find("other_car.u2car (slot 5): Slot 5 holds"), std::string::npos) << result.err;

    result = Run({"install", SampleFile("slot03.u2car"), SampleFile("slot07.u2cfg"), Game()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string out = WithoutCr(result.out);
    EXPECT_EQ(out.substr(0, out.find('\n')), "Installation successful");
    // Each written slot gets a line of its own after the first line, found here by its leading
    // line end.
    EXPECT_NE(out.find("\nslot 3: "), std::string::npos) << out;
    EXPECT_NE(out.find("\nslot 7: "), std::string::npos) << out;
    Bytes expected = DecodeWhole(packed);
    for (const char* name : {"slot03.u2car", "slot07.u2cfg"}) {
        const Sample sample = LoadSample(SampleFile(name));
        // Each sample's own slot decides where its record goes in the expected unpacked file.
        std::copy(sample.record->bytes, sample.record->bytes + CarConfig::size,
                  expected.begin() + static_cast<std::ptrdiff_t>(slotTableOffset + sample.slot * CarConfig::size));
    }
    EXPECT_TRUE(ReadFileBytes(DataFile()) == expected);
    EXPECT_TRUE(ReadFileBytes(DataFile() + ".bak") == packed);
}

TEST_F(Cli, RestoreWithoutABackupFails) {
    const Bytes packed = ReadFileBytes(DataFile());
    fs::create_directory(Path("empty"));
    // A one-character string that holds the native separator, used to build the paths the program
    // prints.
    const std::string sep(1, static_cast<char>(fs::path::preferred_separator));
    // A folder that is not the game's is named as such, not as one without a backup.
    const std::pair<std::string, std::string> cases[] = {
        {Game(), "There is no backup"},
        {Path("empty"), "There is no \"GLOBAL\" folder"},
    };
    for (const auto& [folder, why] : cases) {
        const ChildResult result = Run({"restore", folder});
        EXPECT_EQ(result.exitCode, 1) << folder;
        EXPECT_EQ(FirstLineOf(result.err),
                  "ERROR: No backup to restore: " + folder + sep + "GLOBAL" + sep + "GlobalB.lzc.bak\n");
        // The reason starts right after the first line and a blank line: if the first line with
        // its line end has n bytes, the blank line's end sits at n and the reason at n + 1.
        EXPECT_EQ(WithoutCr(result.err).find(why), FirstLineOf(result.err).size() + 1) << result.err;
    }
    EXPECT_TRUE(ReadFileBytes(DataFile()) == packed);
    EXPECT_EQ(Names(GlobalFolder()), std::set<std::string>{"GlobalB.lzc"});
    // Neither failed restore created anything in either folder.
    EXPECT_TRUE(Names(Path("empty")).empty());
}

TEST_F(Cli, UnpackExitsWithTheUnpackingCode) {
    const Bytes packed = ReadFileBytes(DataFile());
    ChildResult result = Run({"unpack", DataFile()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The first unpack writes the decoded file in place; the second finds it unpacked, writes
    // nothing and still exits with 0.
    EXPECT_EQ(WithoutCr(result.out), "Game file stored unpacked: " + DataFile() + "\n");
    const Bytes unpacked = ReadFileBytes(DataFile());
    EXPECT_GT(unpacked.size(), slotTableOffset);
    EXPECT_TRUE(unpacked == DecodeWhole(packed));
    result = Run({"unpack", DataFile()});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(WithoutCr(result.out), "The game file is not packed, nothing written: " + DataFile() + "\n");
    EXPECT_TRUE(ReadFileBytes(DataFile()) == unpacked);
    // The packed original is kept, and restore gives it back.
    EXPECT_TRUE(ReadFileBytes(DataFile() + ".bak") == packed);
    EXPECT_EQ(Run({"restore", Game()}).exitCode, 0);
    EXPECT_TRUE(ReadFileBytes(DataFile()) == packed);

    Bytes wrongVersion = packed;
    // Byte 4 is set to 1 in a copy of the packed original, which the test stores as a version-1
    // block.
    wrongVersion[4] = 1;
    WriteFileBytes(Path("version1.lzc"), wrongVersion);
    WriteFileBytes(Path("empty.lzc"), {});
    WriteFileBytes(Path("readonly.lzc"), packed);
    // Removing every write bit makes the file read-only, so writing it back must fail.
    fs::permissions(Path("readonly.lzc"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Each failure has its own exit status: 1 for a missing file, 2 for an empty one, 4 for the
    // wrong version and 5 for one that cannot be written.
    const std::pair<std::string, int> cases[] = {
        {Path("missing.lzc"), 1}, {Path("empty.lzc"), 2}, {Path("version1.lzc"), 4}, {Path("readonly.lzc"), 5}};
    for (const auto& [file, code] : cases) {
        const Bytes before = ReadFileBytes(file);
        result = Run({"unpack", file});
        EXPECT_EQ(result.exitCode, code) << file;
        EXPECT_EQ(FirstLineOf(result.err), "ERROR: Unable to process the file: " + file + "\n");
        // No case changes its input file, the read-only one included.
        EXPECT_TRUE(ReadFileBytes(file) == before) << file;
    }
    EXPECT_FALSE(fs::exists(Path("missing.lzc")));

    // A folder is no file, on every system. The game's folder, or its GLOBAL folder,
    // given for the file gets the name of the file to give.
    fs::create_directories(Path("folder.lzc"));
    // A folder gets exit 1 and advice: an unrelated folder is told to pick the game's own folder,
    // while the game's folder or its GLOBAL folder is pointed to the data file.
    const std::pair<std::string, std::string> folders[] = {
        {Path("folder.lzc"), "Pick the game's own folder"},
        {Game(), "Give the game's file itself: " + DataFile()},
        {GlobalFolder(), "Give the game's file itself: " + DataFile()},
    };
    for (const auto& [folder, advice] : folders) {
        result = Run({"unpack", folder});
        EXPECT_EQ(result.exitCode, 1) << folder;
        EXPECT_EQ(FirstLineOf(result.err), "ERROR: Unable to process the file: " + folder + "\n");
        EXPECT_NE(WithoutCr(result.err).find(" is a folder, not the game's file.\n" + advice), std::string::npos)
            << result.err;
    }
}

TEST_F(Cli, PackAndDecodeRoundTrip) {
    Bytes data;
    // A linear congruential generator with a fixed seed and fixed constants gives the same data on
    // every run.
    uint32_t state = 12345;
    // Of each 1000 bytes, the first 700 repeat the 11 characters of "wheel base " and the other
    // 300 take the generator's top byte, so i = 700 through 999 are random.
    for (size_t i = 0; i < 150000; ++i) {
        state = state * 1103515245u + 12345u;
        // Runs of text with random bytes between them: both token forms and literals.
        data.push_back(i % 1000 < 700 ? static_cast<uint8_t>("wheel base "[i % 11]) : static_cast<uint8_t>(state >> 24));
    }
    WriteFileBytes(Path("data.bin"), data);
    ChildResult result = Run({"pack", Path("data.bin"), Path("data.jdlz")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const Bytes block = ReadFileBytes(Path("data.jdlz"));
    EXPECT_EQ(WithoutCr(result.out),
              "JDLZ block written (" + std::to_string(block.size()) + " bytes): " + Path("data.jdlz") + "\n");
    ASSERT_GE(block.size(), containerHeaderSize);
    EXPECT_EQ(ReadContainerHeader(block.data()).magic, jdlzMagic);
    // The runs of text make the packed block smaller than its 150000-byte input.
    EXPECT_LT(block.size(), data.size());

    result = Run({"decode", Path("data.jdlz"), Path("data.out")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(WithoutCr(result.out),
              "Decoded data written (" + std::to_string(data.size()) + " bytes): " + Path("data.out") + "\n");
    EXPECT_TRUE(ReadFileBytes(Path("data.out")) == data);

    // The game's own packed file decodes to what unpack writes.
    result = Run({"decode", DataFile(), Path("global.out")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // decode must agree with the test's own DecodeWhole on the game's JDLZ file.
    EXPECT_TRUE(ReadFileBytes(Path("global.out")) == DecodeWhole(ReadFileBytes(DataFile())));

    // A new OUT_FILE has the permissions of any new file; one that existed is replaced
    // whole and keeps its own.
    WriteFileBytes(Path("reference"), {});
    // An empty file made by the test shows the permissions that any new file gets here.
    EXPECT_EQ(fs::status(Path("data.out")).permissions(), fs::status(Path("reference")).permissions());
    const fs::perms kept = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(Path("data.out"), kept);
    const fs::perms before = fs::status(Path("data.out")).permissions();
    // Packing the packed block into the existing data.out replaces its content; decoding the
    // result must give that block back, with the permissions set just before.
    result = Run({"pack", Path("data.jdlz"), Path("data.out")});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(DecodeWhole(ReadFileBytes(Path("data.out"))) == block);
    EXPECT_EQ(fs::status(Path("data.out")).permissions(), before);
}

Bytes Hex(const char* text) {
    Bytes bytes;
    // std::ws skips the spaces so that eof ends the loop before a read can fail; the hex flag set
    // by the first read stays on the stream.
    for (std::istringstream in(text); in >> std::ws && !in.eof();) {
        unsigned value = 0;
        in >> std::hex >> value;
        // Each token becomes one byte: "4A 44" gives {0x4A, 0x44}, and an empty text gives no
        // bytes.
        bytes.push_back(static_cast<uint8_t>(value));
    }
    return bytes;
}

// A COMP stream at its highest rate: a literal, then only 18-byte matches reaching one
// byte back. Its header's uncompressedSize is 0, which COMP does not read.
Bytes DenseComp() {
    Bytes block = Hex("43 4F 4D 50 01 10 00 00 00 00 00 00 00 00 00 00");
    Bytes payload = {0xFE, 0xFF, 'z'};
    // The two loops add 15 and then 16 pairs, 31 in all, which the expected output counts as 1 +
    // 31 * 18 = 559 bytes of 'z'.
    for (int i = 0; i < 15; ++i) payload.insert(payload.end(), {0x0F, 0x01});
    payload.insert(payload.end(), {0xFF, 0xFF});
    for (int i = 0; i < 16; ++i) payload.insert(payload.end(), {0x0F, 0x01});
    block.insert(block.end(), payload.begin(), payload.end());
    // This is written last, once the payload is in place, so the value at byte 12 is the whole
    // block's length, header included.
    WriteLe32(block.data() + 12, static_cast<uint32_t>(block.size()));
    return block;
}

TEST_F(Cli, DecodeTakesAllFiveKinds) {
    const Bytes abc3 = FromText("abcabcabc");
    const struct {
        const char* kind;
        Bytes block;
        Bytes plain;
    } cases[] = {
        {"JDLZ", Hex("4A 44 4C 5A 02 10 00 00 09 00 00 00 17 00 00 00 08 01 61 62 63 02 03"), abc3},
        {"RFPK", Hex("52 46 50 4B 01 10 00 00 09 00 00 00 1B 00 00 00 00 00 00 00 09 0F 02 61 62 63 FC"), abc3},
        {"COMP", Hex("43 4F 4D 50 01 10 00 00 09 00 00 00 17 00 00 00 08 00 61 62 63 03 03"), abc3},
        {"COMP stored", Hex("43 4F 4D 50 07 10 01 00 63 00 00 00 15 00 00 00 68 65 6C 6C 6F"), FromText("hello")},
        {"COMP dense", DenseComp(), Bytes(1 + 31 * 18, 'z')},
        {"RAWW", Hex("52 41 57 57 01 10 00 00 05 00 00 00 15 00 00 00 68 65 6C 6C 6F"), FromText("hello")},
        {"HUFF", Hex("48 55 46 46 01 10 00 00 03 00 00 00 1E 00 00 00 32 FB 00 00 03 02 BA C0 85 94 80 00 00 00"),
         FromText("ABC")},
    };
    // Seven blocks cover the five kinds, with an extra stored case and an extra dense case for
    // COMP; each one overwrites the same block and plain files.
    for (const auto& c : cases) {
        WriteFileBytes(Path("block"), c.block);
        const ChildResult result = Run({"decode", Path("block"), Path("plain")});
        ASSERT_EQ(result.exitCode, 0) << c.kind << ": " << result.err;
        EXPECT_EQ(WithoutCr(result.out),
                  "Decoded data written (" + std::to_string(c.plain.size()) + " bytes): " + Path("plain") + "\n")
            << c.kind;
        EXPECT_TRUE(ReadFileBytes(Path("plain")) == c.plain) << c.kind;
    }
}

TEST_F(Cli, FailedDecodeLeavesNothingBehind) {
    const Bytes packed = ReadFileBytes(DataFile());
    Bytes wrongVersion = packed;
    wrongVersion[4] = 1;
    // The shared ending of the reason for blocks whose kind is known but whose content does not
    // decode.
    const std::string damaged = "block, but its content cannot be decoded: it is damaged or cut short.";
    const struct {
        const char* what;
        Bytes block;
        std::string why;  // the reason after the fixed first line and a blank line
    } cases[] = {
        {"JDLZ version 1", wrongVersion, "It is a JDLZ " + damaged},
        {"cut in half", Bytes(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packed.size() / 2)),
         "It is a JDLZ " + damaged},
        {"unknown magic", Hex("41 42 43 44 01 10 00 00 05 00 00 00 15 00 00 00 68 65 6C 6C 6F"),
         "It begins with 41 42 43 44 (\"ABCD\"), so it is no container block: those begin with JDLZ, HUFF, RFPK, "
         "COMP or RAWW."},
        {"unprintable magic", Hex("00 1F 7F 80 01 10"), "It begins with 00 1F 7F 80 (\"....\"), so it is no container "
                                                      "block: those begin with JDLZ, HUFF, RFPK, COMP or RAWW."},
        {"three bytes", Hex("4A 44 4C"), "It begins with 4A 44 4C (\"JDL\"), so it is no container block: those "
                                         "begin with JDLZ, HUFF, RFPK, COMP or RAWW."},
        {"shorter than a header", Hex("52 41 57 57 01 10 00 00 05"),
         "It holds only 9 bytes, fewer than the 16 of a RAWW block's header."},
        {"empty COMP", Hex("43 4F 4D 50 01 10 00 00 09 00 00 00 10 00 00 00"), "It is a COMP " + damaged},
        {"empty file", {}, "The file is empty (0 bytes)."},
    };
    // The output goes into a folder of its own, so that any leftover file, temporary or not, would
    // show.
    fs::create_directory(Path("out"));
    for (const auto& c : cases) {
        WriteFileBytes(Path("block"), c.block);
        const ChildResult result = Run({"decode", Path("block"), Path("out/plain")});
        EXPECT_EQ(result.exitCode, 1) << c.what;
        // The whole of standard error is compared: the fixed line, a blank line, then the reason.
        EXPECT_EQ(WithoutCr(result.err), "ERROR: Can't process file: " + Path("block") + "\n\n" + c.why + "\n")
            << c.what;
        EXPECT_EQ(result.out, "") << c.what;
        EXPECT_TRUE(Names(Path("out")).empty()) << c.what;
    }

    // An OUT_FILE that was there keeps its bytes.
    WriteFileBytes(Path("out/plain"), FromText("keep me"));
    // The last case above, the empty file, is decoded again over an existing output, and that
    // output must keep its bytes.
    EXPECT_EQ(Run({"decode", Path("block"), Path("out/plain")}).exitCode, 1);
    EXPECT_TRUE(ReadFileBytes(Path("out/plain")) == FromText("keep me"));
    EXPECT_EQ(Names(Path("out")), std::set<std::string>{"plain"});

    // Input that cannot be read, and output that cannot be written.
    // Each says why in the system's words.
    const std::string unwritable = Path("no-such-folder/plain");
    const struct {
        std::vector<std::string> args;
        std::string firstLine;
    } unusable[] = {
        {{"decode", Path("missing"), Path("out/other")}, "ERROR: Failed to open the file: " + Path("missing")},
        {{"decode", DataFile(), unwritable}, "ERROR: Failed to write the file: " + unwritable},
        {{"pack", Path("missing"), Path("out/other")}, "ERROR: Failed to open the file: " + Path("missing")},
        {{"pack", DataFile(), unwritable}, "ERROR: Failed to write the file: " + unwritable},
    };
    ChildResult result;
    for (const auto& c : unusable) {
        result = Run(c.args);
        EXPECT_EQ(result.exitCode, 1) << c.firstLine;
        EXPECT_EQ(WithoutCr(result.err).rfind(c.firstLine + "\n\nThe system says: ", 0), 0u) << result.err;
    }
    WriteFileBytes(Path("nothing"), {});
    result = Run({"pack", Path("nothing"), Path("out/other")});
    EXPECT_EQ(result.exitCode, 1);
    // An empty input to pack has its own one-line message, with no system reason after it.
    EXPECT_EQ(WithoutCr(result.err), "ERROR: The file is empty: " + Path("nothing") + "\n");
    EXPECT_EQ(Names(Path("out")), std::set<std::string>{"plain"});
    // No failure created the missing folder.
    EXPECT_FALSE(fs::exists(Path("no-such-folder")));
}

#ifndef _WIN32
// The calls of one run that wait for the disk, counted by strace. The leak checker
// cannot work under a tracer.
int SyncsOf(const std::vector<std::string>& args, const std::string& trace, const std::string& captures) {
    // /usr/bin/env sets ASAN_OPTIONS for the traced program and runs strace, which follows child
    // processes with -f, stays quiet about attaching with -qq, writes to the trace file and
    // records only the sync calls.
    std::vector<std::string> command = {"ASAN_OPTIONS=detect_leaks=0", "strace", "-f", "-qq", "-o", trace,
                                        "-e", "trace=fsync,fdatasync,sync_file_range,syncfs,sync"};
    command.insert(command.end(), args.begin(), args.end());
    const ChildResult result = RunChild("/usr/bin/env", command, captures);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const Bytes traced = ReadFileBytes(trace);
    std::istringstream lines(std::string(traced.begin(), traced.end()));
    int syncs = 0;
    // Each traced call line names one of the sync calls, so counting the lines that hold "sync"
    // counts the calls.
    for (std::string line; std::getline(lines, line);) syncs += line.find("sync") != std::string::npos ? 1 : 0;
    return syncs;
}

// Outputs are made again from their input: they are renamed into place whole but wait
// for the disk only with --sync, then for the file and its folder. The game file always
// does.
TEST_F(Cli, OutputsWaitForTheDiskOnlyWithSync) {
    const std::string trace = Path("trace");
    const std::string captures = captures_.Root().string();
    // Tracing a trivial program first tells a system where strace cannot run apart from a failing
    // command.
    if (RunChild("/usr/bin/env", {"strace", "-qq", "-o", trace, "true"}, captures).exitCode != 0) {
        GTEST_SKIP() << "strace cannot trace here";
    }
    WriteFileBytes(Path("data.bin"), FromText("wheel base wheel base wheel base"));
    ASSERT_EQ(Run({"pack", Path("data.bin"), Path("data.jdlz")}).exitCode, 0);
    // strace runs the program by path, from the folder in which the test runs.
    const std::string program = std::string("./") + cliProgram;
    const std::vector<std::string> commands[] = {
        {program, "decode", Path("data.jdlz"), Path("out.bin")},
        {program, "pack", Path("data.bin"), Path("out.jdlz")},
        {program, "export", Game(), "3", Path("out.u2car")},
        {program, "set", SampleFile("slot03.u2car"), "carName=Sunday", "--output", Path("set.u2car")},
        {program, "set", SampleFile("slot07.u2cfg"), "carName=Sunday"},
    };
    // Each command runs three times: into a new output, into that same output again, and then with
    // --sync.
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(command[1] + " " + command[2]);
        EXPECT_EQ(SyncsOf(command, trace, captures), 0) << "a new output, or set over FILE";
        EXPECT_EQ(SyncsOf(command, trace, captures), 0) << "over the existing output";
        std::vector<std::string> synced = command;
        synced.push_back("--sync");
        // With --sync there are exactly two waits: one for the output file and one for its folder.
        EXPECT_EQ(SyncsOf(synced, trace, captures), 2);
    }
    // install waits for the disk even without --sync.
    EXPECT_GT(SyncsOf({program, "install", SampleFile("slot03.u2car"), Game()}, trace, captures), 0);
    // The last set command wrote over slot07.u2cfg itself, so its car name now reads back as
    // "Sunday".
    const ChildResult shown = Run({"show", "--json", SampleFile("slot07.u2cfg")});
    EXPECT_EQ(nlohmann::json::parse(shown.out).at("carName"), "Sunday");
}
#endif

}  // namespace
