/*
 * Classifies slots against the backup and the journal, and measures how two decoded game files
 * differ. OriginOf trusts bytes first and the journal's last write only when its hash matches the
 * record now. ChangedSlots and CompareOutsideSlots both size the slot table by ListedSlotCount,
 * taking the larger count of the two files.
 */
#include "install/slot_history.h"

#include <algorithm>
#include <cstring>

#include "install/slot_list.h"
#include "install/slot_table.h"

const char* SlotStandingText(SlotStanding standing) {
    // Indexed by the enum's value, so this array must keep the enumerators' order and count.
    static const char* const texts[] = {"", "original", "installed", "other"};  // in the order of SlotStanding
    return texts[static_cast<int>(standing)];
}

SlotOrigin OriginOf(int32_t slot, const CarConfig& record, const CarConfig* original, const Journal& journal) {
    SlotOrigin origin;
    if (!original) return origin;
    // A record byte-equal to the backup is original, even when the journal names a later write
    // there.
    if (std::memcmp(original->bytes, record.bytes, CarConfig::size) == 0) {
        origin.standing = SlotStanding::original;
        return origin;
    }
    origin.standing = SlotStanding::other;
    const auto written = journal.lastWrite.find(slot);
    // The journal counts only when the hash of what it last wrote equals this record's hash; a
    // later change by another program leaves other.
    if (written == journal.lastWrite.end() || written->second.written != RecordHash(record)) return origin;
    origin.standing = SlotStanding::installed;
    origin.file = written->second.file;
    origin.creator = written->second.creator;
    // Expects lastTime to hold an entry for every slot that lastWrite holds.
    origin.time = journal.lastTime.at(slot);
    return origin;
}

// Counts consecutive slots from 0, so a gap stops it: cars in slots 0 to 2 and none in slot 3 give
// 3, whatever slot 4 holds.
int32_t ListedSlotCount(const PlainData& data) {
    int32_t count = 0;
    CarConfig record;
    while (count < INT32_MAX && ReadSlotRecord(data, count, record) && HoldsCar(record)) ++count;
    return count;
}

std::vector<SlotChange> ChangedSlots(const PlainData& from, const PlainData& to) {
    std::vector<SlotChange> changes;
    const int32_t count = std::max(ListedSlotCount(from), ListedSlotCount(to));
    CarConfig before;
    CarConfig after;
    // Also stops at the first slot missing from either file, so the shorter file bounds the
    // comparison.
    for (int32_t slot = 0; slot < count && ReadSlotRecord(from, slot, before) && ReadSlotRecord(to, slot, after); ++slot) {
        if (std::memcmp(before.bytes, after.bytes, CarConfig::size) != 0) {
            changes.push_back(RecordChange(slot, before, after, std::string(), std::string()));
        }
    }
    return changes;
}

OutsideChanges CompareOutsideSlots(const PlainData& game, const PlainData& backup) {
    OutsideChanges outside;
    const size_t size = std::min(game.size, backup.size);
    // The byte just past the longer listed table; with 10 listed slots it is carSlotTableOffset +
    // 10 * CarConfig::size.
    const uint64_t tableEnd = SlotPosition(std::max(ListedSlotCount(game), ListedSlotCount(backup)));
    const uint8_t* a = game.bytes.get();
    const uint8_t* b = backup.bytes.get();
    bool inRun = false;
    // memcmp over large equal stretches keeps this near the speed of reading the file.
    constexpr size_t stretch = 4096;
    for (size_t at = 0; at < size;) {
        // Table bytes are skipped whole, and a run reaching the table ends there, so a difference
        // just past it starts a new range.
        if (at >= carSlotTableOffset && at < tableEnd) {
            at = static_cast<size_t>(tableEnd);
            inRun = false;
            continue;
        }
        // Before the table, each stretch is cut at the table's start so that no chunk straddles
        // it.
        const size_t limit = at < carSlotTableOffset ? std::min<size_t>(size, carSlotTableOffset) : size;
        const size_t length = std::min(stretch, limit - at);
        // While in a run the fast path is skipped, so the byte loop can find where the run ends.
        if (!inRun && std::memcmp(a + at, b + at, length) == 0) {
            at += length;
            continue;
        }
        for (const size_t end = at + length; at < end; ++at) {
            const bool differs = a[at] != b[at];
            if (differs) {
                ++outside.bytes;
                if (!inRun) ++outside.ranges;
            }
            // inRun carries across stretches, so differences at the end of one stretch and the
            // start of the next count as one range.
            inRun = differs;
        }
    }
    return outside;
}

std::string OutsideChangesNote(const OutsideChanges& outside) {
    return "Another program changed " + std::to_string(outside.bytes) + (outside.bytes == 1 ? " byte" : " bytes") +
           " of the game file outside the car slots, in " + std::to_string(outside.ranges) +
           (outside.ranges == 1 ? " range" : " ranges") +
           ", since the backup was made. A restore of the whole file would throw them away; uninstall --all puts back "
           "only the cars.";
}
