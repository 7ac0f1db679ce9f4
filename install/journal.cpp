// Entries are parsed with every field's type checked, since the journal is a file any
// program (or a player's editor) may have changed. Changed bytes are kept as base64, so
// that a line stays printable and UTF-8 whatever a record holds.
#include "install/journal.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <ctime>

#include <nlohmann/json.hpp>

#include "config/windows_1252.h"
#include "install/atomic_file.h"
#include "install/file_bytes.h"
#include "platform/file_system.h"
#include "platform/path_names.h"
#include "platform/unique_file.h"

namespace {

// A line longer than this is no entry of ours: a batch of every slot stays far below.
constexpr size_t longestLine = 16u << 20;

// Character i of this string stands for the 6-bit value i; Base64Digit maps back.
const char* const base64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each group of up to three bytes becomes four characters; a missing second or third byte is
// written as '='. For 2 bytes: reserve (2+2)/3*4 = 4, one group, the fourth character '='. Empty
// input gives empty text.
std::string Base64(const std::string& bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t at = 0; at < bytes.size(); at += 3) {
        uint32_t group = static_cast<uint8_t>(bytes[at]) << 16;
        if (at + 1 < bytes.size()) group |= static_cast<uint8_t>(bytes[at + 1]) << 8;
        if (at + 2 < bytes.size()) group |= static_cast<uint8_t>(bytes[at + 2]);
        text += base64Digits[(group >> 18) & 63];
        text += base64Digits[(group >> 12) & 63];
        text += at + 1 < bytes.size() ? base64Digits[(group >> 6) & 63] : '=';
        text += at + 2 < bytes.size() ? base64Digits[group & 63] : '=';
    }
    return text;
}

// Returns -1 for any character outside the alphabet, '=' included; FromBase64 only calls it for
// places that are not padding.
int Base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Accepts only lengths divisible by four, with padding only in the last group. Padded places count
// as 0 and shorten the output: "QQ==" gives pad 2 and one byte. A '=' anywhere else reaches
// Base64Digit and fails. Empty text gives empty bytes.
bool FromBase64(const std::string& text, std::string& bytes) {
    if (text.size() % 4 != 0) return false;
    bytes.clear();
    for (size_t at = 0; at < text.size(); at += 4) {
        const bool last = at + 4 == text.size();
        const int pad = last ? (text[at + 3] == '=') + (text[at + 2] == '=') : 0;
        if (pad == 2 && text[at + 2] != '=') return false;
        uint32_t group = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = i >= 4 - pad ? 0 : Base64Digit(text[at + i]);
            if (digit < 0) return false;
            group = group << 6 | static_cast<uint32_t>(digit);
        }
        // The first byte of a group is always kept; pad 1 keeps two bytes, pad 2 keeps one.
        bytes += static_cast<char>(group >> 16);
        if (pad < 2) bytes += static_cast<char>(group >> 8 & 0xFF);
        if (pad < 1) bytes += static_cast<char>(group & 0xFF);
    }
    return true;
}

// Sixteen lowercase hex digits, zero-padded, so 255 gives "00000000000000ff"; the buffer holds 16
// digits and the terminating NUL.
std::string HashText(uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Takes only what HashText writes: exactly 16 digits, lowercase a-f. Uppercase or a shorter text
// fails, so the whole entry fails.
bool ParseHash(const std::string& text, uint64_t& hash) {
    if (text.size() != 16) return false;
    hash = 0;
    for (const char c : text) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return false;
        hash = hash << 4 | static_cast<uint64_t>(digit);
    }
    return true;
}

// Names and creators are 8-bit texts (the game's code page, Windows-1252): the journal
// holds them in UTF-8, and every byte comes back as it was.
nlohmann::json TextOrNull(const std::string& text) {
    // Empty text is written as JSON null, which TextField reads back as empty.
    return text.empty() ? nlohmann::json(nullptr) : nlohmann::json(Windows1252ToUtf8(text));
}

