// Guards UnpackGlobalData: a packed file is backed up, decoded once and then left alone,
// every failure has its code, and no failure (bad block, read-only file, a write cut short)
// changes a byte of the file or leaves a temporary file behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "codec/byte_order.h"
#include "codec/jdlz_encoder.h"
#include "install/global_data.h"
#include "tests/install/game_folder.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

namespace fs = std::filesystem;

namespace {

Bytes SmallPlain(size_t length) {
    Bytes plain(length);
    for (size_t i = 0; i < length; ++i) plain[i] = static_cast<uint8_t>("wheel rim tyre "[i % 15] + i / 997);
    return plain;
}

const std::vector<std::string> onlyData = {"GlobalB.lzc"};

TEST(Unpack, PackedFileIsDecodedOnceThenLeftAlone) {
    GameFolder game;
    const Bytes plain = SmallPlain(50000);
    const Bytes packed = EncodeJdlz(plain.data(), plain.size());
    game.WriteData(packed);
    fs::permissions(game.DataPath(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::perms permissions = fs::status(game.DataPath()).permissions();

    EXPECT_EQ(UnpackGlobalData(game.DataPath()), 0);
    EXPECT_EQ(game.Data(), plain);
    EXPECT_EQ(fs::status(game.DataPath()).permissions(), permissions) << "the replaced file keeps its permissions";
    EXPECT_EQ(game.GlobalFiles(), (std::vector<std::string>{"GlobalB.lzc", "GlobalB.lzc.bak"}));
    EXPECT_EQ(ReadFileBytes(game.BackupPath()), packed) << "the packed original is kept";

    const auto old = fs::last_write_time(game.DataPath()) - std::chrono::hours(48);
    fs::last_write_time(game.DataPath(), old);
    EXPECT_EQ(UnpackGlobalData(game.DataPath()), 0);
    EXPECT_EQ(game.Data(), plain);
    EXPECT_EQ(fs::last_write_time(game.DataPath()), old) << "an unpacked file is not rewritten";
}

// The header's size is what the file becomes: a stream that would go on past it (here
// 17 literals and a match) stops there.
TEST(Unpack, DeclaredSizeShorterThanTheStreamIsTheFileLength) {
    GameFolder game;
    const Bytes block = {0x4A, 0x44, 0x4C, 0x5A, 0x02, 0x10, 0x00, 0x00, 0x11, 0x00, 0x00, 0x00, 0x27, 0x00, 0x00,
                         0x00, 0x00, 0x00, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x00, 0x49, 0x4A, 0x4B,
                         0x4C, 0x4D, 0x4E, 0x4F, 0x50, 0x02, 0x51, 0x02, 0x00};
    game.WriteData(block);
    EXPECT_EQ(UnpackGlobalData(game.DataPath()), 0);
    EXPECT_EQ(game.Data(), Bytes({0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E,
                                   0x4F, 0x50, 0x51}));
}

TEST(Unpack, MissingFileOrFolderIs1) {
    GameFolder game;
    EXPECT_EQ(UnpackGlobalData(game.DataPath()), 1);
    EXPECT_TRUE(game.GlobalFiles().empty());
    // Some systems open a folder like an empty file; it is still no file.
    fs::create_directories(game.DataPath());
    EXPECT_EQ(UnpackGlobalData(game.DataPath()), 1);
    EXPECT_EQ(game.GlobalFiles(), std::vector<std::string>{"GlobalB.lzc"});
}

// Each file is left byte for byte as it was, with no temporary file beside it.
TEST(Unpack, FilesThatCannotBeDecodedKeepTheirBytes) {
    const Bytes plain = SmallPlain(3000);
    const Bytes packed = EncodeJdlz(plain.data(), plain.size());
    auto withVersion = [&](uint8_t version) {
        Bytes b = packed;
        b[4] = version;
        return b;
    };
    auto withSize = [&](uint32_t size) {
        Bytes b = packed;
        WriteLe32(b.data() + 8, size);
        return b;
    };
    const struct {
        const char* what;
        Bytes file;
        int code;
    } cases[] = {
        {"empty", {}, 2},
        {"version 1", withVersion(1), 4},
        {"shorter than its header", {'J', 'D', 'L', 'Z', 2, 16, 0, 0, 9}, 4},
        {"cut short", Bytes(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packed.size() / 2)), 4},
        {"uncompressedSize 0", withSize(0), 4},
        {"uncompressedSize too large for the block", withSize(0xFFFFFFF0u), 4},
        {"another container kind", {'R', 'F', 'P', 'K', 1, 16, 0, 0, 9, 0, 0, 0, 20, 0, 0, 0, 1, 2, 3, 4}, 0},
        {"three bytes", {'J', 'D', 'L'}, 0},
    };
    for (const auto& c : cases) {
        GameFolder game;
        game.WriteData(c.file);
        EXPECT_EQ(UnpackGlobalData(game.DataPath()), c.code) << c.what;
        EXPECT_EQ(game.Data(), c.file) << c.what;
        EXPECT_EQ(game.GlobalFiles(), onlyData) << c.what;
    }
}

TEST(Unpack, ReadOnlyFileIs5WhenPackedAnd0WhenNot) {
    const Bytes plain = SmallPlain(20000);
    const Bytes packed = EncodeJdlz(plain.data(), plain.size());
    for (const Bytes* content : {&packed, &plain}) {
        GameFolder game;
        game.WriteData(*content);
        MakeReadOnly(game.DataPath());
        EXPECT_EQ(UnpackGlobalData(game.DataPath()), content == &packed ? 5 : 0);
        EXPECT_EQ(game.Data(), *content);
        EXPECT_EQ(game.GlobalFiles(), onlyData);
    }
}

#ifndef _WIN32
// A file size limit makes the write of the decoded bytes fail part-way, as a full disk
// would. It is set in a child process so that it cannot touch the test runner.
TEST(Unpack, WriteThatFailsPartWayIs5AndKeepsTheOriginal) {
    GameFolder game;
    const Bytes plain = SmallPlain(1 << 20);
    const Bytes packed = EncodeJdlz(plain.data(), plain.size());
    ASSERT_LT(packed.size(), 200000u);
    game.WriteData(packed);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {256 * 1024, 256 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(100);
        _exit(UnpackGlobalData(game.DataPath()));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 5);
    EXPECT_EQ(game.Data(), packed);
    EXPECT_EQ(game.GlobalFiles(), onlyData);
}
#endif

}  // namespace
