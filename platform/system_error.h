// The cause the OS gave for the last failed file operation: errno on POSIX,
// GetLastError() on Windows. It is taken right after the failing call, before anything
// else can overwrite it, and turned into the system's own words and a rough kind that
// the failure messages pick their advice by.
#pragma once

#include <string>

struct SystemError {
    unsigned long code = 0;  // 0: the OS reported nothing
};

enum class SystemErrorKind { none, notFound, accessDenied, inUse, diskFull, pathTooLong, other };

SystemError LastSystemError();
// Puts a cause taken earlier back, so that clean-up after a failure does not hide it.
void SetLastSystemError(SystemError error);

// Keeps the cause of a failure (errno, and GetLastError() on Windows) across cleanup
// that may fail too: taken when made, put back when it goes out of scope.
class KeptError {
public:
    KeptError();
    ~KeptError();
    KeptError(const KeptError&) = delete;
    KeptError& operator=(const KeptError&) = delete;

private:
    int errno_;
    SystemError cause_;
};

SystemErrorKind KindOf(SystemError error);
// One line in the system's words, without a closing full stop; empty for code 0.
std::string SystemErrorText(SystemError error);

// The system's words as the reason after a message's fixed first line: a blank line,
// then "The system says: ...". Empty for code 0.
inline std::string SystemErrorNote(SystemError error) {
    const std::string words = SystemErrorText(error);
    return words.empty() ? std::string() : "\n\nThe system says: " + words + ".";
}
