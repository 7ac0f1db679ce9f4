// The Windows side of RunChild: CreateProcessW with inherited file handles as the
// child's standard output and error, and a command line quoted the way the C runtime
// splits it back into arguments. Arguments are UTF-8, as a Windows shell passes any
// character to a program through the wide command line.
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

HANDLE OpenCapture(const std::string& path) {
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                     const std::string& captureFolder) {
    const std::string outPath = captureFolder + "\\child.out";
    const std::string errPath = captureFolder + "\\child.err";
    std::string commandLine = QuoteArgument(program);
    for (const std::string& arg : args) commandLine += " " + QuoteArgument(arg);

    ChildResult result;
    HANDLE out = OpenCapture(outPath);
    HANDLE err = OpenCapture(errPath);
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
            }
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    }
    if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
    if (err != INVALID_HANDLE_VALUE) CloseHandle(err);
    if (result.exitCode < 0) return result;
    const std::vector<uint8_t> outBytes = ReadFileBytes(outPath);
    const std::vector<uint8_t> errBytes = ReadFileBytes(errPath);
    result.out.assign(outBytes.begin(), outBytes.end());
    result.err.assign(errBytes.begin(), errBytes.end());
    return result;
}