// A string field, or null for an empty one.
bool TextField(const nlohmann::json& object, const char* name, std::string& text) {
    const auto found = object.find(name);
    if (found == object.end() || found->is_null()) {
        text.clear();
        return true;
    }
    std::string error;
    // A non-string value, or UTF-8 with no Windows-1252 form, fails the field and with it the
    // whole entry.
    return found->is_string() && Utf8ToWindows1252(found->get<std::string>(), text, error);
}

// A run needs an unsigned "at" and before and after texts that decode as base64 to the same
// length. Its end must lie within one record: at 10 with 4 bytes passes only when 14 ≤
// CarConfig::size.
bool ParseBytes(const nlohmann::json& item, ChangedBytes& bytes) {
    if (!item.is_object() || !item.contains("at") || !item["at"].is_number_unsigned()) return false;
    const uint64_t at = item["at"].get<uint64_t>();
    std::string before;
    std::string after;
    if (!TextField(item, "before", before) || !TextField(item, "after", after) || !FromBase64(before, bytes.before) ||
        !FromBase64(after, bytes.after)) {
        return false;
    }
    bytes.at = static_cast<uint32_t>(at);
    return bytes.before.size() == bytes.after.size() && at + bytes.after.size() <= CarConfig::size;
}

// slot, written and bytes are required; file, creator and kept may be absent or null. The slot
// must lie in 0..INT32_MAX, so a negative or wider value fails the entry.
bool ParseSlot(const nlohmann::json& item, SlotChange& change) {
    if (!item.is_object() || !item.contains("slot") || !item["slot"].is_number_integer() || !item.contains("written") ||
        !item["written"].is_string() || !item.contains("bytes") || !item["bytes"].is_array()) {
        return false;
    }
    const int64_t slot = item["slot"].get<int64_t>();
    if (slot < 0 || slot > INT32_MAX) return false;
    change.slot = static_cast<int32_t>(slot);
    if (!ParseHash(item["written"].get<std::string>(), change.written)) return false;
    if (!TextField(item, "file", change.file) || !TextField(item, "creator", change.creator) ||
        !TextField(item, "kept", change.kept)) {
        return false;
    }
    // A kept name is only ever "mods/<hash>/<file>": nothing else is opened from it.
    if (!change.kept.empty() && (change.kept.find("..") != std::string::npos ||
                                 change.kept.rfind("mods/", 0) != 0 || change.kept.size() < 23)) {
        return false;
    }
    // One bad run fails the slot, and through it the whole entry.
    for (const nlohmann::json& bytes : item["bytes"]) {
        change.bytes.emplace_back();
        if (!ParseBytes(bytes, change.bytes.back())) return false;
    }
    return true;
}

