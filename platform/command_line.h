// The command line as UTF-8, whatever the OS hands the program. Texts that end up in
// a configuration file are taken as UTF-8; paths go back to the OS's own 8-bit form
// through NativePath (report/unusable_name.h), which tells the user when one cannot.
#pragma once

#include <string>
#include <vector>

// The arguments after the program name, in UTF-8. On Windows they come from the
// wide command line (the narrow one is already in the ANSI code page and may have
// lost characters); elsewhere they are taken as they are.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// A folder argument as the user meant it. A quoted folder that ends in a backslash
// ("C:\Games\NFSU2\", as cmd and PowerShell users type it) reaches a Windows program
// as C:\Games\NFSU2" because the C runtime reads \" as a quote; no Windows name holds
// a quote, so one at the end is dropped there. Elsewhere the text stays.
std::string FolderArgument(const std::string& folder);
