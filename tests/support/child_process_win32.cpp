// The Windows side of RunChild: CreateProcessW with inherited file handles as the
// child's standard output and error, and a command line quoted the way the C runtime
// splits it back into arguments. Arguments are UTF-8, as a Windows shell passes any
// character to a program through the wide command line. Each run captures into files
// of its own, made new: a capture file that an earlier child (or Wine's server) still
// holds can then never make a later run fail before it starts.
#include "tests/support/child_process.h"

#include <windows.h>

#include "tests/support/scratch_dir.h"
#include "tests/support/wide_text_win32.h"

namespace {

// Backslashes are literal except in front of a quote, where they are halved.
std::string QuoteArgument(const std::string& arg) {
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (const char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    return quoted + "\"";
}

// A new file "child-<process>-<n><suffix>" in `folder`, inheritable; `path` gets its name.
HANDLE OpenCapture(const std::string& folder, const char* suffix, std::string& path) {
    static unsigned long run = 0;
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folder + "\\child-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(run++) + suffix;
        const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        &inheritable, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

// The system's words for the last error, for a child that could not be started.
std::string LastErrorText(const std::string& what) {
    const DWORD code = GetLastError();
    char text[512] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                        sizeof text, nullptr);
    return "RunChild: " + what + ": error " + std::to_string(code) + " " + std::string(text, length);
}

}  // namespace

ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                     const std::string& captureFolder) {
    std::string commandLine = QuoteArgument(program);
    for (const std::string& arg : args) commandLine += " " + QuoteArgument(arg);

    ChildResult result;
    std::string outPath;
    std::string errPath;
    HANDLE out = OpenCapture(captureFolder, ".out", outPath);
    if (out == INVALID_HANDLE_VALUE) result.err = LastErrorText("cannot create " + outPath);
    HANDLE err = out == INVALID_HANDLE_VALUE ? INVALID_HANDLE_VALUE : OpenCapture(captureFolder, ".err", errPath);
    if (out != INVALID_HANDLE_VALUE && err == INVALID_HANDLE_VALUE) result.err = LastErrorText("cannot create " + errPath);
    bool ran = false;
    if (out != INVALID_HANDLE_VALUE && err != INVALID_HANDLE_VALUE) {
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = out;
        startup.hStdError = err;
        PROCESS_INFORMATION process = {};
        std::wstring wideCommandLine = WideFromUtf8(commandLine);
        if (CreateProcessW(WideFromUtf8(program).c_str(), &wideCommandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                           &startup, &process)) {
            DWORD code = 0;
            if (WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0 &&
                GetExitCodeProcess(process.hProcess, &code)) {
                result.exitCode = static_cast<int>(code);
                ran = true;
            } else {
                result.err = LastErrorText("cannot wait for " + program);
            }
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        } else {
            result.err = LastErrorText("cannot start " + program);
        }
    }
    if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
    if (err != INVALID_HANDLE_VALUE) CloseHandle(err);
    if (ran) {
        const std::vector<uint8_t> outBytes = ReadFileBytes(outPath);
        const std::vector<uint8_t> errBytes = ReadFileBytes(errPath);
        result.out.assign(outBytes.begin(), outBytes.end());
        result.err.assign(errBytes.begin(), errBytes.end());
    }
    if (!outPath.empty()) DeleteFileA(outPath.c_str());
    if (!errPath.empty()) DeleteFileA(errPath.c_str());
    return result;
}
