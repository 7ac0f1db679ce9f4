#include "install/global_data.h"

#include "install/backup.h"
#include "install/failure_reason.h"
#include "install/game_lock.h"

Unpacked Unpack(const std::string& dataPath) {
    const GameLock lock(dataPath);
    if (lock.Busy()) return {5, GameBusy(dataPath)};
    const std::string firstLine = "ERROR: Unable to process the file: " + dataPath;
    PlainData plain;
    const int code = DecodeGlobalData(dataPath, plain);
    if (code != 0) return {code, GameFileUnreadable(dataPath, code)};
    if (!plain.bytes) return {};
    const Outcome changed = ChangeGameFile(dataPath, plain.size, {firstLine, firstLine, firstLine},
                                           [&] { return SaveGlobalData(dataPath, plain); });
    const bool written = changed.kind == OutcomeKind::done;
    return {written ? 0 : 5, changed, written};
}

int UnpackGlobalData(const std::string& dataPath) { return Unpack(dataPath).code; }
