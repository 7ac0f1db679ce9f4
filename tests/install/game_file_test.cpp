// Guards the one read of the game file: it says what the file held (decoded, stored,
// not packed) or why it could not be read, with the system's cause where the system
// gave one, whatever bytes the file holds; the decoding read reads a plain file no
// further than its header.
#include <gtest/gtest.h>

#include <filesystem>

#include "codec/jdlz_encoder.h"
#include "install/game_file.h"
#include "tests/install/game_folder.h"

namespace fs = std::filesystem;

namespace {

TEST(GameFile, ReadSaysWhatTheFileHeld) {
    const Bytes empty;
    const Bytes plain(5000, 0);  // a plain file that begins with NUL bytes
    const Bytes packed = EncodeJdlz(plain.data(), plain.size());
    Bytes badBlock = packed;
    badBlock[4] = 1;  // a JDLZ version the decoder refuses
    const struct {
        const char* what;
        const Bytes* file;  // null: no file at all
        GameFileState read;
        GameFileState decode;
        const Bytes* data;  // what the read holds, null for nothing
    } cases[] = {
        {"missing", nullptr, GameFileState::cannotRead, GameFileState::cannotRead, nullptr},
        {"empty", &empty, GameFileState::empty, GameFileState::empty, nullptr},
        {"plain, NUL bytes first", &plain, GameFileState::stored, GameFileState::notPacked, &plain},
        {"packed", &packed, GameFileState::decoded, GameFileState::decoded, &plain},
        {"packed, bad block", &badBlock, GameFileState::cannotDecode, GameFileState::cannotDecode, nullptr},
    };
    for (const auto& c : cases) {
        GameFolder game;
        if (c.file) game.WriteData(*c.file);
        PlainData whole;
        const GameFileRead read = ReadGlobalData(game.DataPath(), whole);
        EXPECT_EQ(read.state, c.read) << c.what;
        PlainData decoded;
        const GameFileRead decode = DecodeGlobalData(game.DataPath(), decoded);
        EXPECT_EQ(decode.state, c.decode) << c.what;
        EXPECT_EQ(read.Ok(), c.data != nullptr) << c.what;
        if (c.data) {
            EXPECT_EQ(Bytes(whole.bytes.get(), whole.bytes.get() + whole.size), *c.data) << c.what;
        }
        const bool decodedData = c.decode == GameFileState::decoded;
        EXPECT_EQ(decoded.bytes != nullptr, decodedData) << c.what << ": only a decoded read holds bytes";
        // Only the missing file has a system cause, and it is the file's own.
        EXPECT_EQ(KindOf(read.cause), c.file ? SystemErrorKind::none : SystemErrorKind::notFound) << c.what;
        EXPECT_EQ(KindOf(decode.cause), KindOf(read.cause)) << c.what;
    }
}

TEST(GameFile, FolderInTheFilesPlaceCannotBeRead) {
    GameFolder game;
    fs::create_directories(game.DataPath());
    PlainData data;
    const GameFileRead read = ReadGlobalData(game.DataPath(), data);
    EXPECT_EQ(read.state, GameFileState::cannotRead);
    EXPECT_TRUE(read.cause.Failed()) << "the system's refusal is kept";
}

}  // namespace
