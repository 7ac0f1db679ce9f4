// Writes the archive fuzzer's seeds: each kind of archive we read, made by libarchive's
// own writers, holding car files made by our encoders beside other files.
// Usage: make_archive_seeds DIR
#include <cstdio>
#include <cstring>
#include <string>

#include "config/config_file_format.h"
#include "tests/support/archive_fixtures.h"

int main(int argc, char** argv) {
    // Anything starting with '-' is taken for an option, so only --help is answered, on stdout
    // with 0; any other mistake gets the usage on stderr and 2.
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs("usage: make_archive_seeds DIR\n", argc == 2 && std::strcmp(argv[1], "--help") == 0 ? stdout : stderr);
        return argc == 2 && std::strcmp(argv[1], "--help") == 0 ? 0 : 2;
    }
    CarConfig record;
    // A readable car name; the rest of the record is as CarConfig leaves it.
    std::memcpy(record.bytes + carField::carName, "KESTREL", 7);
    // Car files of both formats, one with backslashes and an upper-case extension, beside a text
    // file and a file only named like a nested archive.
    const std::vector<ArchiveMember> members = {
        {"Mods/Kestrel/slot03.u2car", BuildU2carFile(record, 3, "seed")},
        {"readme.txt", std::vector<uint8_t>(40, 'r')},
        {"Mods\\Other\\SLOT07.U2CFG", BuildU2cfgFile(record, 7, "seed")},
        {"inner.zip", std::vector<uint8_t>(30, 'z')},
    };
    const struct {
        const char* name;
        ArchiveKind kind;
    } kinds[] = {{"stored.zip", ArchiveKind::zipStored}, {"deflated.zip", ArchiveKind::zipDeflated},
                 {"zip64.zip", ArchiveKind::zip64},      {"password.zip", ArchiveKind::zipPassword},
                 {"solid.7z", ArchiveKind::sevenZip},    {"mod.tar.gz", ArchiveKind::tarGz}};
    bool ok = true;
    for (const auto& kind : kinds) {
        const ArchiveBytes bytes = WriteArchive(kind.kind, members);
        std::FILE* file = std::fopen((std::string(argv[1]) + "/" + kind.name).c_str(), "wb");
        // ok comes last, so each archive is still written after a failure; any failure makes the
        // exit status 1.
        ok = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fclose(file) == 0 && ok;
    }
    return ok ? 0 : 1;
}
