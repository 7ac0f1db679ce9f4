// A journal line is read from a file anyone may have changed: whatever parses holds
// changed bytes inside a record, and is written back as a line that parses to the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "install/journal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    JournalEntry entry;
    if (!ParseJournalLine(line, entry)) return 0;
    for (const SlotChange& change : entry.slots) {
        for (const ChangedBytes& run : change.bytes) {
            if (run.at + run.after.size() > CarConfig::size || run.before.size() != run.after.size()) __builtin_trap();
        }
    }
    const std::string written = JournalLine(entry);
    JournalEntry again;
    if (!ParseJournalLine(written, again) || JournalLine(again) != written) __builtin_trap();
    return 0;
}
