// The wide arguments come from the C runtime's own splitter (__wgetmainargs in
// msvcrt), so they line up one for one with the narrow argv, and the program imports
// nothing beyond KERNEL32 and msvcrt.
#include <windows.h>

#include "platform/command_line.h"

namespace {

struct StartupInfo {
    int newMode;
};

std::string Convert(const wchar_t* text, UINT codePage) {
    const int length = WideCharToMultiByte(codePage, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return std::string();
    std::string out(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, text, -1, &out[0], length, nullptr, nullptr);
    out.resize(static_cast<size_t>(length - 1));
    return out;
}

}  // namespace

extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** env, int expandWildcards, StartupInfo* info);

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    int wideCount = 0;
    wchar_t** wide = nullptr;
    wchar_t** environment = nullptr;
    StartupInfo info = {0};
    std::vector<std::string> args;
    if (__wgetmainargs(&wideCount, &wide, &environment, 0, &info) == 0 && wide && wideCount == argc) {
        for (int i = 1; i < wideCount; ++i) args.push_back(Convert(wide[i], CP_UTF8));
        return args;
    }
    // Not the same split: the narrow arguments are still better than none.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return args;
}

std::string FolderArgument(const std::string& folder) {
    if (folder.size() > 1 && folder.back() == '"') return folder.substr(0, folder.size() - 1);
    return folder;
}
