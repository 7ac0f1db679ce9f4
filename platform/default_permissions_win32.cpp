// A file created on Windows inherits its folder's access rights, which is what any new
// file of the user's gets; there is nothing to change.
#include "platform/default_permissions.h"

bool ApplyDefaultPermissions(const std::string&) { return true; }
