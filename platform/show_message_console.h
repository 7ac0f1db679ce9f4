// The console programs' form of ShowMessage. Error texts (they all begin with "ERROR: ")
// go to standard error, every other outcome ("Installation successful") to standard
// output, so that scripts can tell them apart without parsing. Texts stay unchanged.
#pragma once

// Number of texts shown through ShowMessage since the program started; some loader
// failures are silent by design, and a caller may want to say something then.
int MessagesShown();
