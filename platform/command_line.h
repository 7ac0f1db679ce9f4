// The command line as UTF-8, whatever the OS hands the program. Texts that end up in
// a configuration file are taken as UTF-8; paths go back to the OS's own 8-bit form.
#pragma once

#include <string>
#include <vector>

// The arguments after the program name, in UTF-8. On Windows they come from the
// wide command line (the narrow one is already in the ANSI code page and may have
// lost characters); elsewhere they are taken as they are.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Turns a UTF-8 `path` into the form the C runtime's file functions take: the ANSI
// code page on Windows, unchanged elsewhere. False, with the reason shown and `path`
// untouched, when the code page has no exact form for it: a look-alike name could be
// another file or folder that exists.
bool NativePath(std::string& path);

// A folder argument as the user meant it. A quoted folder that ends in a backslash
// ("C:\Games\NFSU2\", as cmd and PowerShell users type it) reaches a Windows program
// as C:\Games\NFSU2" because the C runtime reads \" as a quote; no Windows name holds
// a quote, so one at the end is dropped there. Elsewhere the text stays.
std::string FolderArgument(const std::string& folder);
