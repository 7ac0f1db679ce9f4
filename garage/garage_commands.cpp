#include "garage/garage_commands.h"

#include "app/game_folder_prompt.h"
#include "config/car_config_loader.h"
#include "config/show_message.h"
#include "install/car_installer.h"
#include "install/car_uninstaller.h"
#include "install/slot_export.h"
#include "platform/ask_yes_no.h"
#include "ui/pickers.h"
#include "ui/save_picker.h"

namespace {

// The model name made fit for a file name: no separators, wildcards or other
// characters that Windows refuses in a name.
std::string ExportFileName(const CarConfig& record) {
    std::string name = record.modelName();
    for (char& c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || std::string("\\/:*?\"<>|").find(c) != std::string::npos) c = '_';
    }
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
    return name.empty() ? "car" : name;
}

// Yes to `question`, about the game as it was read. When the file has changed while
// the question was open, the answer is not taken: the player has not seen the change.
bool Confirmed(const std::string& gameFolder, const GarageGame& game, const std::string& question) {
    if (!AskYesNo(question)) return false;
    if (!(StampGame(gameFolder) != game.stamps)) return true;
    ShowMessage("ERROR: The game changed while the question was open: " + GlobalDataPath(gameFolder) +
                    "\n\nNothing was done. The list now shows the game as it is; choose again.",
                "");
    return false;
}


}  // namespace

std::string UninstallQuestion(const GarageGame& game, int32_t slot) {
    return "Take " + game.slots[slot].record.carName() + " out of slot " + std::to_string(slot) + " and put back " +
           game.slots[slot].originalName + "?";
}

std::string RestoreQuestion(const GarageGame& game) {
    std::string changed;
    for (const ListedSlot& listed : game.slots) {
        if (listed.state != SlotState::changed) continue;
        changed += "\nslot " + std::to_string(listed.slot) + ": " + listed.record.carName();
    }
    const std::string question = "Put back GlobalB.lzc as it was before the first install?\n\n";
    if (changed.empty()) return question + "No car is installed: the file is put back byte for byte as it was.";
    return question + "These cars are taken out:" + changed;
}

bool UninstallWithQuestion(const std::string& gameFolder, const GarageGame& game, int32_t slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= game.slots.size()) return false;
    const ListedSlot& listed = game.slots[slot];
    if (listed.state != SlotState::changed) return false;
    if (!Confirmed(gameFolder, game, UninstallQuestion(game, slot))) return true;
    // Still refused, with its reason, when another car is in the slot once the game is locked.
    UninstallCarConfig(gameFolder, listed.record, slot);
    return true;
}

bool RestoreWithQuestion(const std::string& gameFolder, const GarageGame& game) {
    if (!game.backupUsable) return false;
    if (Confirmed(gameFolder, game, RestoreQuestion(game))) RestoreGlobalData(gameFolder);
    return true;
}

void ExportWithSaveDialog(const std::string& gameFolder, const ListedSlot& listed) {
    const std::string path = PickSaveFile({"Packed car configuration (*.u2car)", "*.u2car",
                                           "Plain car configuration (*.u2cfg)", "*.u2cfg"},
                                          "u2car", ExportFileName(listed.record));
    if (path.empty()) return;
    const ConfigFormat format = FormatOfPath(path);
    if (format == ConfigFormat::none) {
        ShowMessage("ERROR: The file name must end in .u2car or .u2cfg: " + path, "");
        return;
    }
    if (ExportSlot(gameFolder, listed.slot, format, "", path)) ShowMessage("Export successful: " + path, "");
}

std::string ChooseGameFolder(const std::string& startAt) { return PickFolder(installFolderTitle, startAt); }

std::vector<std::string> ChooseModFiles() {
    return PickFiles({"Car mods (*.u2car;*.u2cfg;*.zip;*.7z;*.rar)", "*.u2car;*.u2cfg;*.zip;*.7z;*.rar",
                      "All files (*.*)", "*.*"});
}
