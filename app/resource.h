// Resource numbers of the executable.
#pragma once

#define IDI_RIMSETTER 32512
#define IDR_MANIFEST 1
