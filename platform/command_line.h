// The command line as UTF-8, whatever the OS hands the program. Texts that end up in
// a configuration file are taken as UTF-8; paths go back to the OS's own 8-bit form.
#pragma once

#include <string>
#include <vector>

// The arguments after the program name, in UTF-8. On Windows they come from the
// wide command line (the narrow one is already in the ANSI code page and may have
// lost characters); elsewhere they are taken as they are.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// A UTF-8 path in the form the C runtime's file functions take: the ANSI code page
// on Windows, unchanged elsewhere.
std::string NativePath(const std::string& utf8);
