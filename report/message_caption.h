// The title of the program's message boxes and questions when the caller gives none.
// Each window program defines it: empty for rimsetter.exe, whose boxes have always had
// no title, the window's name for the garage.
#pragma once

extern const char* const programMessageCaption;
