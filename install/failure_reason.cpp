// The state of the file decides first (missing, a folder, read-only, empty): it is
// certain and the same on every OS. The OS's own cause decides the rest, and its words
// are quoted, so that an unusual cause still reaches the player.
#include "install/failure_reason.h"

#include "install/game_file.h"
#include "config/equals_no_case.h"
#include "config/record_fields.h"
#include "platform/file_state.h"
#include "platform/path_names.h"
#include "platform/virtual_store.h"

namespace {

const char* const pickGameFolder = "Pick the game's own folder: the one that holds the GLOBAL folder.";
const char* const putBackCopy = "Put back a good copy of the file, or repair or reinstall the game.";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// " (the system says: ...)" or nothing, to close the first sentence of a reason.
std::string SystemWords(SystemError error) {
    const std::string words = SystemErrorText(error);
    return words.empty() ? std::string() : " (the system says: " + words + ")";
}

std::string MissingReason(const std::string& path) {
    const std::string parent = ParentFolder(path);
    if (!parent.empty() && KindOfPath(parent) != PathKind::folder) {
        return "There is no " + Quoted(FileName(parent)) + " folder where the game's file should be, so this is " +
               "not the game's folder.\n" + pickGameFolder;
    }
    return Quoted(FileName(path)) + " is not in its folder.\n" + pickGameFolder +
           " If it is the game's folder, repair or reinstall the game.";
}

// A folder where the game's file was meant. The game's folder, or its GLOBAL folder,
// given for the file (unpack takes the file itself): the file to give is named.
std::string FolderReason(const std::string& path) {
    const std::string folder = WithTrailingSeparator(path);
    const std::string inGameFolder = GlobalDataPath(folder);
    const std::string isFolder = Quoted(FileName(path)) + " is a folder, not the game's file.\n";
    for (const std::string& inside : {inGameFolder, folder + FileName(inGameFolder)}) {
        if (KindOfPath(inside) == PathKind::file) return isFolder + "Give the game's file itself: " + inside;
    }
    return isFolder + pickGameFolder;
}

// Causes the OS reported, of `kind`; `doing` is "read", "change" or "create".
std::string SystemReason(const std::string& path, const char* doing, SystemError error, SystemErrorKind kind) {
    const std::string words = SystemWords(error);
    switch (kind) {
    case SystemErrorKind::notFound:
        return MissingReason(path);
    case SystemErrorKind::accessDenied:
        return std::string("This program is not allowed to ") + doing + " the file or its folder" + words +
               ". Folders such as Program Files are protected.\n"
               "Start Rimsetter with \"Run as administrator\" (right-click it; on Linux, run it as the owner of "
               "the game's files), or move the game to a folder of your own, such as C:\\Games.";
    case SystemErrorKind::inUse:
        return "Another program is using the file, most likely the game" + words +
               ".\nClose the game (and any program that has the file open), then try again.";
    case SystemErrorKind::diskFull:
        return "The disk is full" + words + ".\nFree some space on the disk that holds the game, then try again.";
    case SystemErrorKind::pathTooLong:
        return "The path of the file is too long" + words +
               ".\nMove the game to a folder with a shorter path, such as C:\\Games\\NFSU2, then try again.";
    case SystemErrorKind::none:
    case SystemErrorKind::other:
        break;
    }
    return std::string("Rimsetter could not ") + doing + " the file" + words +
           ".\nCheck that the disk is there and working, then try again.";
}

// The OS's words only when they say so: a path too long is often reported as missing.
std::string TooLongReason(const std::string& path, const char* doing, SystemError error) {
    const bool said = KindOf(error) == SystemErrorKind::pathTooLong;
    return SystemReason(path, doing, said ? error : SystemError{}, SystemErrorKind::pathTooLong);
}

// A folder or device in the file's place is certain, whatever the OS reported. A read-only
// mark comes before the OS's cause, which for it is only "access denied". A missing
// file is named as such unless the OS gave a more telling cause (a path too long looks
// missing too).
std::string Reason(const std::string& path, const char* doing, SystemError error, bool readOnlyCounts) {
    const PathKind kind = KindOfPath(path);
    if (kind == PathKind::folder) return FolderReason(path);
    if (kind == PathKind::other) return Quoted(FileName(path)) + " is not a regular file.\n" + pickGameFolder;
    const SystemErrorKind errorKind = KindOf(error);
    if (errorKind == SystemErrorKind::pathTooLong || IsPathTooLong(path)) return TooLongReason(path, doing, error);
    if (kind == PathKind::missing && errorKind != SystemErrorKind::accessDenied) return MissingReason(path);
    if (readOnlyCounts && kind == PathKind::file && IsMarkedReadOnly(path)) {
        return Quoted(FileName(path)) + " is read-only.\nClear \"Read-only\" in the file's Properties (right-click "
               "it in Explorer; chmod u+w on Linux), then try again.";
    }
    return SystemReason(path, doing, error, errorKind);
}

std::string CarText(const CarConfig& record) { return Quoted(ShownName(record)) + " (path " + record.path() + ")"; }

// "Slot 3 holds A, but this mod is for B", and when A and B read alike, that only the
// paths tell them apart.
std::string TwoCars(int32_t slot, const CarConfig& current, const char* what, const CarConfig& mod) {
    const std::string both = "Slot " + std::to_string(slot) + " holds " + CarText(current) + ", but this " + what +
                             " is for " + CarText(mod);
    if (!EqualsNoCase(ShownName(current), ShownName(mod))) return both + ".";
    return both + ": they are two cars with the same name, told apart by their paths.";
}

}  // namespace

