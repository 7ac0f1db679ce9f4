// GetLastError codes and FormatMessageA: the words Windows itself shows the player, in
// the system's language.
#include <windows.h>

#include "platform/system_error.h"

// ERROR_HANDLE_EOF falls to the kind other.
SystemError UnexpectedEndError() { return SystemError{ERROR_HANDLE_EOF}; }

SystemError OutOfMemoryError() { return SystemError{ERROR_NOT_ENOUGH_MEMORY}; }

SystemErrorKind KindOf(SystemError error) {
    switch (error.code) {
    case ERROR_SUCCESS:
        return SystemErrorKind::none;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    // A missing drive or an unreachable network path counts as not found.
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return SystemErrorKind::notFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_PRIVILEGE_NOT_HELD:
        return SystemErrorKind::accessDenied;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return SystemErrorKind::inUse;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return SystemErrorKind::diskFull;
    case ERROR_FILENAME_EXCED_RANGE:
    // ERROR_BUFFER_OVERFLOW is grouped with names that are too long.
    case ERROR_BUFFER_OVERFLOW:
        return SystemErrorKind::pathTooLong;
    default:
        return SystemErrorKind::other;
    }
}

std::string SystemErrorText(SystemError error) {
    if (error.code == 0) return std::string();
    char text[512] = {};
    // Language 0 lets the system pick. A text longer than the 512-byte buffer makes the call fail
    // with length 0, which ends in the fallback below.
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        static_cast<DWORD>(error.code), 0, text, sizeof text, nullptr);
    std::string words(text, length);
    // Trims the line break and the full stop that system texts end in, so that SystemErrorNote can
    // add its own: "Access is denied.\r\n" becomes "Access is denied".
    while (!words.empty() && (words.back() == '\r' || words.back() == '\n' || words.back() == ' ' ||
                              words.back() == '.')) {
        words.pop_back();
    }
    // Reached when the system has no text for the code, as in "Windows error 1234".
    if (words.empty()) words = "Windows error " + std::to_string(error.code);
    return words;
}
