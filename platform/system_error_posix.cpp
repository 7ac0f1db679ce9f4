// errno values and strerror: the C library's words are the ones a Linux user knows.
#include <cerrno>
#include <cstring>

#include "platform/system_error.h"

// A file that ends early has no errno of its own; EIO gives it strerror's I/O error words and the
// kind other.
SystemError UnexpectedEndError() { return SystemError{EIO}; }

SystemError OutOfMemoryError() { return SystemError{ENOMEM}; }

SystemErrorKind KindOf(SystemError error) {
    switch (static_cast<int>(error.code)) {
    case 0:
        return SystemErrorKind::none;
    case ENOENT:
    // A path that runs through something that is not a folder counts as missing.
    case ENOTDIR:
        return SystemErrorKind::notFound;
    case EACCES:
    case EPERM:
    // A read-only file system is told like a lack of permission.
    case EROFS:
        return SystemErrorKind::accessDenied;
    case EBUSY:
    case ETXTBSY:
        return SystemErrorKind::inUse;
    case ENOSPC:
    case EDQUOT:
        return SystemErrorKind::diskFull;
    case ENAMETOOLONG:
        return SystemErrorKind::pathTooLong;
    default:
        return SystemErrorKind::other;
    }
}

std::string SystemErrorText(SystemError error) {
    if (error.code == 0) return std::string();
    return std::strerror(static_cast<int>(error.code));
}
