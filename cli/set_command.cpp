// set: changes named fields of a configuration file and writes it back in its own
// format. Every assignment is checked before anything is written. Only the named
// bytes change: a ".u2cfg" file is patched where it lies (header fields that the
// loader ignores and bytes past the record stay); a ".u2car" file keeps its header
// bytes and, unless a record field changed, its payload as the editor packed it.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/console_messages.h"
#include "cli/field_values.h"
#include "install/atomic_file.h"
#include "install/file_bytes.h"
#include "cli/load_for_command.h"
#include "codec/byte_order.h"
#include "config/car_config_loader.h"
#include "config/config_file_format.h"
#include "config/record_fields.h"

namespace {

// Where a key writes: creator and slot go to the file's header in Rebuild, text and number keys
// into the record itself.
enum class Field { creator, slot, text, number };

struct Key {
    std::string name;
    Field field;
    size_t offset = 0;  // inside the record, for texts and numbers
    size_t room = 0;    // texts only
    bool required = false;  // a text that may not be empty
};

// The names of `show --json`, the wheels without their "wheels." prefix.
std::vector<Key> Keys() {
    // Creator and slot come first, then every text field, then one number key per wheel and wheel
    // value, such as frontLeft.x; number keys keep room 0 and are never required.
    std::vector<Key> keys = {{"creator", Field::creator}, {"slot", Field::slot}};
    for (const TextField& text : textFields) keys.push_back({text.key, Field::text, text.offset, text.room, text.required});
    for (const WheelField& wheel : wheelFields) {
        for (const WheelValue& value : wheelValues) {
            keys.push_back({std::string(wheel.key) + "." + value.key, Field::number, wheel.offset + value.offset});
        }
    }
    return keys;
}

// Edits (insert, delete, replace a letter) that turn `a` into `b`, letter case aside.
size_t Distance(const std::string& a, const std::string& b) {
    // Only ASCII letters are folded, so other bytes must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    std::vector<size_t> previous(b.size() + 1);
    std::vector<size_t> current(b.size() + 1);
    // Two rolling rows of the edit table: row 0 costs j insertions to build the first j letters of
    // b. Swapping a letter pair costs two replacements, so Distance("slto", "slot") is 2.
    for (size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t replace = previous[j - 1] + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1);
            current[j] = std::min({replace, previous[j] + 1, current[j - 1] + 1});
        }
        // After the swap `previous` holds the row just finished, which is why the result is read
        // from it; an empty `a` skips the loop and gives b.size().
        previous.swap(current);
    }
    return previous[b.size()];
}

// The refusal of an unknown key, with the key that was most likely meant: one that
// differs in letter case or by a typo or two.
std::string UnknownKeyMessage(const std::string& name, const std::vector<Key>& keys) {
    constexpr size_t typos = 2;
    const Key* closest = nullptr;
    // Only keys within two edits qualify, and the strict comparison below keeps the first of
    // equally close keys in Keys() order, so "Slot" suggests "slot" at distance 0.
    size_t best = typos + 1;
    for (const Key& key : keys) {
        const size_t distance = Distance(name, key.name);
        if (distance < best) {
            best = distance;
            closest = &key;
        }
    }
    std::string message = "Unknown key: " + name + "\n\n";
    // With no key within two edits the message only points to the help.
    if (closest) message += "Did you mean " + closest->name + "? ";
    return message + "rimsetter-cli set --help lists every key.";
}

// What the assignments ask for, applied to the loaded record and header values.
struct Edit {
    // Starts as the loaded record; text and number values are written into it as each assignment
    // is accepted.
    CarConfig record;
    int32_t slot = 0;
    // The set flags decide which header fields Rebuild rewrites; an unset slot or creator keeps
    // the old file's bytes.
    bool slotSet = false;
    std::string creator;
    bool creatorSet = false;
    // Only text and number keys set it, and for a .u2car it decides whether the payload is packed
    // again.
    bool recordChanged = false;
};