// Lines of a file read in chunks. A line longer than longestLine ends the reading
// (`tooLong`), its rest unread; `cut` tells that the last line had no newline.
class LineReader {
public:
    explicit LineReader(std::FILE* file) : file_(file) {}
    // Returns true with the next line, without its newline, or false at the end with nothing
    // pending. A last line without a newline comes back once with cut set. The following call
    // clears cut and returns false. A read error also ends the lines; only Failed tells it from
    // the end.
    bool Next(std::string& line) {
        line.clear();
        for (;;) {
            if (next_ == end_ && !Refill()) {
                cut_ = !line.empty();
                return cut_;
            }
            const char* from = chunk_ + next_;
            const void* newline = std::memchr(from, '\n', end_ - next_);
            const size_t taken = newline ? static_cast<const char*>(newline) - from : end_ - next_;
            // Checked before appending, so the line never grows past longestLine. The partial line
            // is returned with tooLong set, and ReadJournal stops at it.
            if (line.size() + taken > longestLine) {
                tooLong_ = true;
                return true;
            }
            line.append(from, taken);
            next_ += taken;
            if (newline) {
                // Steps over the newline, so the next call starts on the following line.
                ++next_;
                return true;
            }
        }
    }
    bool TooLong() const { return tooLong_; }
    bool Cut() const { return cut_; }
    bool Failed() const { return std::ferror(file_) != 0; }

private:
    bool Refill() {
        next_ = 0;
        // fread gives 0 both at the end and on an error; Failed tells the two apart through
        // ferror.
        end_ = std::fread(chunk_, 1, sizeof chunk_, file_);
        return end_ > 0;
    }
    std::FILE* file_;
    // ReadJournal creates the reader with make_unique, so this 64 KiB buffer lives on the heap.
    char chunk_[65536];
    size_t next_ = 0;
    size_t end_ = 0;
    bool tooLong_ = false;
    bool cut_ = false;
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The journal's path minus ".jsonl", then "-set-aside-" and the time with its colons turned to
// hyphens, since Windows forbids ':' in file names. When that name exists, "-1", "-2" and so on
// are tried until one is free. Relies on journalPath ending in ".jsonl", as JournalPath does.
std::string AsideName(const std::string& journalPath) {
    std::string stamp = JournalTime();
    for (char& c : stamp) {
        if (c == ':') c = '-';
    }
    const std::string stem = journalPath.substr(0, journalPath.size() - std::string(".jsonl").size());
    for (int attempt = 0;; ++attempt) {
        const std::string name =
            stem + "-set-aside-" + stamp + (attempt ? "-" + std::to_string(attempt) : std::string()) + ".jsonl";
        if (!PathExists(name)) return name;
    }
}

// The newest write to each slot, kept beside the journal so that a list need not read a
// thousand entries: trusted only while the journal has the length the index was made
// for and its last entry reads, otherwise the journal is read whole.
bool WriteIndex(const std::string& dataPath, const Journal& journal, uint64_t journalSize) {
    // One item per slot in lastWrite's order. lastTime.at holds for each of them because every
    // writer sets both maps together for a slot.
    nlohmann::ordered_json slots = nlohmann::ordered_json::array();
    for (const auto& [slot, change] : journal.lastWrite) {
        slots.push_back({{"slot", slot},
                         {"file", TextOrNull(change.file)},
                         {"creator", TextOrNull(change.creator)},
                         {"written", HashText(change.written)},
                         {"time", journal.lastTime.at(slot)}});
    }
    // journalSize ties the index to the journal's length when it is written; ReadIndex rejects it
    // once the journal has another length. Invalid UTF-8 is replaced rather than thrown.
    const std::string text =
        nlohmann::ordered_json({{"journalSize", journalSize}, {"slots", slots}})
            .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    return !WriteFileAtomically(IndexPath(dataPath), reinterpret_cast<const uint8_t*>(text.data()), text.size()).Failed();
}

// "mods/<hash>/<file>" once the mod file is kept there (it may be already); empty when
// it cannot be read or kept, which costs only the reinstall of that mod.
std::string KeepModFile(const std::string& dataPath, const std::string& modPath) {
    // The folder is named by a hash of the file's whole content, the byte-wise xor-then-multiply
    // also used by RecordHash. The same content under the same file name thus shares one kept
    // copy.
    FileBytes file;
    if (ReadFileWhole(modPath, file).Failed()) return std::string();
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < file.size; ++i) hash = (hash ^ file.bytes[i]) * 1099511628211ull;
    const std::string kept = "mods/" + HashText(hash) + "/" + FileName(modPath);
    const std::string path = KeptCopyPath(dataPath, kept);
    // A copy already at this path is taken as is, being named by the hash of the same bytes.
    if (PathExists(path)) return kept;
    const std::string mods = HistoryFolder(dataPath) + NativeSeparator() + "mods";
    if (MakeFolder(mods).Failed() || MakeFolder(mods + NativeSeparator() + HashText(hash)).Failed() ||
        WriteFileAtomically(path, file.bytes.get(), file.size).Failed()) {
        return std::string();
    }
    return kept;
}

