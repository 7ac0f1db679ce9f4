// The commands of rimsetter-cli. Each adds itself to the program with its options and
// returns what runs it, which gives the process exit status; arguments have already
// been checked for presence by the parser. Paths reach the work in the OS's own 8-bit
// form, texts that go into a file in UTF-8.
#pragma once

#include <CLI/CLI.hpp>

#include "cli/command_options.h"

Command AddShowCommand(CLI::App& app);
// One file installs as the window does; several are written all or none.
Command AddInstallCommand(CLI::App& app);
Command AddUnpackCommand(CLI::App& app);
Command AddRestoreCommand(CLI::App& app);
Command AddDecodeCommand(CLI::App& app);
Command AddPackCommand(CLI::App& app);
Command AddListCommand(CLI::App& app);
Command AddExportCommand(CLI::App& app);
Command AddSetCommand(CLI::App& app);
Command AddUninstallCommand(CLI::App& app);
Command AddDiffCommand(CLI::App& app);
Command AddDemoCommand(CLI::App& app);