// Applies one KEY=VALUE to `edit`; false with the message to show when refused.
bool Apply(const std::string& assignment, size_t creatorRoom, const std::vector<Key>& keys,
           std::vector<std::string>& seen, Edit& edit, std::string& message) {
    const size_t equals = assignment.find('=');
    if (equals == std::string::npos) {
        message = "Not a KEY=VALUE assignment: " + assignment;
        return false;
    }
    const std::string name = assignment.substr(0, equals);
    const std::string value = assignment.substr(equals + 1);
    const Key* key = nullptr;
    // The whole list is scanned and a later match replaces an earlier one.
    for (const Key& candidate : keys) key = candidate.name == name ? &candidate : key;
    if (!key) {
        message = UnknownKeyMessage(name, keys);
        return false;
    }
    // "slot=1 slot=2" is refused at the second assignment rather than letting the last one win.
    for (const std::string& earlier : seen) {
        if (earlier == name) {
            message = "The key is given twice: " + name;
            return false;
        }
    }
    seen.push_back(name);

    std::string reason;
    bool accepted = false;
    std::string text;
    float number = 0;
    switch (key->field) {
        case Field::creator:
            // The flag takes the parse result, so it is true only once a value was accepted.
            accepted = edit.creatorSet = ParseTextValue(value, creatorRoom, edit.creator, reason);
            break;
        case Field::slot:
            accepted = edit.slotSet = ParseSlotValue(value, edit.slot, reason);
            break;
        case Field::text:
            accepted = ParseTextValue(value, key->room, text, reason);
            // An empty text can pass ParseTextValue; keys marked required still refuse it.
            if (accepted && key->required && text.empty()) {
                accepted = false;
                reason = "must not be empty";
            }
            // Writing into the record at once is harmless on a later refusal, because RunSet then
            // returns before anything is written.
            if (accepted) WriteFixedText(edit.record.bytes + key->offset, key->room, text);
            break;
        case Field::number:
            accepted = ParseFloatValue(value, number, reason);
            if (accepted) WriteLeFloat(edit.record.bytes + key->offset, number);
            break;
    }
    if (!accepted) {
        message = "Invalid value for " + name + " (" + reason + "): " + value;
        return false;
    }
    // A creator or slot alone leaves this false, so a .u2car edited only in its header keeps the
    // payload as the editor packed it.
    edit.recordChanged = edit.recordChanged || key->field == Field::text || key->field == Field::number;
    return true;
}

// The new file: the old one with the edit laid over it.
std::vector<uint8_t> Rebuild(ConfigFormat format, const std::vector<uint8_t>& old, const Edit& edit) {
    // Starting from the old bytes keeps every byte no key names.
    std::vector<uint8_t> file = old;
    size_t slotOffset = u2car::slotOffset;
    size_t creatorOffset = u2car::creatorOffset;
    size_t creatorRoom = u2car::creatorRoom;
    if (format == ConfigFormat::u2cfg) {
        slotOffset = u2cfg::slotOffset;
        creatorOffset = u2cfg::creatorOffset;
        creatorRoom = u2cfg::creatorRoom;
        // A .u2cfg takes the whole record back at its header's end; unchanged fields copy the same
        // bytes they held.
        std::memcpy(&file[u2cfg::headerSize], edit.record.bytes, CarConfig::size);
    } else if (edit.recordChanged) {
        // A changed record means a newly built .u2car, whose first headerSize bytes are then
        // replaced by the old header; slot and creator are laid over afterwards only when set.
        file = BuildU2carFile(edit.record, edit.slot, "");
        std::memcpy(file.data(), old.data(), u2car::headerSize);
    }
    if (edit.slotSet) WriteLe32(&file[slotOffset], static_cast<uint32_t>(edit.slot));
    if (edit.creatorSet) WriteFixedText(&file[creatorOffset], creatorRoom, edit.creator);
    return file;
}