// The journal's last line parses and ends in a newline; read from its last 64 KB.
bool LastLineReads(std::FILE* file, uint64_t size) {
    // Reads at most the last 64 KiB; a file of 100 KiB is read from byte 36 KiB on. The data must
    // end in '\n'. The last line starts after the previous '\n'. When none lies in the window, the
    // line counts only if the window starts the file, the file then being that one line.
    constexpr uint64_t tail = 65536;
    if (size == 0) return false;
    const uint64_t from = size > tail ? size - tail : 0;
    std::string bytes(static_cast<size_t>(size - from), '\0');
    if (SeekTo(file, from).Failed() || std::fread(&bytes[0], 1, bytes.size(), file) != bytes.size()) return false;
    if (bytes.back() != '\n') return false;
    const size_t start = bytes.find_last_of('\n', bytes.size() - 2);
    if (start == std::string::npos && from > 0) return false;
    JournalEntry entry;
    return ParseJournalLine(bytes.substr(start == std::string::npos ? 0 : start + 1), entry);
}

// Trusted only when the index exists, is at most 16 MiB, parses, names the journal's current size,
// and the journal's last line reads. The index gives lastWrite and lastTime only; entries stay
// empty. LastLineReads moves the journal's file position.
bool ReadIndex(const std::string& dataPath, std::FILE* journalFile, uint64_t journalSize, Journal& journal) {
    FileBytes file;
    if (!PathExists(IndexPath(dataPath)) || ReadFileWhole(IndexPath(dataPath), file).Failed() || file.size > (1u << 24)) {
        return false;
    }
    const nlohmann::json index =
        nlohmann::json::parse(file.bytes.get(), file.bytes.get() + file.size, nullptr, false);
    if (!index.is_object() || !index.contains("journalSize") || !index["journalSize"].is_number_unsigned() ||
        index["journalSize"].get<uint64_t>() != journalSize || !index.contains("slots") || !index["slots"].is_array() ||
        !LastLineReads(journalFile, journalSize)) {
        return false;
    }
    for (const nlohmann::json& item : index["slots"]) {
        SlotChange change;
        std::string time;
        if (!item.is_object() || !item.contains("slot") || !item["slot"].is_number_unsigned() ||
            !item.contains("written") || !item["written"].is_string() ||
            !ParseHash(item["written"].get<std::string>(), change.written) || !TextField(item, "file", change.file) ||
            !TextField(item, "creator", change.creator) || !TextField(item, "time", time) ||
            item["slot"].get<uint64_t>() > INT32_MAX) {
            // Any bad item clears what earlier items set, so ReadJournal's full read starts from
            // empty maps.
            journal.lastWrite.clear();
            journal.lastTime.clear();
            return false;
        }
        change.slot = static_cast<int32_t>(item["slot"].get<uint64_t>());
        journal.lastWrite[change.slot] = change;
        journal.lastTime[change.slot] = time;
    }
    journal.state = JournalState::usable;
    return true;
}

}  // namespace