std::string ReadFailureReason(const std::string& path, const GameFileRead& read) {
    if (read.state == GameFileState::empty) return Quoted(FileName(path)) + " is empty (0 bytes): the game's data is damaged.\n" + putBackCopy;
    if (read.state == GameFileState::cannotDecode) {
        return Quoted(FileName(path)) + " is packed, but its content cannot be decoded: it is damaged or cut "
               "short.\n" + putBackCopy;
    }
    return Reason(path, "read", read.cause, false);
}

std::string WriteFailureReason(const std::string& path, SystemError error) {
    return Reason(path, "change", error, true);
}

std::string CreateFailureReason(const std::string& path, SystemError error) {
    if (IsPathTooLong(path)) return TooLongReason(path, "create", error);
    return SystemReason(path, "create", error, KindOf(error));
}

std::string OtherCarReason(int32_t slot, const CarConfig* current, const CarConfig& mod) {
    const std::string slotText = "slot " + std::to_string(slot);
    if (slot < 0) {
        return "This mod is for " + CarText(mod) + " and names " + slotText + ", which does not exist.\n"
               "The mod file is damaged or not made for this game; ask its maker for a good copy.";
    }
    if (!current) {
        return "The game's file ends before " + slotText + ", so that slot holds no car; this mod is for " +
               CarText(mod) + ".\nCheck the mod's slot number: it may be made for another version of the game.";
    }
    return TwoCars(slot, *current, "mod", mod) + "\nInstall a mod made for the car in " + slotText +
           ", or ask the mod's maker for the right slot.";
}

std::string NotInstalledReason(int32_t slot, const CarConfig& current, const CarConfig& mod) {
    const std::string slotText = "slot " + std::to_string(slot);
    return TwoCars(slot, current, "configuration", mod) + "\nUse the configuration file of the car that is in " +
           slotText + ".";
}

std::string OtherModReason(int32_t slot, const CarConfig& current) {
    const std::string slotText = std::to_string(slot);
    return "Slot " + slotText + " holds " + CarText(current) +
           ": the same car, but another mod of it than the one in this configuration file, so it stays.\n"
           "To put the original car back in slot " + slotText + " whichever mod it holds, name the slot instead "
           "of the file: rimsetter-cli uninstall --slot " + slotText + " GAME_FOLDER";
}

std::string VirtualStoreNote(const std::string& dataPath) {
    const std::string copy = VirtualStoreCopy(dataPath);
    if (copy.empty()) return std::string();
    return "Windows keeps a copy of this game's " + FileName(dataPath) + " for your user account in:\n" + copy +
           "\nThe game reads that copy, not the file Rimsetter changed. Remove or rename that copy so that the "
           "game reads the changed file, or move the game out of Program Files.";
}

Outcome GameFileUnreadable(const std::string& path, const GameFileRead& read) {
    return Failed("ERROR: Unable to process the file: " + path, ReadFailureReason(path, read), read.cause);
}
