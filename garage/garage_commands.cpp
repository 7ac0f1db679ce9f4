/*
 * Carries out the garage window's commands. Each builds its question from the game as the list
 * last read it, asks the player, checks through the game's stamps that the file has not changed
 * meanwhile, and only then calls the install, uninstall, restore, undo or backup operation and
 * shows its outcome. The *WithQuestion functions return false when the command is refused or does
 * not apply, and true once the question was asked, whatever the answer. ChooseGameFolder keeps the
 * folder browser open until a folder holding the game file is picked or the browser is cancelled.
 */
#include "garage/garage_commands.h"

#include <windows.h>
#include <shellapi.h>

#include "app/game_folder_prompt.h"
#include "config/car_config_loader.h"
#include "config/equals_no_case.h"
#include "garage/install_mods.h"
#include "install/backup.h"
#include "install/car_installer.h"
#include "install/car_uninstaller.h"
#include "install/reinstall.h"
#include "install/slot_export.h"
#include "install/undo.h"
#include "platform/file_system.h"
#include "report/ask_yes_no.h"
#include "report/reported_operations.h"
#include "report/show_message.h"
#include "report/show_outcome.h"
#include "ui/pickers.h"
#include "ui/save_picker.h"

namespace {

// The model name made fit for a file name: no separators, wildcards or other
// characters that Windows refuses in a name.
std::string ExportFileName(const CarConfig& record) {
    std::string name = record.modelName();
    for (char& c : name) {
        // Bytes below 0x20 and the nine reserved characters become '_'.
        if (static_cast<unsigned char>(c) < 0x20 || std::string("\\/:*?\"<>|").find(c) != std::string::npos) c = '_';
    }
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
    // Trailing dots and spaces, which Windows drops from a name, are gone by now; a name left
    // empty, such as "..", gives "car".
    return name.empty() ? "car" : name;
}

// After an answer about the game as it was read: when the file has changed while the
// question was open, the answer is not taken, since the player has not seen the change.
bool StillAsAsked(const std::string& gameFolder, const GarageGame& game) {
    // Only != is used on the stamps here; equal stamps mean the file is as it was read.
    if (!(StampGame(gameFolder) != game.stamps)) return true;
    ShowMessage("ERROR: The game changed while the question was open: " + GlobalDataPath(gameFolder) +
                    "\n\nNothing was done. The list now shows the game as it is; choose again.",
                "");
    return false;
}

// Yes to `question`, about the game as it was read.
bool Confirmed(const std::string& gameFolder, const GarageGame& game, const std::string& question) {
    // Asked first and checked after, so that the check covers the whole time the question was
    // open.
    return AskYesNo(question) && StillAsAsked(gameFolder, game);
}

}  // namespace

std::string UninstallQuestion(const GarageGame& game, int32_t slot) {
    // `slot` is not checked here; UninstallWithQuestion checks it before asking.
    return "Take " + game.slots[slot].record.carName() + " out of slot " + std::to_string(slot) + " and put back " +
           game.slots[slot].originalName + "?";
}

std::string RestoreQuestion(const GarageGame& game) {
    std::string changed;
    for (const GameSlot& listed : game.slots) {
        if (listed.state != SlotState::changed) continue;
        changed += "\nslot " + std::to_string(listed.slot) + ": " + listed.record.carName();
    }
    const std::string question = "Put back GlobalB.lzc as it was before the first install?\n\n";
    const std::string lost = WorkLostText(game);
    // When nothing outside the cars would be lost, the question is a plain yes or no; otherwise it
    // offers three answers, matching RestoreWithQuestion's two paths.
    if (changed.empty() && lost.empty()) {
        return question + "No car is installed: the file is put back byte for byte as it was.";
    }
    const std::string cars = changed.empty() ? std::string() : "These cars are taken out:" + changed;
    if (lost.empty()) return question + cars;
    return question + cars + (cars.empty() ? "" : "\n\n") + "Another program changed the game file since the backup "
           "was made: " + lost + ". Putting the whole backup back throws that away.\n\nYes: put the backup back "
           "anyway, the whole file.\nNo: put back only the cars, keeping the rest of the file.\nCancel: change nothing.";
}

