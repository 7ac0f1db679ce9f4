// The folder browser's prompt for the game folder, the same in every window program.
#pragma once

extern const char* const installFolderTitle;
