// Only Windows redirects writes into a per-user store.
#include "platform/virtual_store.h"

std::string VirtualStoreCopy(const std::string&) { return std::string(); }