// Starts from a fixed seed and, for every byte of the record, xors it in and multiplies; the
// result is kept as a slot change's "written" field.
uint64_t RecordHash(const CarConfig& record) {
    uint64_t hash = 14695981039346656037ull;
    for (const uint8_t byte : record.bytes) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

// file keeps only the mod's file name. modPath is not written by JournalLine; AppendJournal uses
// it to keep a copy and fill kept.
SlotChange RecordChange(int32_t slot, const CarConfig& before, const CarConfig& after, const std::string& modPath,
                        const std::string& creator) {
    SlotChange change;
    change.slot = slot;
    change.file = modPath.empty() ? std::string() : FileName(modPath);
    change.modPath = modPath;
    change.creator = creator;
    change.written = RecordHash(after);
    // Runs of differing bytes; runs fewer than 8 equal bytes apart are joined, since
    // each run costs more than that in the line.
    size_t at = 0;
    while (at < CarConfig::size) {
        if (before.bytes[at] == after.bytes[at]) {
            ++at;
            continue;
        }
        size_t end = at + 1;
        size_t same = 0;
        // Stops after 8 equal bytes. Bytes differing at 10 and 15 with 11..14 equal give one run
        // at 10 of 6 bytes; with 8 or more equal bytes between, two runs.
        for (size_t i = end; i < CarConfig::size && same < 8; ++i) {
            if (before.bytes[i] == after.bytes[i]) {
                ++same;
            } else {
                same = 0;
                end = i + 1;
            }
        }
        ChangedBytes run;
        run.at = static_cast<uint32_t>(at);
        run.before.assign(reinterpret_cast<const char*>(before.bytes + at), end - at);
        run.after.assign(reinterpret_cast<const char*>(after.bytes + at), end - at);
        change.bytes.push_back(run);
        // The equal bytes scanned past end are looked at again one by one by the outer loop.
        at = end;
    }
    return change;
}

// UTC as "YYYY-MM-DDTHH:MM:SSZ", 20 characters, well within the 32-byte buffer.
std::string JournalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// A subfolder of the folder holding the data file; the journal, its index and the kept mod copies
// live there.
std::string HistoryFolder(const std::string& dataPath) {
    return WithTrailingSeparator(ParentFolder(dataPath)) + "Rimsetter";
}

std::string JournalPath(const std::string& dataPath) {
    return HistoryFolder(dataPath) + NativeSeparator() + "journal.jsonl";
}

std::string IndexPath(const std::string& dataPath) {
    return HistoryFolder(dataPath) + NativeSeparator() + "journal-index.json";
}

// One JSON object on one line: dump() without indent writes no newline inside, and the trailing
// "\n" ends the entry as ReadJournal requires. "undoes" appears only when 0 or more.
std::string JournalLine(const JournalEntry& entry) {
    nlohmann::ordered_json slots = nlohmann::ordered_json::array();
    for (const SlotChange& change : entry.slots) {
        nlohmann::ordered_json bytes = nlohmann::ordered_json::array();
        for (const ChangedBytes& run : change.bytes) {
            bytes.push_back({{"at", run.at}, {"before", Base64(run.before)}, {"after", Base64(run.after)}});
        }
        slots.push_back({{"slot", change.slot},
                         {"file", TextOrNull(change.file)},
                         {"creator", TextOrNull(change.creator)},
                         {"written", HashText(change.written)},
                         {"kept", TextOrNull(change.kept)},
                         {"bytes", bytes}});
    }
    nlohmann::ordered_json line = {{"time", entry.time}, {"operation", entry.operation}, {"slots", slots}};
    if (entry.undoes >= 0) line["undoes"] = entry.undoes;
    return line.dump() + "\n";
}

// Parsing without exceptions turns bad text into a discarded value, which fails is_object. time
// and operation must be present and non-empty. On failure the entry is left partly filled.
bool ParseJournalLine(const std::string& line, JournalEntry& entry) {
    const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("slots") || !parsed["slots"].is_array()) return false;
    if (!TextField(parsed, "time", entry.time) || !TextField(parsed, "operation", entry.operation)) return false;
    if (entry.time.empty() || entry.operation.empty()) return false;
    entry.undoes = -1;
    if (parsed.contains("undoes")) {
        if (!parsed["undoes"].is_number_unsigned()) return false;
        entry.undoes = parsed["undoes"].get<int64_t>();
    }
    entry.slots.clear();
    for (const nlohmann::json& slot : parsed["slots"]) {
        entry.slots.emplace_back();
        if (!ParseSlot(slot, entry.slots.back())) return false;
    }
    return true;
}

