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
#include "platform/unique_file.h"

// Each call that can fail returns the system's cause as its result (or beside it), taken
// at the failing step: code 0 means that it succeeded.

// A file that was opened, or why it was not.
struct OpenedFile {
    File file;
    SystemError error;
};

// An existing file open for binary reading; none when it cannot be opened or is a
// folder (which some systems open like an empty file).
OpenedFile OpenForReading(const std::string& path);

// A new file open for binary writing; none when `path` exists or cannot be created.
OpenedFile CreateNewFile(const std::string& path);

// True when something exists under `path`.
bool PathExists(const std::string& path);

// Size of an open file, and a seek to an absolute position, in 64 bits everywhere.
SystemError FileSize(std::FILE* file, uint64_t& size);
SystemError SeekTo(std::FILE* file, uint64_t position);

// Reads up to `room` bytes into `to`; `got` is what was read, less than `room` only at
// the end of the file or on a failure.
SystemError ReadFromFile(std::FILE* file, uint8_t* to, size_t room, size_t& got);

// Closes the stream, writing what it still buffers.
SystemError CloseFile(File file);

// Writes all `length` bytes to the stream.
SystemError WriteToFile(std::FILE* file, const uint8_t* bytes, size_t length);

// Pushes the stream's buffer and the OS cache to the disk.
SystemError FlushToDisk(std::FILE* file);

// No failure when the existing file may be rewritten: not marked read-only (Windows
// attribute; on POSIX at least one write permission bit, even for root) and open for
// writing to us (access rights, no other program holding it locked). A read-only mark
// or a folder answers as opening it for writing would: access denied.
SystemError WritableFileError(const std::string& path);

// Gives the open `file`, whose name is `path`, the permissions (and, where allowed, the
// owner) of `model`; done before the file is flushed, so that what reaches the disk
// already has them.
SystemError CopyPermissions(const std::string& model, std::FILE* file, const std::string& path);

// Whether a write is done only once it is on the disk, or once the OS has it.
enum class Durability { synced, cached };

// Replaces `target` (if it exists) with `source` in one step that leaves either the
// old or the new file under `target`; `synced` makes the change itself survive a
// power cut too.
SystemError ReplaceAtomically(const std::string& source, const std::string& target, Durability durability);

// Removes what a run of ours made under `path`: a file, read-only or not, or an empty
// folder. A folder that holds anything is left alone.
SystemError RemoveTemporaryFile(const std::string& path);

// Makes the folder `path` when it is not there yet; true when it is a folder afterwards.
SystemError MakeFolder(const std::string& path);

// The names in `folder` ("." and ".." left out); empty when it cannot be read.
std::vector<std::string> FolderNames(const std::string& folder);

// This process's number, for names of its own.
unsigned long ProcessId();
