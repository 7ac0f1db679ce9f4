// The cause the OS gave for a failed call: errno on POSIX, GetLastError() on Windows.
// platform/ takes it right at the failing call and hands it back as the call's result,
// so that no later call can overwrite it, and turns it into the system's own words and
// a rough kind that the failure messages pick their advice by.
#pragma once

#include <string>

struct SystemError {
    unsigned long code = 0;  // 0: no failure

    bool Failed() const { return code != 0; }
};

enum class SystemErrorKind { none, notFound, accessDenied, inUse, diskFull, pathTooLong, other };

// A failure the system gave no cause for, such as a file that ends before a length it
// was checked to have: an I/O error.
SystemError UnexpectedEndError();
// Memory for what a call must hold could not be had.
SystemError OutOfMemoryError();

SystemErrorKind KindOf(SystemError error);
// One line in the system's words, without a closing full stop; empty for code 0.
std::string SystemErrorText(SystemError error);

// The system's words as the reason after a message's fixed first line: a blank line,
// then "The system says: ...". Empty for code 0.
inline std::string SystemErrorNote(SystemError error) {
    const std::string words = SystemErrorText(error);
    return words.empty() ? std::string() : "\n\nThe system says: " + words + ".";
}