// Without keepEntries a matching index answers; otherwise every line is read. A later entry's slot
// overwrites an earlier one in lastWrite and lastTime. A missing file returns the default Journal.
Journal ReadJournal(const std::string& dataPath, bool keepEntries) {
    Journal journal;
    const std::string path = JournalPath(dataPath);
    if (!PathExists(path)) return journal;
    const std::string name = Quoted(path);
    const std::string aside =
        "\nThe cars are listed without its names; the next change sets it aside (renamed, not deleted) and starts "
        "a new one. Nothing else needs doing.";
    File file(OpenForReading(path).file);
    uint64_t size = 0;
    if (!file || FileSize(file.get(), size).Failed()) {
        journal.state = JournalState::unreadable;
        journal.reason = "The history " + name + " cannot be read." + aside;
        return journal;
    }
    if (size > largestJournal) {
        journal.state = JournalState::tooLarge;
        journal.reason = "The history " + name + " is " + std::to_string(size) +
                         " bytes long, far more than Rimsetter writes, so it is not read." + aside;
        return journal;
    }
    if (!keepEntries && ReadIndex(dataPath, file.get(), size, journal)) return journal;
    // ReadIndex may have read the tail of the journal, so the full read must start again at 0.
    if (SeekTo(file.get(), 0).Failed()) {
        journal.state = JournalState::unreadable;
        journal.reason = "The history " + name + " cannot be read." + aside;
        return journal;
    }
    const auto reader = std::make_unique<LineReader>(file.get());
    std::string line;
    unsigned number = 0;
    while (reader->Next(line)) {
        ++number;
        JournalEntry entry;
        // Every entry ends in a newline: a last line without one was cut short.
        if (reader->TooLong() || reader->Cut() || !ParseJournalLine(line, entry)) {
            // Resets everything, so lines read before the damage leave nothing behind.
            journal = Journal();
            journal.state = JournalState::damaged;
            journal.reason = "The history " + name + " is damaged at line " + std::to_string(number) + "." + aside;
            return journal;
        }
        for (const SlotChange& change : entry.slots) {
            journal.lastWrite[change.slot] = change;
            journal.lastTime[change.slot] = entry.time;
        }
        if (keepEntries) journal.entries.push_back(std::move(entry));
    }
    journal.state = reader->Failed() ? JournalState::unreadable : JournalState::usable;
    if (journal.state == JournalState::unreadable) journal.reason = "The history " + name + " cannot be read." + aside;
    return journal;
}

// Marks each entry named by a later entry's undoes; an index past the end is ignored. With three
// entries where the last undoes 0, the result is {true, false, false}.
std::vector<bool> UndoneEntries(const std::vector<JournalEntry>& entries) {
    std::vector<bool> undone(entries.size(), false);
    for (const JournalEntry& entry : entries) {
        if (entry.undoes >= 0 && static_cast<uint64_t>(entry.undoes) < entries.size()) {
            undone[static_cast<size_t>(entry.undoes)] = true;
        }
    }
    return undone;
}

std::string KeptCopyPath(const std::string& dataPath, const std::string& kept) {
    std::string path = HistoryFolder(dataPath) + NativeSeparator() + kept;
    for (char& c : path) {
        // Kept names always use '/', as ParseSlot checks; the path on disk uses the native
        // separator.
        if (c == '/') c = NativeSeparator();
    }
    return path;
}

// Order: make the history folder, keep each mod's copy (a failed copy only leaves kept empty),
// read the journal, set a bad one aside, append the line, then rewrite the index. Returns false
// only when the folder, the setting aside or the append fails.
bool AppendJournal(const std::string& dataPath, JournalEntry entry) {
    if (MakeFolder(HistoryFolder(dataPath)).Failed()) return false;
    for (SlotChange& change : entry.slots) {
        if (!change.modPath.empty()) change.kept = KeepModFile(dataPath, change.modPath);
    }
    const std::string path = JournalPath(dataPath);
    Journal journal = ReadJournal(dataPath);
    if (journal.state != JournalState::usable && journal.state != JournalState::missing) {
        // A damaged, unreadable or too-large journal is renamed aside; afterwards the maps start
        // empty, so the index describes only the new entry.
        if (ReplaceAtomically(path, AsideName(path), Durability::synced).Failed()) return false;
        journal = Journal();
    }
    const std::string line = JournalLine(entry);
    if (AppendFileAtomically(path, reinterpret_cast<const uint8_t*>(line.data()), line.size()).Failed()) return false;
    for (const SlotChange& change : entry.slots) {
        journal.lastWrite[change.slot] = change;
        journal.lastTime[change.slot] = entry.time;
    }
    uint64_t size = 0;
    {
        File file(OpenForReading(path).file);
        // When the new size cannot be had, the index is not rewritten; its old journalSize no
        // longer matches, and ReadIndex rejects it.
        if (!file || FileSize(file.get(), size).Failed()) return true;
    }
    // A missing or stale index only costs the next reader a whole read.
    static_cast<void>(WriteIndex(dataPath, journal, size));
    return true;
}
