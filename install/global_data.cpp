/*
 * Implements Unpack under the game lock. A busy lock returns cannotReplace before anything is
 * read, and a failed decode is mapped to its UnpackCode. A file not beginning with JDLZ returns
 * done untouched. A decoded file goes through ChangeGameFile, whose backup step comes before
 * SaveGlobalData. UnpackGlobalData reduces the result to its integer code.
 */
#include "install/global_data.h"

#include "install/backup.h"
#include "install/failure_reason.h"
#include "install/game_lock.h"

namespace {

// cannotRead, and any state not named here, reports as cannotOpen (1).
UnpackCode CodeOf(GameFileState failure) {
    switch (failure) {
    case GameFileState::empty:
        return UnpackCode::empty;
    case GameFileState::cannotDecode:
        return UnpackCode::cannotDecode;
    default:
        return UnpackCode::cannotOpen;
    }
}

}  // namespace

Unpacked Unpack(const std::string& dataPath) {
    const GameLock lock(dataPath);
    if (lock.Busy()) return {UnpackCode::cannotReplace, GameBusy(dataPath)};
    const std::string firstLine = "ERROR: Unable to process the file: " + dataPath;
    PlainData plain;
    const GameFileRead read = DecodeGlobalData(dataPath, plain);
    if (!read.Ok()) return {CodeOf(read.state), GameFileUnreadable(dataPath, read)};
    if (read.state == GameFileState::notPacked) return {};
    const Outcome changed = ChangeGameFile(dataPath, plain.size, {firstLine, firstLine, firstLine},
                                           [&] { return SaveGlobalData(dataPath, plain); },
                                           {std::string(), "unpack", {}});
    // written is true only when ChangeGameFile reports done; any other outcome leaves the packed
    // file as it was.
    const bool written = changed.kind == OutcomeKind::done;
    return {written ? UnpackCode::done : UnpackCode::cannotReplace, changed, written};
}

int UnpackGlobalData(const std::string& dataPath) { return static_cast<int>(Unpack(dataPath).code); }
