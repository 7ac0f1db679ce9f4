/*
 * Holds the two-line prompt text for choosing the game folder.
 */
#include "app/game_folder_prompt.h"

const char* const installFolderTitle =
    "Select NFS: Underground 2 install directory\r\n"
    "for example: C:\\Program Files\\EA GAMES\\Need for Speed Underground 2";