std::string WorkLostText(const GarageGame& game) {
    std::string lost;
    if (game.outside.bytes > 0) {
        // With 1 byte in 2 ranges this gives "1 byte outside the car slots, in 2 ranges".
        lost = std::to_string(game.outside.bytes) + (game.outside.bytes == 1 ? " byte" : " bytes") +
               " outside the car slots, in " + std::to_string(game.outside.ranges) +
               (game.outside.ranges == 1 ? " range" : " ranges");
    }
    std::string slots;
    size_t count = 0;
    for (const GameSlot& listed : game.slots) {
        // Only slots whose origin standing is SlotStanding::other are named.
        if (listed.origin.standing != SlotStanding::other) continue;
        slots += (slots.empty() ? "" : ", ") + std::to_string(listed.slot);
        ++count;
    }
    // Slots 3 and 7 after that range text give "... in 2 ranges and slots 3, 7"; alone, they give
    // "slots 3, 7".
    if (count > 0) lost += std::string(lost.empty() ? "" : " and ") + (count == 1 ? "slot " : "slots ") + slots;
    return lost;
}

std::string NewBackupQuestion() {
    return "Make GlobalB.lzc as it is now the original?\n\nThe backup is of an older game file: the game was replaced "
           "(a patch or a reinstall) since it was made. The file as it is now becomes the backup that Restore puts "
           "back; the old backup stays in GLOBAL, renamed with its date.";
}

std::string NothingToUninstall(const GarageGame& game, int32_t slot) {
    const ListedSlot& listed = game.slots[static_cast<size_t>(slot)];
    const std::string first = "Nothing to uninstall in slot " + std::to_string(slot);
    // An original slot names its car; any other state is explained by the backup that cannot be
    // used.
    if (listed.state == SlotState::original) {
        return first + ": it holds its original car, " + listed.record.carName() + ".";
    }
    return first + ".\n\nRimsetter tells an installed car from the original by the backup, and this game has "
                   "none it can use (" + game.backupText + ").";
}

void OpenInExplorer(const std::string& folder) {
    // Explorer reads its own command line: a backslash before the closing quote is
    // taken as it stands, but a folder reads better without one.
    const std::string shown = folder.size() > 3 && folder.back() == '\\' ? folder.substr(0, folder.size() - 1) : folder;
    const HINSTANCE started = ShellExecuteA(GetForegroundWindow(), "open", "explorer.exe",
                                            ("\"" + shown + "\"").c_str(), nullptr, SW_SHOWNORMAL);
    // ShellExecute reports success with a value above 32.
    if (reinterpret_cast<INT_PTR>(started) > 32) return;
    ShowMessage("ERROR: Unable to open the folder in Explorer: " + shown, "");
}

bool UninstallWithQuestion(const std::string& gameFolder, const GarageGame& game, int32_t slot) {
    // For a slot out of range or not changed, the function returns false and nothing is asked.
    if (slot < 0 || static_cast<size_t>(slot) >= game.slots.size()) return false;
    const ListedSlot& listed = game.slots[slot];
    if (listed.state != SlotState::changed) return false;
    // An answer of No, or a game changed meanwhile, still counts as the command having been
    // offered.
    if (!Confirmed(gameFolder, game, UninstallQuestion(game, slot))) return true;
    // Still refused, with its reason, when another car is in the slot once the game is locked.
    UninstallCarConfig(gameFolder, listed.record, slot);
    return true;
}

bool RestoreWithQuestion(const std::string& gameFolder, const GarageGame& game) {
    if (!game.backupUsable) return false;
    // With nothing lost, the question is a plain yes or no, and yes puts the whole backup back.
    if (WorkLostText(game).empty()) {
        if (Confirmed(gameFolder, game, RestoreQuestion(game))) RestoreGlobalData(gameFolder);
        return true;
    }
    const Choice choice = AskYesNoCancel(RestoreQuestion(game));
    if (choice == Choice::cancel || !StillAsAsked(gameFolder, game)) return true;
    // Yes puts the whole backup back; No takes out only the cars through UninstallAll.
    ShowOutcome(choice == Choice::yes ? RestoreGame(gameFolder, true) : UninstallAll(gameFolder));
    return true;
}

bool UndoWithQuestion(const std::string& gameFolder, const GarageGame& game) {
    const UndoPlan plan = PlanUndo(gameFolder);
    if (plan.refusal.kind != OutcomeKind::done) {
        ShowOutcome(plan.refusal);
        return false;
    }
    const size_t firstEnd = plan.summary.find('\n');
    // The summary's first line names the change; the rest, from that newline on, lists the cars.
    const std::string question = "Take back " + plan.summary.substr(0, firstEnd) + "?\n\nThese cars are put back:" +
                                 plan.summary.substr(firstEnd);
    if (Confirmed(gameFolder, game, question)) ShowOutcome(UndoLastChange(gameFolder));
    return true;
}

