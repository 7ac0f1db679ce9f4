// POSIX file-system services, path names, file states and the permissions of new
// files. Root may write any file, so read-only means "no write permission bit" here,
// as a user would see it in a file manager; stat follows links, since a link to the
// game file is the game file to the player.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "platform/default_permissions.h"
#include "platform/file_state.h"
#include "platform/file_system.h"
#include "platform/path_names.h"
#include "platform/virtual_store.h"

namespace {

// errno of the call that has just failed; one that left none is an I/O error.
SystemError Errno() { return SystemError{static_cast<unsigned long>(errno != 0 ? errno : EIO)}; }

SystemError Error(int code) { return SystemError{static_cast<unsigned long>(code)}; }

constexpr SystemError none{};

}  // namespace

OpenedFile OpenForReading(const std::string& path) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return {nullptr, Errno()};
    struct stat info;
    if (fstat(fileno(file.get()), &info) != 0) return {nullptr, Errno()};
    if (S_ISDIR(info.st_mode)) return {nullptr, Error(EISDIR)};
    return {std::move(file), none};
}

OpenedFile CreateNewFile(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return {nullptr, Errno()};
    File file(fdopen(fd, "wb"));
    if (!file) {
        const SystemError cause = Errno();
        close(fd);
        unlink(path.c_str());
        return {nullptr, cause};
    }
    return {std::move(file), none};
}

bool PathExists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

SystemError FileSize(std::FILE* file, uint64_t& size) {
    struct stat info;
    if (fstat(fileno(file), &info) != 0) return Errno();
    if (info.st_size < 0) return Error(EOVERFLOW);
    size = static_cast<uint64_t>(info.st_size);
    return none;
}

SystemError SeekTo(std::FILE* file, uint64_t position) {
    if (position > static_cast<uint64_t>(INT64_MAX)) return Error(EOVERFLOW);
    return fseeko(file, static_cast<off_t>(position), SEEK_SET) == 0 ? none : Errno();
}

SystemError ReadFromFile(std::FILE* file, uint8_t* to, size_t room, size_t& got) {
    got = std::fread(to, 1, room, file);
    return std::ferror(file) == 0 ? none : Errno();
}

SystemError CloseFile(File file) { return std::fclose(file.release()) == 0 ? none : Errno(); }

SystemError WriteToFile(std::FILE* file, const uint8_t* bytes, size_t length) {
    return std::fwrite(bytes, 1, length, file) == length ? none : Errno();
}

SystemError FlushToDisk(std::FILE* file) {
    return std::fflush(file) == 0 && fsync(fileno(file)) == 0 ? none : Errno();
}

SystemError WritableFileError(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return Errno();
    if (!S_ISREG(info.st_mode)) return Error(S_ISDIR(info.st_mode) ? EISDIR : EACCES);
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return Error(EACCES);
    return access(path.c_str(), W_OK) == 0 ? none : Errno();
}

SystemError CopyPermissions(const std::string& model, std::FILE* file, const std::string&) {
    struct stat info;
    if (stat(model.c_str(), &info) != 0) return Errno();
    // Only root can hand a file to another owner (root may be fixing a user's game);
    // anyone else already owns the new file, so a refusal there changes nothing. The
    // mode comes after the owner, which may clear set-id bits.
    const int fd = fileno(file);
    if (fchown(fd, info.st_uid, info.st_gid) != 0 && geteuid() == 0) return Errno();
    return fchmod(fd, info.st_mode & 07777) == 0 ? none : Errno();
}

SystemError ReplaceAtomically(const std::string& source, const std::string& target, Durability durability) {
    if (std::rename(source.c_str(), target.c_str()) != 0) return Errno();
    if (durability == Durability::cached) return none;
    // The rename itself is done; syncing the folder makes it survive a power cut. Where
    // a folder cannot be synced there is nothing more to do.
    const size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        static_cast<void>(fsync(fd));
        close(fd);
    }
    return none;
}

SystemError MakeFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0777) == 0) return none;
    const SystemError cause = Errno();
    struct stat info;
    return cause.code == EEXIST && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? none : cause;
}

SystemError RemoveTemporaryFile(const std::string& path) {
    if (unlink(path.c_str()) == 0) return none;
    // A folder under our name is removed when empty; unlink answers EISDIR or EPERM.
    const SystemError cause = Errno();
    if (cause.code != EISDIR && cause.code != EPERM) return cause;
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return Error(EPERM);
    return rmdir(path.c_str()) == 0 ? none : Errno();
}

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    return names;
}

unsigned long ProcessId() { return static_cast<unsigned long>(getpid()); }

// umask can only be read by setting it; the command-line program is single-threaded,
// so setting it back at once is safe.
SystemError ApplyDefaultPermissions(const std::string& path) {
    const mode_t mask = umask(0);
    umask(mask);
    return chmod(path.c_str(), 0666 & ~mask) == 0 ? none : Errno();
}

PathKind KindOfPath(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return PathKind::missing;
    if (S_ISREG(info.st_mode)) return PathKind::file;
    return S_ISDIR(info.st_mode) ? PathKind::folder : PathKind::other;
}

bool IsMarkedReadOnly(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool ClearReadOnly(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return false;
    return chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR) == 0;
}

bool IsPathTooLong(const std::string& path) {
    if (path.size() >= PATH_MAX) return true;
    size_t nameStart = 0;
    for (size_t at = 0; at <= path.size(); ++at) {
        if (at == path.size() || path[at] == '/') {
            if (at - nameStart > NAME_MAX) return true;
            nameStart = at + 1;
        }
    }
    return false;
}

char NativeSeparator() { return '/'; }

bool EndsInSeparator(const std::string& path) { return !path.empty() && path.back() == '/'; }

std::string ParentFolder(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Paths, and the messages that name them, are UTF-8 here.
std::string ArchiveEntryMark() { return " \xE2\x80\xBA "; }

// Only Windows redirects writes into a per-user store.
std::string VirtualStoreCopy(const std::string&) { return std::string(); }
