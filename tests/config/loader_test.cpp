// Guards LoadCarConfig: which files load, which are refused silently, and the exact
// message for every reported failure. Fixtures are written by our own file writers.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "codec/byte_order.h"
#include "config/car_config_loader.h"
#include "config/config_file_format.h"
#include "report/reported_operations.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scratch_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Gives byte i the value i*7+3 modulo 256 (byte 1 is 10, byte 40 is 27), so a wrong offset or a
// shifted copy shows up as a mismatch. It then writes a NUL-ended model name at offset 0 and a
// path at offset 64.
CarConfig SampleRecord() {
    CarConfig record;
    for (size_t i = 0; i < CarConfig::size; ++i) record.bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    std::memcpy(record.bytes, "PEUGOT206\0", 10);
    std::memcpy(record.bytes + 64, "CARS\\PEUGOT206\0", 15);
    return record;
}

// Each test gets its own scratch directory and sample record. It also gets the sentinels "before"
// and 1234 for the creator and slot that LoadCarConfig takes by reference; the failure test
// expects them unchanged after every refused file.
class Loader : public ::testing::Test {
protected:
    // Drops messages left by earlier tests, so a test sees only what its own loads reported.
    void SetUp() override { RecordedMessages().clear(); }

    struct Outcome {
        std::unique_ptr<CarConfig> record;
        std::vector<std::string> messages;
    };

    // Pairs the loaded record, which is null when the file is refused, with the message texts
    // taken right after the call. This lets each case's messages be checked on their own.
    Outcome Load(const std::string& path) {
        Outcome o;
        o.record = LoadCarConfig(path, creator, slot);
        o.messages = TakeMessageTexts();
        return o;
    }

    // The returned full path is the one every expected message text is built from.
    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = dir.Path(name);
        WriteFileBytes(path, bytes);
        return path;
    }

    ScratchDir dir;
    CarConfig record = SampleRecord();
    std::string creator = "before";
    int32_t slot = 1234;
};

// Both containers must give back the same record byte for byte, and the extension matches whatever
// its case. Slot -1 is accepted from a .u2car here, while the .u2cfg case with slot 0xFFFFFFFF in
// FailuresAndTheirMessages is refused.
TEST_F(Loader, BothFormatsLoadTheSameRecordWhateverTheExtensionsCase) {
    for (const char* name : {"car.u2cfg", "CAR.U2CFG"}) {
        const Outcome o = Load(Write(name, BuildU2cfgFile(record, 7, "Quillmark by Halvard")));
        ASSERT_TRUE(o.record) << name;
        EXPECT_EQ(0, std::memcmp(o.record->bytes, record.bytes, CarConfig::size));
        EXPECT_EQ(creator, "Quillmark by Halvard");
        EXPECT_EQ(slot, 7);
        EXPECT_TRUE(o.messages.empty());
    }
    for (const char* name : {"car.u2car", "car.U2Car"}) {
        const Outcome o = Load(Write(name, BuildU2carFile(record, -1, "Halvard")));
        ASSERT_TRUE(o.record) << name;
        EXPECT_EQ(0, std::memcmp(o.record->bytes, record.bytes, CarConfig::size));
        EXPECT_EQ(creator, "Halvard");
        EXPECT_EQ(slot, -1) << "a .u2car slot is not range-checked";
        EXPECT_TRUE(o.messages.empty());
    }
}

// A .u2cfg loads at exactly 2404 bytes or more. Only the missing bytes of a shorter file make it
// fail, as the short and header-only cases below show.
TEST_F(Loader, U2cfgSizesAndHeaderFields) {
    Bytes file = BuildU2cfgFile(record, 2, "x");
    EXPECT_TRUE(Load(Write("exact.u2cfg", file)).record) << "exactly 2404 bytes";

    Bytes longer = file;
    longer.resize(2500, 0xEE);
    EXPECT_TRUE(Load(Write("longer.u2cfg", longer)).record) << "bytes past 2404 are ignored";

    Bytes odd = file;
    WriteLe32(&odd[u2cfg::headerLengthOffset], 99);
    EXPECT_TRUE(Load(Write("odd.u2cfg", odd)).record) << "the header length is not checked";

    // The creator field filled to its end without a NUL stops at the field.
    Bytes full = file;
    // Fills the whole creator field with no NUL; the creator read back has exactly creatorRoom
    // characters, none from the next field.
    std::memset(&full[u2cfg::creatorOffset], 'Q', u2cfg::creatorRoom);
    ASSERT_TRUE(Load(Write("full.u2cfg", full)).record);
    EXPECT_EQ(creator, std::string(u2cfg::creatorRoom, 'Q'));
}

