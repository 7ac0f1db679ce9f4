// New files that the user asked for by name (the command-line program's OUT_FILE) are
// written as private temporary files first; once complete they get the permissions
// any new file of the user's would get.
#pragma once

#include <string>

// POSIX: 0666 less the process's umask. Windows: nothing to do, a new file already
// takes the folder's inherited access rights.
#include "platform/system_error.h"

SystemError ApplyDefaultPermissions(const std::string& path);
