// umask can only be read by setting it; the command-line program is single-threaded,
// so setting it back at once is safe.
#include "platform/default_permissions.h"

#include <sys/stat.h>

bool ApplyDefaultPermissions(const std::string& path) {
    const mode_t mask = umask(0);
    umask(mask);
    return chmod(path.c_str(), 0666 & ~mask) == 0;
}