// Each damaged variant starts from a well-formed file and changes one thing, so its case pins the
// check that rejects it.
TEST_F(Loader, FailuresAndTheirMessages) {
    const Bytes cfg = BuildU2cfgFile(record, 2, "x");
    const Bytes car = BuildU2carFile(record, 2, "x");
    Bytes cfgShort = cfg;
    cfgShort.resize(cfg.size() - 1);
    Bytes cfgBadMagic = cfg;
    cfgBadMagic[0] ^= 1;
    Bytes cfgNegative = cfg;
    // Reading these four bytes as a signed 32-bit value gives -1. A .u2cfg with that slot is
    // refused without a message.
    WriteLe32(&cfgNegative[u2cfg::slotOffset], 0xFFFFFFFFu);
    Bytes carBadMagic = car;
    carBadMagic[3] = 'X';
    Bytes carTruncated = car;
    carTruncated.resize(car.size() - 20);
    Bytes carScrambledWrongly = car;
    // Adds one to every byte past the .u2car header and leaves the header intact. The file is
    // therefore rejected only while its payload is processed, with the "Can't process" message.
    for (size_t i = u2car::headerSize; i < carScrambledWrongly.size(); ++i) ++carScrambledWrongly[i];

    const std::string corrupted = "ERROR: The file is corrputed or not supported: ";
    const std::string cantProcess = "ERROR: Can't process file: ";
    struct Case {
        const char* name;
        Bytes bytes;
        bool write;
        std::string message;  // prefix; the path follows (empty: no message)
        std::string tail;     // after the path; for `systemSays`, the system's words follow it
        bool systemSays = false;
    };
    const std::string systemSays = "\n\nThe system says: ";
    // An empty message means a silent refusal. Bad extensions, a missing or unopenable .u2cfg, bad
    // .u2cfg magic and a negative .u2cfg slot report nothing. Too few .u2cfg bytes (0, one short,
    // 212) report a load failure. A .u2car under 40 bytes or with bad magic reports corruption,
    // and one from 40 bytes on that fails later reports it cannot be processed.
    const Case cases[] = {
        {"noextension", cfg, true, "", ""},
        {"car.u2cfg.bak", cfg, true, "", ""},
        {"car.txt", cfg, true, "", ""},
        {"dir.u2cfg/car", cfg, false, "", ""},
        {"missing.u2cfg", {}, false, "", ""},
        {"badmagic.u2cfg", cfgBadMagic, true, "", ""},
        {"negative.u2cfg", cfgNegative, true, "", ""},
        {"empty.u2cfg", {}, true, "ERROR: Failed to load the file: ", ""},
        {"short.u2cfg", cfgShort, true, "ERROR: Failed to load the file: ", ""},
        {"header-only.u2cfg", Bytes(cfg.begin(), cfg.begin() + 212), true, "ERROR: Failed to load the file: ", ""},
        {"missing.u2car", {}, false, "ERROR: Failed to open the file: ", systemSays, true},
        {"folder.u2cfg", {}, false, "", ""},
        {"folder.u2car", {}, false, "ERROR: Failed to open the file: ", systemSays, true},
        {"empty.u2car", {}, true, corrupted, ""},
        {"badmagic.u2car", carBadMagic, true, corrupted, ""},
        {"magic-only.u2car", Bytes(car.begin(), car.begin() + 4), true, corrupted, ""},
        {"short-header.u2car", Bytes(car.begin(), car.begin() + 39), true, corrupted, ""},
        {"no-payload.u2car", Bytes(car.begin(), car.begin() + 40), true, cantProcess, "\r\nProbably corrupted."},
        {"truncated.u2car", carTruncated, true, cantProcess, "\r\nProbably corrupted."},
        {"wrong-addend.u2car", carScrambledWrongly, true, cantProcess, "\r\nProbably corrupted."},
    };
    // A folder is a file that cannot be opened, wherever the system would open it.
    std::filesystem::create_directories(dir.Path("folder.u2cfg"));
    // A directory under a file's name makes opening fail on every host. The .u2cfg one is refused
    // silently, while the .u2car one reports the system's reason.
    std::filesystem::create_directories(dir.Path("folder.u2car"));
    for (const Case& c : cases) {
        // Cases with write false use a path that either does not exist or names one of the folders
        // made above.
        const std::string path = c.write ? Write(c.name, c.bytes) : dir.Path(c.name);
        const Outcome o = Load(path);
        EXPECT_FALSE(o.record) << c.name;
        if (c.message.empty()) {
            EXPECT_TRUE(o.messages.empty()) << c.name;
        } else if (c.systemSays) {
            // The fixed first line, then the system's reason in a sentence of its own.
            const std::string start = c.message + path + c.tail;
            ASSERT_EQ(o.messages.size(), 1u) << c.name;
            EXPECT_EQ(o.messages[0].rfind(start, 0), 0u) << c.name << ": " << o.messages[0];
            EXPECT_GT(o.messages[0].size(), start.size() + 1) << c.name;
            EXPECT_EQ(o.messages[0].back(), '.') << c.name;
        } else {
            EXPECT_EQ(o.messages, std::vector<std::string>{c.message + path + c.tail}) << c.name;
        }
        // No failure may touch the creator or the slot.
        EXPECT_EQ(creator, "before") << c.name;
        EXPECT_EQ(slot, 1234) << c.name;
    }
    // An empty path yields no record; its messages are not checked.
    EXPECT_FALSE(Load("").record);
}

// The caption of a reported failure is the empty string, not a title.
TEST_F(Loader, MessagesHaveTheEmptyCaption) {
    LoadCarConfig(dir.Path("missing.u2car"), creator, slot);
    ASSERT_EQ(RecordedMessages().size(), 1u);
    EXPECT_EQ(RecordedMessages()[0].caption, "");
}

// Only the final path component counts, whether it ends after a backslash or a slash. A dot in a
// directory name gives "", and a trailing dot gives ".".
TEST(FindExtension, LastDotOfTheFinalComponent) {
    EXPECT_EQ(FindExtension("C:\\mods\\car.u2cfg"), ".u2cfg");
    EXPECT_EQ(FindExtension("/mods/car.u2cfg.bak"), ".bak");
    EXPECT_EQ(FindExtension("C:\\mods.d\\car"), "");
    EXPECT_EQ(FindExtension("/mods.d/car"), "");
    EXPECT_EQ(FindExtension("car."), ".");
    EXPECT_EQ(FindExtension(""), "");
}

}  // namespace