bool ReinstallWithPreview(HWND owner, const std::string& gameFolder) {
    std::string why;
    std::vector<std::string> kept;
    // Only the kept copies' paths are passed on; `why` says why the list is empty.
    for (const ModFile& mod : CarsToReinstall(gameFolder, why)) kept.push_back(mod.modPath);
    if (kept.empty()) {
        ShowOutcome(Done(WithReason("Nothing to reinstall", why)));
        return false;
    }
    return InstallModsWithPreview(owner, gameFolder, kept);
}

bool NewBackupWithQuestion(const std::string& gameFolder, const GarageGame& game) {
    // Offered only when the backup is of a game file that has since been replaced.
    if (game.backup != BackupState::otherGame) return false;
    if (Confirmed(gameFolder, game, NewBackupQuestion())) ShowOutcome(MakeNewBackup(gameFolder));
    return true;
}

void ExportWithSaveDialog(const std::string& gameFolder, const ListedSlot& listed) {
    // Two filters, with .u2car proposed first and the model name as the suggested file name.
    const std::string path = PickSaveFile({"Packed car configuration (*.u2car)", "*.u2car",
                                           "Plain car configuration (*.u2cfg)", "*.u2cfg"},
                                          "u2car", ExportFileName(listed.record));
    if (path.empty()) return;
    const ConfigFormat format = FormatOfPath(path);
    // The format comes from the chosen name's extension; a name with neither extension is refused
    // before anything is written.
    if (format == ConfigFormat::none) {
        ShowMessage("ERROR: The file name must end in .u2car or .u2cfg: " + path, "");
        return;
    }
    // A window has no --sync to ask with: a small file, so it always reaches the disk.
    if (ExportSlot(gameFolder, listed.slot, format, "", path, Durability::synced)) ShowMessage("Export successful: " + path, "");
}

namespace {

// The folder as the browser selects it: "C:\\Games\\NFSU2", a drive root as "C:\\".
std::string AsBrowserSelection(const std::string& folder) {
    // Only a folder longer than a root loses its backslash, so "C:\" keeps it: "C:\Games\NFSU2\"
    // gives "C:\Games\NFSU2".
    if (folder.size() > 3 && folder.back() == '\\') return folder.substr(0, folder.size() - 1);
    return folder;
}

// GLOBAL picked itself, where the folder above it is meant.
std::string AboveGlobal(const std::string& folder) {
    // The search starts before the final character, taken as the trailing backslash:
    // "C:\Games\NFSU2\GLOBAL\" gives the name GLOBAL and the folder above, "C:\Games\NFSU2\".
    const size_t nameStart = folder.find_last_of('\\', folder.size() - 2);
    if (nameStart == std::string::npos) return folder;
    const std::string name = folder.substr(nameStart + 1, folder.size() - nameStart - 2);
    const std::string above = folder.substr(0, nameStart + 1);
    // The folder above is taken only when it holds the game file; otherwise the pick stands.
    return EqualsNoCase(name, "GLOBAL") && PathExists(GlobalDataPath(above)) ? above : folder;
}

}  // namespace

std::string ChooseGameFolder(const std::string& startAt) {
    const std::string advice = "\n\nChoose the game's own folder, the one that holds GLOBAL.";
    std::string at = AsBrowserSelection(startAt);
    // Until a game is chosen or the browser cancelled: a choice that is not a game is
    // answered with why, and the browser opens again where the player was.
    for (;;) {
        const FolderChoice choice = BrowseForFolder(installFolderTitle, at);
        switch (choice.pick) {
        case FolderPick::cancelled:
            return std::string();
        case FolderPick::notOnDisk:
            ShowMessage("That is not a folder on disk." + advice, "");
            continue;
        case FolderPick::refused:
            // A refused pick shows nothing here; the browser opens again at the same place.
            continue;
        case FolderPick::chosen:
            break;
        }
        const std::string folder = AboveGlobal(choice.folder);
        // A folder counts as a game when GlobalDataPath of it exists.
        if (PathExists(GlobalDataPath(folder))) return folder;
        ShowMessage("No game in " + folder + ": it holds no GLOBAL\\GlobalB.lzc." + advice, "");
        // The browser reopens at the folder just refused.
        at = AsBrowserSelection(folder);
    }
}

std::vector<std::string> ChooseModFiles() {
    // Mods and archives come first; All files lets any name be picked.
    return PickFiles({"Car mods (*.u2car;*.u2cfg;*.zip;*.7z;*.rar)", "*.u2car;*.u2cfg;*.zip;*.7z;*.rar",
                      "All files (*.*)", "*.*"});
}
