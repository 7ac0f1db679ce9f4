/*
 * Fills the install preview. PreviewInstall reads the game file and checks its backup against the
 * decoded size, then runs ReadModFiles and PlanInstall, passing the backup's content only when it
 * is usable. A game file that cannot be read fails the preview before any mod is read.
 * PreviewCells turns one plan row into the six column strings titled by previewColumnTitles,
 * leaving a cell empty where the row has nothing to show in it.
 */
#include "install/install_preview.h"

#include "config/record_fields.h"
#include "install/backup.h"
#include "install/failure_reason.h"
#include "install/game_file.h"

const std::array<const char*, previewColumnCount> previewColumnTitles = {
    "Slot", "Now in the slot", "Mod", "Created by", "What changes", "Result"};

namespace {

// Keeps a reason on one table line: a CRLF pair becomes one space, and a lone CR or LF becomes one
// space each, so "a\r\nb" gives "a b" and "a\n\nb" gives "a  b".
std::string OneLine(const std::string& text) {
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        line += text[i] == '\n' || text[i] == '\r' ? ' ' : text[i];
    }
    return line;
}

}  // namespace

Outcome PreviewInstall(const std::string& gameFolder, const std::vector<std::string>& modPaths,
                       std::vector<PlanRow>& rows) {
    const std::string dataPath = GlobalDataPath(gameFolder);
    PlainData game;
    const GameFileRead read = ReadGlobalData(dataPath, game);
    if (!read.Ok()) return GameFileUnreadable(dataPath, read);
    // A backup that restore would not trust tells nothing about what is original.
    const Backup backup = CheckBackup(GlobalDataBackupPath(gameFolder), game.size);
    const std::vector<ModFile> mods = ReadModFiles(modPaths);
    rows = PlanInstall(game, backup.state == BackupState::usable ? &backup.content : nullptr, mods);
    return Done(std::string());
}

std::array<std::string, previewColumnCount> PreviewCells(const PlanRow& row, bool picked) {
    std::array<std::string, previewColumnCount> cells;
    // A row whose file gave no record has no slot, mod or creator, so those cells stay empty.
    if (row.loaded) {
        cells[0] = std::to_string(row.slot);
        cells[2] = ShownName(row.mod);
        cells[3] = row.creator;
    }
    if (row.loaded && row.slotInFile) {
        const std::string state = SlotStateText(row.currentState);
        cells[1] = ShownName(row.current) + (state.empty() ? "" : " (" + state + ")");
    }
    // picked lets a row refused only because another mod shares its slot show as ready once the
    // player has chosen it.
    const bool ready = row.ready || (picked && row.sharesSlot);
    if (ready) {
        std::string changes;
        for (const std::string& change : row.changes) changes += (changes.empty() ? "" : ", ") + change;
        // A ready row with no changes means the slot already holds a record equal to the mod's.
        cells[4] = changes.empty() ? "nothing: already installed" : changes;
    }
    cells[5] = ready ? "ready" : "refused: " + OneLine(row.reason);
    return cells;
}
