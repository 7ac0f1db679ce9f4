// The file-system services the installer needs from the OS: exclusive creation, flush
// to disk, the read-only test, permissions and atomic replacement. Paths are the
// program's 8-bit strings (the ANSI code page on Windows). On Windows, opening,
// renaming and deleting are tried again for about two seconds while another program
// (a virus scanner, an indexer, cloud sync) has the file open for a moment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/system_error.h"

// After any of these functions fails, errno (POSIX) or GetLastError() (Windows) still holds the cause of the failing step.

// An existing file open for binary reading; null when it cannot be opened or is a
// folder (which some systems open like an empty file).
std::FILE* OpenForReading(const std::string& path);

// A new file open for binary writing; null when `path` exists or cannot be created.
std::FILE* CreateNewFile(const std::string& path);

// True when something exists under `path`.
bool PathExists(const std::string& path);

// Size of an open file, and a seek to an absolute position, in 64 bits everywhere.
bool FileSize(std::FILE* file, uint64_t& size);
bool SeekTo(std::FILE* file, uint64_t position);

// Writes all `length` bytes to the stream.
bool WriteToFile(std::FILE* file, const uint8_t* bytes, size_t length);

// Pushes the stream's buffer and the OS cache to the disk.
bool FlushToDisk(std::FILE* file);

// True when the existing file may be rewritten: not marked read-only (Windows
// attribute; on POSIX at least one write permission bit, even for root) and open for
// writing to us (access rights, no other program holding it locked).
bool IsWritableFile(const std::string& path);

// Gives the open `file`, whose name is `path`, the permissions (and, where allowed, the
// owner) of `model`; done before the file is flushed, so that what reaches the disk
// already has them.
bool CopyPermissions(const std::string& model, std::FILE* file, const std::string& path);

// Whether a write is done only once it is on the disk, or once the OS has it.
enum class Durability { synced, cached };

// Replaces `target` (if it exists) with `source` in one step that leaves either the
// old or the new file under `target`; `synced` makes the change itself survive a
// power cut too.
bool ReplaceAtomically(const std::string& source, const std::string& target, Durability durability);

// Removes what a run of ours made under `path`: a file, read-only or not, or an empty
// folder. A folder that holds anything is left alone.
bool RemoveTemporaryFile(const std::string& path);

// The names in `folder` ("." and ".." left out); empty when it cannot be read.
std::vector<std::string> FolderNames(const std::string& folder);

// This process's number, for names of its own.
unsigned long ProcessId();