int RunSet(const std::string& filePath, const std::vector<std::string>& assignments, const std::string& outPath,
           Durability durability) {
    // A FILE whose extension gives no format skips the output check and is left to the loader to
    // refuse. FILE car.u2car with --output car.u2cfg stops here with status 2 before anything is
    // loaded.
    const ConfigFormat format = FormatOfPath(filePath);
    const std::string target = outPath.empty() ? filePath : outPath;
    if (format != ConfigFormat::none && FormatOfPath(target) != format) {
        ShowError("OUT_FILE must have the extension of FILE (" + FindExtension(filePath) + "): " + target);
        return usageError;
    }

    std::string creatorText;
    int32_t slot = 0;
    const std::unique_ptr<CarConfig> loaded = LoadForCommand(filePath, creatorText, slot);
    if (!loaded) return 1;

    Edit edit;
    edit.record = *loaded;
    edit.slot = slot;
    const size_t creatorRoom = format == ConfigFormat::u2cfg ? u2cfg::creatorRoom : u2car::creatorRoom;
    const std::vector<Key> keys = Keys();
    std::vector<std::string> seen;
    // Every assignment is checked before the file is read again, so the first refusal exits with
    // status 2 and leaves the file untouched.
    for (const std::string& assignment : assignments) {
        std::string message;
        if (!Apply(assignment, creatorRoom, keys, seen, edit, message)) {
            ShowError(message);
            return usageError;
        }
    }

    FileBytes old;
    // The raw bytes are read again, apart from the loaded record, because Rebuild lays the edit
    // over the file as it lies.
    if (const SystemError cause = ReadFileWhole(filePath, old); cause.Failed()) {
        ShowSystemError("Failed to open the file: " + filePath, cause);
        return 1;
    }
    // The target is rewritten whole by WriteFileWhole, over FILE itself when no --output was
    // given.
    const std::vector<uint8_t> file = Rebuild(format, std::vector<uint8_t>(old.bytes.get(), old.bytes.get() + old.size), edit);
    if (const SystemError cause = WriteFileWhole(target, file.data(), file.size(), durability); cause.Failed()) {
        ShowSystemError("Failed to write the file: " + target, cause);
        return 1;
    }
    ShowDone("Configuration file written: " + target);
    return 0;
}

}  // namespace

Command AddSetCommand(CLI::App& app) {
    struct Options {
        std::string file;
        std::vector<std::string> assignments;
        std::string out;
        bool sync = false;
    };
    const auto options = std::make_shared<Options>();
    CLI::App* command = app.add_subcommand("set", "Change fields of a configuration file");
    AddPath(command, "FILE", options->file, "A .u2cfg or .u2car file");
    // A required positional vector, so every argument after FILE becomes an assignment and at
    // least one must be given.
    command->add_option("KEY=VALUE", options->assignments, "Fields to change")->required();
    // An empty --output is refused at parse time, since an empty path in RunSet means writing over
    // FILE.
    command->add_option("--output", options->out, "Write the result here instead of over FILE")->check(NonEmpty());
    AddSync(command, options->sync);
    command->footer("Keys, as show --json names them: creator, slot, carName, modelName, path, and\n"
                    "frontLeft.x, frontLeft.y, frontLeft.z, frontLeft.diameter, and the same for frontRight,\n"
                    "rearLeft and rearRight. Texts are UTF-8 and are stored in Windows-1252: printable\n"
                    "characters only, at most 95 for carName, 63 for modelName, 127 for path, 191 for the\n"
                    "creator of a .u2cfg and 31 for that of a .u2car; modelName and path not empty. Numbers are\n"
                    "finite decimals (1.5, -0.25, 1e-05); slot is a whole number from 0 to 2147483647.\n"
                    "The file keeps its format and every byte that no key names. A bad key or value is\n"
                    "refused with exit status 2 and nothing is written; the file is replaced whole or not\n"
                    "at all. --output must have the same extension as FILE.");
    // The options live in a shared pointer so that the values CLI11 stores while parsing are still
    // there when the command runs after AddSetCommand has returned.
    return {command, [options] {
                if (!NativePaths({&options->file, &options->out})) return 1;
                return RunSet(options->file, options->assignments, options->out, DurabilityOf(options->sync));
            }};
}
